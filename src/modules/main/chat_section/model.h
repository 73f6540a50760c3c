#pragma once

// A chat section's chat list (QML class "Model"): chats, channels and category rows in one
// flat list, a category row before its channels. The section's view owns two, its chat list
// and the channels offered while a category is edited; the module, its controller's handlers
// and the view change the rows. A row is found by its first id match, through an index of the
// rows by id; an id no row has changes nothing. A row's id and its `active` flag change only
// through the list once the row is in it (the index and the active rows are kept by the list).
// UI thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/string_map.h"
#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/main/chat_section/item.h"
#include "services/chat/dto/chat.h"

namespace modules::main::chat_section {

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  // QML face.
  int getCount() const { return static_cast<int>(items_.size()); }
  // Opens or closes a category row and its channels, from the top, until a row already is so.
  void changeCategoryOpened(const std::string& categoryId, bool opened);
  std::size_t rowCount() const override { return items_.size(); }
  const Item& roleItem(std::size_t row) const { return *items_[row]; }

  const std::vector<ItemPtr>& items() const { return items_; }
  // Role `shouldBeHiddenBecausePermissionsAreNotMet` of a row: a chat hidden for lack of
  // permission; a category all of whose channels (at least one) are; never for the privileged.
  bool hiddenBecausePermissionsAreNotMet(std::size_t row) const;

  // One reset, then countChanged.
  void setItems(std::vector<ItemPtr> items);
  // A category at its position among the rows, a chat without category at its position, a
  // channel after its category row (or at the end with `atEnd`); a channel whose category row
  // is missing is not inserted. countChanged follows.
  void insertItem(ItemPtr item, bool atEnd);
  // A row outside the list does nothing.
  void removeItemAt(int row);
  // A reset to no rows, without countChanged.
  void clearItems();
  int indexOfItem(std::string_view id) const;
  ItemPtr getItemById(std::string_view id) const;

  void setName(std::string_view id, std::string_view name);
  void renameChat(std::string_view id, std::string_view name);
  void setMuted(std::string_view id, bool muted);
  void setBlocked(std::string_view id, bool blocked);
  void setHasUnreadMessages(std::string_view id, bool value);
  void setUnreadAndNotifications(std::string_view id, bool hasUnreadMessages,
                                 std::int64_t notificationsCount);
  void setLastMessage(std::string_view id, std::string_view lastMessageText,
                      std::int64_t lastMessageTimestamp);
  void setOnlineStatus(std::string_view id, OnlineStatus onlineStatus);
  void setRequiresPermissions(std::string_view id, bool value);
  void setLocked(std::string_view id, bool value);
  void setMissingEncryptionKey(std::string_view id, bool value);
  void clearPermissionsCheckOngoing(std::string_view id);
  void setChannelPermissions(std::string_view id, bool canPost, bool canView, bool canPostReactions,
                             bool viewersCanPostReactions);
  void updateNameColorIcon(std::string_view id, std::string_view name, std::string_view color,
                           std::string_view icon);
  void updateContactDetails(std::string_view id, std::string_view name, bool usesDefaultName,
                            std::string_view icon, TrustStatus trustStatus);
  void updateChannelDetails(std::string_view id, std::string_view name,
                            std::string_view description, std::string_view emoji,
                            std::string_view color, bool hideIfPermissionsNotMet);
  void updateCategoryDetails(std::string_view id, std::string_view name,
                             std::int64_t categoryPosition);
  void setCategoryPosition(std::string_view categoryId, std::int64_t categoryPosition);
  void setCategoryMuted(std::string_view categoryId, bool muted);
  // The row with that id becomes the active one (its view loaded); the others inactive.
  void markActive(std::string_view id);
  void deactivateLoader(std::string_view id);
  // Tells QML to read again whether the category is hidden.
  void refreshCategoryVisibility(std::string_view categoryId);
  // A category was created or edited: the listed chats take their place and category.
  void assignChannelsToCategory(const std::vector<services::chat::ChatDto>& chats,
                                std::string_view categoryId, std::int64_t categoryPosition);
  // A category was deleted: its row goes, its listed channels leave it.
  void removeCategory(std::string_view categoryId,
                      const std::vector<services::chat::ChatDto>& chats);
  // Chats moved: each listed chat takes its place and category (a chat whose new category has
  // no row stays as it was). No row moves.
  void reorderChats(const std::vector<services::chat::ChatDto>& chats);

 private:
  class CategoryVisibility;
  void notifyRow(std::size_t row, const std::vector<int>& roles);
  // Applies `write` to the row of `id`, which notes the roles it changed; notifies them.
  template <class Write>
  void changeRow(std::string_view id, Write write);
  // The index after the rows were replaced, a row went in at `row`, or the row `row` went out.
  void reindexAll();
  void reindexAfterInsert(std::size_t row);
  void reindexAfterRemove(std::size_t row, const Item& removed);

  std::vector<ItemPtr> items_;
  // The first row of each id.
  core::types::StringMap<std::size_t> firstRowOf_;
  // Rows whose id an earlier row has already.
  std::size_t repeatedIds_ = 0;
  // The rows whose `active` flag is set.
  std::vector<const Item*> activeRows_;
};

namespace chat_list_roles {
using R = dispatch::RolesOf<Model>;
inline constexpr auto list = dispatch::roleList(
    R::role<&Item::id>("itemId"), R::role<&Item::name>("name"),
    R::role<&Item::usesDefaultName>("usesDefaultName"), R::role<&Item::memberRole>("memberRole"),
    R::role<&Item::icon>("icon"), R::role<&Item::color>("color"),
    R::role<&Item::colorId>("colorId"), R::role<&Item::emoji>("emoji"),
    R::role<&Item::description>("description"), R::role<&Item::type>("type"),
    R::role<&Item::lastMessageTimestamp>("lastMessageTimestamp"),
    R::role<&Item::lastMessageText>("lastMessageText"),
    R::role<&Item::hasUnreadMessages>("hasUnreadMessages"),
    R::role<&Item::notificationsCount>("notificationsCount"), R::role<&Item::muted>("muted"),
    R::role<&Item::blocked>("blocked"), R::role<&Item::active>("active"),
    R::role<&Item::position>("position"), R::role<&Item::categoryId>("categoryId"),
    R::role<&Item::categoryPosition>("categoryPosition"), R::role<&Item::highlight>("highlight"),
    R::role<&Item::categoryOpened>("categoryOpened"), R::role<&Item::trustStatus>("trustStatus"),
    R::role<&Item::onlineStatus>("onlineStatus"), R::role<&isCategoryOf>("isCategory"),
    R::role<&Item::loaderActive>("loaderActive"), R::role<&Item::locked>("locked"),
    R::role<&Item::requiresPermissions>("requiresPermissions"), R::role<&Item::canPost>("canPost"),
    R::role<&Item::canView>("canView"), R::role<&Item::canPostReactions>("canPostReactions"),
    R::role<&Item::viewersCanPostReactions>("viewersCanPostReactions"),
    R::role<&Item::hideIfPermissionsNotMet>("hideIfPermissionsNotMet"),
    R::role<&Model::hiddenBecausePermissionsAreNotMet>("shouldBeHiddenBecausePermissionsAreNotMet"),
    R::role<&Item::missingEncryptionKey>("missingEncryptionKey"),
    R::role<&Item::permissionsCheckOngoing>("permissionsCheckOngoing"));
}  // namespace chat_list_roles

// Chat section, chat list.
inline constexpr dispatch::RoleTable chatSectionChatList{"Model", 257, chat_list_roles::list.names,
                                                         chat_list_roles::list.readers};

}  // namespace modules::main::chat_section
