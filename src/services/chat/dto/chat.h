#pragma once

// The client's record of one chat (one-to-one, group, community channel, ...),
// with the records nested in it or read beside it for communities.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/types/shared_enums.h"
#include "services/chat/dto/message.h"

namespace services::chat {

using core::json::JsonNode;
using core::types::MemberRole;

enum class ChatType : std::uint8_t {
  Unknown = 0,
  OneToOne = 1,
  Public = 2,
  PrivateGroupChat = 3,
  Profile = 4,
  Timeline = 5,
  CommunityChat = 6,
};

// The kind of a section; its member names are its text forms.
enum class ChannelGroupType : std::uint8_t {
  unknown = 0,
  personal = 1,
  community = 2,
};

std::string_view enumText(ChannelGroupType type);

struct ChatMember {
  std::string id;  // the member's public key
  bool joined = false;
  MemberRole role = MemberRole::None;
  std::string alias;
  std::int64_t colorId = 0;
  std::string compressedPubKey;
  std::string emojiHash;  // JSON text of the emoji list
};

// The access setting of a chat or community.
struct Permission {
  std::int64_t access = 0;
  bool ensOnly = false;  // "ens_only"
};

// A channel category of a community.
struct Category {
  std::string id;
  std::string name;
  std::int64_t position = 0;
  bool collapsed = false;
};

struct ChatDto {
  std::string id;
  std::string name;
  std::string description;
  std::string color;
  std::string emoji;
  bool active = false;
  ChatType chatType = ChatType::Unknown;
  std::int64_t timestamp = 0;
  std::int64_t lastClockValue = 0;
  std::int64_t deletedAtClockValue = 0;
  std::int64_t readMessagesAtClockValue = 0;
  std::int64_t unviewedMessagesCount = 0;
  std::int64_t unviewedMentionsCount = 0;
  MessageDto lastMessage;
  std::vector<ChatMember> members;
  std::string alias;
  std::string icon;  // a group chat's "image"
  bool muted = false;
  std::string communityId;
  std::string profile;
  std::int64_t joined = 0;
  std::int64_t syncedTo = 0;
  std::int64_t syncedFrom = 0;
  std::int64_t firstMessageTimestamp = 0;
  bool canPost = true;
  bool canView = true;
  bool canPostReactions = true;
  bool viewersCanPostReactions = true;
  std::int64_t position = 0;  // place in its community's chat list
  std::string categoryId;
  bool highlight = false;
  Permission permissions;
  bool hideIfPermissionsNotMet = false;
  bool tokenGated = false;
  bool missingEncryptionKey = false;
};

// What walks over many chats read of each (the app search's personal chats and the chats of
// its found messages): copies of a few fields of a chat record, small enough that a walk over
// thousands of chats stays in the cache where the whole records, last message included, do not.
// A missing chat's brief is all zero, `canView` false as in the chat service's empty chat.
struct ChatBrief {
  bool active = false;
  ChatType chatType = ChatType::Unknown;
  bool canView = false;
  bool hideIfPermissionsNotMet = false;
  std::string communityId;
  std::string id;
  std::string name;
  std::string color;
  std::string icon;
};

ChatBrief briefOf(const ChatDto& chat);

// A chat whose history was cleared.
struct ClearedHistoryDto {
  std::string chatId;
  std::int64_t clearedAt = 0;
};

// Fails for a "chatType" outside 0..6, for "members" that are malformed (an array
// element that is not an object or has no "admin", an object entry whose "role" is
// outside 0..5) and when the last message cannot be read.
ChatDto toChatDto(const JsonNode& json);
// The same reader for a chat in a list read from its text.
void readChatDto(core::json::JsonReader& r, ChatDto& chat);
// A community's channel: its members are the community's unless it is token-gated,
// and its id starts with the community id.
ChatDto toCommunityChatDto(const JsonNode& json, std::string_view communityId,
                           const std::vector<ChatMember>& communityMembers);
// The same rules for a chat already read.
void asCommunityChat(ChatDto& chat, std::string_view communityId,
                     const std::vector<ChatMember>& communityMembers);
// A member of a community's "members" object, the key being its id; fails when
// "roles" is present and not an array.
ChatMember toChatMember(const JsonNode& json, std::string_view id);
// A community's whole "members" object, one member per key in the object's order; any other
// kind gives none.
void readCommunityMembers(core::json::JsonReader& r, std::vector<ChatMember>& members);
Permission toPermission(const JsonNode& json);
void readPermission(core::json::JsonReader& r, Permission& permission);
// The id is "category_id" when that is a text, else "id" when that is one.
Category toCategory(const JsonNode& json);
void readCategory(core::json::JsonReader& r, Category& category);
ClearedHistoryDto toClearedHistoryDto(const JsonNode& json);

// Orders the chats in place by ascending position; equal positions keep their order.
void sortByPosition(std::vector<ChatDto>& chats);

}  // namespace services::chat
