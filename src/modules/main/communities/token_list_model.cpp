/*
 * Builds token rows from plain values, describes the list model to QML and answers whether a token
 * is already listed. Code that extends a list asks hasItem first, because appending itself accepts
 * duplicates.
 */
#include "modules/main/communities/token_list_model.h"

#include "dispatch/class_builder.h"

namespace modules::main::communities {

TokenListItem initTokenListItem(std::string_view key, std::string_view name,
                                std::string_view symbol, std::string_view image, int category,
                                std::string_view communityId, std::string_view supply,
                                bool infiniteSupply, int decimals, int privilegesLevel) {
  TokenListItem item;
  item.key = key;
  item.name = name;
  item.symbol = symbol;
  item.image = image;
  item.category = category;
  item.communityId = communityId;
  item.supply = supply;
  item.infiniteSupply = infiniteSupply;
  item.decimals = decimals;
  item.privilegesLevel = privilegesLevel;
  return item;
}

const dispatch::ClassInfo& TokenListModel::staticClassInfo() {
  // Built on the first call and shared by all instances afterwards.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TokenListModel>("TokenListModel")
          .signal("countChanged")
          .property("count", &TokenListModel::getCount, "countChanged")
          .roles(tokenListRoles)
          .build();
  return info;
}

bool TokenListModel::hasItem(std::string_view symbol, std::string_view communityId) const {
  for (const auto& item : items_) {
    // Both parts must be equal, as two communities may use the same symbol. An empty community id
    // finds only a token of no community.
    if (item.symbol == symbol && item.communityId == communityId) return true;
  }
  return false;
}

}  // namespace modules::main::communities
