#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"
#include "services/chat/dto/message.h"
#include "services/message/event_args.h"
#include "services/message/message_cursor.h"

namespace backend::signals {
struct MessageSignal;
}

namespace core::tasks {
class ThreadPool;
}
namespace services::chat {
class Service;
}
namespace services::contacts {
class Service;
}
namespace services::token {
class Service;
}
namespace services::wallet_account {
class Service;
}
namespace services::network {
class Service;
}

namespace services::message {

using CursorTable = std::unordered_map<std::string, std::shared_ptr<MessageCursor>>;

// The message service: per chat, where the user's view of the chat's history and pinned
// messages stands, and the pages fetched backwards from there on the pool (at most one request
// per chat and kind in flight, at most 40 messages a page). Fetched messages have their
// mentions shown as names and their payment requests completed from the token lists before
// "messagesLoaded" hands them on. A QObject ("Service") so that its tasks report to its slots;
// UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  static constexpr std::int64_t kMaxPageSize = 40;
  static constexpr std::int64_t kInitialPageSize = 20;

  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService,
          std::shared_ptr<contacts::Service> contactService,
          std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<network::Service> networkService);

  // After login, after the chat service's: the ten bus handlers, in their fixed order. They
  // are dropped on release.
  void init();
  void release() override;

  contacts::Service& contactService() const { return *contactService_; }

  // ---- cursors ----
  std::shared_ptr<MessageCursor> getOrCreateMessageCursor(std::string_view chatId);
  std::shared_ptr<MessageCursor> getOrCreatePinnedMessageCursor(std::string_view chatId);
  const CursorTable& msgCursor() const { return msgCursor_; }
  // Forgets the chat's cursor (a left community's channels start over when joined again).
  void dropMessageCursor(std::string_view chatId) { msgCursor_.erase(std::string(chatId)); }
  const CursorTable& pinnedMsgCursor() const { return pinnedMsgCursor_; }

  // ---- pages ----
  // Asks for the chat's next older page (at most 40 messages); true when a page will arrive
  // (posted now, or still in flight), false for an empty id or a complete history.
  bool asyncLoadMoreMessagesForChat(std::string_view chatId, std::int64_t limit);
  // The chat's first page (20) when it has no cursor yet, else "messagesLoaded" with nothing.
  bool loadInitialMessagesForChat(std::string_view chatId);
  // The chat's next page of pinned messages, unless one is in flight or there are no more.
  void asyncLoadPinnedMessagesForChat(std::string_view chatId);
  std::int64_t getNumOfPinnedMessages(std::string_view chatId) const;
  // "firstUnseenMessageLoaded" answers.
  void getFirstUnseenMessageIdFor(std::string_view chatId);

  // ---- reactions ----
  // Each posts its request, or emits "messageReactionActionFailed" at once for an empty text.
  void addReactionAsync(std::string_view chatId, std::string_view messageId,
                        std::string_view emoji);
  void removeReactionAsync(std::string_view reactionId, std::string_view chatId,
                           std::string_view messageId, std::string_view emoji);

  // ---- incoming messages ----
  // A "messages.new": new and edited messages first, then pins, removals, deletions and the
  // reactions of others.
  void handleMessagesSignal(backend::signals::MessageSignal& signal);
  // The messages of active chats, sorted to their chats (changed in place: names for keys).
  void handleMessagesUpdate(const std::vector<chat::ChatDto>& chats,
                            std::vector<chat::MessageDto>& messages);
  // Drops the cursors of every chat whose id begins with the community id ("" drops all).
  void reloadMessagesOnCursorReset(std::string_view communityId);

  // ---- single messages, answered at once ----
  void deleteMessage(std::string_view messageId);
  void editMessage(std::string_view messageId, std::string_view text);
  // "" when sent again, else the failure's kind and text.
  std::string resendChatMessage(std::string_view messageId);
  GetMessageResult getMessageByMessageId(std::string_view messageId);
  void pinUnpinMessage(std::string_view chatId, std::string_view messageId, bool pin);
  // One message (both ids) or, with both ids empty, every message of the member.
  void deleteCommunityMemberMessages(std::string_view communityId, std::string_view memberPubKey,
                                     std::string_view messageId, std::string_view chatId);

  // ---- read state ----
  void markAllMessagesRead(std::string_view chatId);
  void markCertainMessagesRead(std::string_view chatId,
                               const std::vector<std::string>& messagesIds);
  void markMessageAsUnread(std::string_view chatId, std::string_view messageId);

  // ---- lookups and search ----
  void asyncLoadReactionsForMessage(std::string_view chatId, std::string_view messageId);
  // The request's fresh version 4 UUID, which "getMessageFinished" carries back.
  backend::Uuid asyncGetMessageById(std::string_view messageId);
  void asyncLoadCommunityMemberAllMessages(std::string_view communityId,
                                           std::string_view memberPubKey);
  void asyncSearchMessages(const std::vector<std::string>& communityIds,
                           const std::vector<std::string>& chatIds, std::string_view searchTerm);

  // ---- steps applied to fetched messages ----
  // Mentions of contacts' keys become their names.
  void replaceMentionsInMessages(std::vector<chat::MessageDto>& messages) const;
  // A payment request without token key or logo takes them, and the symbol, from the first
  // token of its chain whose symbol (or else name) matches, ASCII letter case aside.
  void checkPaymentRequestsInMessage(chat::MessageDto& message) const;

  // ---- unfurling ----
  // Each posts its request and answers its fresh version 4 UUID, which the event carries back;
  // an empty list of URLs posts nothing and answers "".
  std::string asyncGetTextURLsToUnfurl(std::string_view text);
  std::string asyncUnfurlUrls(const std::vector<std::string>& urls);

  // ---- transaction commands ----
  // The token (compact JSON, "null" when none is found) and the amount in whole units: the
  // contract's token on the first current chain that knows it, else the first chain's native
  // token.
  std::pair<std::string, std::string> getTransactionTokenAndAmount(
      const chat::MessageDto& message) const;

  // ---- slots, in the order of the service's table ----
  void onAsyncLoadReactionsForMessage(const std::string& response);
  void onAsyncLoadPinnedMessagesForChat(const std::string& response);
  void onAsyncLoadMoreMessagesForChat(const std::string& response);
  void onAsyncLoadCommunityMemberAllMessages(const std::string& response);
  void onAsyncAddReaction(const std::string& response);
  void onAsyncRemoveReaction(const std::string& response);
  void onAsyncGetMessageById(const std::string& response);
  void onAsyncSearchMessages(const std::string& response);
  void onMarkAllMessagesRead(const std::string& response);
  void onAsyncMarkMessageAsUnread(const std::string& response);
  void onMarkCertainMessagesRead(const std::string& response);
  void onGetFirstUnseenMessageIdFor(const std::string& response);
  void onAsyncGetTextURLsToUnfurl(const std::string& responseString);
  void onAsyncUnfurlUrlsFinished(const std::string& response);

 private:
  // The request of a page that failed is over: the chat may ask again.
  static void endRequest(CursorTable& table, const std::string& chatId);
  void emitReactionFailed(std::string chatId, std::string messageId, std::string emoji,
                          std::string reactionId, bool addAction, std::string error);
  void onChannelImportFinished(std::string_view channelId);
  void onAppendChatMessages(const std::string& chatId,
                            const std::optional<core::json::JsonNode>& messages);
  // A result's "activityCenterNotifications" to the activity center.
  void handOnNotifications(const core::json::JsonNode& result);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<chat::Service> chatService_;
  std::shared_ptr<contacts::Service> contactService_;
  std::shared_ptr<token::Service> tokenService_;
  std::shared_ptr<wallet_account::Service> walletAccountService_;
  std::shared_ptr<network::Service> networkService_;
  CursorTable msgCursor_;
  CursorTable pinnedMsgCursor_;
  std::unordered_map<std::string, std::int64_t> numOfPinnedMessagesPerChat_;
  backend::Subscriptions subscriptions_;
};

// A message's place in its chat's history in the backend's cursor form: the clock in decimal,
// zero-padded to 64 characters, then the id. Compared as text, it orders by clock, then id.
std::string messagePosition(std::int64_t clock, std::string_view id);

// Drops the zeros that end the fraction of a decimal text (and its point when none is left);
// an exponent stays: "12.30e5" gives "12.3e5".
std::string trimFractionZeros(std::string_view amount);

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<contacts::Service> contactService,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<network::Service> networkService);

}  // namespace services::message
