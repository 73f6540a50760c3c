/*
 * Turns a permission check's answer into a replacement row, or into nothing when the row's
 * criteria already match it.
 */
#include "modules/shared/token_permissions/check_results.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace modules::shared::token_permissions {

std::optional<TokenPermissionItem> foldCheckResult(
    const TokenPermissionItem& row, const services::chat::CheckPermissionsResultDto& result) {
  if (!row.tokenCriteria) return std::nullopt;
  std::vector<TokenCriteriaItem> criteria = row.tokenCriteria->items();
  bool allMet = true;
  bool changed = false;
  for (std::size_t i = 0; i < criteria.size(); ++i) {
    // The bounds test must come first, as the answer may be shorter than the criteria: three
    // criteria against a single true give met, not met, not met, and allMet ends false.
    const bool met = i < result.criteria.size() && result.criteria[i];
    allMet = allMet && met;
    changed = changed || criteria[i].criteriaMet != met;
    criteria[i].criteriaMet = met;
  }
  // A row with an empty criteria list also ends here, since the loop never ran.
  if (!changed) return std::nullopt;
  std::vector<TokenPermissionChatListItem> channels;
  if (row.chatList) channels = row.chatList->items();
  return initTokenPermissionItem(row.id, row.type, std::move(criteria), std::move(channels),
                                 row.isPrivate, allMet, row.state);
}

}  // namespace modules::shared::token_permissions
