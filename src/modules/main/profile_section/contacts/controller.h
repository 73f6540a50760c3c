/*
 * Carries the contacts screen's requests down to the shared services and brings their events back
 * up through the module interface. The module that owns it passes a reference to itself, calls
 * `init` when it loads and `release` when it unloads. Calls with a return type answer at once; the
 * answer to a showcase request comes back later through the delegate.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/profile_section/contacts/io_interface.h"
#include "modules/shared/services.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/status_update.h"
#include "services/contacts/dto/contacts.h"

namespace modules::main::profile_section::contacts {

// Holds the contacts screen's services: hands its requests to the contacts, chat and network
// services and the contacts service's fifteen events to the module. Keeps its handler ids and
// drops them at release, so no handler reaches a released view.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);
  // A copy would hold the same handler ids, and two destructors would then drop the same handlers.
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  // `Module::release` has normally called `release` already, so it has to bear a second call.
  ~Controller() { release(); }

  void init();
  void release();

  // Valid until the contacts service's table next changes.
  const services::contacts::ContactDetails& getContactDetails(std::string_view publicKey);
  // Returned by value, so the module can walk the list and look up details for each entry without
  // holding on to the service's table.
  std::vector<services::contacts::ContactsDto> getContacts() const;
  services::chat::StatusType getContactStatusType(std::string_view publicKey) const;
  services::chat::MessageDto getLatestContactRequestForContact(std::string_view publicKey);
  // The module keeps only those collectible chains of a showcase that also appear in this list.
  std::vector<std::int64_t> getEnabledChainIds() const;

  void switchToOrCreateOneToOneChat(std::string_view chatId);
  void sendContactRequest(std::string_view publicKey, std::string_view message);
  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId);
  void dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId);
  void changeContactNickname(std::string_view publicKey, std::string_view nickname);
  void unblockContact(std::string_view publicKey);
  void blockContact(std::string_view publicKey);
  void removeContact(std::string_view publicKey);
  void markAsTrusted(std::string_view publicKey);
  void markUntrustworthy(std::string_view publicKey);
  void removeTrustStatus(std::string_view publicKey);
  void requestContactInfo(std::string_view publicKey);
  std::string shareUserUrlWithData(std::string_view publicKey);
  std::string shareUserUrlWithChatKey(std::string_view publicKey);
  std::string shareUserUrlWithENS(std::string_view publicKey);
  // The module asks twice for one showcase: first with `validate` false for quick rows, then with
  // true for the checked ones.
  void requestProfileShowcaseForContact(std::string_view publicKey, bool validate);
  void fetchProfileShowcaseAccountsByAddress(std::string_view address);

 private:
  // Bound while the module is still under construction, so the constructor may keep it but must
  // not call through it.
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::profile_section::contacts
