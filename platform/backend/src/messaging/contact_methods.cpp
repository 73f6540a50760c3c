// Contacts and contact requests of the logged-in profile, answered from its messenger store:
// the list, sending, accepting, declining and retracting requests, blocking, nicknames and
// trust marks. Each change answers the records it touched in the backend's reply form:
// "contacts", "chats", "messages" (the contact-request message concerned) and
// "activityCenterNotifications" (the request's notification), each only when there is one.
#include "messaging/messenger_store.h"
#include "methods.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

// The reference points into `params`, so it holds as long as the call's parameters do.
const Json& objectParam(const Json& params) {
  const Json& value = param(params, 0);
  if (!value.is_object()) throw RpcFailure(-32602, "invalid params: an object expected");
  return value;
}

// A missing field and one of another type both end in the same invalid-params failure. An empty
// string is accepted.
std::string textOf(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    throw RpcFailure(-32602, std::string("invalid params: ") + key + " must be a string");
  return it->get<std::string>();
}

// The reply of a change: the records given, each member only when there is a record.
Json changeReply(Session& session, const std::string& key, const Json* message,
                 const Json* notification) {
  // The contact is looked up again by key, so the reply shows it as it stands after the change.
  // The chat goes along with a message and is left out when there is none.
  Json out = Json::object();
  if (const Json* contact = session.findContact(key)) out["contacts"] = Json::array({*contact});
  if (message != nullptr) {
    out["chats"] = Json::array({session.chat(key)});
    out["messages"] = Json::array({*message});
  }
  if (notification != nullptr) out["activityCenterNotifications"] = Json::array({*notification});
  return out;
}

// Marks the request's notification with what the user did.
Json* settleNotification(Session& session, const Json& request, const char* flag) {
  // The notification has the id of its request and stores a copy of it. The caller must therefore
  // set the new request state first, or the notification would keep the old one.
  Json* notification = session.findNotification(stringMember(request, "id"));
  if (notification == nullptr) return nullptr;
  (*notification)[flag] = true;
  (*notification)["read"] = true;
  (*notification)["message"] = request;
  return notification;
}

Json acceptRequest(Session& session, const std::string& key, Json* request) {
  // The lookups in answerById and answerLatest hand their result over unchecked, so a null request
  // becomes a failure here.
  if (request == nullptr) throw RpcFailure(-32000, "contact request not found");
  messenger::acceptContactRequest(session, key, request);
  // Copied after the acceptance, so that the notification and the reply carry the same, updated
  // message.
  const Json message = *request;
  Json* notification = settleNotification(session, message, "accepted");
  return changeReply(session, key, &message, notification);
}

Json declineRequest(Session& session, const std::string& key, Json* request) {
  if (request == nullptr) throw RpcFailure(-32000, "contact request not found");
  (*request)["contactRequestState"] = messenger::kRequestDeclined;
  // The contact's own state changes along with the request's, and refreshRelation runs afterwards
  // so that it works from the new value.
  Json& contact = session.contact(key);
  contact["contactRequestState"] = messenger::Dismissed;
  messenger::refreshRelation(contact);
  const Json message = *request;
  Json* notification = settleNotification(session, message, "dismissed");
  return changeReply(session, key, &message, notification);
}

using Answer = Json (*)(Session&, const std::string&, Json*);

// A method answering the request named by {"id": its id, "contactId": the contact's key}.
Method answerById(Answer answer) {
  // The handler outlives this call, so it captures the function pointer by value. Parameters are
  // read before withStore, which means a malformed call fails without entering the store.
  return [answer](const Json& params) {
    const Json& request = objectParam(params);
    const std::string id = textOf(request, "id");
    const std::string key = textOf(request, "contactId");
    return withStore(
        [&](Session& session) { return answer(session, key, session.requestById(key, id)); });
  };
}

// A method answering the contact's latest pending request, named by {"id": the contact's key}.
Method answerLatest(Answer answer) {
  // Here "id" is the contact's key, not a request id. Without a pending request the lookup gives
  // null and `answer` reports the failure.
  return [answer](const Json& params) {
    const std::string key = textOf(objectParam(params), "id");
    return withStore([&](Session& session) {
      return answer(session, key, session.latestRequest(key, true, messenger::kRequestPending));
    });
  };
}

Json sendRequest(const Json& params) {
  const Json& request = objectParam(params);
  const std::string key = textOf(request, "id");
  const std::string text = textOf(request, "message");
  return withStore([&](Session& session) {
    // Checked before session.contact is asked for the key, so the own key does not become a
    // contact.
    if (key == session.ownKey())
      throw RpcFailure(-32000, "cannot send a contact request to yourself");
    Json& contact = session.contact(key);
    // Setting both flags also undoes an earlier retractRequest, which left "added" false and
    // "Removed" true.
    contact["added"] = true;
    contact["Removed"] = false;
    messenger::refreshRelation(contact);
    // Their pending request is answered by ours.
    Json* notification = nullptr;
    if (Json* incoming = session.latestRequest(key, true, messenger::kRequestPending)) {
      (*incoming)["contactRequestState"] = messenger::kRequestAccepted;
      notification = settleNotification(session, *incoming, "accepted");
    }
    // Our message is added even when their pending request was just accepted above, and it is the
    // one the reply carries.
    Json& message =
        session.addMessage(key, session.ownKey(), text, messenger::kContactRequestMessage);
    // Someone who has already added us has nothing left to answer, so the request counts as
    // accepted at once. The state is set before the copy below, which goes into the reply.
    if (contact.value("hasAddedUs", false))
      message["contactRequestState"] = messenger::kRequestAccepted;
    const Json sent = message;
    return changeReply(session, key, &sent, notification);
  });
}

Json retractRequest(const Json& params) {
  const std::string key = textOf(objectParam(params), "id");
  return withStore([&](Session& session) {
    // Uses findContact rather than contact, so an unknown key fails instead of being treated as a
    // contact to change.
    Json* contact = session.findContact(key);
    if (contact == nullptr) throw RpcFailure(-32000, "contact not found");
    (*contact)["added"] = false;
    (*contact)["hasAddedUs"] = false;
    (*contact)["Removed"] = true;
    messenger::refreshRelation(*contact);
    // The removal leaves an event message with empty text in the chat, sent under the own key. It
    // goes into the reply, which brings the chat with it.
    const Json removed =
        session.addMessage(key, session.ownKey(), "", messenger::kMutualEventRemovedMessage);
    return changeReply(session, key, &removed, nullptr);
  });
}

// A change of one contact's own fields; the reply names the contact alone.
template <class Change>
Json changeContact(const std::string& key, Change&& change) {
  // `change` runs inside the store call and before this function returns, so callers may capture
  // locals by reference. The time stamp is set after it for each kind of change.
  return withStore([&](Session& session) {
    Json& contact = session.contact(key);
    change(contact);
    contact["lastUpdatedLocally"] = messenger::nextClock();
    // Looks at the flag after the change, so any edit of a blocked contact keeps the chat
    // inactive. Unblocking does not turn "active" back on here.
    if (contact.value("blocked", false)) session.chat(key)["active"] = false;
    return changeReply(session, key, nullptr, nullptr);
  });
}

}  // namespace

void addContactMethods(MethodTable& table) {
  // Written from the kept list, not from a copy of it.
  table["tevuext_contacts"] = [](const Json&) {
    // The list is dumped to text while the store is being read, and the result holds that text
    // rather than references into the store.
    return messenger::readStore([](messenger::StoreReader& store) {
      return MethodResult::written(store.peekContacts().dump());
    });
  };
  table["tevuext_sendContactRequest"] = sendRequest;
  table["tevuext_acceptContactRequest"] = answerById(acceptRequest);
  table["tevuext_acceptLatestContactRequestForContact"] = answerLatest(acceptRequest);
  table["tevuext_declineContactRequest"] = answerById(declineRequest);
  table["tevuext_dismissLatestContactRequestForContact"] = answerLatest(declineRequest);
  table["tevuext_retractContactRequest"] = retractRequest;
  table["tevuext_getLatestContactRequestForContact"] = [](const Json& params) {
    const std::string key = textParam(params, 0);
    return withStore([&](Session& session) {
      Json messages = Json::array();
      // Having no pending request is a normal answer here, an empty "messages" array, whereas
      // accepting or declining then fails.
      if (const Json* request = session.latestRequest(key, true, messenger::kRequestPending))
        messages.push_back(*request);
      return Json{{"messages", messages}};
    });
  };
  table["tevuext_blockContact"] = [](const Json& params) {
    return changeContact(textParam(params, 0), [](Json& contact) {
      // Blocking also withdraws our side of the contact, and the relation is refreshed after both
      // flags are set. Unblocking clears "blocked" alone, so "added" stays false until a new
      // request is sent.
      contact["blocked"] = true;
      contact["added"] = false;
      messenger::refreshRelation(contact);
    });
  };
  table["tevuext_unblockContact"] = [](const Json& params) {
    return changeContact(textParam(params, 0), [](Json& contact) { contact["blocked"] = false; });
  };
  table["tevuext_setContactLocalNickname"] = [](const Json& params) {
    const Json& request = objectParam(params);
    const std::string nickname = textOf(request, "nickname");
    return changeContact(textOf(request, "id"),
                         [&](Json& contact) { contact["localNickname"] = nickname; });
  };
  // Three methods share one handler that differs in the stored number: tevuext_markAsUntrustworthy
  // writes 2, and tevuext_removeTrustStatus writes 0 instead of deleting the field.
  const std::pair<const char*, int> trustMarks[] = {{"tevuext_markAsTrusted", 1},
                                                    {"tevuext_markAsUntrustworthy", 2},
                                                    {"tevuext_removeTrustStatus", 0}};
  for (const auto& [method, status] : trustMarks) {
    // `status` is copied into the handler because the table keeps it after the loop and its local
    // array are gone.
    table[method] = [status = status](const Json& params) {
      return changeContact(textParam(params, 0),
                           [&](Json& contact) { contact["trustStatus"] = status; });
    };
  }
}

}  // namespace standin
