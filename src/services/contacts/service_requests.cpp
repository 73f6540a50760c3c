// Contact requests, blocking, nicknames and trust marks: one synchronous backend call each, the
// reply's contacts applied to the table, then the operation's own events.
#include <exception>
#include <utility>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/contacts/service.h"

namespace services::contacts {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;

namespace {

// Wraps the value in an array of one element, the parameter list the calls below send: a text
// "0x04ab" becomes ["0x04ab"], and an object becomes a list holding that object.
JsonNode oneParam(JsonNode value) {
  JsonNode params = JsonNode::array();
  params.push_back(std::move(value));
  return params;
}

// Callers give the bare method name; tevuextMethod is applied here, so a caller must not apply it
// as well.
backend::RpcResponse call(std::string_view method, JsonNode params) {
  return backend::callPrivateRPC(global::tevuextMethod(method), params);
}

// Runs the operation; an ordinary failure is logged with `message` and ends it.
template <class Body>
void guarded(std::string_view message, Body&& body) {
  // The qualified name picks the backend's helper rather than this template. What follows the
  // throwing line in the body is skipped, so each operation below puts its table changes and
  // events after its backend call.
  backend::guarded(
      [&] { body(); },
      [&](const std::string& text) { LOG_ERROR(topics::contactsService, message, "msg", text); });
}

// {"id": ..., "contactId": ...} for a request id, else {"id": the key}.
JsonNode requestParams(std::string_view publicKey, std::string_view contactRequestId) {
  // The meaning of "id" depends on the case. With request id 0x12 and key 0x04ab the result is
  // [{"id": "0x12", "contactId": "0x04ab"}]; with an empty request id it is [{"id": "0x04ab"}].
  // The method name must be chosen by the same test.
  if (contactRequestId.empty()) return oneParam({{"id", std::string(publicKey)}});
  return oneParam({{"id", std::string(contactRequestId)}, {"contactId", std::string(publicKey)}});
}

// The event goes out even when the result has no "messages"; the field then keeps its default.
// Callers pass the contact's public key as the chat id.
void announceMessages(backend::EventEmitter& events, std::string_view chatId,
                      const JsonNode& result) {
  auto args = std::make_shared<ChatMessagesArgs>();
  args->chatId = std::string(chatId);
  if (const JsonNode* messages = member(result, "messages")) args->messages = *messages;
  backend::emit(events, appendChatMessages, args);
}

// What member finds, or null when the key is absent, is handed on without a test here.
void announceNotifications(backend::EventEmitter& events, const JsonNode& result) {
  backend::checkAndEmitActivityCenterNotifications(events,
                                                   member(result, "activityCenterNotifications"));
}

}  // namespace

// The reply is applied in a fixed order: contacts first, then messages, then notifications, so
// that listeners of the later events already find the contact's new state in the table. A throw at
// any step skips the rest.
void Service::sendContactRequest(std::string_view publicKey, std::string_view message) {
  guarded("an error occurred while sending the contact request", [&] {
    // The lookup stores a generated record for a key the table lacks.
    getContactById(publicKey);
    const auto response =
        call("sendContactRequest",
             oneParam({{"id", std::string(publicKey)}, {"message", std::string(message)}}));
    parseContactsResponse(response.result);
    announceMessages(*events_, publicKey, response.result);
    announceNotifications(*events_, response.result);
  });
}

void Service::acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  guarded("an error occurred while accepting the contact request", [&] {
    // The method and the parameters both follow from whether the request id is empty and have to
    // agree: the "latest" method takes the contact's key as "id", the other one the request's id.
    const auto response = call(
        contactRequestId.empty() ? "acceptLatestContactRequestForContact" : "acceptContactRequest",
        requestParams(publicKey, contactRequestId));
    parseContactsResponse(response.result);
    announceMessages(*events_, publicKey, response.result);
    announceNotifications(*events_, response.result);
  });
}

// Works like acceptContactRequest, with the same pairing of method and parameters, but announces
// no messages from the reply.
void Service::dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  guarded("an error occurred while dismissing the contact request", [&] {
    const auto response = call(contactRequestId.empty() ? "dismissLatestContactRequestForContact"
                                                        : "declineContactRequest",
                               requestParams(publicKey, contactRequestId));
    parseContactsResponse(response.result);
    announceNotifications(*events_, response.result);
  });
}

void Service::retractContactRequest(std::string_view publicKey) {
  guarded("error removing contact ", [&] {
    const auto response = call("retractContactRequest", oneParam({{"id", std::string(publicKey)}}));
    // The messages go first here, before the contacts.
    announceMessages(*events_, publicKey, response.result);
    parseContactsResponse(response.result);
    announceNotifications(*events_, response.result);
  });
}

chat::MessageDto Service::getLatestContactRequestForContact(std::string_view publicKey) {
  // Declared outside the guarded body so that a failed call, or a reply without messages, returns
  // this empty record.
  chat::MessageDto latest;
  guarded("an error occurred while getting incoming contact request", [&] {
    const auto response =
        call("getLatestContactRequestForContact", oneParam(std::string(publicKey)));
    const JsonNode* messages = member(response.result, "messages");
    // Makes indexing the first element below valid: a missing, non-array or empty list ends the
    // body here. When the list holds several messages, the first is taken and the others are
    // ignored.
    if (messages == nullptr || !messages->is_array() || messages->empty()) {
      LOG_ERROR(topics::contactsService, "can't find incoming contact request for", "publicKey",
                publicKey);
      return;
    }
    latest = chat::toMessageDto((*messages)[0]);
  });
  return latest;
}

// Writes no blocked flag itself: the table's new state comes from the contacts in the reply, and
// the event follows once they are applied. The record is held as a copy, so its id stays usable
// even if applying the reply changes or removes the stored one.
void Service::setBlocked(std::string_view publicKey, std::string_view method,
                         backend::EventOf<ContactArgs> event, std::string_view failure) {
  guarded(failure, [&] {
    // The record's id goes out, not the key the caller holds (a short key, say).
    const ContactsDto contact = getContactById(publicKey);
    const auto response = call(method, oneParam(contact.id));
    parseContactsResponse(response.result);
    auto args = std::make_shared<ContactArgs>();
    args->contactId = contact.id;
    backend::emit(*events_, event, args);
  });
}

void Service::blockContact(std::string_view publicKey) {
  setBlocked(publicKey, "blockContact", contactBlocked, "error blocking contact ");
}

void Service::unblockContact(std::string_view publicKey) {
  setBlocked(publicKey, "unblockContact", contactUnblocked, "error unblocking contact ");
}

// Edits a copy of the record and saves it after the backend call, so a throwing call leaves the
// old nickname in the table. The reply's contents are not used; the saved copy carries the new
// name, and the event follows the save.
void Service::changeContactNickname(std::string_view publicKey, std::string_view nickname) {
  guarded("error setting local name ", [&] {
    ContactsDto contact = getContactById(publicKey);
    contact.localNickname = std::string(nickname);
    call("setContactLocalNickname",
         oneParam({{"id", contact.id}, {"nickname", std::string(nickname)}}));
    updateContact(contact);
    emitContactEvent(contactNicknameChanged, contact.id);
  });
}

// Shared body of the three trust operations. The status decides both the mark stored and whether
// the reply's contacts are applied: Trusted and Untrustworthy ignore them, while Unknown applies
// them and then sets the mark over whatever they brought.
void Service::setTrustMark(std::string_view publicKey, std::string_view method, TrustStatus status,
                           backend::EventOf<TrustArgs> event, std::string_view failure) {
  guarded(failure, [&] {
    const auto response = call(method, oneParam(std::string(publicKey)));
    // Only the reply's contacts of a removed mark are applied; the mark itself wins.
    if (status == TrustStatus::Unknown) parseContactsResponse(response.result);
    auto args = std::make_shared<TrustArgs>();
    args->publicKey = std::string(publicKey);
    args->trustStatus = status;
    // Searched after the reply is applied, since that can change the table and a pointer taken
    // earlier might no longer hold. A key without a record gets none here; the event still goes
    // out with the requested status.
    if (StoredContact* found = contacts_.find(publicKey)) {
      found->details.dto.trustStatus = status;
      args->trustStatus = found->details.dto.trustStatus;
    }
    backend::emit(*events_, event, args);
  });
}

void Service::markAsTrusted(std::string_view publicKey) {
  setTrustMark(publicKey, "markAsTrusted", TrustStatus::Trusted, contactTrusted,
               "error marking as trusted ");
}

void Service::markAsUntrustworthy(std::string_view publicKey) {
  setTrustMark(publicKey, "markAsUntrustworthy", TrustStatus::Untrustworthy, contactUntrustworthy,
               "error marking as untrustworthy ");
}

// The Unknown status passed here is also what makes setTrustMark apply the reply's contacts.
void Service::removeTrustStatus(std::string_view publicKey) {
  setTrustMark(publicKey, "removeTrustStatus", TrustStatus::Unknown, removedTrustStatus,
               "error in removeTrustStatus request");
}

}  // namespace services::contacts
