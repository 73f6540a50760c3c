/*
 * Reads chats, their members, categories, permissions and cleared-history records from JSON, and
 * adjusts chats that belong to a community. The field tables do the plain copying; what depends on
 * several members is settled after the read, since members can come in any order. readChatDto
 * fixes the icon and id that way, and asCommunityChat then sets the type, community, id and,
 * unless the chat is token-gated, the member list of a channel. Functions taking a node and those
 * taking a reader share their tables, so a record is read alike alone or inside a larger text.
 */
#include "services/chat/dto/chat.h"

#include <algorithm>
#include <optional>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "services/chat/dto/signal_record_readers.h"

namespace services::chat {

namespace json = core::json;
using json::field;
using json::JsonReader;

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
  // An empty text must not be stored: with {"categoryID": "a", "categoryId": ""} it would wipe the
  // "a" already there. A non-empty one overwrites, while the fallback reader only fills an empty
  // id, so the order of the two does not matter.
  if (!text.empty()) id = std::move(text);
}

void readCategoryIdFallback(JsonReader& r, std::string& id) {
  if (json::peekValueKind(r) != json::JsonValueKind::String) {
    json::skipValue(r);
    return;
  }
  // Read even when it will be dropped, because the reader has to move past the value.
  std::string text = json::readString(r);
  if (id.empty()) id = std::move(text);
}

// A member of a group chat's "members" array.
struct GroupChatMember {
  std::string id;
  bool admin = false;
};

constexpr auto describeRecord(json::RecordTag<GroupChatMember>) {
  using R = GroupChatMember;
  // Without the required mark, an element lacking "admin" would pass as an ordinary member.
  return json::record<R>("GroupChatMember", field("id", &R::id),
                         field("admin", &R::admin).required());
}

// A member of a chat's "members" object, under its id.
struct ChatMemberState {
  bool joined = false;
  MemberRole role = MemberRole::None;
};

constexpr auto describeRecord(json::RecordTag<ChatMemberState>) {
  using R = ChatMemberState;
  return json::record<R>(
      "ChatMemberState", field("joined", &R::joined),
      field("role", &R::role,
            json::readEnumInRange<MemberRole, MemberRole::None, MemberRole::TokenMaster>));
}

// An array of {"id", "admin"} (every member joined, "admin" required), or an
// object from member id to {"joined", "role"}; any other kind adds nobody.
void readMembers(JsonReader& r, std::vector<ChatMember>& members) {
  members.clear();
  const json::JsonValueKind kind = json::peekValueKind(r);
  if (kind == json::JsonValueKind::Array) {
    json::ArrayWalk walk(r);
    while (walk.next()) {
      const json::JsonValueKind elementKind = json::peekValueKind(r);
      if (elementKind != json::JsonValueKind::Object)
        throw core::ValueError("object expected for a chat member, got " +
                               std::string(json::documentTypeName(elementKind)));
      GroupChatMember read;
      json::readValue(r, read);
      ChatMember& entry = members.emplace_back();
      entry.id = std::move(read.id);
      entry.joined = true;
      // The array form carries only the admin flag, so its members get Owner or None; other roles
      // can come only from the object form.
      entry.role = read.admin ? MemberRole::Owner : MemberRole::None;
    }
  } else {
    json::readObjectMembers(r, [&](JsonReader& reader, std::string_view id) {
      ChatMemberState state;
      json::readValue(reader, state);
      ChatMember& entry = members.emplace_back();
      entry.id = std::string(id);
      entry.joined = state.joined;
      entry.role = state.role;
    });
  }
}

// The strongest role a community member's "roles" list names.
void readRoles(JsonReader& r, MemberRole& role) {
  const json::JsonValueKind kind = json::peekValueKind(r);
  if (kind != json::JsonValueKind::Array)
    throw core::ValueError("array expected for \"roles\", got " +
                           std::string(json::documentTypeName(kind)));
  // Read as plain integers, not as MemberRole, so a role number not listed below is passed over
  // instead of failing the member.
  std::vector<std::int64_t> roles;
  json::readValue(r, roles);
  role = MemberRole::None;
  // Tried from strongest to weakest, stopping at the first hit: a list naming TokenMaster and
  // Admin gives Admin. The order here is the ranking, and a role left out of it would count as
  // None.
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

// Has no entries for id and joined, since a community member's record is keyed by its id;
// completeCommunityMember sets both after the read.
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

// "image" fills the icon for each chat type and is dropped again in readChatDto where it does not
// apply. canPost, canView and the two reaction flags start out true in ChatDto, so a chat that
// omits them keeps them true.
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

// The corrections wait for the whole object because "chatType" and "communityId" may follow
// "image" and "id". Only a private group chat keeps its icon. With community "0xab", id "c1"
// becomes "0xabc1", while an id that already has "0xab" anywhere in it is left alone.
void readChatDto(JsonReader& r, ChatDto& chat) {
  json::readValue(r, chat);
  if (chat.chatType != ChatType::PrivateGroupChat) chat.icon.clear();
  if (!chat.communityId.empty() && chat.id.find(chat.communityId) == std::string::npos)
    chat.id = chat.communityId + chat.id;
}

ChatDto toChatDto(const JsonNode& json) {
  return json::decodeNode<ChatDto>(json, json::DecodeSetting::lenientKinds, readChatDto);
}

// The communityId argument must not be a view into this chat's own strings, because id and
// communityId are both rewritten while it is in use.
void asCommunityChat(ChatDto& chat, std::string_view communityId,
                     const std::vector<ChatMember>& communityMembers) {
  chat.chatType = ChatType::CommunityChat;
  chat.communityId = std::string(communityId);
  // An empty text is found at each position and erasing it removes nothing, so without this test
  // the loop would never end.
  if (!communityId.empty()) {
    // Strips the community id wherever the search finds it, then puts it in front once: with
    // "0xab", both "0xabc1" and "c10xab" become "0xabc1". The search resumes at the same position
    // because the erase moved the rest of the text there.
    for (auto at = chat.id.find(communityId); at != std::string::npos;
         at = chat.id.find(communityId, at)) {
      chat.id.erase(at, communityId.size());
    }
    chat.id.insert(0, communityId);
  }
  if (!chat.tokenGated) chat.members = communityMembers;
}

ChatDto toCommunityChatDto(const JsonNode& json, std::string_view communityId,
                           const std::vector<ChatMember>& communityMembers) {
  ChatDto chat = toChatDto(json);
  asCommunityChat(chat, communityId, communityMembers);
  return chat;
}

namespace {

// What a community member record holds besides its id, which is its key.
void completeCommunityMember(ChatMember& member, std::string_view id) {
  member.id = std::string(id);
  member.joined = true;
  // The field holds JSON text, so a member without a list gets an empty array rather than an empty
  // string.
  if (member.emojiHash.empty()) member.emojiHash = "[]";
}

// A category's id: "category_id" when it is a text, else "id" when that is one.
struct CategoryReading : Category {
  // Being optional tells "not a text" from an empty text: an empty "category_id" still wins over
  // "id".
  std::optional<std::string> categoryId;
  std::optional<std::string> plainId;
};

constexpr auto describeRecord(json::RecordTag<CategoryReading>) {
  using R = CategoryReading;
  return json::record<R, Category>("Category",
                                   field("category_id", &R::categoryId, json::readTextIfString),
                                   field("id", &R::plainId, json::readTextIfString));
}

}  // namespace

ChatMember toChatMember(const JsonNode& json, std::string_view id) {
  auto member = json::readLeniently<ChatMember>(json);
  completeCommunityMember(member, id);
  return member;
}

void readCommunityMembers(JsonReader& r, std::vector<ChatMember>& members) {
  members.clear();
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view id) {
    ChatMember& member = members.emplace_back();
    const json::FreshElement fresh(reader, &member);
    json::readValue(reader, member);
    completeCommunityMember(member, id);
  });
}

Permission toPermission(const JsonNode& json) {
  return json::readLeniently<Permission>(json);
}

void readPermission(JsonReader& r, Permission& permission) {
  json::readValue(r, permission);
}

void readCategory(JsonReader& r, Category& category) {
  CategoryReading reading;
  json::readValue(r, reading);
  // Has to come before the id is set, since this assignment also replaces category.id with the
  // reading's own, which the Category table never fills. With neither id member a text, it stays
  // empty.
  category = static_cast<Category&&>(reading);
  if (reading.categoryId) {
    category.id = std::move(*reading.categoryId);
  } else if (reading.plainId) {
    category.id = std::move(*reading.plainId);
  }
}

Category toCategory(const JsonNode& json) {
  return json::decodeNode<Category>(json, json::DecodeSetting::lenientKinds, readCategory);
}

void readClearedHistoryDto(json::JsonReader& r, ClearedHistoryDto& cleared) {
  json::readValue(r, cleared);
}

ClearedHistoryDto toClearedHistoryDto(const JsonNode& json) {
  return json::readLeniently<ClearedHistoryDto>(json);
}

// Filled by position, so the order has to match ChatBrief's declaration; the last five are all
// strings, and swapping two of them would still compile.
ChatBrief briefOf(const ChatDto& chat) {
  return {chat.active,      chat.chatType, chat.canView, chat.hideIfPermissionsNotMet,
          chat.communityId, chat.id,       chat.name,    chat.color,
          chat.icon};
}

// The stable sort keeps ties in place: positions 2, 1, 1 give the two chats at 1 in their old
// order, then the one at 2.
void sortByPosition(std::vector<ChatDto>& chats) {
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
}

}  // namespace services::chat
