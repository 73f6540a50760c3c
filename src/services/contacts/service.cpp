// The contact table: loading, lookups, generated records and the contacts of replies.
#include "services/contacts/service.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "backend/accounts.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "backend/text_patterns.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/read_ahead.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/connections.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "global/visual_identity.h"
#include "services/contacts/async_tasks.h"
#include "services/contacts/dto/contact_readers.h"
#include "services/contacts/loaded_contacts.h"
#include "services/contacts/service_support.h"
#include "services/contacts/task_args.h"
#include "services/settings/service.h"

namespace services::contacts {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using core::json::JsonNode;

// The slot names are plain text that other code repeats: init hands "fetchContactsDone" to the
// task and "onLoggedInUserNameChange()" to the connection. The compiler does not compare them, so
// a slot is renamed here and there together.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("fetchContactsDone", &S::fetchContactsDone, {"response"})
          .slot("onLoggedInUserNameChange", &S::onLoggedInUserNameChange)
          .slot("onLoggedInUserImageChange", &S::onLoggedInUserImageChange)
          .slot("ensResolved", &S::ensResolved, {"jsonObj"})
          .slot("asyncContactInfoLoaded", &S::asyncContactInfoLoaded, {"pubkeyAndRpcResponse"})
          .slot("asyncProfileShowcaseForContactLoaded", &S::asyncProfileShowcaseForContactLoaded,
                {"rpcResponse"})
          .slot("onProfileShowcaseAccountsByAddressFetched",
                &S::onProfileShowcaseAccountsByAddressFetched, {"rpcResponse"})
          .build();
  return info;
}

// Members are initialised in the order the class declares them, whatever the order here. events_
// copies the pointer and subscriptions_ moves it away, so events_ has to be declared first or it
// would end up null.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : threadpool_(std::move(threadpool)),
      networkService_(std::move(networkService)),
      settingsService_(std::move(settingsService)),
      events_(events),
      subscriptions_(std::move(events)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(networkService), std::move(settingsService));
}

bool isValidKey(std::string_view id) {
  return backend::isUncompressedChatKey(id);
}

// Keeps records without a usable key out of the table, which is keyed by this id. The callers skip
// just the refused contact and go on with the rest; `from` tells in the log whether it came with
// the load or with a reply.
bool acceptsReceivedContact(const ContactsDto& contact, std::string_view from) {
  if (isValidKey(contact.id)) return true;
  LOG_WARN(topics::contactsService, "contact without a valid id left out", "from", from, "id",
           contact.id);
  return false;
}

chat::StatusUpdateDto blankStatus(std::string_view publicKey) {
  chat::StatusUpdateDto status;
  status.publicKey = std::string(publicKey);
  return status;
}

// Starts the load on the thread pool and does not wait for it, so the table may still be empty on
// return. The reply comes back through the slot fetchContactsDone, which announces contactsLoaded.
void Service::init() {
  core::tasks::start(*threadpool_, taskArgFor<AsyncFetchContactsTaskArg>(
                                       *this, &asyncFetchContactsTask, "fetchContactsDone"));
  subscriptions_.on(
      signalEvent<SignalType::MessagesNew>,
      [this](const backend::signals::MessageSignal& signal) { onMessagesNewSignal(signal); });
  subscriptions_.on(signalEvent<SignalType::StatusUpdatesTimedout>,
                    [this](const backend::signals::StatusUpdatesTimedoutSignal& signal) {
                      onStatusUpdatesTimedoutSignal(signal);
                    });
  const auto profile = global::userProfileInstance();
  // Queued, so the slot runs later from the event loop and not in the middle of the profile's own
  // change.
  dispatch::connectSignal(*profile, "nameChanged()", *this, "onLoggedInUserNameChange()",
                          DosQueuedConnection);
  dispatch::connectSignal(*profile, "imageChanged()", *this, "onLoggedInUserImageChange()",
                          DosQueuedConnection);
}

void Service::release() {
  // The handlers set in init hold a bare `this`, so they have to go before the base class releases
  // the object.
  subscriptions_.clear();
  QObjectBase::release();
}

void Service::fetchContactsDone(const std::string& response) {
  // A throw inside, for instance from a reply without "result", leaves the block before the emit,
  // so contactsLoaded is not announced for a load that failed.
  backend::guardedLog(topics::contactsService, "error fetching contacts", [&] {
    // Read on the task's worker, as a rule; the text itself otherwise.
    auto ahead = core::tasks::takeReadAhead<std::vector<ContactsDto>>(response);
    std::vector<ContactsDto> loaded = ahead ? std::move(*ahead) : readLoadedContacts(response);
    for (ContactsDto& contact : loaded) {
      if (!acceptsReceivedContact(contact, "contacts")) continue;
      // Copied because the next line moves the contact away, and its id with it.
      const std::string id = contact.id;
      saveContact(std::move(contact));
      // Comes after saveContact so that the table entry exists and gets its statusType along with
      // the status map.
      storeStatus(id, blankStatus(id));
    }
    // Sent once, after the loop, so listeners find the complete table and not a part of it.
    backend::emit(*events_, contactsLoaded);
  });
}

void Service::onLoggedInUserNameChange() {
  backend::emit(*events_, loggedInUserNameChanged);
}

void Service::onLoggedInUserImageChange() {
  backend::emit(*events_, loggedInUserImageChanged);
}

void Service::saveContact(ContactsDto contact) {
  // Compared before the move: within one call the order of evaluating arguments is not fixed, and
  // the id could already be gone.
  const bool isCurrentUser = contact.id == ownKey();
  storeDetails(toContactDetails(std::move(contact), isCurrentUser));
}

// Adds or replaces the record under its own id. A new entry takes over a presence that arrived
// before the record did, which storeStatus keeps in contactsStatus_ even for keys the table does
// not hold yet.
StoredContact& Service::storeDetails(ContactDetails details) {
  const std::string& key = details.dto.id;
  const auto [stored, added] = contacts_.tryEmplace(key);
  if (added) {
    if (const auto status = contactsStatus_.find(key); status != contactsStatus_.end())
      stored.statusType = status->second.statusType;
  }
  // Only the details are replaced, so an entry that was already there keeps its statusType. `key`
  // refers into `details` and must not be used after this move.
  stored.details = std::move(details);
  return stored;
}

// A presence lives in two places, the full status in contactsStatus_ and its type in the table
// entry. Both have to change together, so write a status through this method. The entry is set
// first, while `status` is still whole.
void Service::storeStatus(const std::string& key, chat::StatusUpdateDto status) {
  if (StoredContact* found = contacts_.find(key)) found->statusType = status.statusType;
  contactsStatus_.insert_or_assign(key, std::move(status));
}

void Service::updateContact(const ContactsDto& contact) {
  ContactsDto copy = contact;
  // Storing replaces the whole record, so identity values the backend left out must be carried
  // over first. An update with colorId 0 for a contact stored with 7 is saved with 7.
  if (contacts_.contains(copy.id)) fillMissingVisualIdentity(copy.id, copy);
  saveContact(copy);
}

// Covers just the values derived from the key. Other empty members are taken as received, so an
// update with an empty nickname does clear the stored one. `id` may view contact.id, as in
// updateContact, because that member is not written here.
void Service::fillMissingVisualIdentity(std::string_view id, ContactsDto& contact) {
  const StoredContact* found = contacts_.find(id);
  if (!found) return;
  const ContactsDto& stored = found->details.dto;
  if (contact.alias.empty()) contact.alias = stored.alias;
  if (contact.colorId == 0) contact.colorId = stored.colorId;
  if (contact.compressedPubKey.empty()) contact.compressedPubKey = stored.compressedPubKey;
  if (isBlankEmojiHash(contact.emojiHash) && !isBlankEmojiHash(stored.emojiHash))
    contact.emojiHash = stored.emojiHash;
}

std::vector<ContactsDto> Service::getContacts() const {
  const std::string own = ownKey();
  // The table keeps the order of storing; callers get the contacts in key order. The records
  // are sorted by reference and copied once, in that order.
  std::vector<const ContactsDto*> sorted;
  // The logged-in user can be in the table too, since saveContact stores that record like others,
  // and is left out here. The pointers hold because nothing is stored before the copies are made.
  contacts_.forEach([&](const StoredContact& stored) {
    if (stored.details.dto.id != own) sorted.push_back(&stored.details.dto);
  });
  std::sort(sorted.begin(), sorted.end(),
            [](const ContactsDto* a, const ContactsDto* b) { return a->id < b->id; });
  std::vector<ContactsDto> out;
  out.reserve(sorted.size());
  for (const ContactsDto* contact : sorted) out.push_back(*contact);
  return out;
}

// Builds the logged-in user's record afresh from the profile and the settings; it does not go into
// the table, so a later call sees a changed name or image.
ContactsDto Service::ownRecord(const std::string& key) const {
  const auto profile = global::userProfileInstance();
  ContactsDto own;
  own.emojiHash.clear();
  own.id = key;
  own.displayName = profile->getDisplayName();
  own.name = profile->getPreferredName();
  // A preferred name that is not empty counts as verified, which makes getContactDisplayName
  // choose it before the display name.
  own.ensVerified = !own.name.empty();
  own.alias = profile->username;
  own.image.thumbnail = profile->getThumbnailImage();
  own.image.large = profile->getLargeImage();
  own.bio = settingsService_->settings.bio;
  own.added = true;
  own.trustStatus = TrustStatus::Trusted;
  own.colorId = global::colorIdOf(key);
  own.compressedPubKey = backend::serializeCompressedPk(key).result;
  own.emojiHash = emojiHashJson(key);
  return own;
}

// Both callers have ruled out the logged-in user's key before they come here, hence the false. The
// returned reference outlasts storeStatus, which adds nothing to the table.
const StoredContact& Service::storeGeneratedRecord(ContactsDto record) {
  const std::string key = record.id;
  StoredContact& stored = storeDetails(toContactDetails(record, false));
  storeStatus(key, blankStatus(key));
  return stored;
}

// Hands out a copy, which stays as it is when the table changes; contactDetails gives a reference
// instead.
ContactDetails Service::getContactDetails(std::string_view id) {
  return contactDetails(id);
}

// Looks in the table first, then tries the logged-in user, then generates a record. A lookup can
// therefore change the table: an unknown valid key is generated and stored once, and the next call
// finds it. The reference may point into the table or at ownDetails_, which the next lookup of the
// own key can overwrite, so copy what must last.
const ContactDetails& Service::contactDetails(std::string_view id) {
  static const ContactDetails kEmpty = [] {
    ContactDetails empty;
    empty.dto.emojiHash.clear();
    return empty;
  }();
  // Only a compressed key needs a text of its own; a list's lookups make none.
  const bool compressed = global::isCompressedPubKey(id);
  // Has to live as long as `key`, which views it when the id was compressed. An empty result ends
  // at kEmpty below.
  const std::string uncompressed = compressed ? backend::deserializeCompressedPk(id).result : "";
  const std::string_view key = compressed ? std::string_view(uncompressed) : id;
  if (key.empty()) return kEmpty;
  if (const StoredContact* found = contacts_.find(key)) return found->details;
  // Reached only when the table has no record of the logged-in user; a stored one wins over the
  // profile.
  if (key == ownKey()) {
    ownDetails_ = toContactDetails(ownRecord(std::string(key)), true);
    return ownDetails_;
  }
  // The two checks keep texts that are no chat key from being stored as contacts. The first one
  // just gives a malformed id its own log message.
  if (!key.starts_with("0x")) {
    LOG_DEBUG(topics::contactsService, "id is not in a hex format");
    return kEmpty;
  }
  if (!isValidKey(key)) {
    LOG_DEBUG(topics::contactsService, "id doesn't have expected length");
    return kEmpty;
  }
  ContactsDto record;
  record.id = std::string(key);
  record.alias = getContactAlias(key);
  record.colorId = global::colorIdOf(key);
  record.compressedPubKey = backend::serializeCompressedPk(key).result;
  record.emojiHash = emojiHashJson(key);
  return storeGeneratedRecord(std::move(record)).details;
}

ContactsDto Service::getContactById(std::string_view id) {
  return getContactDetails(id).dto;
}

ContactNameAndImage Service::getContactNameAndImage(std::string_view id) {
  const ContactNameAndImages named = getContactNameAndImages(getContactById(id));
  return {named.name, named.thumbnail, named.large};
}

std::string Service::getContactAlias(std::string_view publicKey) {
  if (publicKey.empty()) {
    LOG_ERROR(topics::contactsService, "cannot generate an alias from the empty public key");
    return {};
  }
  // A reply that is no string gives an empty alias, which ensureContactCached treats as missing
  // and fills once a member brings one.
  const auto response = backend::generateAlias(publicKey);
  return response.result.is_string() ? response.result.get<std::string>() : std::string();
}

void Service::ensureContactsCached(const std::vector<MemberIdentity>& members) {
  for (const auto& member : members) {
    ensureContactCached(MemberIdentityView{member.id, member.alias, member.colorId,
                                           member.compressedPubKey, member.emojiHash});
  }
}

// Makes sure a member has a record and returns its place in the table. The result is null for an
// empty id, and for the logged-in user when the table has no record of them, so callers must check
// it.
const StoredContact* Service::ensureContactCached(const MemberIdentityView& member) {
  if (member.id.empty()) return nullptr;
  if (StoredContact* found = contacts_.find(member.id)) {
    const ContactsDto& stored = found->details.dto;
    // A value counts as missing only when the member can supply it. With a stored colour of 0 and
    // a member's 5 the record is rebuilt; with a stored 3 the member's 5 is ignored.
    const bool aliasMissing = stored.alias.empty() && !member.alias.empty();
    const bool colorMissing = stored.colorId == 0 && member.colorId != 0;
    const bool keyMissing = stored.compressedPubKey.empty() && !member.compressedPubKey.empty();
    const bool emojiMissing =
        isBlankEmojiHash(stored.emojiHash) && !isBlankEmojiHash(member.emojiHash);
    // A complete record (the usual case, every time a list is built again) is left as it is,
    // without a copy.
    if (!aliasMissing && !colorMissing && !keyMissing && !emojiMissing) return found;
    // A real copy is needed, because `stored` refers into the details that the assignment below
    // replaces.
    ContactsDto copy = stored;
    if (aliasMissing) copy.alias = member.alias;
    if (colorMissing) copy.colorId = member.colorId;
    if (keyMissing) copy.compressedPubKey = member.compressedPubKey;
    if (emojiMissing) copy.emojiHash = member.emojiHash;
    // Built again through toContactDetails, so that the values beside the dto follow the filled
    // ones. The entry's statusType is not touched.
    found->details = toContactDetails(copy, found->details.isCurrentUser);
    return found;
  }
  if (member.id == global::userProfileInstance()->pubKey) return nullptr;
  ContactsDto record;
  record.id = std::string(member.id);
  record.alias = !member.alias.empty() ? std::string(member.alias) : getContactAlias(member.id);
  // Taken as given, even when 0, while the alias, the compressed key and the emoji hash are
  // generated when absent. A later member with a colour fills it in above.
  record.colorId = member.colorId;
  record.compressedPubKey = !member.compressedPubKey.empty()
                                ? std::string(member.compressedPubKey)
                                : backend::serializeCompressedPk(member.id).result;
  record.emojiHash = !isBlankEmojiHash(member.emojiHash) ? std::string(member.emojiHash)
                                                         : emojiHashJson(member.id);
  return &storeGeneratedRecord(std::move(record));
}

void Service::parseContactsResponse(const JsonNode& result) {
  if (const JsonNode* contacts = core::json::member(result, "contacts"))
    processReceivedContacts(*contacts);
}

void Service::emitContactEvent(backend::EventOf<ContactArgs> event, const std::string& contactId) {
  auto args = std::make_shared<ContactArgs>();
  args->contactId = contactId;
  backend::emit(*events_, event, args);
}

// Stores the contacts a reply carries and announces one event for each accepted one. Anything but
// an array is ignored.
void Service::processReceivedContacts(const JsonNode& contacts) {
  if (!contacts.is_array()) return;
  for (const auto& element : contacts) {
    const ContactsDto received = toContactsDto(element);
    if (!acceptsReceivedContact(received, "reply")) continue;
    // contactUpdated needs a stored and a received record that are both added and not removed. A
    // contact stored with added false that now arrives with added true therefore stays
    // contactAdded.
    backend::EventOf<ContactArgs> event = contactAdded;
    bool removed = false;
    if (const StoredContact* found = contacts_.find(received.id)) {
      const ContactsDto& stored = found->details.dto;
      if (stored.added && !stored.removed && received.added && !received.removed)
        event = contactUpdated;
      // True only for the change from present to removed. It must be worked out before
      // updateContact, which overwrites the record `stored` refers to.
      removed = received.removed && !stored.removed;
    }
    // Stored before the events go out, so a listener that looks the contact up gets the new
    // record.
    updateContact(received);
    if (removed) {
      // theyRemovedUs keeps its default of false here, as the reply's record is not consulted for
      // it.
      auto args = std::make_shared<ContactRemovedArgs>();
      args->contactId = received.id;
      args->displayName = received.displayName;
      backend::emit(*events_, contactRemoved, args);
    } else {
      emitContactEvent(event, received.id);
    }
  }
}

}  // namespace services::contacts
