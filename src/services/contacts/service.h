#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "core/json/json_node.h"
#include "core/types/string_map.h"
#include "dispatch/qobject_base.h"
#include "global/shared_types.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/status_update.h"
#include "services/contacts/contact_table.h"
#include "services/contacts/dto/contacts.h"
#include "services/contacts/event_args.h"

namespace backend::signals {
struct MessageSignal;
struct StatusUpdatesTimedoutSignal;
}  // namespace backend::signals
namespace core::tasks {
class ThreadPool;
}
namespace services::network {
class Service;
}
namespace services::settings {
class Service;
}

namespace services::contacts {

// A chat member's visual identity as chats and communities list it.
using MemberIdentity = global::KeyIdentity;

// The same identity seen in the caller's record, for caching a long list without copies.
struct MemberIdentityView {
  std::string_view id;
  std::string_view alias;
  std::int64_t colorId = 0;
  std::string_view compressedPubKey;
  std::string_view emojiHash;
};

struct ContactNameAndImage {
  std::string name;
  std::string thumbnail;
  std::string large;
};

// The one place that knows contacts: every contact seen, keyed by public key, with the last
// known online status of each key; the contact requests, blocking, nicknames and trust marks;
// ENS lookups, contact info and user links; the profile showcases of contacts; and the
// backend's contact and status signals. Every change is announced on the bus after the tables
// hold it. A QObject ("Service") so that its tasks report to its slots; UI thread only: the
// request operations block it for their backend call, the lookups run on the pool.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);

  // After login, once: fetches the contacts ("contactsLoaded" follows), registers the signal
  // handlers and has the user profile's name and image changes reach the bus.
  void init();
  // Disconnects the handlers, then releases the QObject.
  void release() override;

  // ---- the table and lookups ----
  // Every contact but the user's own record.
  std::vector<ContactsDto> getContacts() const;
  // The stored details; for the user's own key a record from the profile (not stored); for a
  // valid key never seen a generated record, stored; the empty details for anything else. A
  // compressed key is looked up by its uncompressed form. A failing alias reaches the caller.
  ContactDetails getContactDetails(std::string_view id);
  // The same without a copy, for builders of long lists; valid until the table next changes.
  const ContactDetails& contactDetails(std::string_view id);
  ContactsDto getContactById(std::string_view id);
  ContactNameAndImage getContactNameAndImage(std::string_view id);
  // Stores a record for each member not known yet, completes a known one's visual identity.
  void ensureContactsCached(const std::vector<MemberIdentity>& members);
  // The same for one member; its stored record after, none for an empty id or the user's own
  // key when not stored. Valid until a record is removed from the table.
  const StoredContact* ensureContactCached(const MemberIdentityView& member);
  // Empty (and logged) for the empty key; a failure of the backend reaches the caller.
  std::string getContactAlias(std::string_view publicKey);
  // Saves the contact, its missing visual identity taken from the stored record.
  void updateContact(const ContactsDto& contact);
  void saveContact(ContactsDto contact);
  void fillMissingVisualIdentity(std::string_view id, ContactsDto& contact);
  // The "contacts" of a reply's result, each announced as added, updated or removed.
  void parseContactsResponse(const core::json::JsonNode& result);
  void processReceivedContacts(const core::json::JsonNode& contacts);

  // ---- contact requests, blocking, nicknames and trust (one backend call each) ----
  void sendContactRequest(std::string_view publicKey, std::string_view message);
  // An empty request id acts on the contact's latest request.
  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId);
  void dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId);
  void retractContactRequest(std::string_view publicKey);
  // The contact's latest incoming request; the empty record when there is none.
  chat::MessageDto getLatestContactRequestForContact(std::string_view publicKey);
  void blockContact(std::string_view publicKey);
  void unblockContact(std::string_view publicKey);
  void changeContactNickname(std::string_view publicKey, std::string_view nickname);
  void markAsTrusted(std::string_view publicKey);
  void markAsUntrustworthy(std::string_view publicKey);
  void removeTrustStatus(std::string_view publicKey);

  // ---- ENS, contact info and user links ----
  // "ensResolved" answers with the caller's uuid and reason.
  void lookupContact(std::string_view value, std::string_view uuid, std::string_view reason);
  // "contactInfoRequestFinished" answers.
  void requestContactInfo(std::string_view publicKey);
  // Empty (and logged) when the backend fails.
  std::string shareUserUrlWithData(std::string_view publicKey);
  std::string shareUserUrlWithChatKey(std::string_view publicKey);
  std::string shareUserUrlWithENS(std::string_view publicKey);

  // ---- profile showcases ----
  // "contactProfileShowcaseLoaded" answers.
  void requestProfileShowcaseForContact(std::string_view publicKey, bool validate);
  // "profileShowcaseAccountsByAddressFetched" answers, also after a failure (no accounts).
  void fetchProfileShowcaseAccountsByAddress(std::string_view address);

  // ---- signals and online status ----
  chat::StatusUpdateDto getContactStatus(std::string_view publicKey) const;
  // The same status's kind alone, without a copy, for builders of long lists.
  chat::StatusType contactStatusType(std::string_view publicKey) const;
  // The same for a stored record, without a search.
  chat::StatusType contactStatusType(const StoredContact& contact) const;
  void updateContactsStatus(const std::vector<chat::StatusUpdateDto>& statusUpdates);
  void onMessagesNewSignal(const backend::signals::MessageSignal& signal);
  void onStatusUpdatesTimedoutSignal(const backend::signals::StatusUpdatesTimedoutSignal& signal);

  // ---- slots ----
  void fetchContactsDone(const std::string& response);
  void onLoggedInUserNameChange();
  void onLoggedInUserImageChange();
  void ensResolved(const std::string& jsonObj);
  void asyncContactInfoLoaded(const std::string& pubkeyAndRpcResponse);
  void asyncProfileShowcaseForContactLoaded(const std::string& rpcResponse);
  void onProfileShowcaseAccountsByAddressFetched(const std::string& rpcResponse);

 private:
  // The record of the user's own key, built from the profile and the settings.
  ContactsDto ownRecord(const std::string& ownKey) const;
  // Stores the generated record of a valid key and its blank status.
  const StoredContact& storeGeneratedRecord(ContactsDto record);
  // Stores details under their id; a new record takes the key's known status kind.
  StoredContact& storeDetails(ContactDetails details);
  // Stores a key's status, its kind also in the key's record.
  void storeStatus(const std::string& key, chat::StatusUpdateDto status);
  // Applies a contact of a "messages.new" signal.
  void applySignalledContact(const ContactsDto& contact);
  void emitContactEvent(backend::EventOf<ContactArgs> event, const std::string& contactId);
  // Runs the block or unblock call for the key's record, applies the reply, announces it.
  void setBlocked(std::string_view publicKey, std::string_view method,
                  backend::EventOf<ContactArgs> event, std::string_view failure);
  // Runs the trust call and, when it worked, sets the mark and announces it.
  void setTrustMark(std::string_view publicKey, std::string_view method, TrustStatus status,
                    backend::EventOf<TrustArgs> event, std::string_view failure);

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<settings::Service> settingsService_;
  ContactTable contacts_;
  ContactDetails ownDetails_;  // the latest answer for the user's own key
  core::types::StringMap<chat::StatusUpdateDto> contactsStatus_;
  std::shared_ptr<backend::EventEmitter> events_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService);

// A valid chat key: "0x" and exactly 130 hexadecimal digits.
bool isValidKey(std::string_view id);
// Whether a contact that arrived from the backend may enter the table: one without a valid
// key as its id would be stored under a key no lookup finds (or the empty one); it is refused
// with a WARN naming `from`.
bool acceptsReceivedContact(const ContactsDto& contact, std::string_view from);
// The blank status of a key: Unknown, clock 0, no text.
chat::StatusUpdateDto blankStatus(std::string_view publicKey);

}  // namespace services::contacts
