// The chat table: loading the active chats, lookups, unread counts, and the replies of sends
// and chat operations.
#include "services/chat/service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/signals/signal_event.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "core/json/typed_reader.h"
#include "core/logging/log.h"
#include "core/streams/inputs.h"
#include "core/tasks/read_ahead.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/user_profile.h"
#include "services/chat/active_chats_reply.h"
#include "services/chat/async_tasks.h"
#include "services/chat/task_args.h"

namespace services::chat {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using core::json::JsonNode;
using core::json::member;

namespace {

constexpr std::size_t kInitialTableRoom = 64;

// A member that is to be walked: an array, or nothing for null; anything else is refused.
const JsonNode* walkedList(const JsonNode& result, std::string_view key) {
  const JsonNode* list = member(result, key);
  if (list == nullptr || list->is_null()) return nullptr;
  return &core::json::arrayOf(*list, key);
}

// A list of a chat operation's reply: an element that cannot be read is left out.
template <class T>
void readReplyList(const JsonNode& list, std::vector<T>& out, std::string_view member,
                   void (*readOne)(core::json::JsonReader&, T&)) {
  core::json::readKeptList(list, out, {topics::chatService, "chat operation", member}, readOne);
}

// The "error" text of a reply's result; empty when it has none (or it is no text).
std::string resultError(const JsonNode& result) {
  // Callers take an empty text as success, so an "error" that is a number or an object does not
  // stop the rest of the reply from being handled.
  const JsonNode* error = member(result, "error");
  return error != nullptr && error->is_string() ? error->get<std::string>() : std::string();
}

}  // namespace

// The strings are the names by which answers reach their slots: init() passes
// "onAsyncGetActiveChatsResponse" to the load task, so a renamed slot must be changed in both
// places.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onAsyncGetActiveChatsResponse", &S::onAsyncGetActiveChatsResponse, {"response"})
          .slot("onAsyncSendImagesDone", &S::onAsyncSendImagesDone, {"rpcResponseJson"})
          .slot("onAsyncSendMessageDone", &S::onAsyncSendMessageDone, {"rpcResponseJson"})
          .slot("onAsyncCheckChannelPermissionsDone", &S::onAsyncCheckChannelPermissionsDone,
                {"rpcResponse"})
          .slot("onAsyncCheckAllChannelsPermissionsDone",
                &S::onAsyncCheckAllChannelsPermissionsDone, {"rpcResponse"})
          .build();
  return info;
}

// subscriptions_ is built from the member events_, because the parameter has been moved from by
// then. Members are initialised in declaration order, so events_ must stay declared before
// subscriptions_.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<contacts::Service> contactService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      contactService_(std::move(contactService)),
      subscriptions_(events_) {
  chats_.reserve(kInitialTableRoom);
  // Every field at its zero value, the flags that default to true included.
  emptyChat_.canPost = false;
  // peekChatById hands this record out for unknown ids; a flag left true would make an unknown
  // chat look viewable or open to posting.
  emptyChat_.canView = false;
  emptyChat_.canPostReactions = false;
  emptyChat_.viewersCanPostReactions = false;
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<contacts::Service> contactService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(contactService));
}

// Subscribes before it starts the load, so new messages signalled while the load is running
// already have a handler.
void Service::init() {
  subscriptions_.on(
      signalEvent<SignalType::MessagesNew>,
      [this](const backend::signals::MessageSignal& signal) { onMessagesNewSignal(signal); });
  core::tasks::start(*threadpool_,
                     dispatch::taskArgFor<AsyncGetActiveChatsTaskArg>(
                         *this, &asyncGetActiveChatsTask, "onAsyncGetActiveChatsResponse"));
}

// The message handler captures this, so the subscriptions must go before the base class releases
// the object.
void Service::release() {
  subscriptions_.clear();
  QObjectBase::release();
}

// Fills the table from the load's answer. The checks come before the first putChat, so a refused
// reply leaves the table as it was; whatever is thrown ends in the second function, which logs it
// and emits chatsLoadingFailed. Chats go in through putChat and not storeChat, so listeners get
// one activeChatsLoaded instead of an event per chat.
void Service::onAsyncGetActiveChatsResponse(const std::string& response) {
  backend::guarded(
      [&] {
        // Read on the task's worker, as a rule; the text itself otherwise.
        auto ahead = core::tasks::takeReadAhead<ActiveChatsReply>(response);
        ActiveChatsReply reply = ahead ? std::move(*ahead) : readActiveChatsReply(response);
        // The backend's error is tested first, so that a failed reply without chats is reported
        // with its own text and not as a missing key.
        if (!reply.error.empty()) throw backend::RpcException(reply.error);
        if (!reply.hasChats) throw core::KeyError("key not found: chats");
        if (reply.chatsOfAnotherKind)
          throw core::json::SignalFormatError("array expected for \"chats\"");
        for (auto& chat : reply.chats) {
          // A chat without an id cannot be looked up again.
          if (chat.active && chat.chatType != ChatType::Unknown && !chat.id.empty())
            putChat(std::move(chat));
        }
        backend::emit(*events_, activeChatsLoaded);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::chatService, "error get active chats: ", "msg", text);
        backend::emit(*events_, chatsLoadingFailed);
      });
}

// Returns a copy that outlives later changes to the table; peekChatById gives the same record
// without copying.
ChatDto Service::getChatById(std::string_view chatId, bool showWarning) const {
  return peekChatById(chatId, showWarning);
}

// The reference points into the table: putChat overwrites the record in place and eraseChat
// removes it, so it should not be kept across either. An unknown id gives the shared empty record,
// recognisable by its empty id.
const ChatDto& Service::peekChatById(std::string_view chatId, bool showWarning) const {
  if (const auto* found = chats_.find(chatId)) return *found->chat;
  if (showWarning) warnUnknownChat(chatId);
  return emptyChat_;
}

const ChatBrief& Service::peekChatBriefById(std::string_view chatId, bool showWarning) const {
  if (const auto* found = chats_.find(chatId)) return found->brief;
  if (showWarning) warnUnknownChat(chatId);
  return emptyBrief_;
}

void Service::warnUnknownChat(std::string_view chatId) {
  LOG_WARN(topics::chatService, "trying to get chat data for an unexisting chat id", "chatId",
           chatId);
}

// Throws for an unknown id where peekChatById falls back to the empty record, which must not be
// handed out for writing. Changes made through the reference refresh neither the brief nor the
// unread sums; putChat does both.
ChatDto& Service::storedChat(std::string_view chatId) {
  auto* found = chats_.find(chatId);
  if (found == nullptr) throw core::KeyError("key not found: " + std::string(chatId));
  return *found->chat;
}

// A chat stored under category "a" that arrives again with an empty category stays under "a". A
// chat without an id is ignored, with no event.
void Service::updateOrAddChat(const ChatDto& chat) {
  if (chat.id.empty()) return;
  const auto* found = chats_.find(chat.id);
  // The table's category wins; a chat met for the first time keeps its own.
  storeChat(chat, found != nullptr ? found->chat->categoryId : chat.categoryId);
}

// For callers that know the category: the given one replaces the stored one, even when it is
// empty.
void Service::updateOrAddChatWithCategory(const ChatDto& chat) {
  if (chat.id.empty()) return;
  storeChat(chat, chat.categoryId);
}

void Service::storeChat(const ChatDto& chat, std::string categoryId) {
  // A copy of the category: it may be the stored chat's, which the chat replaces.
  ChatDto copy = chat;
  copy.categoryId = std::move(categoryId);
  putChat(std::move(copy));
  // Emitted after putChat, so a handler that looks the chat up finds the new record.
  auto args = std::make_shared<ChatArgs>();
  args->communityId = chat.communityId;
  args->chatId = chat.id;
  backend::emit(*events_, chatAddedOrUpdated, args);
}

std::vector<ChatDto> Service::getAllChats() const {
  std::vector<ChatDto> out;
  out.reserve(chats_.size());
  for (const auto& entry : chats_) out.push_back(*entry.chat);
  return out;
}

std::vector<ChatDto> Service::getActivePersonalChats() const {
  std::vector<ChatDto> out;
  visitActivePersonalChats([&](const ChatDto& chat) { out.push_back(chat); });
  return out;
}

// Filters on the brief and copies the full record only for a match; an empty list of types gives
// no chats.
std::vector<ChatDto> Service::getChatsOfChatTypes(const std::vector<ChatType>& types) const {
  std::vector<ChatDto> out;
  for (const auto& entry : chats_)
    if (std::find(types.begin(), types.end(), entry.brief.chatType) != types.end())
      out.push_back(*entry.chat);
  return out;
}

// Stores a chat and keeps the brief, the section sums and the watchers in step with it. The old
// record's counts are taken out before it is overwritten and the new ones added after. Replacing 2
// mentions and 5 messages by 0 mentions and 3 messages in an unmuted chat changes mentions by -2,
// messages by -5 + 3 = -2 and messagesWhenMuted by -5.
ChatDto& Service::putChat(ChatDto chat) {
  bool added = false;
  ChatTable::Entry& entry = chats_.findOrAdd(chat.id, added);
  // A fresh entry has contributed nothing to the sums yet, so it is neither subtracted nor taken
  // as having been unread.
  const bool wasUnread = !added && countsAsUnread(*entry.chat);
  if (!added) countUnread(*entry.chat, -1);
  *entry.chat = std::move(chat);
  ChatTable::refreshBrief(entry);
  countUnread(*entry.chat, 1);
  // Watchers hear of a change of state only, not of each new count, and after the sums and the
  // brief are up to date, so they may read both.
  if (const bool unread = countsAsUnread(*entry.chat); unread != wasUnread)
    tellUnread(entry.chat->id, unread);
  return *entry.chat;
}

void Service::eraseChat(std::string_view chatId) {
  const auto* found = chats_.find(chatId);
  if (found == nullptr) return;
  // Must come before the erase, while the record still holds the counts that were added for it.
  countUnread(*found->chat, -1);
  const bool wasUnread = countsAsUnread(*found->chat);
  const std::string id(chatId);  // the text may belong to the record
  chats_.erase(chatId);
  if (wasUnread) tellUnread(id, false);
}

// The id comes from a counter that unwatching does not turn back, so an id already removed cannot
// match a later watcher.
std::size_t Service::watchUnread(UnreadWatcher watcher) {
  unreadWatchers_.emplace_back(++lastWatcherId_, std::move(watcher));
  return lastWatcherId_;
}

void Service::unwatchUnread(std::size_t id) {
  std::erase_if(unreadWatchers_, [id](const auto& entry) { return entry.first == id; });
}

// Walks the list itself, so a watcher must not add or remove watchers during its call.
void Service::tellUnread(std::string_view chatId, bool unread) const {
  for (const auto& [id, watcher] : unreadWatchers_) watcher(chatId, unread);
}

// Sets the flag in both the record and its brief, since storeReplyChat and other readers of the
// brief do not look at the record. A chat marked here counts as new when a later reply brings it
// back active. The sums need no change, because countUnread does not look at the flag.
void Service::markInactive(std::string_view chatId) {
  auto* found = chats_.find(chatId);
  if (found == nullptr) return;
  found->chat->active = false;
  found->brief.active = false;
}

// Adds a chat's counts to its section with sign 1 and takes them out with -1; both calls must see
// the same counts, mute flag and community, or the sums drift. A muted chat with 4 messages and no
// mention adds nothing, while one with 4 messages and 1 mention adds 4 to both message sums and 1
// to mentions.
void Service::countUnread(const ChatDto& chat, std::int64_t sign) {
  UnreadSums& sums = unreadBySection_[chat.communityId];
  sums.mentions += sign * chat.unviewedMentionsCount;
  if (chat.unviewedMessagesCount < 1) return;
  // A mention counts the chat's messages however quiet the chat or its section.
  const std::int64_t messages = sign * chat.unviewedMessagesCount;
  if (chat.unviewedMentionsCount != 0) {
    sums.messages += messages;
    sums.messagesWhenMuted += messages;
  } else if (!chat.muted) {
    sums.messages += messages;
  }
}

std::pair<std::int64_t, std::int64_t> Service::sectionUnreadMessagesAndMentionsCount(
    std::string_view sectionId, bool sectionIsMuted) const {
  // The section of personal chats goes by the user's own public key, but those chats are summed
  // under an empty community id.
  const std::string_view community =
      sectionId == global::userProfileInstance()->pubKey ? std::string_view() : sectionId;
  const auto found = unreadBySection_.find(community);
  if (found == unreadBySection_.end()) return {0, 0};
  const UnreadSums& sums = found->second;
  // Messages come first, mentions second. With one unmuted chat of 3 messages and another of 5
  // messages and 1 mention, the section gives {8, 1}, or {5, 1} when it is muted.
  return {sectionIsMuted ? sums.messagesWhenMuted : sums.messages, sums.mentions};
}

void Service::storeReplyChat(const ChatDto& chat, GroupChatReply& reply) {
  const auto* before = chats_.find(chat.id);
  // Has to be worked out before updateOrAddChat, which puts the chat into the table. A known but
  // inactive chat counts as new, so a chat that is joined again is announced as created.
  const bool isNew = before == nullptr || !before->brief.active;
  if (chat.active && !chat.id.empty() && isNew) reply.created.push_back(chat.id);
  updateOrAddChat(chat);
  reply.chats.push_back(chat);
}

// Reads and stores a reply without announcing its messages. Both lists are read before the first
// chat is stored, so a list of the wrong kind throws while the table is unchanged. An error in the
// result gives an empty reply.
GroupChatReply Service::parseGroupChatResponse(const backend::RpcResponse& response) {
  GroupChatReply reply;
  if (const std::string error = resultError(response.result); !error.empty()) {
    LOG_ERROR(topics::chatService, "Error in parseGroupChatResponse: ", "errDesription", error);
    return reply;
  }
  if (const JsonNode* messages = walkedList(response.result, "messages"))
    readReplyList(*messages, reply.messages, "messages", readMessageDto);
  if (const JsonNode* chats = walkedList(response.result, "chats")) {
    std::vector<ChatDto> read;
    readReplyList(*chats, read, "chats", readChatDto);
    for (const auto& chat : read) storeReplyChat(chat, reply);
  }
  return reply;
}

// Serves replies with one object under "chat" in place of a list. Without it the empty record is
// passed on; having no id, it is neither stored nor marked as created.
void Service::processGroupChatResponse(const backend::RpcResponse& response) {
  GroupChatReply reply;
  ChatDto chat = emptyChat_;
  if (const JsonNode* value = member(response.result, "chat")) chat = toChatDto(*value);
  if (const JsonNode* messages = walkedList(response.result, "messages"))
    readReplyList(*messages, reply.messages, "messages", readMessageDto);
  if (const std::string error = resultError(response.result); !error.empty()) {
    LOG_ERROR(topics::chatService,
              "Received an error in the ProcessGroupChatResponse: ", "errorDescription", error);
    return;
  }
  storeReplyChat(chat, reply);
  emitUpdateAfterSend(reply);
}

GroupChatReply Service::processMessageUpdateAfterSend(const backend::RpcResponse& response) {
  GroupChatReply reply = parseGroupChatResponse(response);
  emitUpdateAfterSend(reply);
  return reply;
}

// Announces created chats before sent messages, so that listeners know a chat by the time its
// first message arrives.
void Service::emitUpdateAfterSend(const GroupChatReply& reply) {
  if (reply.chats.empty() || reply.messages.empty()) {
    LOG_ERROR(topics::chatService, "no chats or messages in the parsed response");
    return;
  }
  std::vector<std::string> toAnnounce = reply.created;
  for (const ChatDto& chat : reply.chats) {
    const auto created = std::find(toAnnounce.begin(), toAnnounce.end(), chat.id);
    if (!chat.active || created == toAnnounce.end()) continue;
    // Each id is used up by its first announcement, so a chat listed twice in the reply is created
    // once for the listeners.
    toAnnounce.erase(created);
    auto args = std::make_shared<ChatAddedOrUpdatedArgs>();
    args->chat = chat;
    backend::emit(*events_, chatCreated, args);
  }
  // The pointers lead into reply.chats, which stays unchanged during the loop; for a repeated id
  // the last chat wins. A message whose chat is not in the reply gets no event.
  std::unordered_map<std::string, const ChatDto*> byId;
  for (const ChatDto& chat : reply.chats) byId.insert_or_assign(chat.id, &chat);
  for (const MessageDto& message : reply.messages) {
    const auto found = byId.find(message.chatId);
    if (found == byId.end()) continue;
    auto args = std::make_shared<MessageSendingSuccessArgs>();
    args->chat = *found->second;
    args->message = message;
    backend::emit(*events_, messageSendingSuccess, args);
  }
}

// The parameter type admits only events that carry ChatArgs, such as chatMuted or channelLeft.
void Service::emitChatEvent(backend::EventOf<ChatArgs> event, std::string_view chatId) {
  auto args = std::make_shared<ChatArgs>();
  args->chatId = std::string(chatId);
  backend::emit(*events_, event, args);
}

}  // namespace services::chat
