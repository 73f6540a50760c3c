#pragma once

// The message service's events of its first share and their argument records.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/args.h"
#include "backend/uuid.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/signal_records.h"
#include "services/chat/dto/link_preview.h"
#include "services/message/dto/pinned_message.h"
#include "services/message/dto/urls_unfurling_plan.h"

namespace services::message {

inline constexpr std::string_view kMessagesLoaded = "messagesLoaded";
inline constexpr std::string_view kPinnedMessagesLoaded = "pinnedMessagesLoaded";
inline constexpr std::string_view kFirstUnseenMessageLoaded = "firstUnseenMessageLoaded";
inline constexpr std::string_view kMessageReactionAdded = "messageReactionAdded";
inline constexpr std::string_view kMessageReactionRemoved = "messageReactionRemoved";
inline constexpr std::string_view kMessageReactionActionFailed = "messageReactionActionFailed";
inline constexpr std::string_view kMessagesMarkedAsRead = "messagesMarkedAsRead";
inline constexpr std::string_view kMessageMarkedAsUnread = "messageMarkedAsUnread";
inline constexpr std::string_view kSearchMessagesLoaded = "searchMessagesLoaded";
inline constexpr std::string_view kGetMessageFinished = "getMessageFinished";
inline constexpr std::string_view kSignalReactionsForMessageLoaded =
    "signalReactionsForMessageLoaded";
inline constexpr std::string_view kCommunityMemberAllMessages = "communityMemberAllMessages";
inline constexpr std::string_view kUrlsUnfurlingPlanReady = "urlsUnfurlingPlanReady";
inline constexpr std::string_view kUrlsUnfurled = "urlsUnfurled";
inline constexpr std::string_view kNewMessageReceived = "newMessageReceived";
inline constexpr std::string_view kMessageEdited = "messageEdited";
inline constexpr std::string_view kMessageRemoved = "messageRemoved";
inline constexpr std::string_view kMessagePinned = "messagePinned";
inline constexpr std::string_view kMessageUnpinned = "messageUnpinned";
inline constexpr std::string_view kMessagesDeleted = "messagesDeleted";
inline constexpr std::string_view kMessageReactionFromOthers = "messageReactionFromOthers";
inline constexpr std::string_view kReloadMessages = "reloadMessages";
inline constexpr std::string_view kEnvelopeSent = "envelopeSent";
inline constexpr std::string_view kEnvelopeExpired = "envelopeExpired";
inline constexpr std::string_view kMessageDelivered = "messageDelivered";

struct MessagesLoadedArgs : backend::Args {
  std::string chatId;
  std::vector<chat::MessageDto> messages;
  std::vector<chat::ReactionDto> reactions;
};

struct PinnedMessagesLoadedArgs : backend::Args {
  std::string chatId;
  std::vector<PinnedMessageDto> pinnedMessages;
  std::vector<chat::ReactionDto> reactions;
};

struct FirstUnseenMessageLoadedArgs : backend::Args {
  std::string chatId;
  std::string messageId;
};

struct MessageAddRemoveReactionArgs : backend::Args {
  std::string chatId;
  std::string messageId;
  std::string emoji;
  std::string reactionId;
  std::string reactionFrom;  // not filled by the service's own requests
};

struct MessageReactionActionFailedArgs : backend::Args {
  std::string chatId;
  std::string messageId;
  std::string emoji;
  std::string reactionId;
  bool addAction = false;  // true for a failed add, false for a failed removal
  std::string error;
};

struct MessagesMarkedAsReadArgs : backend::Args {
  std::string chatId;
  bool allMessagesMarked = false;
  std::vector<std::string> messagesIds;
  std::int64_t messagesCount = 0;
  std::int64_t messagesWithMentionsCount = 0;
};

struct MessageMarkedAsUnreadArgs : backend::Args {
  std::string chatId;
  std::string messageId;
  std::int64_t messagesCount = 0;
  std::int64_t messagesWithMentionsCount = 0;
};

// A list of messages; a search fills only the chat id and the messages.
struct MessagesArgs : backend::Args {
  std::string sectionId;
  std::string chatId;
  chat::ChatType chatType = chat::ChatType::Unknown;
  std::int64_t lastMessageTimestamp = 0;
  std::int64_t unviewedMessagesCount = 0;
  std::int64_t unviewedMentionsCount = 0;
  std::vector<chat::MessageDto> messages;
};

struct GetMessageResult : backend::Args {
  backend::Uuid requestId;  // all zero when the reply could not be read
  std::string messageId;
  chat::MessageDto message;
  std::string error;
};

struct ReactionsLoadedArgs : backend::Args {
  std::string chatId;
  std::string messageId;
  std::vector<chat::ReactionDto> reactions;
};

struct CommunityMemberMessagesArgs : backend::Args {
  std::string communityId;
  std::vector<chat::MessageDto> messages;
};

struct UrlsUnfurlingPlanDataArgs : backend::Args {
  std::shared_ptr<UrlUnfurlingPlan> plan;
  std::string requestUuid;
};

struct LinkPreviewDataArgs : backend::Args {
  std::unordered_map<std::string, std::shared_ptr<chat::LinkPreview>> linkPreviews;  // by URL
  std::string requestUuid;
};

struct MessageEditedArgs : backend::Args {
  std::string chatId;
  chat::MessageDto message;
};

struct MessageDeletedArgs : backend::Args {
  std::string chatId;
  std::string messageId;
  std::string deletedBy;
};

struct MessagePinnedArgs : backend::Args {
  std::string chatId;
  std::string messageId;
  std::string actionInitiatedBy;
};

// Chat id -> ids of its deleted messages, in the order they were reported.
using DeletedMessagesTable = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct MessagesDeletedArgs : backend::Args {
  std::string communityId;
  DeletedMessagesTable deletedMessages;
};

struct ReloadMessagesArgs : backend::Args {
  std::string communityId;
};

struct EnvelopeSentArgs : backend::Args {
  std::vector<std::string> messagesIds;
};

struct EnvelopeExpiredArgs : backend::Args {
  std::vector<std::string> messagesIds;
};

struct MessageDeliveredArgs : backend::Args {
  std::string chatId;
  std::string messageId;
};

}  // namespace services::message
