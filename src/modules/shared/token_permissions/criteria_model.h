#pragma once

// The holdings one token permission asks for (QML class "TokenCriteriaModel", the role
// `holdingsListModel` of a permission row): one row per token criterion. The permission row
// that made it owns it; its rows are replaced whole when the permission changes. UI thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/types/token_type.h"
#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::shared::token_permissions {

using core::types::TokenType;

struct TokenCriteriaItem {
  std::string symbol;
  std::string name;
  std::string amount;  // in the token's smallest unit
  TokenType type = TokenType::Native;
  std::string ensPattern;
  bool criteriaMet = false;
  std::map<std::int64_t, std::string> addresses;  // chain id -> contract address
};

TokenCriteriaItem initTokenCriteriaItem(std::string_view symbol, std::string_view name,
                                        std::string_view amount, TokenType type,
                                        std::string_view ensPattern, bool criteriaMet,
                                        std::map<std::int64_t, std::string> addresses);

// The name pattern of an ENS criterion, else "<chain id>-<address>" of the lowest chain id (""
// without addresses).
std::string criterionKeyOf(const TokenCriteriaItem& item);

class TokenCriteriaModel : public CountedListModel<TokenCriteriaItem> {
  MIRVOK_QOBJECT
};

namespace criteria_roles {
using R = dispatch::RolesOf<TokenCriteriaModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&criterionKeyOf>("key"), R::role<&TokenCriteriaItem::type>("type"),
    R::role<&TokenCriteriaItem::symbol>("symbol"), R::role<&TokenCriteriaItem::symbol>("shortName"),
    R::role<&TokenCriteriaItem::name>("name"), R::role<&TokenCriteriaItem::amount>("amount"),
    R::role<&TokenCriteriaItem::criteriaMet>("available"));
}  // namespace criteria_roles

// Token criteria of a permission.
inline constexpr dispatch::RoleTable tokenCriteriaOfAPermission{
    "TokenCriteriaModel", 257, criteria_roles::list.names, criteria_roles::list.readers};

}  // namespace modules::shared::token_permissions
