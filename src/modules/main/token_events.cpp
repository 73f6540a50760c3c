// What the community tokens service's events do to a community's token list, and the
// re-evaluation of members' permissions after an airdrop or a remote destruction.
#include <stdexcept>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "modules/main/module.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/network/service.h"

namespace modules::main {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using shared::CommunityTokenItem;
using shared::TokenModel;

namespace {

// The community's token list when it has a section; nothing else is logged or changed.
std::shared_ptr<TokenModel> tokensOf(SectionModel& model, std::string_view communityId) {
  // An empty id in the returned item means there is no such section. The item is a local copy, but
  // its token list is held by shared pointer, so changes made through the result reach the
  // section's own list.
  const SectionItem item = model.getItemById(communityId);
  if (item.id.empty()) return nullptr;
  // This can be null as well, when the section has no token list; callers treat both cases alike.
  return item.communityTokensModel;
}

std::string textOf(const JsonNode& node) {
  // A value of another type, such as null or a number, reads as empty text and raises no error.
  return node.is_string() ? node.get<std::string>() : std::string();
}

const JsonNode& requiredMember(const JsonNode& object, const char* key) {
  const auto it = object.find(key);
  // A missing member throws, unlike a member of the wrong type in textOf. The error ends the whole
  // reading of the details and is turned into a log entry in onCommunityTokensDetailsLoaded. The
  // returned reference points into the given object and must not outlive it.
  if (it == object.end()) throw std::runtime_error(std::string("token details lack ") + key);
  return *it;
}

}  // namespace

void Module::onCommunityTokenDeploymentStored(const CommunityTokenDto& communityToken,
                                              std::string_view error) {
  if (!error.empty()) {
    LOG_ERROR(topics::appController,
              "Cannot update section model, due to error storing community token: ", "error",
              error);
    return;
  }
  auto tokens = tokensOf(view_->model(), communityToken.communityId);
  if (!tokens) {
    LOG_ERROR(topics::appController,
              "Cannot update section model, due to missing community with id: ", "communityId",
              communityToken.communityId);
    return;
  }
  // The event brings only the stored token, so the holders, burn state and amounts of its row are
  // gathered from the service first.
  tokens->appendItem(createCommunityTokenItem(communityToken));
}

void Module::onOwnerTokensDeploymentStored(const CommunityTokenDto& ownerToken,
                                           const CommunityTokenDto& masterToken,
                                           std::string_view error) {
  if (!error.empty()) {
    LOG_ERROR(topics::appController,
              "Cannot update section model, due to error storing owner tokens: ", "error", error);
    return;
  }
  // The owner token's community decides the list for both tokens; the master token's own community
  // id is not consulted.
  auto tokens = tokensOf(view_->model(), ownerToken.communityId);
  if (!tokens) {
    LOG_ERROR(topics::appController,
              "Cannot update section model, due to missing community with id: ", "communityId",
              ownerToken.communityId);
    return;
  }
  tokens->appendItem(createCommunityTokenItem(ownerToken));
  tokens->appendItem(createCommunityTokenItem(masterToken));
}

void Module::onCommunityTokenOwnersFetched(std::string_view communityId, std::int64_t chainId,
                                           std::string_view contractAddress,
                                           const std::vector<CommunityCollectibleOwner>& owners) {
  // The whole section item is fetched here instead of just its tokens, because the member role is
  // needed below.
  const SectionItem item = view_->model().getItemById(communityId);
  if (item.id.empty() || !item.communityTokensModel) return;
  item.communityTokensModel->setCommunityTokenOwners(
      chainId, contractAddress, owners, item.memberRole == core::types::MemberRole::Owner);
}

void Module::errorLoadingTokenHolders(std::string_view communityId, std::int64_t chainId,
                                      std::string_view contractAddress, std::string_view) {
  // A failed fetch only has to end the loading mark; the handler changes nothing else. Like the
  // other handlers using tokensOf, it does nothing when the community has no section or no token
  // list.
  if (auto tokens = tokensOf(view_->model(), communityId))
    tokens->setCommunityTokenHoldersLoading(chainId, contractAddress, false);
}

void Module::onCommunityTokenDeployStateChanged(std::string_view communityId, std::int64_t chainId,
                                                std::string_view contractAddress,
                                                DeployState deployState) {
  // Chain id and address are needed together to name a token, since the same contract address can
  // exist on several chains.
  if (auto tokens = tokensOf(view_->model(), communityId))
    tokens->updateDeployState(chainId, contractAddress, deployState);
}

void Module::onOwnerTokenDeployStateChanged(std::string_view communityId, std::int64_t chainId,
                                            std::string_view ownerContractAddress,
                                            std::string_view masterContractAddress,
                                            DeployState deployState,
                                            std::string_view transactionHash) {
  auto tokens = tokensOf(view_->model(), communityId);
  if (!tokens) return;
  if (!transactionHash.empty()) {
    // While the deployment was pending the tokens carried the hash as their address.
    const std::string hash(transactionHash);
    // The two placeholders differ only in their suffix: for a hash 0xab the rows are found as
    // 0xab-master and 0xab-owner and then get their contract addresses. With an empty hash this
    // step is skipped, and the rows are expected to carry the real addresses already.
    tokens->updateAddress(chainId, hash + "-master", masterContractAddress);
    tokens->updateAddress(chainId, hash + "-owner", ownerContractAddress);
  }
  // The state is looked up by contract address, so it can be set only after the placeholders have
  // been replaced; in the other order the rows would still be listed under the hash.
  tokens->updateDeployState(chainId, ownerContractAddress, deployState);
  tokens->updateDeployState(chainId, masterContractAddress, deployState);
}

void Module::onCommunityTokenSupplyChanged(std::string_view communityId, std::int64_t chainId,
                                           std::string_view contractAddress, const UInt256& supply,
                                           const UInt256& remainingSupply,
                                           const UInt256& destructedAmount) {
  auto tokens = tokensOf(view_->model(), communityId);
  if (!tokens) return;
  tokens->updateSupply(chainId, contractAddress, supply, destructedAmount);
  tokens->updateRemainingSupply(chainId, contractAddress, remainingSupply);
}

void Module::onCommunityTokenRemoved(std::string_view communityId, std::int64_t chainId,
                                     std::string_view contractAddress) {
  if (auto tokens = tokensOf(view_->model(), communityId))
    tokens->removeItemByChainIdAndAddress(chainId, contractAddress);
}

void Module::onBurnStateChanged(std::string_view communityId, std::int64_t chainId,
                                std::string_view contractAddress,
                                ContractTransactionStatus burnState) {
  if (auto tokens = tokensOf(view_->model(), communityId))
    tokens->updateBurnState(chainId, contractAddress, burnState);
}

void Module::onFinaliseOwnershipStatusChanged(bool isPending, std::string_view communityId) {
  // This flag belongs to the section itself, so no token list is looked up.
  view_->model().setIsPendingOwnershipRequest(communityId, isPending);
}

void Module::onRemoteDestructed(std::string_view communityId, std::int64_t chainId,
                                std::string_view contractAddress,
                                const std::vector<std::string>& addresses) {
  if (auto tokens = tokensOf(view_->model(), communityId))
    tokens->updateRemoteDestructedAddresses(chainId, contractAddress, addresses);
}

// Builds a token's row from what the services know at this moment. It is used for tokens whose
// deployment was just stored; createCommunityTokenItemFromDetails does the same for tokens whose
// amounts arrive as JSON.
CommunityTokenItem Module::createCommunityTokenItem(const CommunityTokenDto& token) {
  // Without a network service the pointer is null and the row is built without a network. The
  // local handle is kept until the function ends because initTokenItem receives only the raw
  // pointer.
  const auto network = services_.networkService
                           ? services_.networkService->getNetworkByChainId(token.chainId)
                           : services::network::NetworkItemPtr();
  const auto& service = controller_->communityTokensService();
  // Without the tokens service the row still appears, with no holders, an empty owner name, a
  // completed burn state and zero amounts.
  if (!service)
    return shared::initTokenItem(token, network.get(), {}, "", ContractTransactionStatus::Completed,
                                 {}, UInt256(), UInt256());
  std::vector<CommunityCollectibleOwner> holders;
  // Only the cache is consulted. A token that has no entry starts with no holders, and
  // onCommunityTokenOwnersFetched can fill them in later.
  if (const auto it = service->tokenOwnersCache.find({token.chainId, token.address});
      it != service->tokenOwnersCache.end())
    holders = it->second;
  const std::string ownerName =
      token.deployer.empty() ? std::string() : service->contractOwnerName(token.deployer);
  // An infinite supply has no remainder to ask for, so the row carries zero and the service is not
  // called.
  const UInt256 remainingSupply =
      token.infiniteSupply ? UInt256() : service->getRemainingSupply(token.chainId, token.address);
  const auto burnState = service->hasPendingBurnTransaction(token.chainId, token.address);
  auto remoteDestructed = service->getPendingRemoteDestructAddresses(token.chainId, token.address);
  const UInt256 destructedAmount = service->getRemoteDestructedAmount(token.chainId, token.address);
  return shared::initTokenItem(token, network.get(), holders, ownerName, burnState,
                               std::move(remoteDestructed), remainingSupply, destructedAmount);
}

// Takes the remaining supply, burn state, destructed addresses and destructed amount from the
// loaded details, and only holders and owner name from the service. It returns nothing when the
// details have no entry for the token and throws when they are malformed, so the caller has to be
// ready for both.
std::optional<CommunityTokenItem> Module::createCommunityTokenItemFromDetails(
    const CommunityTokenDto& token, const JsonNode& details) {
  const auto network = services_.networkService
                           ? services_.networkService->getNetworkByChainId(token.chainId)
                           : services::network::NetworkItemPtr();
  const auto& service = controller_->communityTokensService();
  std::vector<CommunityCollectibleOwner> holders;
  std::string ownerName;
  // The service is optional here: without it the holders and the owner name stay empty, while the
  // rest still comes from the details.
  if (service) {
    if (const auto it = service->tokenOwnersCache.find({token.chainId, token.address});
        it != service->tokenOwnersCache.end())
      holders = it->second;
    if (!token.deployer.empty()) ownerName = service->contractOwnerName(token.deployer);
  }
  if (!details.is_array()) throw std::runtime_error("token details are not a list");
  const JsonNode* match = nullptr;
  for (const JsonNode& element : details) {
    if (!element.is_object()) throw std::runtime_error("a token detail is not an object");
    // The comparison is exact, letter case included. The first match ends the search, so entries
    // after it are not checked for their shape.
    if (textOf(requiredMember(element, "address")) == token.address) {
      match = &element;
      break;
    }
  }
  // A token without details is logged and left out, and the remaining tokens are still read;
  // malformed details, by contrast, stop the whole batch.
  if (match == nullptr) {
    LOG_ERROR(topics::appController, "Token details not found for token", "name", token.name,
              "address", token.address);
    return std::nullopt;
  }
  const std::string remaining = textOf(requiredMember(*match, "remainingSupply"));
  const JsonNode& burn = requiredMember(*match, "burnState");
  const JsonNode& addresses = requiredMember(*match, "remoteDestructedAddresses");
  const std::string destructed = textOf(requiredMember(*match, "destructedAmount"));
  // The check must precede the cast below, which would accept any integer: 2 passes, while 3 or -1
  // throws. The type is tested first so that the number is read only from an integer node.
  if (!burn.is_number_integer() || burn.get<std::int64_t>() < 0 || burn.get<std::int64_t>() > 2)
    throw std::runtime_error("burn state out of range");
  if (!addresses.is_array()) throw std::runtime_error("destructed addresses are not a list");
  std::vector<std::string> remoteDestructed;
  // Order and count are kept; an element that is not text becomes an empty string.
  for (const JsonNode& address : addresses) remoteDestructed.push_back(textOf(address));
  return shared::initTokenItem(token, network.get(), holders, ownerName,
                               static_cast<ContractTransactionStatus>(burn.get<std::int64_t>()),
                               std::move(remoteDestructed), core::types::fromDecimal(remaining),
                               core::types::fromDecimal(destructed));
}

void Module::onCommunityTokensDetailsLoaded(std::string_view communityId,
                                            const std::vector<CommunityTokenDto>& communityTokens,
                                            const JsonNode& communityTokenJsonItems) {
  // Rows are collected here and handed over only when all tokens have been read, so an error at
  // the third token cannot leave a list holding just the first two.
  std::vector<CommunityTokenItem> items;
  // The first function does the reading; when it throws, the second receives the error text and
  // its false becomes the result.
  const bool read = backend::guarded(
      [&] {
        for (const auto& token : communityTokens)
          if (auto item = createCommunityTokenItemFromDetails(token, communityTokenJsonItems))
            items.push_back(std::move(*item));
        return true;
      },
      [&](const std::string& text) {
        // The tokens stay as they were, but the section must not wait for them forever.
        LOG_ERROR(topics::appController, "Token details could not be read", "communityId",
                  communityId, "error", text);
        view_->model().setTokensLoading(communityId, false);
        return false;
      });
  // The error branch has already ended the loading state, and the rows gathered so far are dropped
  // with the local vector.
  if (!read) return;
  // The section may be absent by the time the details arrive, and its token list may be null;
  // either way the items are discarded. Otherwise they are handed over as one complete set,
  // without the tokens that had no details.
  if (view_->model().getItemIndex(communityId) >= 0)
    if (auto tokens = view_->model().getItemById(communityId).communityTokensModel)
      tokens->setItems(std::move(items));
  // Loading ends only after the new items are in place, so the section does not count as loaded
  // while it still shows the old ones.
  view_->model().setTokensLoading(communityId, false);
}

// Asks for a new evaluation of the members only if some permission of the community depends on the
// given token; otherwise a change in who holds it cannot alter the outcome.
void Module::onRequestReevaluateMembersPermissionsIfRequired(std::string_view communityId,
                                                             std::int64_t chainId,
                                                             std::string_view contractAddress) {
  const auto& service = controller_->communityService();
  if (!service) return;
  const CommunityDto community = service->getCommunityById(communityId);
  // Criteria are stored lower-cased, so the token's address is compared without letter case.
  const std::string wanted = global::asciiLower(contractAddress);
  for (const auto& [id, permission] : community.tokenPermissions) {
    // Permissions of this type do not trigger an evaluation, even when their criteria name the
    // token.
    if (permission.type == services::community::TokenPermissionType::BecomeTokenOwner) continue;
    for (const auto& criterion : permission.tokenCriteria) {
      const auto it = criterion.contractAddresses.find(chainId);
      // Both the chain and the address must match. If a criterion lists 0xab under chain 1, an
      // event for 0xAB on chain 1 matches, while one on chain 10 finds no entry and the search
      // moves on.
      if (it == criterion.contractAddresses.end() || global::asciiLower(it->second) != wanted)
        continue;
      service->asyncReevaluateCommunityMembersPermissions(communityId);
      // One request covers the whole community, so the search stops at the first match; going on
      // would send another request for each further criterion that names the token.
      return;
    }
  }
}

}  // namespace modules::main
