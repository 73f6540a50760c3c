#pragma once

// The channels the backend found in the chosen Discord export files (QML class
// "DiscordChannelsModel"), each with its category and source file, marked when the user imports
// it. The communities view owns one, keeps the marks and sends the marked channels with the
// import request; QML reads it. An id is found by its first match. Every change of a mark is
// announced, also one that leaves it as it was. UI thread only.

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::communities {

struct DiscordChannelItem {
  std::string id;
  std::string categoryId;  // empty for a channel outside any category
  std::string name;
  std::string description;  // the channel's topic
  std::string filePath;     // the export file, as a plain path
  bool selected = false;
};

DiscordChannelItem initDiscordChannelItem(std::string_view id, std::string_view categoryId,
                                          std::string_view name, std::string_view description,
                                          std::string_view filePath, bool selected);

class DiscordChannelsModel : public shared::CountedListModel<DiscordChannelItem> {
  MIRVOK_QOBJECT

 public:
  bool getHasSelectedItems() const;

  int findIndexById(std::string_view id) const;
  // A reset to no rows, then countChanged and hasSelectedItemsChanged.
  void clearItems();
  void addItem(DiscordChannelItem item) { appendRow(std::move(item)); }
  // Removes every row from that file, the first first, each announced at its row of the moment
  // and followed by countChanged; then hasSelectedItemsChanged when that moved.
  void removeItem(std::string_view filePath);
  // The row, then hasSelectedItemsChanged; an id no row has does nothing at all.
  void selectItem(std::string_view id);
  void unselectItem(std::string_view id);
  // Every row of the category, then hasSelectedItemsChanged once (also when none matched).
  void selectItemsByCategoryId(std::string_view categoryId);
  void unselectItemsByCategoryId(std::string_view categoryId);
  // Marks the rows with this id and clears the others, every row announced, then
  // hasSelectedItemsChanged once.
  void selectOneItem(std::string_view id);
  // The first row with the id; an empty item when none.
  DiscordChannelItem getItem(std::string_view id) const;
  std::vector<DiscordChannelItem> getSelectedItems() const;

 private:
  void setSelected(std::size_t row, bool selected);
  void setSelectedOfCategory(std::string_view categoryId, bool selected);
};

namespace discord_channel_roles {
using R = dispatch::RolesOf<DiscordChannelsModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&DiscordChannelItem::id>("id"), R::role<&DiscordChannelItem::categoryId>("categoryId"),
    R::role<&DiscordChannelItem::name>("name"),
    R::role<&DiscordChannelItem::description>("description"),
    R::role<&DiscordChannelItem::filePath>("filePath"),
    R::role<&DiscordChannelItem::selected>("selected"));
}  // namespace discord_channel_roles

inline constexpr dispatch::RoleTable discordChannelRoles{"DiscordChannelsModel", 257,
                                                         discord_channel_roles::list.names,
                                                         discord_channel_roles::list.readers};

}  // namespace modules::main::communities
