#pragma once

// The errors and warnings one Discord import task reported (QML class
// "DiscordImportErrorsModel"): each task row of the import tasks model owns one, which only grows
// while the row lives. QML reaches it through the row's `errors` role. UI thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"

namespace modules::main::communities {

struct DiscordImportErrorItem {
  std::string taskId;  // the type of the task that reported it
  std::int64_t code = 0;
  std::string message;
};

class DiscordImportErrorsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const DiscordImportErrorItem& roleItem(std::size_t row) const { return items_[row]; }
  const std::vector<DiscordImportErrorItem>& items() const { return items_; }

  // A row insertion at the end; the class has no signals to follow it.
  void addItem(DiscordImportErrorItem item);

 private:
  std::vector<DiscordImportErrorItem> items_;
};

namespace discord_import_error_roles {
using R = dispatch::RolesOf<DiscordImportErrorsModel>;
inline constexpr auto list =
    dispatch::roleList(R::role<&DiscordImportErrorItem::taskId>("taskId"),
                       R::role<&DiscordImportErrorItem::code>("code"),
                       R::role<&DiscordImportErrorItem::message>("message"));
}  // namespace discord_import_error_roles

inline constexpr dispatch::RoleTable discordImportErrorRoles{
    "DiscordImportErrorsModel", 257, discord_import_error_roles::list.names,
    discord_import_error_roles::list.readers};

}  // namespace modules::main::communities
