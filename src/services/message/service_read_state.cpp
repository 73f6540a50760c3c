// The results of marking messages read or unread and of message searches.
#include <exception>
#include <utility>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "services/chat/service.h"
#include "services/message/dto/message_replies.h"
#include "services/message/service.h"
#include "services/message/slot_support.h"

namespace services::message {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::optText;

// The marking slots below call this as their last step, after their own event, so notifications in
// a reply that failed its checks are not passed on.
void Service::handOnNotifications(const JsonNode& result) {
  backend::checkAndEmitActivityCenterNotifications(*events_,
                                                   member(result, "activityCenterNotifications"));
}

// Announces which messages were marked and how many, as the backend reports them. Any failure
// before the event is logged, and neither the event nor the notifications follow.
void Service::onMarkCertainMessagesRead(const std::string& response) {
  backend::guardedSlot(topics::messagesService, "onMarkCertainMessagesRead", [&] {
    const JsonNode result = backend::readJsonValue(response);
    detail::throwIfError(result);
    MarkedAsReadReply reply = toMarkedAsReadReply(result);
    auto args = std::make_shared<MessagesMarkedAsReadArgs>();
    args->chatId = std::move(reply.chatId);
    args->messagesIds = std::move(reply.messagesIds);
    args->messagesCount = reply.count;
    // A count below the number of ids only warns: 3 marked for 5 ids writes the record, and the
    // event still goes out with 3. The size is cast to a signed type because in an unsigned
    // comparison a negative count would turn into a huge one and miss the warning.
    if (args->messagesCount < static_cast<std::int64_t>(args->messagesIds.size()))
      LOG_WARN(topics::messagesService, "warning: ", "procName", "onMarkCertainMessagesRead",
               "errDescription", "not all messages has been marked as read");
    args->messagesWithMentionsCount = reply.countWithMentions;
    backend::emit(*events_, messagesMarkedAsRead, args);
    handOnNotifications(result);
  });
}

void Service::onMarkAllMessagesRead(const std::string& response) {
  backend::guardedSlot(topics::messagesService, "onMarkAllMessagesRead", [&] {
    const JsonNode result = backend::readJsonValue(response);
    if (!result.is_object())
      throw backend::RpcException("mark all messages read response is not an json object");
    detail::throwIfError(result);
    auto args = std::make_shared<MessagesMarkedAsReadArgs>();
    args->chatId = optText(result, "chatId");
    // Tells listeners that the whole chat is meant, since this event carries no message ids or
    // counts.
    args->allMessagesMarked = true;
    backend::emit(*events_, messagesMarkedAsRead, args);
    handOnNotifications(result);
  });
}

// Updates the chat's unread counters, sends the event, then hands on the notifications. A chat
// that is not found, seen by its empty id, is not added, but the event still goes out.
void Service::onAsyncMarkMessageAsUnread(const std::string& response) {
  backend::guardedSlot(topics::messagesService, "markMessageAsUnread", [&] {
    const JsonNode result = backend::readJsonValue(response);
    if (!result.is_object())
      throw backend::RpcException("markMessageAsUnread response is not a json object");
    detail::throwIfError(result);
    MarkedAsUnreadReply reply = toMarkedAsUnreadReply(result);
    auto args = std::make_shared<MessageMarkedAsUnreadArgs>();
    args->chatId = std::move(reply.chatId);
    args->messageId = std::move(reply.messageId);
    args->messagesCount = reply.messagesCount;
    args->messagesWithMentionsCount = reply.messagesWithMentionsCount;
    // The chat's counters first, so the event finds them up to date.
    if (auto chat = chatService_->getChatById(args->chatId); !chat.id.empty()) {
      chat.unviewedMessagesCount = args->messagesCount;
      chat.unviewedMentionsCount = args->messagesWithMentionsCount;
      // `chat` is a local copy, so the new counters reach the chat service only through this call.
      chatService_->updateOrAddChat(chat);
    }
    backend::emit(*events_, messageMarkedAsUnread, args);
    handOnNotifications(result);
  });
}

namespace {

// The term and ids a search answer says it was asked for; what is not text is left out.
void readSearchAsked(const JsonNode& result, MessagesArgs& args) {
  args.searchTerm = optText(result, "searchTerm");
  // The two lists are filled through pointers into `args`, so copying each pair in the loop does
  // no harm. Ids are appended, which expects the lists to be empty on entry.
  for (auto [name, ids] :
       {std::pair{"communityIds", &args.communityIds}, std::pair{"chatIds", &args.chatIds}}) {
    const JsonNode* list = member(result, name);
    if (list == nullptr || !list->is_array()) continue;
    for (const auto& id : *list)
      if (id.is_string()) ids->push_back(id.get<std::string>());
  }
}

}  // namespace

// Sends searchMessagesLoaded for failures too, then with no messages but with the term and ids
// that were asked for, so a listener can tell which search has ended.
void Service::onAsyncSearchMessages(const std::string& response) {
  auto args = std::make_shared<MessagesArgs>();
  const bool ranThrough = backend::guardedSlot(
      topics::messagesService, "onAsyncSearchMessages",
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        if (!result.is_object())
          throw backend::RpcException("search messages response is not an json object");
        // Read before throwIfError, because a reply carrying an error would otherwise leave the
        // failure event without its term and ids.
        readSearchAsked(result, *args);
        detail::throwIfError(result);
        args->chatId = optText(result, "chatId");
        const JsonNode* found = member(result, "messages");
        if (found == nullptr)
          throw backend::RpcException("search messages response doesn't contain messages property");
        // The matches sit one level down, as "messages" inside "messages". An outer or inner
        // member that is missing counts as a failure.
        const JsonNode* inner = member(*found, "messages");
        if (inner == nullptr)
          throw backend::RpcException("search messages response doesn't contain messages array");
        if (!inner->is_array() && !inner->is_null())
          throw backend::RpcException(
              "expected messages json array is neither of JArray nor JNull type");
        // A null inner list passes the check above and is skipped here, so it is reported as a
        // successful search without matches.
        if (inner->is_array())
          core::json::readKeptList(*inner, args->messages,
                                   {topics::messagesService,
                                    "allMessagesFromChatsAndCommunitiesWhichMatchTerm", "messages"},
                                   chat::readMessageDto);
        backend::emit(*events_, searchMessagesLoaded, args);
      },
      "errDescription");
  if (ranThrough) return;
  // A new object is filled instead of sending `args`, which may already hold some of the messages
  // if the failure came late. Fields not reached before the failure are simply empty.
  auto empty = std::make_shared<MessagesArgs>();
  empty->chatId = args->chatId;
  empty->searchTerm = args->searchTerm;
  empty->communityIds = args->communityIds;
  empty->chatIds = args->chatIds;
  backend::emit(*events_, searchMessagesLoaded, empty);
}

}  // namespace services::message
