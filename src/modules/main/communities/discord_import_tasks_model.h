#pragma once

// The tasks of a running Discord import (QML class "DiscordImportTasksModel"): one row per task
// type with its progress, state, counters and its own errors model. The communities view owns
// one, feeds it every progress report and empties it when an import is reset; QML reads it.
// UI thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/main/communities/discord_import_errors_model.h"
#include "services/community/dto/community.h"

namespace modules::main::communities {

using services::community::DiscordImportTaskProgress;

struct DiscordImportTaskItem {
  std::string type;  // the row's key
  double progress = 0;
  std::string state;
  std::shared_ptr<DiscordImportErrorsModel> errors;  // the row's own, released with it
  bool stopped = false;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
};

// A row for the report, with a new errors model holding the entries the cap lets through.
DiscordImportTaskItem initDiscordImportTaskItem(const DiscordImportTaskProgress& progress);

class DiscordImportTasksModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const DiscordImportTaskItem& roleItem(std::size_t row) const { return items_[row]; }
  const std::vector<DiscordImportTaskItem>& items() const { return items_; }

  bool hasItemWithType(std::string_view type) const;
  // A row insertion at the end; the class has no signals to follow it.
  void addItem(DiscordImportTaskItem item);
  // The row of the report's type takes its values and the entries the cap lets through, then
  // one notice names every role but the type; a type no row has changes nothing.
  void updateItem(const DiscordImportTaskProgress& progress);
  // A reset to no rows (their errors models go with them).
  void clearItems();
  // The report updates its task's row, or adds one.
  void updateTask(const DiscordImportTaskProgress& progress);

 private:
  std::vector<DiscordImportTaskItem> items_;
};

namespace discord_import_task_roles {
using R = dispatch::RolesOf<DiscordImportTasksModel>;
inline constexpr auto list =
    dispatch::roleList(R::role<&DiscordImportTaskItem::type>("type"),
                       R::role<&DiscordImportTaskItem::progress>("progress"),
                       R::role<&DiscordImportTaskItem::state>("state"),
                       R::role<&DiscordImportTaskItem::errors>("errors"),
                       R::role<&DiscordImportTaskItem::stopped>("stopped"),
                       R::role<&DiscordImportTaskItem::errorsCount>("errorsCount"),
                       R::role<&DiscordImportTaskItem::warningsCount>("warningsCount"));
}  // namespace discord_import_task_roles

inline constexpr dispatch::RoleTable discordImportTaskRoles{
    "DiscordImportTasksModel", 257, discord_import_task_roles::list.names,
    discord_import_task_roles::list.readers};

}  // namespace modules::main::communities
