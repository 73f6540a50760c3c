#pragma once

// The chat service's events and their argument records. Other services emit some of them with
// the same records ("chatUpdate", "chatMemberUpdated", "messageSendingFailed").

#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "core/types/shared_enums.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"

namespace services::chat {

inline constexpr std::string_view kActiveChatsLoaded = "activeChatsLoaded";
inline constexpr std::string_view kChatsLoadingFailed = "chatsLoadingFailed";
inline constexpr std::string_view kChatAddedOrUpdated = "chatAddedOrUpdated";
inline constexpr std::string_view kChatUpdate = "chatUpdate";
inline constexpr std::string_view kChannelLeft = "channelLeft";
inline constexpr std::string_view kChatMembersChanged = "chatMembersChanged";
inline constexpr std::string_view kChatHistoryCleared = "chatHistoryCleared";
inline constexpr std::string_view kChatCreated = "chatCreated";
inline constexpr std::string_view kMessageSendingSuccess = "messageSendingSuccess";
inline constexpr std::string_view kMessageSendingFailed = "messageSendingFailed";
inline constexpr std::string_view kChatMemberAdded = "chatMemberAdded";
inline constexpr std::string_view kChatMemberRemoved = "chatMemberRemoved";
inline constexpr std::string_view kChatMemberUpdated = "chatMemberUpdated";
inline constexpr std::string_view kChatMuted = "chatMuted";
inline constexpr std::string_view kChatUnmuted = "chatUnmuted";
inline constexpr std::string_view kChatRenamed = "chatRenamed";
inline constexpr std::string_view kGroupChatDetailsUpdated = "groupChatDetailsUpdated";
inline constexpr std::string_view kSwitchToOrCreateOneToOneChat = "switchToOrCreateOneToOneChat";
inline constexpr std::string_view kCheckChannelPermissionsResponse =
    "checkChannelPermissionsResponse";
inline constexpr std::string_view kCheckAllChannelsPermissionsResponse =
    "checkAllChannelsPermissionsResponse";
inline constexpr std::string_view kCheckAllChannelsPermissionsFailed =
    "checkAllChannelsPermissionsFailed";

struct ChatArgs : backend::Args {
  std::string communityId;
  std::string chatId;
};

struct ChatAddedOrUpdatedArgs : backend::Args {
  ChatDto chat;
};

struct ChatUpdateArgs : backend::Args {
  std::vector<ChatDto> chats;
};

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

struct CheckChannelsPermissionsErrorArgs : backend::Args {
  std::string communityId;
  std::string error;
};

}  // namespace services::chat
