#pragma once

// The tokens the communities screens offer for selection (QML class "TokenListModel"): the view
// owns two, one of fungible tokens and one of collectibles, filled from the wallet's token groups
// and extended with the communities' own tokens. Read-only for QML. UI thread only.

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::communities {

struct TokenListItem {
  std::string key;
  std::string name;
  std::string symbol;
  std::string color;  // no builder fills it
  std::string image;
  int category = 0;
  std::string communityId;  // empty for a token of no community
  std::string supply;       // decimal text
  bool infiniteSupply = false;
  int decimals = 0;
  int privilegesLevel = 0;
};

TokenListItem initTokenListItem(std::string_view key, std::string_view name,
                                std::string_view symbol, std::string_view image, int category,
                                std::string_view communityId, std::string_view supply,
                                bool infiniteSupply, int decimals, int privilegesLevel);

class TokenListModel : public shared::CountedListModel<TokenListItem> {
  MIRVOK_QOBJECT

 public:
  // Appends in one insertion, then countChanged; nothing for no items. No duplicate check.
  void addItems(const std::vector<TokenListItem>& items) { appendRows(items); }
  // Whether a row has exactly this symbol and community id.
  bool hasItem(std::string_view symbol, std::string_view communityId) const;
};

namespace token_list_roles {
using R = dispatch::RolesOf<TokenListModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&TokenListItem::key>("key"), R::role<&TokenListItem::name>("name"),
    R::role<&TokenListItem::symbol>("shortName"), R::role<&TokenListItem::symbol>("symbol"),
    R::role<&TokenListItem::color>("color"), R::role<&TokenListItem::image>("icon"),
    R::role<&TokenListItem::category>("category"),
    R::role<&TokenListItem::communityId>("communityId"), R::role<&TokenListItem::supply>("supply"),
    R::role<&TokenListItem::infiniteSupply>("infiniteSupply"),
    R::role<&TokenListItem::decimals>("decimals"),
    R::role<&TokenListItem::privilegesLevel>("privilegesLevel"));
}  // namespace token_list_roles

inline constexpr dispatch::RoleTable tokenListRoles{
    "TokenListModel", 257, token_list_roles::list.names, token_list_roles::list.readers};

}  // namespace modules::main::communities
