// Single messages changed or read at once on the UI thread: delete, edit, send again, read one,
// pin or unpin, and delete a community member's messages.
#include <algorithm>
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/messages.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/user_profile.h"
#include "services/chat/mentions.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"

namespace services::message {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;

namespace {

// The reply said what was wrong without failing: logged with the reading step's name.
void logReplyProblem(std::string_view procName, std::string_view description) {
  LOG_ERROR(topics::messagesService, "error: ", "procName", procName, "errDesription", description);
}

// Runs a slot's `work`; an ordinary failure is logged under `procName`.
template <class Work>
void guarded(std::string_view procName, Work&& work) {
  // Callers below wrap their whole body in this, so an early return or a throw inside `work` ends
  // that operation while the service method itself still returns normally.
  backend::guardedSlot(topics::messagesService, procName, std::forward<Work>(work));
}

// The same, and the failure's kind and text go to `onFailure` after the record.
template <class Work, class OnFailure>
void guarded(std::string_view procName, Work&& work, OnFailure&& onFailure) {
  // The record is written before `onFailure` runs, so the log entry exists whatever the callback
  // then does with the kind and text.
  backend::guarded(std::forward<Work>(work), [&](const std::string& kind, const std::string& text) {
    backend::logSlotFailure(topics::messagesService, procName, kind, text);
    onFailure(kind, text);
  });
}

// A non-empty "error" text inside the result fails the operation.
void throwIfResultError(const JsonNode& result) {
  // Called straight after the backend reply and before the result is read, so a refused operation
  // changes no counter and sends no event. The throw is caught by the guarded wrapper around the
  // work.
  if (std::string error = core::json::optText(result, "error"); !error.empty())
    throw backend::CatchableError(error);
}

// Returns a reference into the shared user profile, not a copy; copy it where the value has to
// outlive that profile.
const std::string& ownKey() {
  return global::userProfileInstance()->pubKey;
}

}  // namespace

// Waits for the backend's answer, then announces the removal from what the reply names, not from
// the id passed in. A reply without a usable first entry is logged and sends no event.
void Service::deleteMessage(std::string_view messageId) {
  guarded("deleteMessage", [&] {
    const auto reply = backend::deleteMessageAndSend(messageId);
    const JsonNode* removed = member(reply.result, "removedMessages");
    if (removed == nullptr || !removed->is_array()) {
      logReplyProblem("removeMessage", "no messages remove or it's not an array");
      return;
    }
    // Has to come before the `[0]` below, which needs at least one element.
    if (removed->empty()) {
      logReplyProblem("removeMessage", "array has no message to remove");
      return;
    }
    const JsonNode& first = (*removed)[0];
    const JsonNode* chatId = member(first, "chatId");
    const JsonNode* removedId = member(first, "messageId");
    // Both ids are checked for presence and for being text before `get<std::string>()`, so a
    // malformed entry ends in this specific record instead of a conversion failure.
    if (chatId == nullptr || !chatId->is_string() || removedId == nullptr ||
        !removedId->is_string()) {
      logReplyProblem("removeMessage", "there is no set chat id or message id in response");
      return;
    }
    auto args = std::make_shared<MessageDeletedArgs>();
    args->chatId = chatId->get<std::string>();
    args->messageId = removedId->get<std::string>();
    args->deletedBy = ownKey();
    backend::emit(*events_, messageRemoved, args);
  });
}

// Mentions are translated in both directions: names become public keys before the text is sent,
// and the returned messages go through replaceMentionsInMessages before the event carries one of
// them to listeners.
void Service::editMessage(std::string_view messageId, std::string_view text) {
  guarded("editMessage", [&] {
    const std::string withKeys =
        chat::replaceNamesWithPubKeys(contactService_->getContacts(), text);
    const auto reply = backend::editMessage(messageId, withKeys);
    std::vector<chat::MessageDto> messages;
    if (const JsonNode* found = member(reply.result, "messages");
        found != nullptr && found->is_array())
      for (const JsonNode& message : *found) messages.push_back(chat::toMessageDto(message));
    // Covers a missing list, a list that is not an array and an empty one alike, since each leaves
    // `messages` empty. The `[0]` accesses below rely on it.
    if (messages.empty()) {
      logReplyProblem("editMessage", "messages array is empty");
      return;
    }
    // The edit time in the reply is the proof that the edit took place: 0 or a negative value is
    // logged and no event is sent, even though a message came back.
    if (messages[0].editedAt <= 0) {
      logReplyProblem("editMessage", "message is not edited");
      return;
    }
    replaceMentionsInMessages(messages);
    auto args = std::make_shared<MessageEditedArgs>();
    // The chat id is copied out first because the next line moves the whole message away, its chat
    // id included.
    args->chatId = messages[0].chatId;
    args->message = std::move(messages[0]);
    backend::emit(*events_, messageEdited, args);
  });
}

// Returns an empty string on success, otherwise the failure as "kind: text"; a kind K with text T
// gives "K: T". Callers can therefore test for success with empty().
std::string Service::resendChatMessage(std::string_view messageId) {
  std::string outcome;
  guarded(
      "resendChatMessage", [&] { backend::resendChatMessage(messageId); },
      [&](const std::string& kind, const std::string& text) { outcome = kind + ": " + text; });
  return outcome;
}

// Reports problems through the `error` field and not by throwing. There are two ways to get one:
// the backend call or the conversion fails and its text is used, or the reply converts to a
// message with an empty id, which counts as not found.
GetMessageResult Service::getMessageByMessageId(std::string_view messageId) {
  GetMessageResult found;
  guarded(
      "getMessageByMessageId",
      [&] {
        const auto reply = backend::getMessageByMessageId(messageId);
        found.message = chat::toMessageDto(reply.result);
        if (found.message.id.empty())
          found.error = "message with id: " + std::string(messageId) + " doesn't exist";
      },
      [&](const std::string&, const std::string& text) { found.error = text; });
  return found;
}

// Asks the backend for the change, then updates the chat's pinned count and sends the matching
// event, but only if the reply confirms the direction asked for. With `pin` true and a reply of
// "pinned": false, neither the count nor an event follows, yet the reply is still handed to the
// chat service.
void Service::pinUnpinMessage(std::string_view chatId, std::string_view messageId, bool pin) {
  guarded("pinUnpinMessage", [&] {
    const auto reply = backend::pinUnpinMessage(chatId, messageId, pin);
    throwIfResultError(reply.result);
    const JsonNode* pins = member(reply.result, "pinMessages");
    // No pin message in the reply ends the work here, so the chat service call at the end is
    // skipped as well.
    if (pins == nullptr || !pins->is_array() || pins->empty()) return;
    const JsonNode& pinMessage = (*pins)[0];
    std::string pinnedBy;
    if (const JsonNode* from = member(pinMessage, "from"); from != nullptr && from->is_string())
      pinnedBy = from->get<std::string>();
    auto args = std::make_shared<MessagePinnedArgs>();
    args->chatId = std::string(chatId);
    args->messageId = std::string(messageId);
    args->actionInitiatedBy = std::move(pinnedBy);
    const JsonNode* pinned = member(pinMessage, "pinned");
    // The type is tested before get<bool>(), which would throw on a value that is not a boolean.
    // Such a value makes both flags false, so it confirms neither a pin nor an unpin.
    const bool pinnedTrue = pinned != nullptr && pinned->is_boolean() && pinned->get<bool>();
    // An unpin answered with "pinned": false counts like one without the member.
    const bool unpinned = pinned == nullptr || (pinned->is_boolean() && !pinned->get<bool>());
    const std::string key(chatId);
    if (pin && pinnedTrue) {
      // A chat without a stored count starts from 0, so its first confirmed pin stores 1. The
      // count is written before the event, so a listener that asks for it gets the new number.
      numOfPinnedMessagesPerChat_[key] = getNumOfPinnedMessages(chatId) + 1;
      backend::emit(*events_, messagePinned, args);
    } else if (!pin && unpinned) {
      numOfPinnedMessagesPerChat_[key] = getNumOfPinnedMessages(chatId) - 1;
      backend::emit(*events_, messageUnpinned, args);
    }
    chatService_->processMessageUpdateAfterSend(reply);
  });
}

// Works in two modes: with both ids it deletes one message, with neither it deletes all of the
// member's messages. Giving "m1" and an empty chat id makes the two empty() results differ and is
// refused before the backend is called.
void Service::deleteCommunityMemberMessages(std::string_view communityId,
                                            std::string_view memberPubKey,
                                            std::string_view messageId, std::string_view chatId) {
  guarded("deleteCommunityMemberMessages", [&] {
    // One stray empty id must not turn a single deletion into deleting everything.
    if (messageId.empty() != chatId.empty())
      throw core::ValueError("both message id and chat id, or neither, must be given");
    // Created as an array on purpose: in the delete-all mode nothing is added, and the backend
    // then gets an empty list and not a null.
    JsonNode messages = JsonNode::array();
    if (!messageId.empty())
      messages.push_back({{"id", std::string(messageId)}, {"chat_id", std::string(chatId)}});
    const bool deleteAll = messages.empty();
    const auto reply =
        backend::deleteCommunityMemberMessages(communityId, memberPubKey, messages, deleteAll);
    throwIfResultError(reply.result);
    const JsonNode* deleted = member(reply.result, "deletedMessages");
    // Without this member there is nothing to announce, so the work ends quietly with no event.
    if (deleted == nullptr) return;
    const JsonNode& byChat = core::json::objectOf(*deleted, "deletedMessages");
    auto args = std::make_shared<MessagesDeletedArgs>();
    args->communityId = std::string(communityId);
    for (const auto& chatEntry : byChat.items()) {
      const std::string& deletedChatId = chatEntry.key();
      const JsonNode& ids = chatEntry.value();
      // Groups the ids by chat in the order the chats first appear. A chat id already in the list
      // gets its further ids appended to the same entry, not a second entry.
      auto entry = std::find_if(args->deletedMessages.begin(), args->deletedMessages.end(),
                                [&](const auto& known) { return known.first == deletedChatId; });
      if (entry == args->deletedMessages.end())
        entry = args->deletedMessages.insert(entry, {deletedChatId, {}});
      // An id that is not text is kept as an empty string, so the list stays as long as the one in
      // the reply: ["a", 5] becomes "a" and "".
      for (const JsonNode& id : core::json::arrayOf(ids, "deleted message ids"))
        entry->second.push_back(id.is_string() ? id.get<std::string>() : std::string());
    }
    backend::emit(*events_, messagesDeleted, args);
  });
}

}  // namespace services::message
