#pragma once

// A community's token permissions (QML class "TokenPermissionsModel"): one row per permission,
// what it grants, its state and two nested models, its holdings and its channels. The chat
// section's view owns one for its community, the communities screen one per community it
// shows; the owning module fills and changes the rows. UI thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"
#include "modules/shared/token_permissions/chat_list_model.h"
#include "modules/shared/token_permissions/criteria_model.h"
#include "services/chat/dto/chat.h"
#include "services/community/dto/token_permission.h"

namespace modules::shared::token_permissions {

using services::community::CommunityTokenPermissionDto;
using services::community::TokenPermissionState;
using services::community::TokenPermissionType;

// A copy shares the two nested models with the item it was copied from.
struct TokenPermissionItem {
  std::string id;
  TokenPermissionType type = TokenPermissionType::Unknown;
  std::shared_ptr<TokenCriteriaModel> tokenCriteria;
  std::shared_ptr<TokenPermissionChatListModel> chatList;
  bool isPrivate = false;
  bool tokenCriteriaMet = false;
  TokenPermissionState state = TokenPermissionState::Approved;
};

// Makes the two nested models with these rows (each announcing its count).
TokenPermissionItem initTokenPermissionItem(std::string_view id, TokenPermissionType type,
                                            std::vector<TokenCriteriaItem> criteria,
                                            std::vector<TokenPermissionChatListItem> channels,
                                            bool isPrivate, bool tokenCriteriaMet,
                                            TokenPermissionState state);

// The row of a community permission, with the chats it names (in the permission's order); no
// criterion met yet.
TokenPermissionItem buildTokenPermissionItem(const CommunityTokenPermissionDto& permission,
                                             const std::vector<services::chat::ChatDto>& chats);

class TokenPermissionsModel : public CountedListModel<TokenPermissionItem> {
  MIRVOK_QOBJECT

 public:
  // -1 when no row has the id.
  int findIndexById(std::string_view id) const;
  // A copy of the row (sharing its nested models); an empty item, without nested models, when
  // no row has the id.
  TokenPermissionItem getItemById(std::string_view id) const;
  void addItem(TokenPermissionItem item) { appendRow(std::move(item)); }
  // The row keeps its id and its own nested models, which take the item's rows in a reset;
  // one notice for the row, then tokenCriteriaUpdated.
  void updateItem(std::string_view id, const TokenPermissionItem& item);
  void removeItemById(std::string_view id) { removeRow(findIndexById(id)); }
  // QML: whether the permission applies to that channel.
  bool belongsToChat(const std::string& permissionId, const std::string& chatId) const;
};

namespace permissions_roles {
using R = dispatch::RolesOf<TokenPermissionsModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&TokenPermissionItem::id>("id"), R::role<&TokenPermissionItem::id>("key"),
    R::role<&TokenPermissionItem::type>("permissionType"),
    R::role<&TokenPermissionItem::tokenCriteria>("holdingsListModel"),
    R::role<&TokenPermissionItem::chatList>("channelsListModel"),
    R::role<&TokenPermissionItem::isPrivate>("isPrivate"),
    R::role<&TokenPermissionItem::tokenCriteriaMet>("tokenCriteriaMet"),
    R::role<&TokenPermissionItem::state>("permissionState"));
}  // namespace permissions_roles

// Community token permissions.
inline constexpr dispatch::RoleTable communityTokenPermissions{
    "TokenPermissionsModel", 257, permissions_roles::list.names, permissions_roles::list.readers};

}  // namespace modules::shared::token_permissions
