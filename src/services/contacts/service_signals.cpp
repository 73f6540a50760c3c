// The backend's contact and status signals, and the online status of a key.
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "services/contacts/service.h"
#include "services/contacts/service_support.h"
#include "services/settings/service.h"

namespace services::contacts {

// Takes the signal's parts in a fixed order: showcase ids, status updates, then contacts. Each
// contact must pass acceptsReceivedContact before applySignalledContact may store it, so a refused
// one changes nothing and raises no event.
void Service::onMessagesNewSignal(const backend::signals::MessageSignal& signal) {
  for (const auto& id : signal.updatedProfileShowcaseContactIDs) {
    // Each id gets an argument object of its own, because listeners receive it through a shared
    // pointer and a reused one would change under a listener that kept it.
    auto updated = std::make_shared<ProfileShowcaseContactIdArgs>();
    updated->contactId = id;
    backend::emit(*events_, contactProfileShowcaseUpdated, updated);
  }
  // Without this test an empty list would still make updateContactsStatus emit its event.
  if (!signal.statusUpdates.empty()) updateContactsStatus(signal.statusUpdates);
  for (const auto& contact : signal.contacts)
    if (acceptsReceivedContact(contact, "messages.new")) applySignalledContact(contact);
}

void Service::applySignalledContact(const ContactsDto& contact) {
  // The old record is copied before updateContact runs; read afterwards, it could no longer show
  // which flag changed.
  const ContactsDto before = getContactById(contact.id);
  updateContact(contact);
  if (before.added) {
    // Only a change of hasAddedUs counts: true to false reports a removal, false to true an
    // accepted request, and equal values lead to neither.
    if (before.hasAddedUs && !contact.hasAddedUs) {
      auto removed = std::make_shared<ContactRemovedArgs>();
      removed->contactId = contact.id;
      removed->displayName = contact.displayName;
      removed->theyRemovedUs = true;
      backend::emit(*events_, contactRemoved, removed);
    }
    if (!before.hasAddedUs && contact.hasAddedUs) {
      global::globalEventsInstance()->emitSignal(
          "showAcceptedContactRequest", std::string("Contact request accepted"),
          contact.displayName + " accepted your contact request", contact.id);
    }
  }
  emitContactEvent(contactUpdated, contact.id);
}

void Service::onStatusUpdatesTimedoutSignal(
    const backend::signals::StatusUpdatesTimedoutSignal& signal) {
  if (!signal.statusUpdates.empty()) updateContactsStatus(signal.statusUpdates);
}

void Service::updateContactsStatus(const std::vector<chat::StatusUpdateDto>& statusUpdates) {
  for (const auto& update : statusUpdates) {
    // A valid key met here for the first time gets its contact record too.
    if (!contactsStatus_.contains(update.publicKey)) getContactById(update.publicKey);
    storeStatus(update.publicKey, update);
  }
  // One event carries the whole batch after the last status is stored, so three updates give one
  // event, not three.
  auto args = std::make_shared<ContactsStatusUpdatedArgs>();
  args->statusUpdates = statusUpdates;
  backend::emit(*events_, contactsStatusUpdated, args);
}

// The user's own status comes from the settings, not from contactsStatus_; a key without an entry
// there gives Unknown.
chat::StatusType Service::contactStatusType(std::string_view publicKey) const {
  if (publicKey == global::userProfileInstance()->pubKey)
    return settingsService_->settings.currentUserStatus.statusType;
  if (const auto found = contactsStatus_.find(publicKey); found != contactsStatus_.end())
    return found->second.statusType;
  return chat::StatusType::Unknown;
}

// For a record already at hand this reads the type kept in it and needs no map lookup.
chat::StatusType Service::contactStatusType(const StoredContact& contact) const {
  if (contact.details.dto.id == global::userProfileInstance()->pubKey)
    return settingsService_->settings.currentUserStatus.statusType;
  return contact.statusType;
}

// Builds the user's own status from the settings on each call, so it follows a change there at
// once. Other keys get a copy of the stored update, or a blank one.
chat::StatusUpdateDto Service::getContactStatus(std::string_view publicKey) const {
  if (publicKey == ownKey()) {
    const auto& current = settingsService_->settings.currentUserStatus;
    chat::StatusUpdateDto own;
    own.publicKey = std::string(publicKey);
    own.statusType = current.statusType;
    own.clock = static_cast<std::uint64_t>(current.clock);
    own.text = current.text;
    return own;
  }
  if (const auto found = contactsStatus_.find(publicKey); found != contactsStatus_.end())
    return found->second;
  return blankStatus(publicKey);
}

}  // namespace services::contacts
