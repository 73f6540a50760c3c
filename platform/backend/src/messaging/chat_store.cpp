/*
 * Turns chat keys, channel ids and message text into the JSON records a Session keeps, and holds
 * the chat counters in step with the messages. A message is built by newMessage and then handed to
 * storeMessage, which settles its read state, updates the chat record and appends it to the
 * history. That append order is what the paging at the end relies on, since it finds its place by
 * bisection. Lookups read through the session's peek calls first and ask for a changeable record
 * once there is something to change. Mentions found in a text feed both its parsed form and the
 * unviewed-mention counters.
 */
#include "messaging/chat_store.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "communities/community_store.h"
#include "crypto.h"
#include "keys.h"
#include "messaging/text_links.h"
#include "methods.h"

namespace standin::messenger {

namespace {

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The first four characters of a key together with the "@", so that most positions of a text are
// turned down before the full key check.
constexpr std::string_view kMentionPrefix = "@0x04";
constexpr std::size_t kMentionLength = 1 + 132;  // "@" and a chat key

// A mention of a chat key starting at `at`: "@" and the key, no hexadecimal digit after it.
bool mentionAt(std::string_view text, std::size_t at) {
  // The caller must pass `at` inside the text, because substr throws beyond its end. A mention
  // takes 133 characters: one that starts at 10 needs a text of at least 143, and if character 143
  // exists it must not be a hexadecimal digit, or the key would be the start of a longer number.
  if (text.substr(at, kMentionPrefix.size()) != kMentionPrefix) return false;
  if (at + kMentionLength > text.size()) return false;
  if (!isChatKey(text.substr(at + 1, kMentionLength - 1))) return false;
  return at + kMentionLength == text.size() || !isHex(text[at + kMentionLength]);
}

// One paragraph: runs of text and the mentions between them.
Json parsedTextOf(std::string_view text) {
  Json children = Json::array();
  // `start` marks the first character not yet put into a child. For "hi @KEY!" the flush before
  // the mention emits "hi ", the mention emits the key without its "@", and the last flush emits
  // "!". An empty text gives one paragraph with no children, and two adjacent mentions get no
  // empty run between them.
  std::size_t start = 0;
  auto flush = [&](std::size_t end) {
    if (end > start)
      children.push_back(
          Json{{"type", ""}, {"literal", std::string(text.substr(start, end - start))}});
  };
  for (std::size_t at = 0; at < text.size();) {
    if (!mentionAt(text, at)) {
      ++at;
      continue;
    }
    flush(at);
    children.push_back(Json{{"type", "mention"},
                            {"literal", std::string(text.substr(at + 1, kMentionLength - 1))}});
    // Jumps past the whole mention, so its key is not scanned again and does not show up in the
    // next text run.
    at += kMentionLength;
    start = at;
  }
  flush(text.size());
  return Json::array({Json{{"type", "paragraph"}, {"children", std::move(children)}}});
}

// The web links of the text, as the unfurl plan finds them.
Json linksJson(std::string_view text) {
  Json links = Json::array();
  for (auto& link : linksOf(text)) links.push_back(std::move(link));
  return links;
}

// A random UUID in the version 4 layout: the hex digits at 12 and 16 are skipped and the fixed "4"
// and "a" stand in their places as version and variant.
std::string uuidText() {
  const std::string hex = toHex(randomBytes(16));
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-4" + hex.substr(13, 3) + "-a" +
         hex.substr(17, 3) + "-" + hex.substr(20, 12);
}

// Gives -1 for someone who is not in the chat, which differs from kRoleNone (0), the answer for a
// member whose record has no role. Callers test for membership with `>= 0`.
int roleOf(const Json& chat, std::string_view key) {
  const auto members = chat.find("members");
  if (members == chat.end() || !members->is_object()) return -1;
  const auto found = members->find(std::string(key));
  if (found == members->end()) return -1;
  return found->value("role", kRoleNone);
}

}  // namespace

Json& chatOf(Session& session, std::string_view chatId) {
  if (Json* found = session.findChat(chatId)) return *found;
  // A channel of a community the profile joined or owns: its record made at first use.
  std::string channelId;
  // Channels are tried before chat keys. An id that is neither falls through to the failure, so a
  // mistyped id leaves no record behind.
  if (const Json* community =
          communities::channelCommunityOf(session.peekCommunities(), chatId, &channelId))
    return channelChatOf(session, chatId, stringMember(*community, "id"),
                         community->at("chats").at(channelId));
  if (isChatKey(chatId)) return session.chat(chatId);
  throw RpcFailure(-32000, "chat not found: " + std::string(chatId));
}

Json& channelChatOf(Session& session, std::string_view chatId, std::string_view communityId,
                    const Json& channel) {
  // An existing record wins, so its counters and last message are kept and `channel` is ignored. A
  // new one starts from the channel's own clock, which makes the next message built by newMessage
  // come after it.
  if (Json* found = session.findChat(chatId)) return *found;
  return session.addChat(Json{{"id", std::string(chatId)},
                              {"chatType", kCommunityChat},
                              {"communityId", std::string(communityId)},
                              {"active", true},
                              {"lastClockValue", channel.value("lastClockValue", std::int64_t{0})},
                              {"unviewedMessagesCount", 0},
                              {"unviewedMentionsCount", 0}});
}

std::vector<ChatRef> chatIdsOf(Session& session) {
  std::vector<ChatRef> refs;
  std::unordered_set<std::string> seen;
  for (const auto& chat : session.peekChats()) {
    std::string id = stringMember(chat, "id");
    // The insert copies the id into `seen` before the move empties it. Stored chats go first, so a
    // channel that already has a record is listed from that record and skipped in the walk over
    // communities below.
    if (seen.insert(id).second) refs.push_back({std::move(id), stringMember(chat, "communityId")});
  }
  const Json& store = session.peekCommunities();
  const auto list = store.find("communities");
  if (list == store.end() || !list->is_array()) return refs;
  for (const auto& community : *list) {
    if (!community.is_object() || !communities::joinedOrOwned(community)) continue;
    const auto channels = community.find("chats");
    if (channels == community.end() || !channels->is_object()) continue;
    const std::string communityId = stringMember(community, "id");
    for (const auto& [channelId, channel] : channels->items()) {
      std::string id = communities::fullChatId(communityId, channelId);
      if (seen.insert(id).second) refs.push_back({std::move(id), communityId});
    }
  }
  return refs;
}

Json& groupChatOf(Session& session, std::string_view chatId) {
  Json* found = session.findChat(chatId);
  if (found == nullptr || found->value("chatType", 0) != kPrivateGroupChat)
    throw RpcFailure(-32000, "group chat not found: " + std::string(chatId));
  return *found;
}

bool isMember(const Json& chat, std::string_view key) {
  // The id of a one-to-one chat is the other person's key, so that person is its member here and
  // the profile's own key is not.
  if (chat.value("chatType", 0) == kOneToOneChat) return stringMember(chat, "id") == key;
  return roleOf(chat, key) >= 0;
}

bool isAdmin(const Json& chat, std::string_view key) {
  const int role = roleOf(chat, key);
  return role == kRoleOwner || role == kRoleAdmin;
}

void requireAdmin(const Json& chat, std::string_view key) {
  if (!isAdmin(chat, key)) throw RpcFailure(-32000, "only an admin can change the group chat");
}

void addMember(Json& chat, std::string_view key, int role) {
  // Key and size are checked before the record is touched, so a failure leaves the chat as it was.
  // Adding a key that is already there replaces its record, role included.
  if (!isChatKey(key)) throw RpcFailure(-32602, "invalid public key: " + std::string(key));
  const auto members = chat.find("members");
  if (members != chat.end() && members->size() >= kMaxGroupMembers)
    throw RpcFailure(-32000, "the group chat is full");
  chat["members"][std::string(key)] = Json{{"joined", true}, {"role", role}};
}

Json newGroupChat(std::string_view creator, std::string_view name,
                  const std::vector<std::string>& members) {
  const std::int64_t now = nextClock();
  Json chat = {{"id", uuidText() + "-" + std::string(creator)},
               {"name", std::string(name)},
               {"chatType", kPrivateGroupChat},
               {"active", true},
               {"color", "#887af9"},
               {"timestamp", now},
               {"lastClockValue", 0},
               {"unviewedMessagesCount", 0},
               {"unviewedMentionsCount", 0},
               {"members", Json::object()}};
  // The owner goes in first and counts towards the limit, which leaves room for 999 others. The
  // creator is skipped in the list after it, because adding that key again would overwrite the
  // owner role with kRoleNone. A bad key throws here while the chat is still a local value, so
  // nothing has been stored.
  addMember(chat, creator, kRoleOwner);
  for (const auto& key : members)
    if (key != creator) addMember(chat, key, kRoleNone);
  return chat;
}

bool hasOtherMember(const Json& chat, std::string_view ownKey) {
  // One-to-one records are answered before "members" is looked at, as the other person is named by
  // the chat id. Other chats without a member object answer false.
  if (chat.value("chatType", 0) == kOneToOneChat) return true;
  const auto members = chat.find("members");
  if (members == chat.end() || !members->is_object()) return false;
  for (const auto& [key, member] : members->items())
    if (key != ownKey) return true;
  return false;
}

std::vector<std::string> mentionedKeys(std::string_view text) {
  // Keys come in text order and a key mentioned twice is listed twice. The counters search this
  // list for the own key, so such a message still counts as one mention.
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < text.size(); ++at)
    if (mentionAt(text, at)) keys.emplace_back(text.substr(at + 1, kMentionLength - 1));
  return keys;
}

Json newMessage(const Json& chat, std::string_view from, std::string_view text, int contentType) {
  // With a last clock of 5000 and a current clock of 4000 the message gets 5001; with a current
  // clock of 9000 it gets 9000. The chat itself is not changed here, storeMessage raises its last
  // clock.
  const std::int64_t clock =
      std::max(chat.value("lastClockValue", std::int64_t{0}) + 1, nextClock());
  const std::string chatId = stringMember(chat, "id");
  return Json{{"id", newMessageId()},
              {"chatId", chatId},
              {"localChatId", chatId},
              {"from", std::string(from)},
              {"alias", generateAlias(from)},
              {"text", std::string(text)},
              {"parsedText", parsedTextOf(text)},
              {"contentType", contentType},
              {"messageType", 1},
              {"clock", clock},
              {"timestamp", clock},
              {"responseTo", ""},
              {"links", linksJson(text)},
              {"seen", false},
              {"outgoingStatus", ""}};
}

namespace {

// The quoted message as a reply carries it: what the reply shows of the message it answers.
Json quoteOf(const Json& answered) {
  // A copy taken at the time of the reply: later changes to the answered message do not reach it.
  // Fields the message lacks get defaults, and the foreign-message records are carried over when
  // they are objects.
  Json quote = {{"id", stringMember(answered, "id")},
                {"from", stringMember(answered, "from")},
                {"text", stringMember(answered, "text")},
                {"parsedText", answered.value("parsedText", Json::array())},
                {"contentType", answered.value("contentType", kTextMessage)},
                {"deleted", answered.value("deleted", false)},
                {"albumImages", Json::array()},
                {"albumImagesCount", answered.value("albumImagesCount", 0)}};
  if (const std::string image = stringMember(answered, "image"); !image.empty())
    quote["albumImages"].push_back(image);
  for (const char* key : {"discordMessage", "bridgeMessage"})
    if (const auto found = answered.find(key); found != answered.end() && found->is_object())
      quote[key] = *found;
  return quote;
}

}  // namespace

Json& storeMessage(Session& session, Json& chat, Json message) {
  const std::string responseTo = stringMember(message, "responseTo");
  // An answered message that is not in this chat is no failure: the reply is stored with its
  // "responseTo" and without a quote.
  if (!responseTo.empty())
    if (const Json* answered = peekMessage(session, stringMember(chat, "id"), responseTo))
      message["quotedMessage"] = quoteOf(*answered);
  const bool outgoing = stringMember(message, "from") == session.ownKey();
  // Replaces the placeholders newMessage put in. This and the quote must come before the copy into
  // "lastMessage", so that the chat's copy and the stored message agree.
  message["seen"] = outgoing;
  message["outgoingStatus"] = outgoing ? "sent" : "";
  const std::int64_t clock = message.value("clock", std::int64_t{0});
  // The maximum keeps the chat clock from going back when a message with an older clock arrives:
  // 120 stays 120 after a message with clock 100.
  chat["lastClockValue"] = std::max(chat.value("lastClockValue", std::int64_t{0}), clock);
  chat["timestamp"] = message.value("timestamp", clock);
  chat["lastMessage"] = message;
  if (!outgoing) {
    chat["unviewedMessagesCount"] = chat.value("unviewedMessagesCount", 0) + 1;
    const auto keys = mentionedKeys(stringMember(message, "text"));
    if (std::find(keys.begin(), keys.end(), session.ownKey()) != keys.end())
      chat["unviewedMentionsCount"] = chat.value("unviewedMentionsCount", 0) + 1;
  }
  return session.appendMessage(stringMember(chat, "id"), std::move(message));
}

Json& storeSystemMessage(Session& session, Json& chat, std::string_view from,
                         std::string_view text) {
  // Goes the same way as a normal message, so one from somebody else raises the unviewed counter
  // too.
  return storeMessage(session, chat, newMessage(chat, from, text, kSystemMessageGroup));
}

const Json* peekMessage(Session& session, std::string_view chatId, std::string_view messageId) {
  // A linear search from the front of the history. The pointer refers to the session's own record,
  // so use it before the history is changed.
  for (const auto& message : session.peekMessages(chatId))
    if (stringMember(message, "id") == messageId) return &message;
  return nullptr;
}

Json* findMessage(Session& session, std::string_view chatId, std::string_view messageId) {
  // The search runs on the read-only history and asks for the changeable message by index on a
  // hit, so a miss takes no write access.
  const Json& peeked = session.peekMessages(chatId);
  for (std::size_t i = 0; i < peeked.size(); ++i)
    if (stringMember(peeked[i], "id") == messageId) return &session.messageAt(chatId, i);
  return nullptr;
}

Json storeReaction(Session& session, std::string_view chatId, std::string_view from,
                   std::string_view messageId, std::string_view emoji) {
  const Json& chat = chatOf(session, chatId);
  // Copied from the record rather than from the argument, and used for both the search and the
  // append. The message's own "chatId" goes into the reaction next to it, as the two may differ.
  const std::string localChatId = stringMember(chat, "id");
  const Json* message = nullptr;
  for (const auto& stored : session.peekMessages(localChatId))
    if (stringMember(stored, "id") == messageId) message = &stored;
  if (message == nullptr) throw RpcFailure(-32000, "message not found: " + std::string(messageId));
  Json reaction = {{"id", newMessageId()},
                   {"clock", nextClock()},
                   {"chatId", stringMember(*message, "chatId")},
                   {"localChatId", localChatId},
                   {"from", from},
                   {"messageId", messageId},
                   {"emoji", emoji}};
  session.appendReaction(localChatId, reaction);
  return reaction;
}

Json reactionsOf(Session& session, std::string_view chatId, std::string_view messageId) {
  Json out = Json::array();
  for (const auto& reaction : session.peekReactions(chatId))
    if (stringMember(reaction, "messageId") == messageId) out.push_back(reaction);
  return out;
}

Json removeReaction(Session& session, std::string_view reactionId, std::string_view from) {
  // The caller gives no chat, so the chats are searched in turn. Both id and sender must match,
  // which keeps one person from taking back another's reaction.
  for (const auto& [chatId, communityId] : chatIdsOf(session)) {
    const Json& peeked = session.peekReactions(chatId);
    const auto at = std::find_if(peeked.begin(), peeked.end(), [&](const Json& reaction) {
      return stringMember(reaction, "id") == reactionId && stringMember(reaction, "from") == from;
    });
    if (at == peeked.end()) continue;
    // The position is carried over as an index, because the iterator belongs to the read-only view
    // and the erase works on the list obtained for writing. The record is copied before it is
    // erased.
    const auto index = static_cast<std::size_t>(at - peeked.begin());
    Json& stored = session.reactions(chatId);
    Json removed = stored.at(index);
    stored.erase(index);
    return removed;
  }
  throw RpcFailure(-32000, "reaction not found: " + std::string(reactionId));
}

SeenChange markSeen(Session& session, Json& chat, const std::vector<std::string>* ids) {
  SeenChange change;
  const std::string chatId = stringMember(chat, "id");
  // Own messages and those already seen do not settle, so a repeated call gives a change of 0. A
  // null `ids` means the whole chat, while an empty list matches nothing.
  const auto settles = [&](const Json& message) {
    if (stringMember(message, "from") == session.ownKey() || message.value("seen", false))
      return false;
    return ids == nullptr ||
           std::find(ids->begin(), ids->end(), stringMember(message, "id")) != ids->end();
  };
  // The history is changed (and written) only when some message is really settled.
  const Json& peeked = session.peekMessages(chatId);
  if (std::any_of(peeked.begin(), peeked.end(), settles)) {
    for (auto& message : session.messages(chatId)) {
      if (!settles(message)) continue;
      message["seen"] = true;
      ++change.count;
      const auto keys = mentionedKeys(stringMember(message, "text"));
      if (std::find(keys.begin(), keys.end(), session.ownKey()) != keys.end())
        ++change.countWithMentions;
    }
  }
  // Stops at zero when more is settled than the counter held: 5 lowered by 3 gives 2, and 2
  // lowered by 3 gives 0.
  auto lower = [&](const char* key, std::int64_t by) {
    chat[key] = std::max<std::int64_t>(chat.value(key, std::int64_t{0}) - by, 0);
  };
  lower("unviewedMessagesCount", change.count);
  lower("unviewedMentionsCount", change.countWithMentions);
  return change;
}

Json seenEntry(std::string_view chatId, const SeenChange& change) {
  return Json{{"chatId", chatId},
              {"count", change.count},
              {"countWithMentions", change.countWithMentions},
              {"seen", true}};
}

void setMessageText(Json& message, std::string_view text) {
  // The three fields are set together because the other two derive from the text. Copies held
  // elsewhere, such as a chat's "lastMessage" or a reply's quote, are not touched.
  message["text"] = std::string(text);
  message["parsedText"] = parsedTextOf(text);
  message["links"] = linksJson(text);
}

namespace {

// These two overloads let the same bisection and paging code run over a JSON array and over a list
// of pointers.
const Json& messageAt(const Json& messages, std::size_t index) {
  return messages[index];
}
const Json& messageAt(const std::vector<const Json*>& messages, std::size_t index) {
  return *messages[index];
}

template <class Messages>
std::size_t firstNotBeforeIn(const Messages& messages, std::string_view cursor) {
  // Everything before `low` is older than the cursor and everything from `high` on is not. With
  // cursors a, b, c and the cursor b, middle 1 sets high to 1, middle 0 sets low to 1, and the
  // answer is 1. The messages must be sorted by cursor.
  std::size_t low = 0;
  std::size_t high = messages.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (cursorOf(messageAt(messages, middle)) < cursor) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

template <class Messages>
Page pageIn(const Messages& messages, std::string_view cursor, std::int64_t limit) {
  // The messages older than the cursor are those before the first that is not.
  const std::size_t older = cursor.empty() ? messages.size() : firstNotBeforeIn(messages, cursor);
  // A negative limit counts as zero. With five messages, a cursor at index 3 and a limit of 2,
  // `older` is 3, the page holds indexes 2 and 1, and the next cursor is that of index 1. The next
  // call then finds index 0 and ends with an empty cursor.
  const std::size_t count =
      std::min(older, static_cast<std::size_t>(std::max<std::int64_t>(limit, 0)));
  Page page;
  page.messages.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    page.messages.push_back(&messageAt(messages, older - 1 - i));
  // Names the last message on this page, which the next page leaves out because it takes strictly
  // older ones. Without the check for a count above zero, an empty page would read at `older`,
  // which can be one past the end.
  if (count < older && count > 0) page.cursor = cursorOf(messageAt(messages, older - count));
  return page;
}

}  // namespace

Page pageOf(const Json& messages, std::string_view cursor, std::int64_t limit) {
  // Anything but an array gives an empty page, since the code below indexes by position.
  if (!messages.is_array()) return {};
  return pageIn(messages, cursor, limit);
}

Page pageOf(const std::vector<const Json*>& messages, std::string_view cursor, std::int64_t limit) {
  return pageIn(messages, cursor, limit);
}

}  // namespace standin::messenger
