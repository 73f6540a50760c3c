/*
 * Turns import progress reports into rows keyed by task type. A report enters through updateTask,
 * which refreshes the row of that type or builds one and appends it. Both paths pass the report's
 * entries through addEntries, so the cap applies equally to a new row and to a later report.
 * Values are overwritten by each report, while the entries accumulate.
 */
#include "modules/main/communities/discord_import_tasks_model.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::communities {

namespace {

// Entries with codes up to this one are kept only while the model holds fewer than
// kCappedEntries of them (counting the report's earlier entries); higher codes always are.
constexpr std::int64_t kCappedCodeLimit = 2;
constexpr std::size_t kCappedEntries = 3;

// Adds the report's entries that pass the cap to a task's errors model.
void addEntries(DiscordImportErrorsModel& errors, const DiscordImportTaskProgress& progress) {
  // Read once, before adding: the row count grows in the loop, and adding i to the live count
  // would count new entries twice.
  const std::size_t before = errors.rowCount();
  for (std::size_t i = 0; i < progress.errors.size(); ++i) {
    const auto& entry = progress.errors[i];
    // With 2 entries held and codes 1, 2, 3 reported, the first passes as 2 < 3, the second fails
    // as 3 + code 2 meets neither test, and the third passes because 3 > 2.
    if (before + i < kCappedEntries || entry.code > kCappedCodeLimit) {
      errors.addItem({progress.type, entry.code, entry.message});
    }
  }
}

// Must match the fields updateItem writes; a role left out would not be announced as changed.
constexpr int kUpdatedRoles[] = {
    discordImportTaskRoles.role("progress"),    discordImportTaskRoles.role("state"),
    discordImportTaskRoles.role("errors"),      discordImportTaskRoles.role("stopped"),
    discordImportTaskRoles.role("errorsCount"), discordImportTaskRoles.role("warningsCount"),
};

}  // namespace

DiscordImportTaskItem initDiscordImportTaskItem(const DiscordImportTaskProgress& progress) {
  DiscordImportTaskItem item;
  item.type = progress.type;
  item.progress = progress.progress;
  item.state = progress.state;
  item.stopped = progress.stopped;
  // The counters are the report's own and can exceed the number of entries kept.
  item.errorsCount = progress.errorsCount;
  item.warningsCount = progress.warningsCount;
  // The model must exist before addEntries, which takes it by reference.
  item.errors = dispatch::make<DiscordImportErrorsModel>();
  addEntries(*item.errors, progress);
  return item;
}

const dispatch::ClassInfo& DiscordImportTasksModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<DiscordImportTasksModel>("DiscordImportTasksModel")
          .roles(discordImportTaskRoles)
          .build();
  return info;
}

bool DiscordImportTasksModel::hasItemWithType(std::string_view type) const {
  for (const auto& item : items_) {
    if (item.type == type) return true;
  }
  return false;
}

void DiscordImportTasksModel::addItem(DiscordImportTaskItem item) {
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(std::move(item));
  endInsertRows();
}

void DiscordImportTasksModel::updateItem(const DiscordImportTaskProgress& progress) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    DiscordImportTaskItem& item = items_[row];
    if (item.type != progress.type) continue;
    item.progress = progress.progress;
    item.state = progress.state;
    item.stopped = progress.stopped;
    item.errorsCount = progress.errorsCount;
    item.warningsCount = progress.warningsCount;
    // An item handed straight to addItem may carry no errors model; its values are still updated,
    // but the entries are dropped.
    if (item.errors) addEntries(*item.errors, progress);
    dataChanged(static_cast<int>(row), static_cast<int>(row), kUpdatedRoles);
    // Only the first row of the type is updated.
    return;
  }
}

void DiscordImportTasksModel::clearItems() {
  // The rows are cleared between the two reset calls, so views are told before and after the
  // change.
  beginResetModel();
  items_.clear();
  endResetModel();
}

void DiscordImportTasksModel::updateTask(const DiscordImportTaskProgress& progress) {
  if (hasItemWithType(progress.type)) {
    updateItem(progress);
  } else {
    addItem(initDiscordImportTaskItem(progress));
  }
}

}  // namespace modules::main::communities
