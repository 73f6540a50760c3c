#pragma once

// The Discord export files the user picked for an import (QML class "DiscordFileListModel"),
// each with what the backend found wrong with it. The communities view owns one and changes it;
// QML reads the rows and the selection summary. A path is found by its first match. UI thread
// only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::communities {

struct DiscordFileItem {
  std::string filePath;  // as QML gave it (it may be a "file://" URL)
  std::string errorMessage;
  std::int64_t errorCode = 0;
  bool selected = false;
  bool validated = false;
};

class DiscordFileListModel : public shared::CountedListModel<DiscordFileItem> {
  MIRVOK_QOBJECT

 public:
  // True when no row is selected and still unexamined.
  bool getSelectedFilesValid() const;
  int getSelectedCount() const;

  int findIndexByFilePath(std::string_view filePath) const;
  // A reset, then countChanged, selectedCountChanged, selectedFilesValidChanged.
  void setItems(std::vector<DiscordFileItem> items);
  void clearItems() { setItems({}); }
  // A row removal, countChanged, then the summary signals whose values moved.
  void removeItem(std::string_view filePath);
  // The file is rejected: no longer selected, examined, with the error; selectedCountChanged,
  // and selectedFilesValidChanged when that moved.
  void updateErrorState(std::string_view filePath, std::string_view errorMessage,
                        std::int64_t errorCode);
  void setAllValidated();
};

namespace discord_file_roles {
using R = dispatch::RolesOf<DiscordFileListModel>;
inline constexpr auto list =
    dispatch::roleList(R::role<&DiscordFileItem::filePath>("filePath"),
                       R::role<&DiscordFileItem::errorMessage>("errorMessage"),
                       R::role<&DiscordFileItem::errorCode>("errorCode"),
                       R::role<&DiscordFileItem::selected>("selected"),
                       R::role<&DiscordFileItem::validated>("validated"));
}  // namespace discord_file_roles

inline constexpr dispatch::RoleTable discordFileRoles{
    "DiscordFileListModel", 257, discord_file_roles::list.names, discord_file_roles::list.readers};

}  // namespace modules::main::communities
