/*
 * Carries the module through its life and passes requests and events between the view and the
 * services. Requests go to a service through the controller and are dropped when that service is
 * absent; events come back through the controller's handlers and leave as view signals. The owner
 * token lookup takes two steps: the request stores the community, and the later answer reads its
 * metadata to complete the details. `setPending` and `resetTempValues` bracket the pending action
 * that the fee requests fill in.
 */
#include "modules/main/communities/tokens/module.h"

#include <string>

#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/network/service.h"
#include "services/transaction/service.h"

namespace modules::main::communities::tokens {

namespace {

using services::community::TokenPermissionType;

// The chain and contract of the community's owner token: the first entry of the first criterion
// of the first owner permission that has an entry; chain 0 and "" without one.
std::pair<std::int64_t, std::string> ownerTokenContract(
    const services::community::CommunityDto& community) {
  for (const auto& [id, permission] : community.tokenPermissions) {
    if (permission.type != TokenPermissionType::BecomeTokenOwner) continue;
    if (permission.tokenCriteria.empty()) break;
    const auto& addresses = permission.tokenCriteria.front().contractAddresses;
    // The emptiness check is what makes reading the first entry valid. An owner permission whose
    // first criterion lists no contract is passed over, and the loop goes on to the next
    // permission.
    if (!addresses.empty()) return *addresses.begin();
  }
  return {0, ""};
}

}  // namespace

void Module::load() {
  // Publishing comes before `init` registers the bus handlers, so no event is handled before this
  // step is done.
  publish("communityTokensModule");
  controller_.init();
}

void Module::release() {
  LeafScreenModule::release();
  // Drops the bus handlers, which ends event delivery to this module. The controller's destructor
  // calls the same `release` again, so it has to tolerate a second call.
  controller_.release();
}

// An absent service gives a default community, whose empty id and permissions the callers can test
// instead of a null.
services::community::CommunityDto Module::communityById(std::string_view communityId) const {
  const auto& service = controller_.communityService();
  return service ? service->getCommunityById(communityId) : services::community::CommunityDto{};
}

void Module::removeCommunityToken(std::string_view communityId, std::int64_t chainId,
                                  std::string_view address) {
  if (const auto& service = controller_.communityTokensService())
    service->removeCommunityToken(communityId, chainId, address);
}

// Narrower than its name: the service is asked to track the deployment transaction of an owner
// token again, not to reload a token of another kind.
void Module::refreshCommunityToken(std::int64_t chainId, std::string_view address) {
  if (const auto& service = controller_.communityTokensService())
    service->reTrackOwnerTokenDeploymentTransaction(chainId, address);
}

void Module::declineOwnership(std::string_view communityId) {
  if (const auto& service = controller_.communityTokensService())
    service->declineOwnership(communityId);
}

// Route calculation belongs to the transaction service, so this request goes there and not to the
// community tokens service.
void Module::stopUpdatesForSuggestedRoute() {
  if (const auto& service = controller_.transactionService())
    service->stopSuggestedRoutesAsyncCalculation();
}

void Module::onOwnerTokenReceived(std::string_view communityId, std::string_view communityName,
                                  std::int64_t chainId, std::string_view contractAddress) {
  view().emitSignal("ownerTokenReceived", communityId, communityName, chainId, contractAddress);
}

void Module::onCommunityTokenReceived(std::string_view name, std::string_view symbol,
                                      std::string_view image, std::string_view communityId,
                                      std::string_view communityName, std::string_view balance,
                                      std::int64_t chainId, std::string_view txHash, bool isFirst,
                                      std::int64_t tokenType, std::string_view accountName,
                                      std::string_view accountAddress) {
  view().emitSignal("communityTokenReceived", name, symbol, image, communityId, communityName,
                    balance, chainId, txHash, isFirst, tokenType, accountName, accountAddress);
}

void Module::onLostOwnership(std::string_view communityId) {
  // The event carries just the id, so the name is looked up at the moment the signal is sent.
  view().emitSignal("ownershipNodeLost", communityId, communityById(communityId).name);
}

void Module::asyncGetOwnerTokenDetails(std::string_view communityId) {
  // Stored before the request because `onOwnerTokenOwnerAddress` takes the token's symbol from
  // this community when the answer comes. A second lookup replaces it, so the member describes the
  // latest community asked for.
  tempOwnerTokenCommunity_ = communityById(communityId);
  if (tempOwnerTokenCommunity_.id.empty()) {
    LOG_ERROR(core::logging::noTopic, "No community with id", "communityId", communityId);
    return;
  }
  const auto [chainId, contractAddress] = ownerTokenContract(tempOwnerTokenCommunity_);
  if (const auto& service = controller_.communityTokensService())
    service->getOwnerTokenOwnerAddressAsync(chainId, contractAddress);
}

void Module::onOwnerTokenOwnerAddress(std::int64_t chainId, std::string_view contractAddress,
                                      std::string_view address, std::string_view addressName) {
  std::string chainName;
  if (const auto& networks = controller_.networksService())
    if (const auto network = networks->getNetworkByChainId(chainId))
      chainName = network->chainName();
  // A metadata entry without an address on the chain is passed over.
  std::string symbol;
  // Both the chain and the contract must match, the contract as exact text. The first match gives
  // the symbol; it stays empty when none matches, for example after `resetTempValues` has cleared
  // the community.
  for (const auto& entry : tempOwnerTokenCommunity_.communityTokensMetadata) {
    const auto at = entry.addresses.find(chainId);
    if (at == entry.addresses.end() || at->second != contractAddress) continue;
    symbol = entry.symbol;
    break;
  }
  const core::json::JsonNode details = {{"symbol", symbol},
                                        {"chainName", chainName},
                                        {"accountName", std::string(addressName)},
                                        {"accountAddress", std::string(address)},
                                        {"chainId", chainId},
                                        {"contractAddress", std::string(contractAddress)}};
  // The details are sent even if the chain name or symbol was not found; those members are then
  // empty text.
  view().setOwnerTokenDetails(details.dump());
}

// Clears the owner token community along with the pending action, so a lookup still under way
// loses the metadata its symbol comes from.
void Module::resetTempValues() {
  tempTransfer_.clear(false);
  tempDeploymentParams_ = {};
  tempOwnerDeploymentParams_ = {};
  tempMasterDeploymentParams_ = {};
  tempOwnerTokenCommunity_ = {};
  tempContractAction_ = ContractAction::Unknown;
}

// Replaces the earlier action, uuid and sender together, so these three always belong to one
// request. Deployment parameters are not touched; the deploy requests fill those themselves after
// this call.
void Module::setPending(ContractAction action, std::string_view uuid,
                        std::string_view addressFrom) {
  tempContractAction_ = action;
  tempTransfer_.uuid = std::string(uuid);
  tempTransfer_.fromAddr = std::string(addressFrom);
}

}  // namespace modules::main::communities::tokens
