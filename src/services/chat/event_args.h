/*
 * Defines plain argument records deriving from backend::Args and compile-time constants that bind
 * an event's name to the record type it carries. An emitter fills a shared record and passes it
 * together with its constant, as Service::storeChat does with ChatArgs and chatAddedOrUpdated.
 * Several events share ChatArgs, so a handler tells them apart by the event and not by the record.
 * Chats and messages are held by value, so a record stays readable after the chat table changes.
 */
#pragma once

// The chat service's events and their argument records. Other services emit some of them with
// the same records ("chatUpdate", "chatMemberUpdated", "messageSendingFailed").

#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "core/types/shared_enums.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"

namespace services::chat {

// Service::emitChatEvent fills chatId alone, so a handler of an event sent that way finds
// communityId empty; Service::storeChat fills both.
struct ChatArgs : backend::Args {
  std::string communityId;
  std::string chatId;
};

// Goes with chatCreated; the chatAddedOrUpdated event carries the smaller ChatArgs.
struct ChatAddedOrUpdatedArgs : backend::Args {
  ChatDto chat;
};

struct ChatUpdateArgs : backend::Args {
  std::vector<ChatDto> chats;
};

// The chat is the reply's own copy, so its categoryId can differ from the one the chat table kept
// for the same chat.
struct MessageSendingSuccessArgs : backend::Args {
  ChatDto chat;
  MessageDto message;
};

struct MessageSendingFailureArgs : backend::Args {
  std::string chatId;
  std::string error;
};

struct ChatMembersChangedArgs : backend::Args {
  std::string chatId;
  std::vector<ChatMember> members;
};

struct ChatMembersAddedArgs : backend::Args {
  std::string chatId;
  std::vector<std::string> ids;  // public keys
};

struct ChatMemberRemovedArgs : backend::Args {
  std::string chatId;
  std::string id;  // public key
};

// The record has no mark for a value that was not given: an emitter that leaves role or joined
// alone announces None and not joined.
struct ChatMemberUpdatedArgs : backend::Args {
  std::string chatId;
  std::string id;  // public key
  core::types::MemberRole role = core::types::MemberRole::None;
  bool joined = false;
};

struct ChatRenameArgs : backend::Args {
  std::string id;  // chat id
  std::string newName;
};

struct ChatUpdateDetailsArgs : backend::Args {
  std::string id;  // chat id
  std::string newName;
  std::string newColor;
  std::string newImage;
};

struct OneToOneChatArgs : ChatArgs {
  std::string ensName;
};

struct CheckChannelPermissionsResponseArgs : backend::Args {
  std::string communityId;
  std::string chatId;
  CheckChannelPermissionsResponseDto checkChannelPermissionsResponse;
};

struct CheckAllChannelsPermissionsResponseArgs : backend::Args {
  std::string communityId;
  CheckAllChannelsPermissionsResponseDto checkAllChannelsPermissionsResponse;
};

// Names a community and no chat, because the event that carries it reports on the check of all its
// channels.
struct CheckChannelsPermissionsErrorArgs : backend::Args {
  std::string communityId;
  std::string error;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"activeChatsLoaded"> activeChatsLoaded;
inline constexpr backend::Event<"chatsLoadingFailed"> chatsLoadingFailed;
// Carries ids only; a handler that needs the chat looks it up in the service, which has stored it
// by then.
inline constexpr backend::Event<"chatAddedOrUpdated", ChatArgs> chatAddedOrUpdated;
inline constexpr backend::Event<"chatUpdate", ChatUpdateArgs> chatUpdate;
inline constexpr backend::Event<"channelLeft", ChatArgs> channelLeft;
inline constexpr backend::Event<"chatMembersChanged", ChatMembersChangedArgs> chatMembersChanged;
inline constexpr backend::Event<"chatHistoryCleared", ChatArgs> chatHistoryCleared;
// For a chat new in a send's reply this follows chatAddedOrUpdated, since the chat is stored
// before the reply is announced.
inline constexpr backend::Event<"chatCreated", ChatAddedOrUpdatedArgs> chatCreated;
inline constexpr backend::Event<"messageSendingSuccess", MessageSendingSuccessArgs>
    messageSendingSuccess;
inline constexpr backend::Event<"messageSendingFailed", MessageSendingFailureArgs>
    messageSendingFailed;
inline constexpr backend::Event<"chatMemberAdded", ChatMembersAddedArgs> chatMemberAdded;
inline constexpr backend::Event<"chatMemberRemoved", ChatMemberRemovedArgs> chatMemberRemoved;
inline constexpr backend::Event<"chatMemberUpdated", ChatMemberUpdatedArgs> chatMemberUpdated;
inline constexpr backend::Event<"chatMuted", ChatArgs> chatMuted;
inline constexpr backend::Event<"chatUnmuted", ChatArgs> chatUnmuted;
inline constexpr backend::Event<"chatRenamed", ChatRenameArgs> chatRenamed;
inline constexpr backend::Event<"groupChatDetailsUpdated", ChatUpdateDetailsArgs>
    groupChatDetailsUpdated;
inline constexpr backend::Event<"switchToOrCreateOneToOneChat", OneToOneChatArgs>
    switchToOrCreateOneToOneChat;
inline constexpr backend::Event<"checkChannelPermissionsResponse",
                                CheckChannelPermissionsResponseArgs>
    checkChannelPermissionsResponse;
inline constexpr backend::Event<"checkAllChannelsPermissionsResponse",
                                CheckAllChannelsPermissionsResponseArgs>
    checkAllChannelsPermissionsResponse;
inline constexpr backend::Event<"checkAllChannelsPermissionsFailed",
                                CheckChannelsPermissionsErrorArgs>
    checkAllChannelsPermissionsFailed;

}  // namespace services::chat
