#pragma once

// One row of a chat section's chat list: a chat, a community channel, or a category row (type
// -1) followed by its channels' rows. Rows are shared: the list holds them and the section's
// active item holds the active row, so a change made through the list is seen through both.
// UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/json_node.h"
#include "core/types/shared_enums.h"

namespace modules::main::chat_section {

using core::types::MemberRole;
using core::types::TrustStatus;
using OnlineStatus = core::types::OnlineState;

// The type of a category row.
inline constexpr std::int64_t kCategoryType = -1;

struct Item {
  std::string id;  // a category row: the category's id
  std::string name;
  bool usesDefaultName = false;
  std::int64_t type = 0;  // the chat type's ordinal, or kCategoryType
  MemberRole memberRole = MemberRole::None;
  std::string icon;
  std::string color;
  std::int64_t colorId = 0;
  std::string emoji;
  std::string description;
  std::int64_t lastMessageTimestamp = 0;
  bool hasUnreadMessages = false;
  std::string lastMessageText;
  std::int64_t notificationsCount = 0;
  bool muted = false;
  bool blocked = false;
  bool active = false;
  std::int64_t position = 0;  // among the top rows or inside the category; -1 for a category
  std::string categoryId;     // a category row carries its own id
  std::int64_t categoryPosition = 0;  // -1 outside any category
  bool categoryOpened = false;
  bool highlight = false;
  TrustStatus trustStatus = TrustStatus::Unknown;
  OnlineStatus onlineStatus = OnlineStatus::Inactive;
  bool loaderActive = false;
  bool locked = false;
  bool requiresPermissions = false;
  bool canPostReactions = false;
  bool canPost = false;
  bool canView = false;
  bool viewersCanPostReactions = false;
  bool hideIfPermissionsNotMet = false;
  bool missingEncryptionKey = false;
  bool permissionsCheckOngoing = false;
};

using ItemPtr = std::shared_ptr<Item>;

// Owner, Admin and TokenMaster see every channel whatever its permissions.
inline bool isPrivilegedRole(MemberRole role) {
  return role == MemberRole::Owner || role == MemberRole::Admin || role == MemberRole::TokenMaster;
}

// A channel row is shown when the user may view or post there, or when it is not hidden for
// lack of permission; a privileged member sees every channel.
inline bool isVisibleChannel(const Item& item) {
  return isPrivilegedRole(item.memberRole) || !item.hideIfPermissionsNotMet || item.canPost ||
         item.canView;
}

inline bool isCategoryOf(const Item& item) {
  return item.type == kCategoryType;
}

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
                 bool missingEncryptionKey);

// The row as QML's `getItemAsJson` gives it: 32 members, the enumerations by name; neither the
// last message's text nor the missing-key flag.
core::json::JsonNode toJsonNode(const Item& item);

}  // namespace modules::main::chat_section
