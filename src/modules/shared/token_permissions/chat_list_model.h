#pragma once

// The channels one token permission applies to (QML class "TokenPermissionChatListModel", the
// role `channelsListModel` of a permission row): one row per channel, its chat id and name. The
// permission row that made it owns it; a renamed channel is renamed here too. UI thread only.

#include <string>
#include <string_view>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::shared::token_permissions {

struct TokenPermissionChatListItem {
  std::string key;  // the channel's chat id
  std::string channelName;
};

class TokenPermissionChatListModel : public CountedListModel<TokenPermissionChatListItem> {
  MIRVOK_QOBJECT

 public:
  // Renames the first row with that key (later rows with the same key keep their names).
  void renameChannel(std::string_view key, std::string_view channelName);
  bool hasKey(std::string_view key) const;
};

namespace chat_list_roles {
using R = dispatch::RolesOf<TokenPermissionChatListModel>;
inline constexpr auto list =
    dispatch::roleList(R::role<&TokenPermissionChatListItem::key>("key"),
                       R::role<&TokenPermissionChatListItem::channelName>("channelName"));
}  // namespace chat_list_roles

// Channels of a permission.
inline constexpr dispatch::RoleTable channelsOfAPermission{"TokenPermissionChatListModel", 257,
                                                           chat_list_roles::list.names,
                                                           chat_list_roles::list.readers};

}  // namespace modules::shared::token_permissions
