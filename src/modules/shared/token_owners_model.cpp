/*
 * Builds the rows of a token's holder list and derives two of their values, the total held and the
 * destruction state. A row starts in initTokenOwnersItem, which sums the balances of a shared
 * holder record and tests its address against a list of addresses. Later lists arrive through
 * updateRemoteDestructedAddresses, which runs the same test on the stored rows, so both paths
 * agree on what counts as pending.
 */
#include "modules/shared/token_owners_model.h"

#include <algorithm>
#include <utility>

#include "dispatch/class_builder.h"

namespace modules::shared {

namespace {

// Taken from the role table by name, so the number follows the table if its entries move.
constexpr int kRemotelyDestructState = tokenOwnersRoles.role("remotelyDestructState");

}  // namespace

std::string walletAddressOf(const TokenOwnersItem& item) {
  return item.ownerDetails ? item.ownerDetails->address : std::string();
}

std::string amountTextOf(const TokenOwnersItem& item) {
  return core::types::toDecimal(item.amount);
}

TokenActionState remotelyDestructStateOf(const TokenOwnersItem& item,
                                         std::span<const std::string> remoteDestructedAddresses) {
  // Without holder details there is no address to look for, so the list is not consulted.
  if (item.ownerDetails == nullptr) return TokenActionState::Completed;
  const bool listed = std::find(remoteDestructedAddresses.begin(), remoteDestructedAddresses.end(),
                                item.ownerDetails->address) != remoteDestructedAddresses.end();
  return listed ? TokenActionState::InProgress : TokenActionState::Completed;
}

TokenOwnersItem initTokenOwnersItem(
    std::string_view contactId, std::string_view name, std::string_view imageSource,
    std::shared_ptr<backend::collectibles::CollectibleOwner> ownerDetails,
    std::span<const std::string> remoteDestructedAddresses) {
  TokenOwnersItem item;
  item.contactId = contactId;
  item.name = name;
  item.imageSource = imageSource;
  item.ownerDetails = std::move(ownerDetails);
  if (item.ownerDetails != nullptr) {
    for (const auto& balance : item.ownerDetails->balances) {
      item.amount = core::types::add(item.amount, balance.balance);
    }
  }
  // Has to follow the assignment of ownerDetails: the test reads the address from there and would
  // otherwise give Completed for every holder.
  item.remotelyDestructState = remotelyDestructStateOf(item, remoteDestructedAddresses);
  return item;
}

const dispatch::ClassInfo& TokenOwnersModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TokenOwnersModel>("TokenOwnersModel")
          .signal("countChanged")
          .slot("count", &TokenOwnersModel::count)
          .property({"count", dispatch::MetaType::Int, "count", "", "countChanged"})
          .roles(tokenOwnersRoles)
          .build();
  return info;
}

void TokenOwnersModel::updateRemoteDestructedAddresses(
    std::span<const std::string> remoteDestructedAddresses) {
  for (auto& item : items_) {
    item.remotelyDestructState = remotelyDestructStateOf(item, remoteDestructedAddresses);
  }
  if (items_.empty()) return;  // no rows to report
  const int roles[] = {kRemotelyDestructState};
  // The last row is inclusive, so three rows are reported as 0 to 2. Rows whose state stayed the
  // same are reported too.
  dataChanged(0, static_cast<int>(items_.size()) - 1, roles);
}

}  // namespace modules::shared
