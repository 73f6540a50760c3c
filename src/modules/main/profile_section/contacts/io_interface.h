/*
 * Declares the calls that meet in the contacts module from two sides: requests that the view
 * forwards, and reports that the controller brings back from the services. No operation is pure
 * virtual; each has a body that calls `dispatch::noImplementation`, so a module can be built
 * without overriding them all and fails only when a missing one is called. A request and its later
 * answer are separate operations here, as with `requestContactInfo` and
 * `onContactInfoRequestFinished`.
 */
#pragma once

#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"
#include "services/chat/dto/status_update.h"
#include "services/contacts/dto/contacts.h"
#include "services/contacts/dto/profile_showcase.h"

namespace modules::main::profile_section::contacts {

using services::contacts::ProfileShowcaseAccount;
using services::contacts::ProfileShowcaseDto;
using services::contacts::TrustStatus;

// What the contacts screen's view and controller ask of its module. An operation a module does
// not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void onContactsLoaded() { dispatch::noImplementation(); }
  // The view binds its slots to pointers to these members and lists their parameter names itself,
  // so a changed parameter list here needs the same change in the view's table.
  virtual void switchToOrCreateOneToOneChat(const std::string&) { dispatch::noImplementation(); }
  virtual void sendContactRequest(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void acceptContactRequest(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void dismissContactRequest(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // There is no return statement after the call, so the operations that give a value rely on
  // `noImplementation` never returning normally.
  virtual std::string getLatestContactRequestForContactAsJson(const std::string&) {
    dispatch::noImplementation();
  }
  virtual void changeContactNickname(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void unblockContact(const std::string&) { dispatch::noImplementation(); }
  virtual void blockContact(const std::string&) { dispatch::noImplementation(); }
  virtual void removeContact(const std::string&) { dispatch::noImplementation(); }
  // Serves both sides: the view exposes it under the name `populateContactDetails`, and the module
  // calls it itself after a successful info request.
  virtual void addOrUpdateContactItem(const std::string&) { dispatch::noImplementation(); }
  // The arguments are the public key, the display name and whether the other user did the
  // removing.
  virtual void onContactRemoved(const std::string&, const std::string&, bool) {
    dispatch::noImplementation();
  }
  virtual void contactNicknameChanged(const std::string&) { dispatch::noImplementation(); }
  virtual void contactTrustStatusChanged(const std::string&, TrustStatus) {
    dispatch::noImplementation();
  }
  virtual void onTrustStatusRemoved(const std::string&) { dispatch::noImplementation(); }
  virtual void contactsStatusUpdated(const std::vector<services::chat::StatusUpdateDto>&) {
    dispatch::noImplementation();
  }
  virtual void markAsTrusted(const std::string&) { dispatch::noImplementation(); }
  virtual void markUntrustworthy(const std::string&) { dispatch::noImplementation(); }
  virtual void removeTrustStatus(const std::string&) { dispatch::noImplementation(); }
  virtual void requestContactInfo(const std::string&) { dispatch::noImplementation(); }
  // The flag is true on success; the module reports failure to the view as well.
  virtual void onContactInfoRequestFinished(const std::string&, bool) {
    dispatch::noImplementation();
  }
  virtual std::string shareUserUrlWithData(const std::string&) { dispatch::noImplementation(); }
  virtual std::string shareUserUrlWithChatKey(const std::string&) { dispatch::noImplementation(); }
  virtual std::string shareUserUrlWithENS(const std::string&) { dispatch::noImplementation(); }
  // Starts a sequence: `loadProfileShowcase` is called with false, the module then asks again, and
  // `loadProfileShowcase` is called with true.
  virtual void requestProfileShowcase(const std::string&) { dispatch::noImplementation(); }
  // Brings only the key of the changed user; the module has to request the showcase itself to get
  // the new content.
  virtual void onProfileShowcaseUpdated(const std::string&) { dispatch::noImplementation(); }
  // The flag says whether the showcase has been validated, which decides both the community filter
  // and whether another request follows.
  virtual void loadProfileShowcase(const ProfileShowcaseDto&, bool) {
    dispatch::noImplementation();
  }
  virtual void fetchProfileShowcaseAccountsByAddress(const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onProfileShowcaseAccountsByAddressFetched(
      const std::vector<ProfileShowcaseAccount>&) {
    dispatch::noImplementation();
  }
  virtual dispatch::QVariant getShowcaseCollectiblesModel() { dispatch::noImplementation(); }
  virtual bool isShowcaseForAContactLoading() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::contacts
