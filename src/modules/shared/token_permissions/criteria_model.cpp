/*
 * Assembles the criterion rows of a permission and derives their key, which is not stored but
 * computed from the type, pattern and addresses when it is read.
 */
#include "modules/shared/token_permissions/criteria_model.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::shared::token_permissions {

const dispatch::ClassInfo& TokenCriteriaModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TokenCriteriaModel>("TokenCriteriaModel")
          .signal("countChanged")
          .property("count", &TokenCriteriaModel::getCount, "countChanged")
          .roles(tokenCriteriaOfAPermission)
          .build();
  return info;
}

TokenCriteriaItem initTokenCriteriaItem(std::string_view symbol, std::string_view name,
                                        std::string_view amount, TokenType type,
                                        std::string_view ensPattern, bool criteriaMet,
                                        std::map<std::int64_t, std::string> addresses) {
  // Values are matched to fields by position, so this order must follow the struct's declaration.
  // Symbol, name and amount are all strings, so swapping them would still compile.
  return {std::string(symbol),     std::string(name), std::string(amount), type,
          std::string(ensPattern), criteriaMet,       std::move(addresses)};
}

std::string criterionKeyOf(const TokenCriteriaItem& item) {
  // The type decides before the addresses do, so an ENS criterion keeps its pattern as key even if
  // it also has addresses.
  if (item.type == TokenType::ENS) return item.ensPattern;
  // The table keeps its chain ids in order, so the first is the lowest.
  if (item.addresses.empty()) return {};
  // With addresses {10: "0xb", 1: "0xa"} the key is "1-0xa".
  const auto& [chainId, address] = *item.addresses.begin();
  return std::to_string(chainId) + "-" + address;
}

}  // namespace modules::shared::token_permissions
