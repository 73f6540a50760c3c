/*
 * Appends reported entries one at a time, each between the begin and end calls that tell attached
 * views about the new row.
 */
#include "modules/main/communities/discord_import_errors_model.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::communities {

const dispatch::ClassInfo& DiscordImportErrorsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<DiscordImportErrorsModel>("DiscordImportErrorsModel")
          .roles(discordImportErrorRoles)
          .build();
  return info;
}

void DiscordImportErrorsModel::addItem(DiscordImportErrorItem item) {
  const int row = static_cast<int>(items_.size());
  // The size before the push is both first and last new row: with 2 entries, row 2.
  beginInsertRows(row, row);
  items_.push_back(std::move(item));
  endInsertRows();
}

}  // namespace modules::main::communities
