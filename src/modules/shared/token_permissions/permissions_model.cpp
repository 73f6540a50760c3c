/*
 * Builds permission rows and keeps them current in the list model. Making a row also makes its two
 * nested models, one for criteria and one for channels; an update refills those same models rather
 * than replacing them. Access by id goes through findIndexById, and the methods here test its -1
 * before they index the rows. In an update the row's own notice and signal come last, once its
 * values are in place.
 */
#include "modules/shared/token_permissions/permissions_model.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::shared::token_permissions {

namespace {
// These two are the ends of the role range that updateItem reports, so a changeable role placed
// outside them in the table would be missed.
constexpr int kPermissionType = communityTokenPermissions.role("permissionType");
constexpr int kPermissionState = communityTokenPermissions.role("permissionState");
}  // namespace

const dispatch::ClassInfo& TokenPermissionsModel::staticClassInfo() {
  using M = TokenPermissionsModel;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<M>("TokenPermissionsModel")
          .signal("countChanged")
          .signal("tokenCriteriaUpdated")
          .property("count", &M::getCount, "countChanged")
          .slot("belongsToChat", &M::belongsToChat, {"permissionId", "chatId"})
          .roles(communityTokenPermissions)
          .build();
  return info;
}

TokenPermissionItem initTokenPermissionItem(std::string_view id, TokenPermissionType type,
                                            std::vector<TokenCriteriaItem> criteria,
                                            std::vector<TokenPermissionChatListItem> channels,
                                            bool isPrivate, bool tokenCriteriaMet,
                                            TokenPermissionState state) {
  // Each call makes its own pair of nested models, so two rows built from equal data can change
  // independently.
  TokenPermissionItem item{std::string(id),
                           type,
                           dispatch::make<TokenCriteriaModel>(),
                           dispatch::make<TokenPermissionChatListModel>(),
                           isPrivate,
                           tokenCriteriaMet,
                           state};
  item.tokenCriteria->setItems(std::move(criteria));
  item.chatList->setItems(std::move(channels));
  return item;
}

TokenPermissionItem buildTokenPermissionItem(const CommunityTokenPermissionDto& permission,
                                             const std::vector<services::chat::ChatDto>& chats) {
  std::vector<TokenCriteriaItem> criteria;
  criteria.reserve(permission.tokenCriteria.size());
  for (const auto& criterion : permission.tokenCriteria)
    criteria.push_back(initTokenCriteriaItem(
        criterion.symbol, criterion.name, criterion.amountInWei, criterion.type,
        criterion.ensPattern, false, criterion.contractAddresses));
  std::vector<TokenPermissionChatListItem> channels;
  channels.reserve(chats.size());
  // One row per chat passed in, so the caller decides which channels the permission shows.
  for (const auto& chat : chats) channels.push_back({chat.id, chat.name});
  return initTokenPermissionItem(permission.id, permission.type, std::move(criteria),
                                 std::move(channels), permission.isPrivate, false,
                                 permission.state);
}

int TokenPermissionsModel::findIndexById(std::string_view id) const {
  // The first match wins, so a later row with the same id is not reached by the lookups, updates
  // or removals that rely on this.
  for (std::size_t row = 0; row < items_.size(); ++row)
    if (items_[row].id == id) return static_cast<int>(row);
  return -1;
}

TokenPermissionItem TokenPermissionsModel::getItemById(std::string_view id) const {
  const int row = findIndexById(id);
  // Because the nested models are shared, changing one through the returned copy changes the row
  // in the list as well.
  return row < 0 ? TokenPermissionItem{} : items_[static_cast<std::size_t>(row)];
}

void TokenPermissionsModel::updateItem(std::string_view id, const TokenPermissionItem& item) {
  const int row = findIndexById(id);
  if (row < 0) return;
  TokenPermissionItem& stored = items_[static_cast<std::size_t>(row)];
  // The id is not taken over, so an item carrying another id leaves the row findable under its old
  // one.
  stored.type = item.type;
  // The row's own nested objects stay, so views bound to them see a reset, not a new object.
  if (stored.tokenCriteria)
    stored.tokenCriteria->setItems(item.tokenCriteria ? item.tokenCriteria->items()
                                                      : std::vector<TokenCriteriaItem>{});
  // As with the criteria, a row without a channel model stays without one, and an item without one
  // empties the row's list.
  if (stored.chatList)
    stored.chatList->setItems(item.chatList ? item.chatList->items()
                                            : std::vector<TokenPermissionChatListItem>{});
  stored.isPrivate = item.isPrivate;
  stored.tokenCriteriaMet = item.tokenCriteriaMet;
  stored.state = item.state;
  std::vector<int> roles;
  // Relies on role numbers rising by one in table order: counted from 257, permissionType is 259
  // and permissionState 264, six roles in all. The id and key come before them and cannot change
  // here.
  for (int role = kPermissionType; role <= kPermissionState; ++role) roles.push_back(role);
  dataChanged(row, row, roles);
  emitSignal("tokenCriteriaUpdated");
}

bool TokenPermissionsModel::belongsToChat(const std::string& permissionId,
                                          const std::string& chatId) const {
  const int row = findIndexById(permissionId);
  if (row < 0) return false;
  const auto& chatList = items_[static_cast<std::size_t>(row)].chatList;
  // The pointer is tested first, so a row without a channel model applies to no chat.
  return chatList && chatList->hasKey(chatId);
}

}  // namespace modules::shared::token_permissions
