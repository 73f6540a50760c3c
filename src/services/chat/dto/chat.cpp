#include "services/chat/dto/chat.h"

#include <algorithm>

#include "core/json/reading.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::chat {

namespace json = core::json;
using json::field;
using json::JsonReader;
using namespace core::json;

std::string_view enumText(ChannelGroupType type) {
  switch (type) {
    case ChannelGroupType::unknown:
      return "unknown";
    case ChannelGroupType::personal:
      return "personal";
    case ChannelGroupType::community:
      return "community";
  }
  return "unknown";
}

namespace {

// "categoryId" wins when it is a non-empty text, "categoryID" stands in otherwise,
// whichever comes first in the object.
void readCategoryId(JsonReader& r, std::string& id) {
  std::string text;
  if (json::peekValueKind(r) == json::JsonValueKind::String) {
    json::readString(r, text);
  } else {
    json::skipValue(r);
  }
  if (!text.empty()) id = std::move(text);
}

void readCategoryIdFallback(JsonReader& r, std::string& id) {
  if (json::peekValueKind(r) != json::JsonValueKind::String) {
    json::skipValue(r);
    return;
  }
  std::string text = json::readString(r);
  if (id.empty()) id = std::move(text);
}

// An array of {"id", "admin"} (every member joined, "admin" required), or an
// object from member id to {"joined", "role"}; any other kind adds nobody.
void readMembers(JsonReader& r, std::vector<ChatMember>& members) {
  const JsonNode node = json::readJsonNode(r);
  members.clear();
  if (node.is_array()) {
    for (const JsonNode& element : node) {
      if (!element.is_object())
        throw core::ValueError(std::string("object expected for a chat member, got ") +
                               element.type_name());
      ChatMember& entry = members.emplace_back();
      entry.id = optText(element, "id");
      entry.joined = true;
      entry.role = boolOf(required(element, "admin")) ? MemberRole::Owner : MemberRole::None;
    }
  } else if (node.is_object()) {
    for (const auto& [id, value] : node.items()) {
      ChatMember& entry = members.emplace_back();
      entry.id = id;
      if (!value.is_object()) continue;
      entry.joined = optBool(value, "joined");
      if (const JsonNode* role = member(value, "role")) {
        const std::int64_t n = intOf(*role);
        if (n < 0 || n > 5) json::raiseOutOfRange(n, 0, 5);
        entry.role = static_cast<MemberRole>(n);
      }
    }
  }
}

// The strongest role a community member's "roles" list names.
void readRoles(JsonReader& r, MemberRole& role) {
  const JsonNode node = json::readJsonNode(r);
  if (!node.is_array())
    throw core::ValueError(std::string("array expected for \"roles\", got ") + node.type_name());
  std::vector<std::int64_t> roles;
  for (const JsonNode& element : node) roles.push_back(intOf(element));
  role = MemberRole::None;
  for (const MemberRole strongest : {MemberRole::Owner, MemberRole::Admin, MemberRole::ManageUsers,
                                     MemberRole::ModerateContent, MemberRole::TokenMaster}) {
    if (std::find(roles.begin(), roles.end(), static_cast<std::int64_t>(strongest)) !=
        roles.end()) {
      role = strongest;
      return;
    }
  }
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<Permission>) {
  using R = Permission;
  return json::record<R>("Permission", field("access", &R::access), field("ens_only", &R::ensOnly));
}

constexpr auto describeRecord(json::RecordTag<ChatMember>) {
  using R = ChatMember;
  return json::record<R>("ChatMember", field("roles", &R::role, readRoles),
                         field("alias", &R::alias), field("colorId", &R::colorId),
                         field("compressedKey", &R::compressedPubKey),
                         field("emojiHash", &R::emojiHash, json::readArrayText));
}

constexpr auto describeRecord(json::RecordTag<Category>) {
  using R = Category;
  return json::record<R>("Category", field("name", &R::name), field("position", &R::position),
                         field("collapsed", &R::collapsed));
}

constexpr auto describeRecord(json::RecordTag<ClearedHistoryDto>) {
  using R = ClearedHistoryDto;
  return json::record<R>("ClearedHistoryDto", field("chatId", &R::chatId),
                         field("clearedAt", &R::clearedAt));
}

constexpr auto describeRecord(json::RecordTag<ChatDto>) {
  using R = ChatDto;
  using T = ChatType;
  return json::record<R>(
      "ChatDto", field("id", &R::id), field("name", &R::name),
      field("description", &R::description), field("color", &R::color), field("emoji", &R::emoji),
      field("active", &R::active), field("timestamp", &R::timestamp),
      field("lastClockValue", &R::lastClockValue),
      field("deletedAtClockValue", &R::deletedAtClockValue),
      field("readMessagesAtClockValue", &R::readMessagesAtClockValue),
      field("unviewedMessagesCount", &R::unviewedMessagesCount),
      field("unviewedMentionsCount", &R::unviewedMentionsCount), field("alias", &R::alias),
      field("muted", &R::muted), field("categoryId", &R::categoryId, readCategoryId),
      field("categoryID", &R::categoryId, readCategoryIdFallback),
      field("hideIfPermissionsNotMet", &R::hideIfPermissionsNotMet),
      field("tokenGated", &R::tokenGated), field("missingEncryptionKey", &R::missingEncryptionKey),
      field("position", &R::position), field("communityId", &R::communityId),
      field("profile", &R::profile), field("joined", &R::joined), field("syncedTo", &R::syncedTo),
      field("syncedFrom", &R::syncedFrom),
      field("firstMessageTimestamp", &R::firstMessageTimestamp), field("highlight", &R::highlight),
      field("permissions", &R::permissions),
      field("chatType", &R::chatType, json::readEnumInRange<T, T::Unknown, T::CommunityChat>),
      field("canPostReactions", &R::canPostReactions), field("canPost", &R::canPost),
      field("canView", &R::canView), field("viewersCanPostReactions", &R::viewersCanPostReactions),
      field("image", &R::icon), field("members", &R::members, readMembers),
      field("lastMessage", &R::lastMessage, readMessageDto));
}

void readChatDto(JsonReader& r, ChatDto& chat) {
  json::readValue(r, chat);
  if (chat.chatType != ChatType::PrivateGroupChat) chat.icon.clear();
  if (!chat.communityId.empty() && chat.id.find(chat.communityId) == std::string::npos)
    chat.id = chat.communityId + chat.id;
}

ChatDto toChatDto(const JsonNode& json) {
  return json::decodeNode<ChatDto>(json, json::DecodeSetting::lenientKinds, readChatDto);
}

ChatDto toCommunityChatDto(const JsonNode& json, std::string_view communityId,
                           const std::vector<ChatMember>& communityMembers) {
  ChatDto chat = toChatDto(json);
  chat.chatType = ChatType::CommunityChat;
  chat.communityId = std::string(communityId);
  if (!communityId.empty()) {
    for (auto at = chat.id.find(communityId); at != std::string::npos;
         at = chat.id.find(communityId, at)) {
      chat.id.erase(at, communityId.size());
    }
    chat.id.insert(0, communityId);
  }
  if (!chat.tokenGated) chat.members = communityMembers;
  return chat;
}

ChatMember toChatMember(const JsonNode& json, std::string_view id) {
  auto member = json::readLeniently<ChatMember>(json);
  member.id = std::string(id);
  member.joined = true;
  if (member.emojiHash.empty()) member.emojiHash = "[]";
  return member;
}

Permission toPermission(const JsonNode& json) {
  return json::readLeniently<Permission>(json);
}

Category toCategory(const JsonNode& json) {
  auto category = json::readLeniently<Category>(json);
  const JsonNode* id = member(json, "category_id");
  if (id == nullptr || !id->is_string()) id = member(json, "id");
  if (id != nullptr && id->is_string()) category.id = id->get<std::string>();
  return category;
}

ClearedHistoryDto toClearedHistoryDto(const JsonNode& json) {
  return json::readLeniently<ClearedHistoryDto>(json);
}

void sortByPosition(std::vector<ChatDto>& chats) {
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
}

}  // namespace services::chat
