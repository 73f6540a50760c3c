/*
 * Keeps the rows of a token list current and tells the list's observers exactly which roles
 * changed. The update methods share one path: look the token up by chain id and address, leave if
 * it is missing, write the new value into the row, then report the affected roles. Some roles are
 * computed from several fields, so a changed field has to be reported under the role derived from
 * it. Holders live in a nested model per token, which is refilled or updated in place rather than
 * replaced.
 */
#include "modules/shared/token_model.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"

namespace modules::shared {

namespace {

// Role numbers are looked up by name at compile time, so they follow the table when its order
// changes.
constexpr const dispatch::RoleTable& roleTable = tokenRoles;
constexpr int kContractUniqueKey = roleTable.role("contractUniqueKey");
constexpr int kTokenAddress = roleTable.role("tokenAddress");
constexpr int kSupply = roleTable.role("supply");
constexpr int kDeployState = roleTable.role("deployState");
constexpr int kTokenOwnersModel = roleTable.role("tokenOwnersModel");
constexpr int kTokenHoldersLoading = roleTable.role("tokenHoldersLoading");
constexpr int kRemainingSupply = roleTable.role("remainingSupply");
constexpr int kBurnState = roleTable.role("burnState");
constexpr int kRemotelyDestructState = roleTable.role("remotelyDestructState");

// Each holder row is built with the token's whole list of pending destructions, so that list must
// be current before this runs.
std::vector<TokenOwnersItem> ownerItems(const std::vector<CommunityCollectibleOwner>& owners,
                                        std::span<const std::string> remoteDestructedAddresses) {
  std::vector<TokenOwnersItem> items;
  items.reserve(owners.size());
  for (const auto& owner : owners) {
    items.push_back(initTokenOwnersItem(owner.contactId, owner.name, owner.imageSource,
                                        owner.collectibleOwner, remoteDestructedAddresses));
  }
  return items;
}

}  // namespace

std::string contractUniqueKeyOf(const CommunityTokenItem& item) {
  return global::joinWithUnderscore(item.tokenDto.chainId, item.tokenDto.address);
}

// A supply of 100 with 3 destructed reads "97"; a change to either field therefore changes this
// one role.
std::string supplyTextOf(const CommunityTokenItem& item) {
  return core::types::toDecimal(core::types::sub(item.tokenDto.supply, item.destructedAmount));
}

std::string remainingSupplyTextOf(const CommunityTokenItem& item) {
  return core::types::toDecimal(item.remainingSupply);
}

// Derived from the list alone, so it never yields a failed state: one pending address or more
// means in progress, none means completed.
TokenActionState pendingDestructStateOf(const CommunityTokenItem& item) {
  return item.remoteDestructedAddresses.empty() ? TokenActionState::Completed
                                                : TokenActionState::InProgress;
}

// Depends on the token type only: an ERC20 token gives 18 whatever its decimals field holds, and
// other types give 0.
int multiplierIndexOf(const CommunityTokenItem& item) {
  return item.tokenDto.tokenType == core::types::CommunityTokenType::ERC20 ? 18 : 0;
}

CommunityTokenItem initTokenItem(const CommunityTokenDto& tokenDto,
                                 const services::network::NetworkItem* network,
                                 const std::vector<CommunityCollectibleOwner>& owners,
                                 std::string_view accountName, TokenActionState burnState,
                                 std::vector<std::string> remoteDestructedAddresses,
                                 const core::types::UInt256& remainingSupply,
                                 const core::types::UInt256& destructedAmount) {
  CommunityTokenItem item;
  item.tokenDto = tokenDto;
  if (network != nullptr) {
    item.chainName = network->chainName();
    item.chainIcon = network->iconUrl();
  }
  item.accountName = accountName;
  item.remainingSupply = remainingSupply;
  item.destructedAmount = destructedAmount;
  item.burnState = burnState;
  item.remoteDestructedAddresses = std::move(remoteDestructedAddresses);
  item.tokenOwnersModel = dispatch::make<TokenOwnersModel>();
  // Reads the list back from the item because the parameter was moved from two lines earlier.
  item.tokenOwnersModel->setItems(ownerItems(owners, item.remoteDestructedAddresses));
  item.tokenHoldersLoading = false;
  return item;
}

const dispatch::ClassInfo& TokenModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TokenModel>("TokenModel")
          .signal("countChanged")
          .property("count", &TokenModel::getCount, "countChanged")
          .roles(roleTable)
          .build();
  return info;
}

int TokenModel::findIndexOfToken(std::int64_t chainId, std::string_view address) const {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    const CommunityTokenDto& token = items_[row].tokenDto;
    if (token.address == address && token.chainId == chainId) return static_cast<int>(row);
  }
  return -1;
}

// The pointer leads into the row storage, so it must not be kept across adding or removing rows.
// When the result is null, row is -1.
CommunityTokenItem* TokenModel::find(std::int64_t chainId, std::string_view address, int& row) {
  row = findIndexOfToken(chainId, address);
  return row < 0 ? nullptr : &items_[row];
}

// The span borrows the caller's braced list, which lives only until the calling statement ends.
void TokenModel::reportRow(int row, std::initializer_list<int> roles) {
  dataChanged(row, row, std::span<const int>(roles.begin(), roles.size()));
}

void TokenModel::removeItemByChainIdAndAddress(std::int64_t chainId, std::string_view address) {
  // A missing token passes -1 on, and removeRow is relied on to ignore it.
  removeRow(findIndexOfToken(chainId, address));
}

void TokenModel::setCommunityTokenHoldersLoading(std::int64_t chainId, std::string_view address,
                                                 bool loading) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, address, row);
  if (item == nullptr || item->tokenHoldersLoading == loading) return;
  item->tokenHoldersLoading = loading;
  reportRow(row, {kTokenHoldersLoading});
}

// Arriving holders also end the loading state, so that flag is cleared and reported here without a
// separate setCommunityTokenHoldersLoading call. No comparison with the old holders is made: the
// same list again still resets the nested model and reports the row.
void TokenModel::setCommunityTokenOwners(std::int64_t chainId, std::string_view address,
                                         const std::vector<CommunityCollectibleOwner>& owners,
                                         bool isCommunityOwner) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, address, row);
  if (item == nullptr) return;
  item->tokenHoldersLoading = false;
  std::vector<TokenOwnersItem> holders = ownerItems(owners, item->remoteDestructedAddresses);
  const bool ownOwnerToken = isCommunityOwner && item->tokenDto.privilegesLevel ==
                                                     services::community::PrivilegesLevel::Owner;
  // Only key and name are overwritten; the image and the collectible data stay as the owner record
  // gave them.
  if (ownOwnerToken) {
    const auto profile = global::userProfileInstance();
    for (auto& holder : holders) {
      holder.contactId = profile->getPubKey();
      holder.name = profile->getName();
    }
  }
  // An item added without initTokenItem may have no holders model yet. An existing one is refilled
  // instead of replaced, so copies of the item that share it see the new holders too.
  if (!item->tokenOwnersModel) item->tokenOwnersModel = dispatch::make<TokenOwnersModel>();
  item->tokenOwnersModel->setItems(std::move(holders));
  reportRow(row, {kTokenOwnersModel, kTokenHoldersLoading});
}

void TokenModel::updateDeployState(std::int64_t chainId, std::string_view address,
                                   DeployState deployState) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, address, row);
  if (item == nullptr || item->tokenDto.deployState == deployState) return;
  item->tokenDto.deployState = deployState;
  reportRow(row, {kDeployState});
}

void TokenModel::updateAddress(std::int64_t chainId, std::string_view oldAddress,
                               std::string_view newAddress) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, oldAddress, row);
  if (item == nullptr || item->tokenDto.address == newAddress) return;
  // Taken before the address is overwritten, since the old key can't be rebuilt afterwards.
  // Changing only the case of a letter gives an equal key and reports the address alone; a
  // different address reports both roles.
  const std::string oldKey = global::joinWithUnderscore(chainId, item->tokenDto.address);
  item->tokenDto.address = newAddress;
  // The unique key is made of the address too (in lower case, so a change of case keeps it).
  if (global::joinWithUnderscore(chainId, newAddress) == oldKey) {
    reportRow(row, {kTokenAddress});
  } else {
    reportRow(row, {kTokenAddress, kContractUniqueKey});
  }
}

void TokenModel::updateSupply(std::int64_t chainId, std::string_view address,
                              const core::types::UInt256& supply,
                              const core::types::UInt256& destructedAmount) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, address, row);
  if (item == nullptr) return;
  // Both inputs are compared, not the resulting text: going from 100 and 0 to 110 and 10 still
  // reports the role, though it reads "100" both times.
  if (item->tokenDto.supply == supply && item->destructedAmount == destructedAmount) return;
  item->tokenDto.supply = supply;
  item->destructedAmount = destructedAmount;
  reportRow(row, {kSupply});
}

void TokenModel::updateRemainingSupply(std::int64_t chainId, std::string_view address,
                                       const core::types::UInt256& remainingSupply) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, address, row);
  if (item == nullptr || item->remainingSupply == remainingSupply) return;
  item->remainingSupply = remainingSupply;
  reportRow(row, {kRemainingSupply});
}

void TokenModel::updateBurnState(std::int64_t chainId, std::string_view address,
                                 TokenActionState burnState) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, address, row);
  if (item == nullptr || item->burnState == burnState) return;
  item->burnState = burnState;
  reportRow(row, {kBurnState});
}

// Holder rows are kept and only told the new list, unlike in setCommunityTokenOwners, which
// rebuilds them. The destruct state is reported for any change of the list, so going from two
// pending addresses to one notifies although the state stays in progress.
void TokenModel::updateRemoteDestructedAddresses(std::int64_t chainId, std::string_view address,
                                                 const std::vector<std::string>& addresses) {
  int row = 0;
  CommunityTokenItem* item = find(chainId, address, row);
  if (item == nullptr || item->remoteDestructedAddresses == addresses) return;
  item->remoteDestructedAddresses = addresses;
  reportRow(row, {kRemotelyDestructState});
  if (item->tokenOwnersModel) {
    item->tokenOwnersModel->updateRemoteDestructedAddresses(item->remoteDestructedAddresses);
  }
  // Reported after the nested model has taken the new list, so an observer that reads the holders
  // again finds them updated.
  reportRow(row, {kTokenOwnersModel});
}

}  // namespace modules::shared
