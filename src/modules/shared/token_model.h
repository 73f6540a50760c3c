#pragma once

// The tokens a community minted (QML class "TokenModel"): one row per token with its holders
// model. Each section item owns one; the main module fills it and keeps it current from the
// community tokens service's events. A token is found by its chain id and its contract address,
// compared exactly. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/uint256.h"
#include "modules/shared/token_owners_model.h"
#include "services/community/dto/community.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/network/network_item.h"

namespace modules::shared {

using services::community::CommunityTokenDto;
using services::community::DeployState;
using services::community_tokens::CommunityCollectibleOwner;

struct CommunityTokenItem {
  CommunityTokenDto tokenDto;
  std::string chainName;
  std::string chainIcon;
  std::string accountName;  // the wallet account at the deployer address
  core::types::UInt256 remainingSupply;
  core::types::UInt256 destructedAmount;
  TokenActionState burnState = TokenActionState::Failed;
  std::vector<std::string> remoteDestructedAddresses;  // destructions still pending
  // Copies of the item share it.
  std::shared_ptr<TokenOwnersModel> tokenOwnersModel;
  bool tokenHoldersLoading = false;
};

// A token item with a new holders model filled from `owners`; without a network the chain
// name and icon stay empty.
CommunityTokenItem initTokenItem(const CommunityTokenDto& tokenDto,
                                 const services::network::NetworkItem* network,
                                 const std::vector<CommunityCollectibleOwner>& owners,
                                 std::string_view accountName, TokenActionState burnState,
                                 std::vector<std::string> remoteDestructedAddresses,
                                 const core::types::UInt256& remainingSupply,
                                 const core::types::UInt256& destructedAmount);

class TokenModel : public CountedListModel<CommunityTokenItem> {
  MIRVOK_QOBJECT

 public:
  // Appends a copy, without a duplicate check.
  void appendItem(const CommunityTokenItem& item) { appendRow(item); }
  // The first row with exactly this chain id and address, -1 when none.
  int findIndexOfToken(std::int64_t chainId, std::string_view address) const;

  // Each does nothing for a token that is not here; all but setCommunityTokenOwners also do
  // nothing for the stored value.
  void removeItemByChainIdAndAddress(std::int64_t chainId, std::string_view address);
  void setCommunityTokenHoldersLoading(std::int64_t chainId, std::string_view address,
                                       bool loading);
  // Rebuilds the holders; for the owner token of a community the user owns, every row shows
  // the user's key and name.
  void setCommunityTokenOwners(std::int64_t chainId, std::string_view address,
                               const std::vector<CommunityCollectibleOwner>& owners,
                               bool isCommunityOwner);
  void updateDeployState(std::int64_t chainId, std::string_view address, DeployState deployState);
  void updateAddress(std::int64_t chainId, std::string_view oldAddress,
                     std::string_view newAddress);
  void updateSupply(std::int64_t chainId, std::string_view address,
                    const core::types::UInt256& supply,
                    const core::types::UInt256& destructedAmount);
  void updateRemainingSupply(std::int64_t chainId, std::string_view address,
                             const core::types::UInt256& remainingSupply);
  void updateBurnState(std::int64_t chainId, std::string_view address, TokenActionState burnState);
  void updateRemoteDestructedAddresses(std::int64_t chainId, std::string_view address,
                                       const std::vector<std::string>& addresses);

 private:
  // The item of a token and its row, or null.
  CommunityTokenItem* find(std::int64_t chainId, std::string_view address, int& row);
  void reportRow(int row, std::initializer_list<int> roles);
};

// Values made from several fields: the key of chain id and address, the supply less what was
// destructed and the remaining supply as decimal text, "in progress" while destructions are
// pending, and the decimal places an amount is entered with.
std::string contractUniqueKeyOf(const CommunityTokenItem& item);
std::string supplyTextOf(const CommunityTokenItem& item);
std::string remainingSupplyTextOf(const CommunityTokenItem& item);
TokenActionState pendingDestructStateOf(const CommunityTokenItem& item);
int multiplierIndexOf(const CommunityTokenItem& item);

namespace token_roles {
using R = dispatch::RolesOf<TokenModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&contractUniqueKeyOf>("contractUniqueKey"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::tokenType>("tokenType"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::address>("tokenAddress"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::name>("name"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::symbol>("symbol"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::description>("description"),
    R::role<&supplyTextOf>("supply"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::infiniteSupply>("infiniteSupply"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::transferable>("transferable"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::remoteSelfDestruct>(
        "remoteSelfDestruct"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::chainId>("chainId"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::deployState>("deployState"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::image>("image"),
    R::role<&CommunityTokenItem::chainName>("chainName"),
    R::role<&CommunityTokenItem::chainIcon>("chainIcon"),
    R::role<&CommunityTokenItem::tokenOwnersModel>("tokenOwnersModel"),
    R::role<&CommunityTokenItem::tokenHoldersLoading>("tokenHoldersLoading"),
    R::role<&CommunityTokenItem::accountName>("accountName"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::deployer>("accountAddress"),
    R::role<&remainingSupplyTextOf>("remainingSupply"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::decimals>("decimals"),
    R::role<&CommunityTokenItem::burnState>("burnState"),
    R::role<&pendingDestructStateOf>("remotelyDestructState"),
    R::role<&CommunityTokenItem::tokenDto, &CommunityTokenDto::privilegesLevel>("privilegesLevel"),
    R::role<&multiplierIndexOf>("multiplierIndex"));
}  // namespace token_roles

// The roles of a community's tokens.
inline constexpr dispatch::RoleTable tokenRoles{"TokenModel", 257, token_roles::list.names,
                                                token_roles::list.readers};

}  // namespace modules::shared
