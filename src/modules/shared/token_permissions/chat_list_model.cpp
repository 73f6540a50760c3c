/*
 * Looks up a permission's channel rows by key and renames one in place. Both lookups scan from the
 * top, and a rename tells views about just the row and role it touched.
 */
#include "modules/shared/token_permissions/chat_list_model.h"

#include "dispatch/class_builder.h"

namespace modules::shared::token_permissions {

namespace {
constexpr int kChannelName = channelsOfAPermission.role("channelName");
}

const dispatch::ClassInfo& TokenPermissionChatListModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TokenPermissionChatListModel>("TokenPermissionChatListModel")
          .signal("countChanged")
          .property("count", &TokenPermissionChatListModel::getCount, "countChanged")
          .roles(channelsOfAPermission)
          .build();
  return info;
}

void TokenPermissionChatListModel::renameChannel(std::string_view key,
                                                 std::string_view channelName) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].key != key) continue;
    items_[row].channelName = std::string(channelName);
    const int r = static_cast<int>(row);
    const int roles[] = {kChannelName};
    // First and last row are the same, so a match in row 2 refreshes row 2 alone. The notice goes
    // out even if the name is unchanged, while an unknown key ends the loop without one.
    dataChanged(r, r, roles);
    return;
  }
}

bool TokenPermissionChatListModel::hasKey(std::string_view key) const {
  for (const auto& item : items_)
    if (item.key == key) return true;
  return false;
}

}  // namespace modules::shared::token_permissions
