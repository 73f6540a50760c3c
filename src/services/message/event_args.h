/*
 * Defines the message events and the records they carry. An event constant binds a name to a
 * record type at compile time, so code that emits and code that listens through the same constant
 * agree on the payload. Some records serve several events, and a change to one of those reaches
 * the listeners of them all. The records own their texts and lists, while the unfurling plan and
 * the link previews are held by shared pointers.
 */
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
#include "backend/event.h"
#include "backend/uuid.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/link_preview.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/signal_records.h"
#include "services/message/dto/pinned_message.h"
#include "services/message/dto/urls_unfurling_plan.h"

namespace services::message {

struct MessagesLoadedArgs : backend::Args {
  std::string chatId;
  std::vector<chat::MessageDto> messages;
  // Kept beside the messages and not inside them, as in the task's reply.
  std::vector<chat::ReactionDto> reactions;
};

struct PinnedMessagesLoadedArgs : backend::Args {
  std::string chatId;
  std::vector<PinnedMessageDto> pinnedMessages;
  // One flat list for the whole page, although the task asks for the reactions one pinned message
  // at a time.
  std::vector<chat::ReactionDto> reactions;
};

// Has no error member, so a failed lookup cannot be told through this record.
struct FirstUnseenMessageLoadedArgs : backend::Args {
  std::string chatId;
  std::string messageId;
};

// Carried by three events; whether the reaction was added or removed is not stored in the record
// itself.
struct MessageAddRemoveReactionArgs : backend::Args {
  std::string chatId;
  std::string messageId;
  std::string emoji;
  std::string reactionId;
  std::string reactionFrom;  // not filled by the service's own requests
};

// A failed add and a failed removal share one event, unlike the successes, which is why the record
// needs a flag for the direction.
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
  // Test this before reading an empty id list as "nothing marked": the reply to marking a whole
  // chat holds neither ids nor counts.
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
  // A search leaves this and the counters below at their defaults, so Unknown and 0 then say
  // nothing about the chat.
  chat::ChatType chatType = chat::ChatType::Unknown;
  std::int64_t lastMessageTimestamp = 0;
  std::int64_t unviewedMessagesCount = 0;
  std::int64_t unviewedMentionsCount = 0;
  std::vector<chat::MessageDto> messages;
  // A search's answer: what it was asked for, so that a stale answer can be told.
  std::string searchTerm;
  // The search task returns both lists even when it fails, so an answer can be matched to its
  // request in either case.
  std::vector<std::string> communityIds;
  std::vector<std::string> chatIds;
};

struct GetMessageResult : backend::Args {
  backend::Uuid requestId;  // all zero when the reply could not be read
  std::string messageId;
  chat::MessageDto message;
  // Check this before using `message`, which is read from the reply only when the error is empty.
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
  // Null until it is set. Copies of the record point to the same plan, so a change made through
  // one is seen through the others.
  std::shared_ptr<UrlUnfurlingPlan> plan;
  // Kept as text, unlike the parsed id in GetMessageResult, so it has to be compared as text.
  std::string requestUuid;
};

struct LinkPreviewDataArgs : backend::Args {
  // The map has no defined order and holds one preview per URL. A listener that shows previews in
  // the order of the links has to take that order from elsewhere.
  std::unordered_map<std::string, std::shared_ptr<chat::LinkPreview>> linkPreviews;  // by URL
  std::string requestUuid;
};

struct MessageEditedArgs : backend::Args {
  std::string chatId;
  // The whole message, not just the edited parts.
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
  // Whoever pinned or unpinned the message, since both events carry this record.
  std::string actionInitiatedBy;
};

// Chat id -> ids of its deleted messages, in the order they were reported.
using DeletedMessagesTable = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct MessagesDeletedArgs : backend::Args {
  std::string communityId;
  // Being a list of pairs, this is searched linearly, and its type does not stop a chat id from
  // appearing twice. A listener should walk it all and not stop at the first match.
  DeletedMessagesTable deletedMessages;
};

struct ReloadMessagesArgs : backend::Args {
  std::string communityId;
};

// Gives message ids without a chat id, so a listener has to find the messages by id alone.
struct EnvelopeSentArgs : backend::Args {
  std::vector<std::string> messagesIds;
};

// Has the same shape as EnvelopeSentArgs but is a separate type, so the compiler keeps one outcome
// from being passed as the other.
struct EnvelopeExpiredArgs : backend::Args {
  std::vector<std::string> messagesIds;
};

struct MessageDeliveredArgs : backend::Args {
  std::string chatId;
  std::string messageId;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"messagesLoaded", MessagesLoadedArgs> messagesLoaded;
inline constexpr backend::Event<"pinnedMessagesLoaded", PinnedMessagesLoadedArgs>
    pinnedMessagesLoaded;
inline constexpr backend::Event<"firstUnseenMessageLoaded", FirstUnseenMessageLoadedArgs>
    firstUnseenMessageLoaded;
inline constexpr backend::Event<"messageReactionAdded", MessageAddRemoveReactionArgs>
    messageReactionAdded;
inline constexpr backend::Event<"messageReactionRemoved", MessageAddRemoveReactionArgs>
    messageReactionRemoved;
inline constexpr backend::Event<"messageReactionActionFailed", MessageReactionActionFailedArgs>
    messageReactionActionFailed;
inline constexpr backend::Event<"messagesMarkedAsRead", MessagesMarkedAsReadArgs>
    messagesMarkedAsRead;
inline constexpr backend::Event<"messageMarkedAsUnread", MessageMarkedAsUnreadArgs>
    messageMarkedAsUnread;
// Shares its record with newMessageReceived, but here the search term and the two id lists matter
// too.
inline constexpr backend::Event<"searchMessagesLoaded", MessagesArgs> searchMessagesLoaded;
inline constexpr backend::Event<"getMessageFinished", GetMessageResult> getMessageFinished;
inline constexpr backend::Event<"signalReactionsForMessageLoaded", ReactionsLoadedArgs>
    signalReactionsForMessageLoaded;
inline constexpr backend::Event<"communityMemberAllMessages", CommunityMemberMessagesArgs>
    communityMemberAllMessages;
inline constexpr backend::Event<"urlsUnfurlingPlanReady", UrlsUnfurlingPlanDataArgs>
    urlsUnfurlingPlanReady;
inline constexpr backend::Event<"urlsUnfurled", LinkPreviewDataArgs> urlsUnfurled;
inline constexpr backend::Event<"newMessageReceived", MessagesArgs> newMessageReceived;
inline constexpr backend::Event<"messageEdited", MessageEditedArgs> messageEdited;
inline constexpr backend::Event<"messageRemoved", MessageDeletedArgs> messageRemoved;
inline constexpr backend::Event<"messagePinned", MessagePinnedArgs> messagePinned;
inline constexpr backend::Event<"messageUnpinned", MessagePinnedArgs> messageUnpinned;
inline constexpr backend::Event<"messagesDeleted", MessagesDeletedArgs> messagesDeleted;
inline constexpr backend::Event<"messageReactionFromOthers", MessageAddRemoveReactionArgs>
    messageReactionFromOthers;
inline constexpr backend::Event<"reloadMessages", ReloadMessagesArgs> reloadMessages;
inline constexpr backend::Event<"envelopeSent", EnvelopeSentArgs> envelopeSent;
inline constexpr backend::Event<"envelopeExpired", EnvelopeExpiredArgs> envelopeExpired;
inline constexpr backend::Event<"messageDelivered", MessageDeliveredArgs> messageDelivered;

}  // namespace services::message
