#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "backend/subscriptions.h"
#include "core/types/string_map.h"
#include "dispatch/qobject_base.h"
#include "services/chat/chat_table.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/payment_request.h"
#include "services/chat/event_args.h"
#include "services/chat/send_queue.h"

namespace backend::signals {
struct MessageSignal;
}
namespace core::tasks {
class ThreadPool;
}
namespace services::contacts {
class Service;
}

namespace services::chat {

class LinkPreview;

// The chats and messages of one reply of a chat operation or a send, in the reply's order.
// `created` names the active chats the table lacked, or held inactive, before the reply was
// stored: the chats the reply brought into being.
struct GroupChatReply {
  std::vector<ChatDto> chats;
  std::vector<MessageDto> messages;
  std::vector<std::string> created;
};

// The store of the chats the client knows (one-to-one, group chats and community channels) by
// chat id. Loads the active chats after login, keeps the table current from "messages.new" and
// from the replies of sends and chat operations, answers lookups and unread counts, sends
// messages and images, runs the chat operations and the channel permission checks, and
// announces every change on the bus after the table holds it. A QObject ("Service") so that its
// tasks report to its slots; UI thread only. The chat operations block that thread for their
// backend calls; sends, the active-chats load and the checks run on the pool.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<contacts::Service> contactService);

  // After login, once (after the contacts service's): the "messages.new" handler, then the
  // active-chats load ("activeChatsLoaded" or "chatsLoadingFailed" follows).
  void init();
  // Disconnects the handler, then releases the QObject.
  void release() override;

  // ---- the table and lookups ----
  // A copy of the stored chat, or of the empty chat (a warning unless `showWarning` is false).
  ChatDto getChatById(std::string_view chatId, bool showWarning = true) const;
  // The same chat without a copy, for a reader that asks nothing of the service that changes the
  // table while it holds it: the reference lasts until the table next changes.
  const ChatDto& peekChatById(std::string_view chatId, bool showWarning = true) const;
  // The same chat's brief, on the same terms and with the same warning.
  const ChatBrief& peekChatBriefById(std::string_view chatId, bool showWarning = true) const;
  ChatDto findChatById(std::string_view chatId, bool showWarning) const {
    return getChatById(chatId, showWarning);
  }
  bool hasChat(std::string_view chatId) const { return chats_.contains(chatId); }
  // Stores the chat (not one with an empty id), keeping the stored chat's category, and
  // announces it with "chatAddedOrUpdated".
  void updateOrAddChat(const ChatDto& chat);
  // The same, the chat's own category taken: a community's channel moved to another category.
  void updateOrAddChatWithCategory(const ChatDto& chat);
  std::vector<ChatDto> getAllChats() const;
  // Active one-to-one and group chats outside communities.
  std::vector<ChatDto> getActivePersonalChats() const;
  // Hands each of the same chats to `visit` in place, on the terms of `peekChatById`: one pass
  // over the table, each record read while it is at hand.
  template <class Visit>
  void visitActivePersonalChats(Visit&& visit) const {
    for (const auto& entry : chats_)
      if (isActivePersonalChat(entry.brief)) visit(*entry.chat);
  }
  // The same chats' briefs, in the same order: a walk that reads only these fields.
  template <class Visit>
  void visitActivePersonalChatBriefs(Visit&& visit) const {
    for (const auto& entry : chats_)
      if (isActivePersonalChat(entry.brief)) visit(entry.brief);
  }
  std::vector<ChatDto> getChatsOfChatTypes(const std::vector<ChatType>& types) const;
  // (unviewed messages, unviewed mentions) of the section's chats; the user's own key is the
  // personal section. Messages of a muted chat or section count only with a mention.
  std::pair<std::int64_t, std::int64_t> sectionUnreadMessagesAndMentionsCount(
      std::string_view sectionId, bool sectionIsMuted) const;
  // Whether a chat shows as unread in its category: unread messages while not muted, or a
  // mention however muted.
  static bool countsAsUnread(const ChatDto& chat) {
    return (!chat.muted && chat.unviewedMessagesCount > 0) || chat.unviewedMentionsCount > 0;
  }
  // Told, as the table changes, of every chat that starts (true) or stops (false) counting as
  // unread, so that a reader can keep its own sums. A watcher must not change the table.
  using UnreadWatcher = std::function<void(std::string_view chatId, bool unread)>;
  std::size_t watchUnread(UnreadWatcher watcher);
  void unwatchUnread(std::size_t id);

  // ---- replies of sends and chat operations ----
  // Reads the messages, then the chats of the reply's result (each chat stored as it is read);
  // nothing for a result that carries an "error" text.
  GroupChatReply parseGroupChatResponse(const backend::RpcResponse& response);
  // The one chat ("chat") and the messages of an add or remove members reply: stored and
  // announced, unless the result carries an "error" text.
  void processGroupChatResponse(const backend::RpcResponse& response);
  // Parses, stores and announces a send's reply; the caller treats empty lists as a failure.
  GroupChatReply processMessageUpdateAfterSend(const backend::RpcResponse& response);
  // "chatCreated" for the reply's new chats, then "messageSendingSuccess" per message of one of
  // the reply's chats.
  void emitUpdateAfterSend(const GroupChatReply& reply);

  // ---- sending ----
  // The text's mentions of contacts go as keys; the outcome comes as "messageSendingSuccess"
  // per sent message or one "messageSendingFailed".
  void sendChatMessage(std::string_view chatId, std::string_view msg, std::string_view replyTo,
                       std::int64_t contentType, std::string_view preferredUsername,
                       const std::vector<std::shared_ptr<LinkPreview>>& linkPreviews,
                       const std::vector<PaymentRequest>& paymentRequests);
  // One image message per entry of `imagePathsJson` (a JSON array of file paths and base64 data
  // URLs), all with the caption unchanged.
  void sendImages(std::string_view chatId, std::string_view imagePathsJson, std::string_view msg,
                  std::string_view replyTo, std::string_view preferredUsername,
                  const std::vector<std::shared_ptr<LinkPreview>>& linkPreviews,
                  const std::vector<PaymentRequest>& paymentRequests);

  // ---- one send at a time per chat ----
  // Posts a send when the chat has none in flight, else once the chat's earlier sends have
  // answered (the stickers service's sends go through it too).
  void queueSend(std::string_view chatId, SendQueue::Post post) {
    sends_.push(chatId, std::move(post));
  }
  // The answer of the chat's send in flight has been handled: the chat's next send goes.
  void sendAnswered(std::string_view chatId) { sends_.answered(chatId); }
  std::size_t pendingSends(std::string_view chatId) const { return sends_.pending(chatId); }
  std::vector<SendQueue::ChatSends> chatsWithSends() const { return sends_.chatsWithSends(); }

  // ---- chat operations (each catches and logs its own failure) ----
  void leaveChat(std::string_view chatId);
  void addGroupMembers(std::string_view communityId, std::string_view chatId,
                       const std::vector<std::string>& pubKeys);
  void removeMemberFromGroupChat(std::string_view communityId, std::string_view chatId,
                                 std::string_view pubKey);
  void removeMembersFromGroupChat(std::string_view communityId, std::string_view chatId,
                                  const std::vector<std::string>& pubKeys);
  // `mutedType` goes to the backend unchanged.
  void muteChat(std::string_view chatId, std::int64_t mutedType);
  void unmuteChat(std::string_view chatId);
  void clearChatHistory(std::string_view chatId);
  std::optional<ChatDto> createOneToOneChat(std::string_view chatId);
  void switchToOrCreateOneToOneChat(std::string_view chatId, std::string_view ensName);
  void renameGroupChat(std::string_view communityId, std::string_view chatId,
                       std::string_view newName);
  // `imageJson` is {"imagePath", "cropRect": {"x", "y", "width", "height"}}; the path may be a
  // file URL.
  void updateGroupChat(std::string_view communityId, std::string_view chatId, std::string_view name,
                       std::string_view color, std::string_view imageJson);
  void makeAdmin(std::string_view communityId, std::string_view chatId, std::string_view pubKey);
  std::optional<ChatDto> createGroupChat(std::string_view communityId, std::string_view name,
                                         const std::vector<std::string>& pubKeys);
  // The reply's "chat", stored; nothing (and an ERROR) when the result has none.
  std::optional<ChatDto> extractCreatedChat(const backend::RpcResponse& response);

  // ---- channel permission checks ----
  void asyncCheckChannelPermissions(std::string_view communityId, std::string_view chatId);
  void asyncCheckAllChannelsPermissions(std::string_view communityId,
                                        const std::vector<std::string>& addresses);

  // ---- slots ----
  void onAsyncGetActiveChatsResponse(const std::string& response);
  void onAsyncSendImagesDone(const std::string& rpcResponseJson);
  void onAsyncSendMessageDone(const std::string& rpcResponseJson);
  void onAsyncCheckChannelPermissionsDone(const std::string& rpcResponse);
  void onAsyncCheckAllChannelsPermissionsDone(const std::string& rpcResponse);

  // The "messages.new" handling: the signal's chats, then its cleared histories.
  void onMessagesNewSignal(const backend::signals::MessageSignal& signal);
  void updateChatsFromSignal(const std::vector<ChatDto>& chats);

 private:
  // Asks the backend to mute or unmute, then stores and announces the chat's flag.
  void setMuted(std::string_view chatId, bool muted, std::string_view method,
                const core::json::JsonNode& params);
  // The stored chat, or the failure "key not found: <id>". Its community and unread fields, and
  // those its brief copies, are changed only through `putChat`.
  ChatDto& storedChat(std::string_view chatId);
  void storeChat(const ChatDto& chat, std::string categoryId);
  // Stores a chat of a reply and notes whether the reply made it.
  void storeReplyChat(const ChatDto& chat, GroupChatReply& reply);
  // The send slots' common body; `failureMessage` is their log line.
  void onSendDone(const std::string& resultText, std::string_view failureMessage);
  // Queues a send's task; a task that cannot be posted fails the send with `logLine`.
  template <class Arg>
  void queueSendTask(Arg arg, std::string_view logLine);
  // Logs `logLine` with the failure and announces it with "messageSendingFailed".
  void failSend(std::string_view logLine, std::string_view chatId, const std::string& message);
  void emitChatEvent(backend::EventOf<ChatArgs> event, std::string_view chatId);
  static void warnUnknownChat(std::string_view chatId);
  static bool isActivePersonalChat(const ChatBrief& chat) {
    return chat.active && chat.communityId.empty() &&
           (chat.chatType == ChatType::OneToOne || chat.chatType == ChatType::PrivateGroupChat);
  }
  // Every change of the table goes through these two, which keep the sections' unread sums and
  // each entry's brief.
  ChatDto& putChat(ChatDto chat);
  void eraseChat(std::string_view chatId);
  // A chat left elsewhere stays in the table, inactive.
  void markInactive(std::string_view chatId);

  // A section's unread figures, summed over its chats as they are stored: the mentions, the
  // messages counted while the section is not muted, and those counted while it is.
  struct UnreadSums {
    std::int64_t mentions = 0;
    std::int64_t messages = 0;
    std::int64_t messagesWhenMuted = 0;
  };
  // Adds (`sign` 1) or takes away (-1) the chat's share of its section's sums.
  void countUnread(const ChatDto& chat, std::int64_t sign);
  void tellUnread(std::string_view chatId, bool unread) const;

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  ChatTable chats_;
  // By community id; the empty id holds the chats outside communities.
  core::types::StringMap<UnreadSums> unreadBySection_;
  std::vector<std::pair<std::size_t, UnreadWatcher>> unreadWatchers_;
  std::size_t lastWatcherId_ = 0;
  std::shared_ptr<contacts::Service> contactService_;
  ChatDto emptyChat_;
  ChatBrief emptyBrief_;
  SendQueue sends_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<contacts::Service> contactService);

}  // namespace services::chat
