/*
 * Joins the contacts view, the contacts controller and a wallet collectibles controller into one
 * screen module. Requests from the view arrive as overrides, many of which pass straight on to the
 * controller; the services' answers and events come back through the `on...` and similar overrides
 * and end as row changes or signals. `load` and `release` frame this traffic. The module's own
 * state is small: the key of the user on show and whether that showcase is still loading.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/main/profile_section/contacts/controller.h"
#include "modules/main/profile_section/contacts/io_interface.h"
#include "modules/main/profile_section/contacts/view.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"
#include "modules/shared/user_item.h"

namespace modules::main::profile_section::contacts {

// The request id the showcased user's collectibles ask for; one another screen holds gives way
// to the next free one.
inline constexpr std::int32_t kShowcaseCollectiblesRequestId = 1;
// How old the showcased user's cached collectibles may be before they are fetched again.
inline constexpr std::int64_t kShowcaseCollectiblesMaxCacheAgeSeconds = 60;

// The contacts settings screen: every user the client knows, kept current from the contacts
// service's events (rows are never removed), the actions on one of them, and the showcase of
// one user at a time, the showcased user's collectibles through its own collectibles
// controller. Keeps no contact data of its own. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  // Both controllers are made here but no contact events are asked for until `load`. The delegate
  // is kept by reference and has to outlive the module.
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);
  ~Module() override;

  // The controller is set up first, so that it is ready when the loaded view starts to call
  // through the module.
  void load() override {
    controller_.init();
    loadView();
  }
  void release() override;

  void onContactsLoaded() override;
  // The strings reach the controller as views that are good only for the length of the call, so
  // whatever is needed later has to be copied there.
  void switchToOrCreateOneToOneChat(const std::string& publicKey) override {
    controller_.switchToOrCreateOneToOneChat(publicKey);
  }
  void sendContactRequest(const std::string& publicKey, const std::string& message) override {
    controller_.sendContactRequest(publicKey, message);
  }
  void acceptContactRequest(const std::string& publicKey, const std::string& id) override {
    controller_.acceptContactRequest(publicKey, id);
  }
  void dismissContactRequest(const std::string& publicKey, const std::string& id) override {
    controller_.dismissContactRequest(publicKey, id);
  }
  std::string getLatestContactRequestForContactAsJson(const std::string& publicKey) override;
  // Changes no row itself. The row follows when `contactNicknameChanged` is called, so the list
  // shows what the service holds and not what was typed.
  void changeContactNickname(const std::string& publicKey, const std::string& nickname) override {
    controller_.changeContactNickname(publicKey, nickname);
  }
  void unblockContact(const std::string& publicKey) override {
    controller_.unblockContact(publicKey);
  }
  void blockContact(const std::string& publicKey) override { controller_.blockContact(publicKey); }
  void removeContact(const std::string& publicKey) override {
    controller_.removeContact(publicKey);
  }
  void addOrUpdateContactItem(const std::string& publicKey) override;
  void onContactRemoved(const std::string& publicKey, const std::string& displayName,
                        bool theyRemovedUs) override;
  void contactNicknameChanged(const std::string& publicKey) override;
  void contactTrustStatusChanged(const std::string& publicKey, TrustStatus trustStatus) override;
  void onTrustStatusRemoved(const std::string& publicKey) override;
  void contactsStatusUpdated(
      const std::vector<services::chat::StatusUpdateDto>& statusUpdates) override;
  // As with nicknames, the row changes only through the report, here `contactTrustStatusChanged`.
  void markAsTrusted(const std::string& publicKey) override {
    controller_.markAsTrusted(publicKey);
  }
  void markUntrustworthy(const std::string& publicKey) override {
    controller_.markUntrustworthy(publicKey);
  }
  void removeTrustStatus(const std::string& publicKey) override {
    controller_.removeTrustStatus(publicKey);
  }
  // The outcome arrives later in `onContactInfoRequestFinished`.
  void requestContactInfo(const std::string& publicKey) override {
    controller_.requestContactInfo(publicKey);
  }
  void onContactInfoRequestFinished(const std::string& publicKey, bool ok) override;
  // The three share calls return their text directly, so the view needs no signal for the result.
  std::string shareUserUrlWithData(const std::string& publicKey) override {
    return controller_.shareUserUrlWithData(publicKey);
  }
  std::string shareUserUrlWithChatKey(const std::string& publicKey) override {
    return controller_.shareUserUrlWithChatKey(publicKey);
  }
  std::string shareUserUrlWithENS(const std::string& publicKey) override {
    return controller_.shareUserUrlWithENS(publicKey);
  }
  void requestProfileShowcase(const std::string& publicKey) override;
  void onProfileShowcaseUpdated(const std::string& publicKey) override;
  void loadProfileShowcase(const ProfileShowcaseDto& showcase, bool validated) override;
  void fetchProfileShowcaseAccountsByAddress(const std::string& address) override {
    controller_.fetchProfileShowcaseAccountsByAddress(address);
  }
  void onProfileShowcaseAccountsByAddressFetched(
      const std::vector<ProfileShowcaseAccount>& accounts) override;
  dispatch::QVariant getShowcaseCollectiblesModel() override;
  // Read by the view's property of the same meaning; a change is announced by
  // `setShowcaseLoading`.
  bool isShowcaseForAContactLoading() override { return showcaseForAContactLoading_; }

  // Empty until the first `requestProfileShowcase`, and afterwards the last key requested, even
  // when the showcase has finished loading.
  const std::string& showcasePublicKey() const { return showcasePublicKey_; }
  wallet_section::collectibles::Controller& collectiblesController() const {
    return *collectiblesController_;
  }

 private:
  // Passes the news up to the profile section once the view has loaded.
  void didLoad() override { delegate_.contactsModuleDidLoad(); }
  // The contact list's row of a key.
  std::shared_ptr<shared::UserItem> createItemFromPublicKey(const std::string& publicKey);
  // The one place that changes the flag, so that each change is followed by its signal while the
  // view is alive.
  void setShowcaseLoading(bool loading);

  profile_section::ModuleInterface& delegate_;
  // Constructed before the members below and destroyed after them, so it must not call back into
  // the module from its constructor or destructor.
  Controller controller_;
  wallet_section::collectibles::ControllerPtr collectiblesController_;
  // Clearing the showcase models does not reset this key, so answers for the user are still
  // accepted afterwards.
  std::string showcasePublicKey_;
  bool showcaseForAContactLoading_ = false;
};

}  // namespace modules::main::profile_section::contacts
