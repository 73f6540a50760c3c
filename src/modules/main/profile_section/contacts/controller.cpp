/*
 * Stands between the contacts module and the contacts, chat and network services. Incoming events
 * go through a fixed table, where each row pairs an event with a small adapter that unpacks its
 * arguments and calls the module. Outgoing requests are handed on to the services, and apart from
 * the getters and share links they return nothing here. init subscribes the table and release
 * disconnects it, so the module hears events only after init.
 */
#include "modules/main/profile_section/contacts/controller.h"

#include <array>

#include "backend/event_rows.h"
#include "services/chat/service.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"
#include "services/network/service.h"

namespace modules::main::profile_section::contacts {

using backend::row;
using M = ModuleInterface;
namespace cs = services::contacts;

namespace {

// The event's arguments go unused: the module gets a bare notice and can fetch the list through
// getContacts.
void onContactsLoaded(M& m, const backend::Args&) {
  m.onContactsLoaded();
}

// Serves the added, blocked, unblocked and updated events alike. Only the id is passed on, so the
// module has to look up what the contact has become.
void onContactChanged(M& m, const cs::ContactArgs& args) {
  m.addOrUpdateContactItem(args.contactId);
}

void onContactRemoved(M& m, const cs::ContactRemovedArgs& args) {
  // The contact's item goes through the same call as for other changes, ahead of the removal
  // notice, which adds the display name and which side did the removing.
  m.addOrUpdateContactItem(args.contactId);
  m.onContactRemoved(args.contactId, args.displayName, args.theyRemovedUs);
}

void onNicknameChanged(M& m, const cs::ContactArgs& args) {
  m.contactNicknameChanged(args.contactId);
}

// One adapter is enough for the trusted and untrustworthy events, as the status in the arguments
// tells them apart.
void onTrustChanged(M& m, const cs::TrustArgs& args) {
  m.contactTrustStatusChanged(args.publicKey, args.trustStatus);
}

void onTrustRemoved(M& m, const cs::TrustArgs& args) {
  // The module is given the new status first and hears of the removal as such second.
  m.contactTrustStatusChanged(args.publicKey, args.trustStatus);
  m.onTrustStatusRemoved(args.publicKey);
}

void onStatusUpdated(M& m, const cs::ContactsStatusUpdatedArgs& args) {
  m.contactsStatusUpdated(args.statusUpdates);
}

// The result flag goes along, so the module is told of failed requests as well as successful ones.
void onInfoRequestFinished(M& m, const cs::ContactInfoRequestArgs& args) {
  m.onContactInfoRequestFinished(args.publicKey, args.ok);
}

void onShowcaseUpdated(M& m, const cs::ProfileShowcaseContactIdArgs& args) {
  m.onProfileShowcaseUpdated(args.contactId);
}

void onShowcaseLoaded(M& m, const cs::ProfileShowcaseForContactArgs& args) {
  m.loadProfileShowcase(args.profileShowcase, args.validated);
}

// Takes the same argument type as the loaded event but hands on only the showcase's accounts.
void onAccountsFetched(M& m, const cs::ProfileShowcaseForContactArgs& args) {
  m.onProfileShowcaseAccountsByAddressFetched(args.profileShowcase.accounts);
}

// Event and adapter are template arguments, so the table is fixed at compile time: contactAdded,
// for instance, leads to onContactChanged and from there to addOrUpdateContactItem. The size is
// written out, and a sixteenth row does not compile until the 15 is raised.
constexpr std::array<backend::EventRow<M>, 15> kEventTable{{
    row<cs::contactsLoaded, onContactsLoaded>(),
    row<cs::contactAdded, onContactChanged>(),
    row<cs::contactBlocked, onContactChanged>(),
    row<cs::contactUnblocked, onContactChanged>(),
    row<cs::contactRemoved, onContactRemoved>(),
    row<cs::contactNicknameChanged, onNicknameChanged>(),
    row<cs::contactUntrustworthy, onTrustChanged>(),
    row<cs::contactTrusted, onTrustChanged>(),
    row<cs::removedTrustStatus, onTrustRemoved>(),
    row<cs::contactUpdated, onContactChanged>(),
    row<cs::contactsStatusUpdated, onStatusUpdated>(),
    row<cs::contactInfoRequestFinished, onInfoRequestFinished>(),
    row<cs::contactProfileShowcaseUpdated, onShowcaseUpdated>(),
    row<cs::contactProfileShowcaseLoaded, onShowcaseLoaded>(),
    row<cs::profileShowcaseAccountsByAddressFetched, onAccountsFetched>(),
}};

}  // namespace

// Stores its references and services but subscribes nothing yet, so no event reaches a module that
// is still being built.
Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      contactsService_(services.contactsService),
      chatService_(services.chatService),
      networkService_(services.networkService) {}

void Controller::init() {
  // The adapters are given the module itself, not this controller. The connection ids collected
  // here are what release needs to undo the subscription.
  backend::subscribeRows<M>(*events_, kEventTable, delegate_, lifetime_, connectionIds_);
}

void Controller::release() {
  // Without an emitter there is nothing to disconnect from.
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

// Hands on the service's reference without a copy, so how long it stays valid depends on the
// service, not on this controller.
const cs::ContactDetails& Controller::getContactDetails(std::string_view publicKey) {
  return contactsService_->contactDetails(publicKey);
}

// Returned by value, unlike the details above: the caller may keep or change the list.
std::vector<cs::ContactsDto> Controller::getContacts() const {
  return contactsService_->getContacts();
}

services::chat::StatusType Controller::getContactStatusType(std::string_view publicKey) const {
  return contactsService_->contactStatusType(publicKey);
}

services::chat::MessageDto Controller::getLatestContactRequestForContact(
    std::string_view publicKey) {
  return contactsService_->getLatestContactRequestForContact(publicKey);
}

std::vector<std::int64_t> Controller::getEnabledChainIds() const {
  // The network service may be absent; the caller then gets an empty list.
  return networkService_ ? networkService_->getEnabledChainIds() : std::vector<std::int64_t>();
}

// Without a chat service the request is dropped, and the module is not told.
void Controller::switchToOrCreateOneToOneChat(std::string_view chatId) {
  // The chat opens under the key alone, whatever the user's ENS name.
  if (chatService_) chatService_->switchToOrCreateOneToOneChat(chatId, "");
}

void Controller::sendContactRequest(std::string_view publicKey, std::string_view message) {
  contactsService_->sendContactRequest(publicKey, message);
}

void Controller::acceptContactRequest(std::string_view publicKey,
                                      std::string_view contactRequestId) {
  contactsService_->acceptContactRequest(publicKey, contactRequestId);
}

void Controller::dismissContactRequest(std::string_view publicKey,
                                       std::string_view contactRequestId) {
  contactsService_->dismissContactRequest(publicKey, contactRequestId);
}

void Controller::changeContactNickname(std::string_view publicKey, std::string_view nickname) {
  contactsService_->changeContactNickname(publicKey, nickname);
}

void Controller::unblockContact(std::string_view publicKey) {
  contactsService_->unblockContact(publicKey);
}

void Controller::blockContact(std::string_view publicKey) {
  contactsService_->blockContact(publicKey);
}

void Controller::removeContact(std::string_view publicKey) {
  // Removal goes under another name in the service: the contact request is retracted.
  contactsService_->retractContactRequest(publicKey);
}

void Controller::markAsTrusted(std::string_view publicKey) {
  contactsService_->markAsTrusted(publicKey);
}

void Controller::markUntrustworthy(std::string_view publicKey) {
  contactsService_->markAsUntrustworthy(publicKey);
}

void Controller::removeTrustStatus(std::string_view publicKey) {
  contactsService_->removeTrustStatus(publicKey);
}

void Controller::requestContactInfo(std::string_view publicKey) {
  contactsService_->requestContactInfo(publicKey);
}

// The three share calls give their link as the return value; no row of the event table belongs to
// them.
std::string Controller::shareUserUrlWithData(std::string_view publicKey) {
  return contactsService_->shareUserUrlWithData(publicKey);
}

std::string Controller::shareUserUrlWithChatKey(std::string_view publicKey) {
  return contactsService_->shareUserUrlWithChatKey(publicKey);
}

std::string Controller::shareUserUrlWithENS(std::string_view publicKey) {
  return contactsService_->shareUserUrlWithENS(publicKey);
}

// The showcase is not returned here: a loaded one reaches the module through the
// contactProfileShowcaseLoaded row, with its own validated flag.
void Controller::requestProfileShowcaseForContact(std::string_view publicKey, bool validate) {
  contactsService_->requestProfileShowcaseForContact(publicKey, validate);
}

// The accounts likewise reach the module through the profileShowcaseAccountsByAddressFetched row.
void Controller::fetchProfileShowcaseAccountsByAddress(std::string_view address) {
  contactsService_->fetchProfileShowcaseAccountsByAddress(address);
}

}  // namespace modules::main::profile_section::contacts
