/*
 * Keeps the per-chain rows of the send screen's picker and announces each change to the views by
 * row and role. Two kinds of state share a row: choices (enabled, preferred) and route results
 * (amounts, targets, gas). Route results build up, since each path passed to updateFromNetworks
 * and updateToNetworks appends or adds, so resetPathAmounts or resetPathData has to run before the
 * paths of a new answer are applied. data() turns a row's fields into variants for QML.
 */
#include "modules/main/wallet_section/send/network_route_model.h"

#include <array>

#include "core/types/uint256.h"
#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "modules/main/wallet_section/send/route_request.h"
#include "modules/main/wallet_section/send/suggested_route_item.h"

namespace modules::main::wallet_section::send {

namespace {

// The role numbers come from the shared table by name at compile time, which lets them serve as
// case labels in data() and keeps them in step with the roles registered in staticClassInfo().
constexpr auto& kRoles = dispatch::roles::sendScreenNetworkRoutes;
constexpr int kChainId = kRoles.role("chainId");
constexpr int kIsRouteEnabled = kRoles.role("isRouteEnabled");
constexpr int kIsRoutePreferred = kRoles.role("isRoutePreferred");
constexpr int kHasGas = kRoles.role("hasGas");
constexpr int kTokenBalance = kRoles.role("tokenBalance");
constexpr int kAmountIn = kRoles.role("amountIn");
constexpr int kAmountOut = kRoles.role("amountOut");
constexpr int kToNetworks = kRoles.role("toNetworks");

}  // namespace

// The ids 1 and 10 give "1:10". The separator goes in only once the text has content, so none
// leads or trails.
std::string joinedChainIds(const std::vector<std::int64_t>& chainIds) {
  std::string out;
  for (const auto chainId : chainIds) {
    if (!out.empty()) out += ':';
    out += std::to_string(chainId);
  }
  return out;
}

const dispatch::ClassInfo& NetworkRouteModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<NetworkRouteModel>("NetworkRouteModel")
          .signal("countChanged")
          .property("count", &NetworkRouteModel::getCount, "countChanged")
          .slot("setRouteEnabledChain", &NetworkRouteModel::setRouteEnabledChain, {"chainId"})
          .roles(kRoles)
          .build();
  return info;
}

std::optional<dispatch::QVariant> NetworkRouteModel::data(const dispatch::ModelIndex& index,
                                                          int role) const {
  const int row = rowForRole(index, role);
  // A negative row means the index and role have no cell here, and nullopt says so. It differs
  // from the empty variant returned below for a valid cell without a value.
  if (row < 0) return std::nullopt;
  const auto& item = items_[static_cast<std::size_t>(row)];
  switch (role) {
    case kChainId:
      return dispatch::QVariant(item.chainId);
    case kIsRouteEnabled:
      return dispatch::QVariant(item.isRouteEnabled);
    case kIsRoutePreferred:
      return dispatch::QVariant(item.isRoutePreferred);
    case kHasGas:
      return dispatch::QVariant(item.hasGas);
    case kTokenBalance:
      // A row may have no balance yet; the null pointer becomes an empty variant instead of being
      // dereferenced.
      return item.tokenBalance ? dispatch::QVariant(*item.tokenBalance) : dispatch::QVariant();
    case kAmountIn:
      return dispatch::QVariant(item.amountIn);
    case kAmountOut:
      return dispatch::QVariant(item.amountOut);
    // Answers for kToNetworks, the one role above without a case label. A role added to the table
    // needs its own case, or it would return the joined target chains.
    default:
      return dispatch::QVariant(joinedChainIds(item.toNetworks));
  }
}

// Tells the views about one row, so first and last row are the same. The span points into the
// initializer list's array, which lives only until the calling statement ends.
void NetworkRouteModel::changed(std::size_t row, std::initializer_list<int> roles) {
  const int r = static_cast<int>(row);
  dataChanged(r, r, std::span<const int>(roles.begin(), roles.size()));
}

void NetworkRouteModel::updateTokenBalanceForChain(
    std::int64_t chainId, const std::shared_ptr<services::currency::CurrencyAmount>& balance) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    // The scan goes on after a match, so every row with this chain id gets the balance. All of
    // them share the one balance object.
    if (items_[row].chainId != chainId) continue;
    items_[row].tokenBalance = balance;
    changed(row, {kTokenBalance});
  }
}

// Rows of preferred chains are skipped: they keep their enabled state and send no dataChanged.
void NetworkRouteModel::setUnpreferredRoutesEnabled(bool enabled) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].isRoutePreferred) continue;
    items_[row].isRouteEnabled = enabled;
    changed(row, {kIsRouteEnabled});
  }
}

void NetworkRouteModel::disableRouteUnpreferredChains() {
  setUnpreferredRoutesEnabled(false);
}

void NetworkRouteModel::enableRouteUnpreferredChains() {
  setUnpreferredRoutesEnabled(true);
}

// "First" is by row order, not by chain id or layer.
std::int64_t NetworkRouteModel::getFirstRouteEnabledChainId() const {
  for (const auto& item : items_)
    if (item.isRouteEnabled) return item.chainId;
  return 0;
}

// Recomputes both flags of each row, so an earlier choice made with setRouteEnabledChain is
// overwritten. With "1:10" and rows 1, 10 and 137, the first two become preferred and enabled, and
// 137 loses both.
void NetworkRouteModel::updateRoutePreferredChains(std::string_view chainIds) {
  const auto parts = colonSplit(chainIds);
  for (std::size_t row = 0; row < items_.size(); ++row) {
    auto& item = items_[row];
    bool preferred = false;
    // The empty text needs its own branch, because colonSplit("") yields one empty part, which
    // matches no chain id and would switch every row off.
    if (chainIds.empty()) {
      preferred = item.layer == 1;
    } else {
      // Ids are compared as text, so a part must be spelled exactly as std::to_string writes it;
      // "01" does not match chain 1.
      const std::string id = std::to_string(item.chainId);
      for (const auto& part : parts) preferred = preferred || part == id;
    }
    item.isRoutePreferred = preferred;
    item.isRouteEnabled = preferred;
    changed(row, {kIsRoutePreferred, kIsRouteEnabled});
  }
}

// Goes further than resetPathAmounts: it also makes every chain enabled and preferred again,
// dropping the user's choices. The token balance stays.
void NetworkRouteModel::resetPathData() {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    auto& item = items_[row];
    item.amountIn.clear();
    item.amountOut.clear();
    item.toNetworks.clear();
    item.hasGas = true;
    item.isRouteEnabled = true;
    item.isRoutePreferred = true;
    changed(row, {kAmountIn, kToNetworks, kHasGas, kAmountOut, kIsRouteEnabled, kIsRoutePreferred});
  }
}

void NetworkRouteModel::resetPathAmounts() {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    auto& item = items_[row];
    item.amountIn.clear();
    item.toNetworks.clear();
    // Gas counts as present until a path applied by updateFromNetworks says otherwise.
    item.hasGas = true;
    item.amountOut.clear();
    changed(row, {kAmountIn, kToNetworks, kHasGas, kAmountOut});
  }
}

void NetworkRouteModel::updateFromNetworks(const SuggestedRouteItem& path, bool hasGas) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    auto& item = items_[row];
    if (item.chainId != path.getfromNetwork()) continue;
    item.amountIn = path.getAmountIn();
    // Targets are appended, so a chain that sends to 10 and then to 137 shows "10:137". amountIn
    // and hasGas are assigned and hold the latest path's values.
    item.toNetworks.push_back(path.getToNetwork());
    item.hasGas = hasGas;
    changed(row, {kAmountIn, kToNetworks, kHasGas});
  }
}

void NetworkRouteModel::updateToNetworks(const SuggestedRouteItem& path) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    auto& item = items_[row];
    if (item.chainId != path.getToNetwork()) continue;
    // An empty text means no path has arrived here since the last reset, so the first amount is
    // taken over as it is, without being parsed.
    if (item.amountOut.empty()) {
      item.amountOut = path.getAmountOut();
    } else {
      // Later paths are summed in 256-bit arithmetic, since amounts in a token's smallest unit can
      // exceed 64 bits: "1000" followed by "250" gives "1250". If parsing throws, the row keeps
      // its old amount and no change is announced.
      item.amountOut = core::types::toDecimal(core::types::add(
          core::types::fromDecimal(item.amountOut), core::types::fromDecimal(path.getAmountOut())));
    }
    changed(row, {kAmountOut});
  }
}

void NetworkRouteModel::setRouteEnabledChain(std::int64_t chainId) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    // The comparison both enables the match and disables the others, so each row is written and
    // announced in one pass.
    items_[row].isRouteEnabled = items_[row].chainId == chainId;
    changed(row, {kIsRouteEnabled});
  }
}

}  // namespace modules::main::wallet_section::send
