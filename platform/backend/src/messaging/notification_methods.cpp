// The activity center of the logged-in profile, on its store's notifications.json: pages of 20
// newest first with an opaque cursor, filtered by types and read state; counts; whether unseen
// ones exist; and the user's actions (read, unread, seen, accept, dismiss, delete). A deleted
// notification stays stored (it is never listed again); the store keeps the latest 1000.
#include <algorithm>
#include <cstdio>

#include "messaging/chat_store.h"
#include "messaging/notification_store.h"
#include "methods.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

constexpr int kReadOnly = 1;
constexpr int kUnreadOnly = 2;
constexpr std::int64_t kMaxPage = 100;

// A record without "deleted" counts as listed. Deleting only sets that flag, so code that lists,
// counts or looks for unseen notifications has to ask here first.
bool listed(const Json& notification) {
  return !notification.value("deleted", false);
}

// A record without "read" counts as unread. A readType other than 1 or 2, such as 0 or 7, is no
// error: it lets both kinds through.
bool passesRead(const Json& notification, int readType) {
  const bool read = notification.value("read", false);
  if (readType == kReadOnly) return read;
  if (readType == kUnreadOnly) return !read;
  return true;
}

// An empty array is valid and matches nothing, since ofTypes looks each notification's type up in
// this list: page then answers no notifications and count an empty object. A repeated type does no
// harm, as the list is only searched and count sets the same key to 0 twice.
std::vector<int> typesOf(const Json& request) {
  auto found = request.find("activityTypes");
  if (found == request.end() || !found->is_array())
    throw RpcFailure(-32602, "invalid params: activityTypes must be an array");
  std::vector<int> types;
  for (const auto& type : *found) {
    if (!type.is_number_integer()) throw RpcFailure(-32602, "invalid params: a type expected");
    types.push_back(type.get<int>());
  }
  return types;
}

int readTypeOf(const Json& request) {
  auto found = request.find("readType");
  if (found == request.end() || !found->is_number_integer())
    throw RpcFailure(-32602, "invalid params: readType must be an integer");
  return found->get<int>();
}

const Json& requestOf(const Json& params) {
  const Json& request = param(params, 0);
  if (!request.is_object()) throw RpcFailure(-32602, "invalid params: request expected");
  return request;
}

// A notification without a type is taken as type 0, here and in count, so both agree on its key.
bool ofTypes(const Json& notification, const std::vector<int>& types) {
  return std::find(types.begin(), types.end(), notification.value("type", 0)) != types.end();
}

// Newest first: the timestamp, then the id, as one text that orders like them.
std::string placeOf(const Json& notification) {
  char stamp[32];
  // Padding to 20 digits makes text order equal number order: 999 and 1000 become "...0999" and
  // "...1000", while unpadded "999" would sort above "1000". The largest 64-bit value has 19
  // digits, so the width stays fixed for timestamps that are not negative.
  std::snprintf(stamp, sizeof stamp, "%020lld",
                static_cast<long long>(notification.value("timestamp", std::int64_t{0})));
  // The id breaks ties between equal timestamps. It needs no separator, because the stamp before
  // it has a fixed width.
  return std::string(stamp) + stringMember(notification, "id");
}

// The cursor is the place of the last notification of the page before. Continuing from a place
// instead of an offset keeps later pages steady: a newer notification that arrives between two
// calls sorts above the cursor and shifts nothing.
Json page(const Json& params) {
  const Json& request = requestOf(params);
  auto cursorAt = request.find("cursor");
  if (cursorAt == request.end() || !cursorAt->is_string())
    throw RpcFailure(-32602, "invalid params: request expected");
  const std::string cursor = cursorAt->get<std::string>();
  const auto types = typesOf(request);
  const int readType = readTypeOf(request);
  // Without a limit the page holds 20. Values out of range are clamped, not refused: 500 becomes
  // 100 and -3 becomes 0.
  const std::int64_t limit =
      std::clamp<std::int64_t>(request.value("limit", std::int64_t{20}), 0, kMaxPage);
  return withStore([&](Session& session) {
    // Holds pointers into the session's list, so sorting moves no whole records. They stay good
    // because nothing in this callback adds or removes notifications, and the chosen ones are
    // copied out before it ends.
    std::vector<std::pair<std::string, const Json*>> matching;
    for (const auto& notification : session.notifications()) {
      if (!listed(notification) || !ofTypes(notification, types) ||
          !passesRead(notification, readType))
        continue;
      std::string place = placeOf(notification);
      // The comparison is strict, so the notification the cursor was made from is not sent twice.
      if (cursor.empty() || place < cursor) matching.emplace_back(std::move(place), &notification);
    }
    std::sort(matching.begin(), matching.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    Json notifications = Json::array();
    const auto count = std::min<std::size_t>(matching.size(), static_cast<std::size_t>(limit));
    for (std::size_t i = 0; i < count; ++i) notifications.push_back(*matching[i].second);
    // An empty cursor tells the client there is no more. With 45 matches and a limit of 20, the
    // pages hold 20, 20 and 5, and only the third answers "". The test for a count above 0 keeps a
    // limit of 0 from indexing before the first element.
    const std::string next = count < matching.size() && count > 0 ? matching[count - 1].first : "";
    return Json{{"cursor", next}, {"notifications", std::move(notifications)}};
  });
}

Json count(const Json& params) {
  const Json& request = requestOf(params);
  const auto types = typesOf(request);
  const int readType = readTypeOf(request);
  return withStore([&](Session& session) {
    Json counts = Json::object();
    // Seeds each requested type with 0, so a type without matches still appears: types 3 and 7
    // with two matches of type 3 give {"3": 2, "7": 0}. The loop below relies on it, as it reads
    // the entry as a number before adding 1.
    for (int type : types) counts[std::to_string(type)] = 0;
    for (const auto& notification : session.notifications()) {
      if (!listed(notification) || !ofTypes(notification, types) ||
          !passesRead(notification, readType))
        continue;
      Json& entry = counts[std::to_string(notification.value("type", 0))];
      entry = entry.get<std::int64_t>() + 1;
    }
    return counts;
  });
}

bool hasUnseen(Session& session) {
  for (const auto& notification : session.notifications())
    if (listed(notification) && !notification.value("seen", false)) return true;
  return false;
}

// Must be built after the caller's changes, inside the same withStore. Only "seen" and "deleted"
// count here: deleting the last unseen notification turns hasSeen true, while marking one read or
// unread leaves it as it was. With no notifications it is true.
Json stateOf(Session& session) {
  return Json{{"hasSeen", !hasUnseen(session)}};
}

// Each named notification the store holds; unknown ids are left out.
std::vector<Json*> named(Session& session, const std::vector<std::string>& ids) {
  // The pointers lead into the session's store, so use them only inside the withStore callback
  // that made them. They follow the order of the ids.
  std::vector<Json*> found;
  for (const auto& id : ids)
    if (Json* notification = session.findNotification(id)) found.push_back(notification);
  return found;
}

// Reading a mention or reply marks its message seen too.
void readMessageOf(Session& session, const Json& notification, Json& seen) {
  const std::string chatId = stringMember(notification, "chatId");
  auto message = notification.find("message");
  // A notification without a chat id or a message object has no message to mark; the caller still
  // marks the notification itself read.
  if (chatId.empty() || message == notification.end() || !message->is_object()) return;
  Json* chat = session.findChat(chatId);
  if (chat == nullptr) return;
  // A list of one id limits the change to this message; the rest of the chat keeps its state.
  const std::vector<std::string> ids = {stringMember(*message, "id")};
  const auto change = messenger::markSeen(session, *chat, &ids);
  seen.push_back(messenger::seenEntry(chatId, change));
}

Json markRead(const std::vector<Json*>& notifications, Session& session) {
  Json seen = Json::array();
  for (Json* notification : notifications) {
    // Only a notification that was unread touches its message. As the flag is set within the same
    // turn of the loop, an id named twice adds one entry to the answer, not two.
    if (!notification->value("read", false)) readMessageOf(session, *notification, seen);
    (*notification)["read"] = true;
  }
  return Json{{"activityCenterState", stateOf(session)}, {"seenAndUnseenMessages", seen}};
}

Json markAllRead(const Json&) {
  return withStore([](Session& session) {
    // Deleted notifications are left out, so their messages are not marked seen by this call.
    std::vector<Json*> all;
    for (auto& notification : session.notifications())
      if (listed(notification)) all.push_back(&notification);
    return markRead(all, session);
  });
}

Json markReadByIds(const Json& params) {
  // The ids are taken from the parameters before the store is entered, so malformed ones fail
  // without a change.
  const auto ids = textsParam(params, 0);
  return withStore([&](Session& session) { return markRead(named(session, ids), session); });
}

Json markUnread(const Json& params) {
  const auto ids = textsParam(params, 0);
  return withStore([&](Session& session) {
    // Undoes the notification's flag only: a message that markRead marked seen stays seen.
    for (Json* notification : named(session, ids)) (*notification)["read"] = false;
    return Json{{"activityCenterState", stateOf(session)}};
  });
}

Json markSeen(const Json&) {
  return withStore([](Session& session) {
    // Deleted notifications get the flag too, which changes no answer, since hasUnseen skips them.
    for (auto& notification : session.notifications()) notification["seen"] = true;
    return Json();
  });
}

// Accepting a contact request makes the contact mutual; the request's chat comes back, and the
// changed contact follows in a "messages.new", as the real backend reports it.
Json accept(const Json& params) {
  const auto ids = textsParam(params, 0);
  // Filled inside the store callback but sent after it, so a failure in there sends no signal.
  Json contacts = Json::array();
  Json reply = withStore([&](Session& session) {
    Json chats = Json::array();
    for (Json* notification : named(session, ids)) {
      (*notification)["accepted"] = true;
      (*notification)["read"] = true;
      if (notification->value("type", 0) == messenger::kContactRequestNotification) {
        const std::string key = stringMember(*notification, "author");
        messenger::acceptContactRequest(
            session, key, session.requestById(key, stringMember(*notification, "id")));
        Json& chat = session.chat(key);
        // Set before the chat is copied into the answer, so the client receives it as active.
        chat["active"] = true;
        chats.push_back(chat);
        // Looked up after the acceptance, so the copy carries the contact's new state.
        if (const Json* contact = session.findContact(key)) contacts.push_back(*contact);
      } else if (Json* chat = session.findChat(stringMember(*notification, "chatId"))) {
        chats.push_back(*chat);
      }
    }
    return Json{{"activityCenterState", stateOf(session)}, {"chats", std::move(chats)}};
  });
  if (!contacts.empty()) {
    worker().emitSignal(
        Json{{"type", "messages.new"}, {"event", {{"contacts", std::move(contacts)}}}}.dump());
  }
  return reply;
}

Json dismiss(const Json& params) {
  const auto ids = textsParam(params, 0);
  return withStore([&](Session& session) {
    // The notification stays listed, since only "deleted" hides it. Unlike markRead, this leaves
    // the message's own seen state alone.
    for (Json* notification : named(session, ids)) {
      (*notification)["dismissed"] = true;
      (*notification)["read"] = true;
    }
    return Json{{"activityCenterState", stateOf(session)}};
  });
}

Json remove(const Json& params) {
  const auto ids = textsParam(params, 0);
  return withStore([&](Session& session) {
    for (Json* notification : named(session, ids)) (*notification)["deleted"] = true;
    return Json{{"activityCenterState", stateOf(session)}};
  });
}

}  // namespace

namespace notifications {

// The way back from readMessageOf: here the messages were read first and their notifications
// follow. It sets the flag directly instead of going through markRead, which would mark the
// messages again. The caller passes its own session, so this belongs inside a withStore callback.
Json markChatRead(Session& session, std::string_view chatId, const std::vector<std::string>* ids) {
  Json changed = Json::array();
  for (auto& notification : session.notifications()) {
    const int type = notification.value("type", 0);
    if (!listed(notification) || notification.value("read", false) ||
        stringMember(notification, "chatId") != chatId ||
        (type != messenger::kMentionNotification && type != messenger::kReplyNotification))
      continue;
    // A null list means all of the chat's messages, an empty one means none. The message ids are
    // compared with the notifications' own ids, so a mention or reply has to be stored under the
    // id of its message.
    if (ids != nullptr &&
        std::find(ids->begin(), ids->end(), stringMember(notification, "id")) == ids->end())
      continue;
    notification["read"] = true;
    // Copied after the change, so the answer shows the notification as read.
    changed.push_back(notification);
  }
  return changed;
}

}  // namespace notifications

void addActivityCenterMethods(MethodTable& table) {
  table["tevuext_activityCenterNotifications"] = page;
  table["tevuext_activityCenterNotificationsCount"] = count;
  table["tevuext_hasUnseenActivityCenterNotifications"] = [](const Json&) {
    return withStore([](Session& session) { return Json(hasUnseen(session)); });
  };
  table["tevuext_markAllActivityCenterNotificationsRead"] = markAllRead;
  table["tevuext_markActivityCenterNotificationsRead"] = markReadByIds;
  table["tevuext_markActivityCenterNotificationsUnread"] = markUnread;
  table["tevuext_markAsSeenActivityCenterNotifications"] = markSeen;
  table["tevuext_acceptActivityCenterNotifications"] = accept;
  table["tevuext_dismissActivityCenterNotifications"] = dismiss;
  table["tevuext_deleteActivityCenterNotifications"] = remove;
}

}  // namespace standin
