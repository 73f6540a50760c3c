/*
 * Builds a chat list row from loose values and turns a finished row into a JSON object. Building
 * copies each argument into a new shared Item; the JSON side reads the fields back one by one and
 * passes the enumerations through the nameOf overloads, so that they appear as words and not as
 * ordinals. Neither direction checks or corrects values, so whatever the caller passes is what the
 * row and its JSON show. The two functions share no state and may be called in any order.
 */
#include "modules/main/chat_section/item.h"

namespace modules::main::chat_section {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added role. The return after it covers a value outside the enumeration. The names are
// string literals, so the returned view never dangles.
std::string_view nameOf(MemberRole role) {
  switch (role) {
    case MemberRole::None:
      return "None";
    case MemberRole::Owner:
      return "Owner";
    case MemberRole::ManageUsers:
      return "ManageUsers";
    case MemberRole::ModerateContent:
      return "ModerateContent";
    case MemberRole::Admin:
      return "Admin";
    case MemberRole::TokenMaster:
      return "TokenMaster";
  }
  return "None";
}

std::string_view nameOf(TrustStatus status) {
  switch (status) {
    case TrustStatus::Unknown:
      return "Unknown";
    case TrustStatus::Trusted:
      return "Trusted";
    case TrustStatus::Untrustworthy:
      return "Untrustworthy";
  }
  return "Unknown";
}

// Two-way choice: any status other than Online reads "Inactive".
std::string_view nameOf(OnlineStatus status) {
  return status == OnlineStatus::Online ? "Online" : "Inactive";
}

}  // namespace

// Many neighbouring parameters share a type, so two swapped arguments still compile; check the
// order against the declaration when adding one. The parameter order also differs from the field
// order in Item.
ItemPtr initItem(std::string_view id, std::string_view name, bool usesDefaultName,
                 std::string_view icon, std::string_view color, std::string_view emoji,
                 std::string_view description, std::int64_t type, MemberRole memberRole,
                 std::int64_t lastMessageTimestamp, std::string_view lastMessageText,
                 bool hasUnreadMessages, std::int64_t notificationsCount, bool muted, bool blocked,
                 bool active, std::int64_t position, std::string_view categoryId,
                 std::int64_t categoryPosition, std::int64_t colorId, bool highlight,
                 bool categoryOpened, OnlineStatus onlineStatus, bool loaderActive, bool locked,
                 bool requiresPermissions, bool canPost, bool canView, bool canPostReactions,
                 bool viewersCanPostReactions, bool hideIfPermissionsNotMet,
                 bool missingEncryptionKey) {
  // Two fields have no parameter and keep their defaults: trustStatus stays Unknown and
  // permissionsCheckOngoing stays false until somebody sets them on the finished row.
  auto item = std::make_shared<Item>();
  // Assigning a view to a std::string copies the text, so the caller's buffers may go away after
  // the call.
  item->id = id;
  item->name = name;
  item->usesDefaultName = usesDefaultName;
  item->icon = icon;
  item->color = color;
  item->emoji = emoji;
  item->description = description;
  item->type = type;
  item->memberRole = memberRole;
  item->lastMessageTimestamp = lastMessageTimestamp;
  item->lastMessageText = lastMessageText;
  item->hasUnreadMessages = hasUnreadMessages;
  item->notificationsCount = notificationsCount;
  item->muted = muted;
  item->blocked = blocked;
  item->active = active;
  item->position = position;
  item->categoryId = categoryId;
  item->categoryPosition = categoryPosition;
  item->colorId = colorId;
  item->highlight = highlight;
  item->categoryOpened = categoryOpened;
  item->onlineStatus = onlineStatus;
  item->loaderActive = loaderActive;
  item->locked = locked;
  item->requiresPermissions = requiresPermissions;
  item->canPost = canPost;
  item->canView = canView;
  item->canPostReactions = canPostReactions;
  item->viewersCanPostReactions = viewersCanPostReactions;
  item->hideIfPermissionsNotMet = hideIfPermissionsNotMet;
  item->missingEncryptionKey = missingEncryptionKey;
  return item;
}

core::json::JsonNode toJsonNode(const Item& item) {
  core::json::JsonNode j = core::json::JsonNode::object();
  // The key is "itemId" although the field is id; renaming it changes what readers of the JSON
  // look up.
  j["itemId"] = item.id;
  j["name"] = item.name;
  j["usesDefaultName"] = item.usesDefaultName;
  j["memberRole"] = nameOf(item.memberRole);
  j["icon"] = item.icon;
  j["color"] = item.color;
  j["colorId"] = item.colorId;
  j["emoji"] = item.emoji;
  j["description"] = item.description;
  j["type"] = item.type;
  j["lastMessageTimestamp"] = item.lastMessageTimestamp;
  j["hasUnreadMessages"] = item.hasUnreadMessages;
  j["notificationsCount"] = item.notificationsCount;
  j["muted"] = item.muted;
  j["blocked"] = item.blocked;
  j["active"] = item.active;
  j["position"] = item.position;
  j["categoryId"] = item.categoryId;
  j["categoryPosition"] = item.categoryPosition;
  j["highlight"] = item.highlight;
  j["categoryOpened"] = item.categoryOpened;
  j["trustStatus"] = nameOf(item.trustStatus);
  j["onlineStatus"] = nameOf(item.onlineStatus);
  j["loaderActive"] = item.loaderActive;
  j["locked"] = item.locked;
  j["requiresPermissions"] = item.requiresPermissions;
  j["canPost"] = item.canPost;
  j["canView"] = item.canView;
  j["canPostReactions"] = item.canPostReactions;
  j["viewersCanPostReactions"] = item.viewersCanPostReactions;
  j["hideIfPermissionsNotMet"] = item.hideIfPermissionsNotMet;
  j["permissionsCheckOngoing"] = item.permissionsCheckOngoing;
  return j;
}

}  // namespace modules::main::chat_section
