// The chat operations the screens ask for: leaving, group chats, muting, clearing history and
// one-to-one chats. Each makes its backend calls on the UI thread, applies the reply to the
// table and announces the change; a failure is logged and goes no further.
#include <exception>
#include <memory>

#include "backend/guarded.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/types/image_crop.h"
#include "global/text_helpers.h"
#include "global/utils.h"
#include "services/chat/service.h"

namespace services::chat {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// A list of texts goes to the backend as one nested array parameter, so no texts make an empty
// array in that place.
JsonNode textArray(const std::vector<std::string>& texts) {
  JsonNode out = JsonNode::array();
  for (const auto& text : texts) out.push_back(text);
  return out;
}

// Makes the failure handler that most group operations here pass to `backend::guarded`. The
// handler keeps only a view of `message`, so the text must outlive it; the callers pass string
// literals.
auto logWithMsg(std::string_view message) {
  return [message](const std::string& failure) {
    LOG_ERROR(topics::chatService, message, "msg", failure);
  };
}

void logError(const std::string& failure) {
  LOG_ERROR(topics::chatService, "error: ", "errDesription", failure);
}

}  // namespace

// An empty table ends the call without a log line, whereas an id missing from a filled table is
// logged as an error. In neither case is the backend asked.
void Service::leaveChat(std::string_view chatId) {
  if (chats_.empty()) return;
  if (!hasChat(chatId)) {
    LOG_ERROR(topics::chatService, "trying to leave chat for an unexisting chat id", "chatId",
              chatId);
    return;
  }
  backend::guarded(
      [&] {
        // A copy, because `parseGroupChatResponse` below stores the reply's chats and may replace
        // this very record; the type is still needed after that for the deactivation request.
        const ChatDto chat = storedChat(chatId);
        if (chat.chatType == ChatType::PrivateGroupChat) {
          // A private group is left before it is deactivated. A failure here skips all that
          // follows, so the chat stays in the table and no `channelLeft` goes out.
          const auto response = backend::callPrivateRPC(global::tevuextMethod("leaveGroupChat"),
                                                        JsonNode::array({chatId, true}));
          auto updated = std::make_shared<ChatUpdateArgs>();
          updated->chats = parseGroupChatResponse(response).chats;
          backend::emit(*events_, chatUpdate, updated);
        }
        // History is kept for a one-to-one chat only: `preserveHistory` is true for that type and
        // false for a group.
        const JsonNode request = {{"ID", chatId},
                                  {"preserveHistory", chat.chatType == ChatType::OneToOne}};
        backend::callPrivateRPC(global::tevuextMethod("deactivateChat"),
                                JsonNode::array({request}));
        // The entry goes only once the backend has accepted the deactivation. This also removes
        // the version that the leave reply may just have stored, so by the time `channelLeft` is
        // emitted the table no longer holds the chat.
        eraseChat(chatId);
        emitChatEvent(channelLeft, chatId);
      },
      [&](const std::string& failure) {
        LOG_ERROR(topics::chatService, "Error deleting channel", "chatId", chatId, "msg", failure);
      });
}

void Service::addGroupMembers(std::string_view communityId, std::string_view chatId,
                              const std::vector<std::string>& pubKeys) {
  backend::guarded(
      [&] {
        const auto response = backend::callPrivateRPC(
            "chat_addMembers", JsonNode::array({communityId, chatId, textArray(pubKeys)}));
        // The event carries the keys that were asked for, not a list read from the reply. The
        // reply's chat and messages are handled after it by `processGroupChatResponse`.
        auto added = std::make_shared<ChatMembersAddedArgs>();
        added->chatId = std::string(chatId);
        added->ids = pubKeys;
        backend::emit(*events_, chatMemberAdded, added);
        processGroupChatResponse(response);
      },
      logWithMsg("error while adding group members: "));
}

// One key per call, under a guard of its own, so a failure is logged here and doesn't reach
// `removeMembersFromGroupChat`, which relies on that.
void Service::removeMemberFromGroupChat(std::string_view communityId, std::string_view chatId,
                                        std::string_view pubKey) {
  backend::guarded(
      [&] {
        const auto response = backend::callPrivateRPC(
            "chat_removeMember", JsonNode::array({communityId, chatId, pubKey}));
        auto removed = std::make_shared<ChatMemberRemovedArgs>();
        removed->chatId = std::string(chatId);
        removed->id = std::string(pubKey);
        backend::emit(*events_, chatMemberRemoved, removed);
        processGroupChatResponse(response);
      },
      logWithMsg("error while removing member from group: "));
}

void Service::removeMembersFromGroupChat(std::string_view communityId, std::string_view chatId,
                                         const std::vector<std::string>& pubKeys) {
  backend::guarded(
      [&] {
        // One backend call and one reply per key. With three keys of which the second fails, the
        // first and third are still removed, because the failure is caught inside the inner call.
        // An empty list asks nothing of the backend.
        for (const auto& key : pubKeys) removeMemberFromGroupChat(communityId, chatId, key);
      },
      logWithMsg("error while removing members from group: "));
}

void Service::muteChat(std::string_view chatId, std::int64_t mutedType) {
  if (chatId.empty()) {
    LOG_ERROR(topics::chatService, "error trying to mute chat with an empty id");
    return;
  }
  // The parameters are an array around one object here, while `unmuteChat` sends the bare id in
  // its array.
  const JsonNode request = {{"chatId", chatId}, {"mutedType", mutedType}};
  setMuted(chatId, true, "muteChatV2", JsonNode::array({request}));
}

void Service::unmuteChat(std::string_view chatId) {
  if (chatId.empty()) {
    LOG_ERROR(topics::chatService, "error trying to unmute chat with an empty id");
    return;
  }
  setMuted(chatId, false, "unmuteChat", JsonNode::array({chatId}));
}

// Shared by `muteChat` and `unmuteChat`, which differ in method, parameters and flag. The backend
// is asked first, so a refused request leaves the stored flag as it was. An id the table lacks
// fails only after that call, at `storedChat`, and then neither event is sent.
void Service::setMuted(std::string_view chatId, bool muted, std::string_view method,
                       const JsonNode& params) {
  backend::guarded(
      [&] {
        backend::callPrivateRPC(global::tevuextMethod(method), params);
        // Works on a copy and stores it back, because the muted flag decides what counts as unread
        // and the section sums must follow it. A chat with 5 unviewed messages and no mentions
        // counts as unread; once muted it no longer does, while a single mention would keep it
        // counted.
        ChatDto chat = storedChat(chatId);
        chat.muted = muted;
        updateOrAddChat(chat);
        // The explicit `EventOf<ChatArgs>` gives both branches of the conditional one type. This
        // event follows the "chatAddedOrUpdated" that `updateOrAddChat` has already announced.
        emitChatEvent(muted ? backend::EventOf<ChatArgs>(chatMuted) : chatUnmuted, chatId);
      },
      logError);
}

// Changes nothing in the table itself: after the backend call it only announces
// `chatHistoryCleared`, leaving the rest to the listeners.
void Service::clearChatHistory(std::string_view chatId) {
  backend::guarded(
      [&] {
        const JsonNode request = {{"id", chatId}};
        backend::callPrivateRPC(global::tevuextMethod("clearHistory"), JsonNode::array({request}));
        emitChatEvent(chatHistoryCleared, chatId);
      },
      logError);
}

// Both create operations read their reply through this. The chat is stored before it is returned,
// so "chatAddedOrUpdated" comes ahead of their `chatCreated`. The returned chat is the one read
// from the reply; the stored one may differ in its category, which an existing entry keeps.
std::optional<ChatDto> Service::extractCreatedChat(const backend::RpcResponse& response) {
  const JsonNode* created = core::json::member(response.result, "chat");
  if (created == nullptr) {
    LOG_ERROR(topics::chatService,
              "error: response of creating chat doesn't contain created chats");
    return std::nullopt;
  }
  ChatDto chat = toChatDto(*created);
  updateOrAddChat(chat);
  return chat;
}

std::optional<ChatDto> Service::createOneToOneChat(std::string_view chatId) {
  std::optional<ChatDto> out;
  backend::guarded(
      [&] {
        const JsonNode params = JsonNode::array({"", chatId, ""});
        // For a chat the table already holds, the backend is still called but its reply is not
        // read: the caller gets a copy of the stored chat and no `chatCreated` is sent.
        if (hasChat(chatId)) {
          backend::callPrivateRPC("chat_createOneToOneChat", params);
          out = storedChat(chatId);
          return;
        }
        const auto created =
            extractCreatedChat(backend::callPrivateRPC("chat_createOneToOneChat", params));
        // A reply without a chat has been logged by `extractCreatedChat`, so this ends quietly and
        // the caller gets nothing.
        if (!created) return;
        auto args = std::make_shared<ChatAddedOrUpdatedArgs>();
        args->chat = *created;
        backend::emit(*events_, chatCreated, args);
        out = created;
      },
      [&](const std::string& failure) {
        logError(failure);
        // Whatever step failed, the caller sees an empty result and never a half-finished one.
        out.reset();
      });
  return out;
}

void Service::switchToOrCreateOneToOneChat(std::string_view chatId, std::string_view ensName) {
  auto args = std::make_shared<OneToOneChatArgs>();
  args->chatId = std::string(chatId);
  args->ensName = std::string(ensName);
  // The `chat::` qualifier is needed: inside this method the plain name would find the method
  // itself and not the event. No backend call or table change happens here, only the request to
  // the listeners.
  backend::emit(*events_, chat::switchToOrCreateOneToOneChat, args);
}

void Service::renameGroupChat(std::string_view communityId, std::string_view chatId,
                              std::string_view newName) {
  backend::guarded(
      [&] {
        backend::callPrivateRPC("chat_renameChat", JsonNode::array({communityId, chatId, newName}));
        // The new name is written into the table from the argument, as the reply is not read. An
        // unknown id fails here, after the backend has been asked, and no `chatRenamed` follows.
        ChatDto chat = storedChat(chatId);
        chat.name = std::string(newName);
        updateOrAddChat(chat);
        auto renamed = std::make_shared<ChatRenameArgs>();
        renamed->id = std::string(chatId);
        renamed->newName = std::string(newName);
        backend::emit(*events_, chatRenamed, renamed);
      },
      logWithMsg("error while renaming group chat: "));
}

void Service::updateGroupChat(std::string_view communityId, std::string_view chatId,
                              std::string_view name, std::string_view color,
                              std::string_view imageJson) {
  backend::guarded(
      [&] {
        auto crop = std::make_shared<core::types::ImageCrop>(global::parseImageCrop(imageJson));
        crop->imagePath = global::fileUriToPath(crop->imagePath);
        const auto response = backend::callPrivateRPC(
            "chat_editChat", JsonNode::array({communityId, chatId, name, color,
                                              core::types::imageCropToJson(crop)}));
        // Must come before the details are filled in: it stores the reply's chats, and the icon
        // announced below is read from the table. The name and color, in contrast, are the ones
        // asked for.
        processMessageUpdateAfterSend(response);
        auto details = std::make_shared<ChatUpdateDetailsArgs>();
        details->id = std::string(chatId);
        details->newName = std::string(name);
        details->newColor = std::string(color);
        details->newImage = storedChat(chatId).icon;
        backend::emit(*events_, groupChatDetailsUpdated, details);
      },
      logWithMsg("error while updating group chat: "));
}

void Service::makeAdmin(std::string_view communityId, std::string_view chatId,
                        std::string_view pubKey) {
  backend::guarded(
      [&] {
        backend::callPrivateRPC("chat_makeAdmin", JsonNode::array({communityId, chatId, pubKey}));
        // Edits the stored member in place, without `updateOrAddChat`, since a role has no part in
        // the unread sums; listeners hear only `chatMemberUpdated`. A key that matches no member
        // changes nothing and sends nothing.
        for (ChatMember& member : storedChat(chatId).members) {
          if (member.id != pubKey) continue;
          member.role = core::types::MemberRole::Admin;
          auto updated = std::make_shared<ChatMemberUpdatedArgs>();
          updated->chatId = std::string(chatId);
          updated->id = member.id;
          updated->role = member.role;
          updated->joined = member.joined;
          backend::emit(*events_, chatMemberUpdated, updated);
          // Stops at the first match, so the loop doesn't touch the member list again after the
          // event, whatever a listener did to the table meanwhile.
          break;
        }
      },
      logWithMsg("error while making user admin: "));
}

std::optional<ChatDto> Service::createGroupChat(std::string_view communityId, std::string_view name,
                                                const std::vector<std::string>& pubKeys) {
  std::optional<ChatDto> out;
  backend::guarded(
      [&] {
        // The new chat's id is known only from the reply, so there is no lookup beforehand as in
        // `createOneToOneChat`. The chat is in the table before `chatCreated` goes out.
        const auto created = extractCreatedChat(backend::callPrivateRPC(
            "chat_createGroupChat", JsonNode::array({communityId, name, textArray(pubKeys)})));
        if (!created) return;
        auto args = std::make_shared<ChatAddedOrUpdatedArgs>();
        args->chat = *created;
        backend::emit(*events_, chatCreated, args);
        out = created;
      },
      [&](const std::string& failure) {
        LOG_ERROR(topics::chatService, "error while creating group chat", "msg", failure);
        out.reset();
      });
  return out;
}

}  // namespace services::chat
