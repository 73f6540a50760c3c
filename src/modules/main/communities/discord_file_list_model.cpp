/*
 * Holds the picked files and two summaries, the number selected and whether the selected ones are
 * all examined, both computed from the rows at each read. Changing a row can therefore change a
 * summary without any further write, and each method that changes rows must send the matching
 * signals. Removal and rejection compare values from before and after; a full replacement and
 * setAllValidated announce without comparing.
 */
#include "modules/main/communities/discord_file_list_model.h"

#include <algorithm>
#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::communities {

namespace {

// These role numbers are looked up by name at compile time and tell dataChanged which values of a
// row moved.
constexpr int kErrorMessage = discordFileRoles.role("errorMessage");
constexpr int kErrorCode = discordFileRoles.role("errorCode");
constexpr int kSelected = discordFileRoles.role("selected");
constexpr int kValidated = discordFileRoles.role("validated");

}  // namespace

const dispatch::ClassInfo& DiscordFileListModel::staticClassInfo() {
  using M = DiscordFileListModel;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<M>("DiscordFileListModel")
          .signal("selectedFilesValidChanged")
          .signal("countChanged")
          .signal("selectedCountChanged")
          .property("selectedFilesValid", &M::getSelectedFilesValid, "selectedFilesValidChanged")
          .property("count", &M::getCount, "countChanged")
          .property("selectedCount", &M::getSelectedCount, "selectedCountChanged")
          .roles(discordFileRoles)
          .build();
  return info;
}

bool DiscordFileListModel::getSelectedFilesValid() const {
  // Only a row that is selected and not validated spoils the result. An unselected, unexamined
  // file does not count, and an empty list gives true.
  return std::none_of(items_.begin(), items_.end(),
                      [](const DiscordFileItem& item) { return item.selected && !item.validated; });
}

int DiscordFileListModel::getSelectedCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](const DiscordFileItem& item) { return item.selected; }));
}

int DiscordFileListModel::findIndexByFilePath(std::string_view filePath) const {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].filePath == filePath) return static_cast<int>(row);
  }
  return -1;
}

void DiscordFileListModel::setItems(std::vector<DiscordFileItem> items) {
  // The base class name is needed: this method hides the base one, and a plain call would call
  // itself forever. The signals follow once the new rows are in place.
  CountedListModel::setItems(std::move(items));
  emitSignal("selectedCountChanged");
  emitSignal("selectedFilesValidChanged");
}

void DiscordFileListModel::updateErrorState(std::string_view filePath,
                                            std::string_view errorMessage, std::int64_t errorCode) {
  const int row = findIndexByFilePath(filePath);
  if (row < 0) return;
  const bool validBefore = getSelectedFilesValid();
  DiscordFileItem& item = items_[row];
  item.errorMessage = errorMessage;
  item.errorCode = errorCode;
  // Either this or the validated mark is enough to stop the row from spoiling
  // getSelectedFilesValid, so that value can only go from false to true here.
  item.selected = false;
  item.validated = true;
  const int roles[] = {kErrorMessage, kErrorCode, kSelected, kValidated};
  dataChanged(row, row, roles);
  emitSignal("selectedCountChanged");
  // A rejected file that was still unexamined may have been all that kept the files invalid.
  if (getSelectedFilesValid() != validBefore) emitSignal("selectedFilesValidChanged");
}

void DiscordFileListModel::removeItem(std::string_view filePath) {
  const int row = findIndexByFilePath(filePath);
  if (row < 0) return;
  // Both values must be taken while the row is still there. Removing a selected, unexamined file
  // from a list with no other such file lowers the count by one and turns validity from false to
  // true.
  const int countBefore = getSelectedCount();
  const bool validBefore = getSelectedFilesValid();
  removeRow(row);
  // The summary QML binds to follows the row out.
  if (getSelectedCount() != countBefore) emitSignal("selectedCountChanged");
  if (getSelectedFilesValid() != validBefore) emitSignal("selectedFilesValidChanged");
}

void DiscordFileListModel::setAllValidated() {
  const int roles[] = {kValidated};
  for (std::size_t row = 0; row < items_.size(); ++row) {
    items_[row].validated = true;
    dataChanged(static_cast<int>(row), static_cast<int>(row), roles);
  }
  // No unexamined row is left, so the value is now true. The selection is untouched, which is why
  // selectedCountChanged is not sent.
  emitSignal("selectedFilesValidChanged");
}

}  // namespace modules::main::communities
