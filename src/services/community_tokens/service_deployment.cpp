// Fees of community token transactions (asked of the router through the transaction service),
// the stores of deployed contracts, and the removal and re-tracking of a token.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/community_tokens.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/json/string_enum.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/community_tokens/service.h"
#include "services/community_tokens/token_lists.h"
#include "services/transaction/service.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::types::UInt256;

namespace {

// Turns both token ids and amounts into the router's text form. The airdrop and self-destruct fees
// use it, while the burn fee takes its amount as text through transaction::amountText.
std::string amountOf(const UInt256& value) {
  return "0x" + core::types::toHex(value);
}

// Leaves the amount member out altogether instead of sending a zero. The set-signer fee uses this
// form, as that transaction names a contract but moves no tokens.
JsonNode transferDetail(std::string_view contractAddress) {
  return JsonNode{{"tokenContractAddress", std::string(contractAddress)}};
}

JsonNode transferDetail(std::string_view contractAddress, std::string amount) {
  return JsonNode{{"tokenContractAddress", std::string(contractAddress)},
                  {"amount", std::move(amount)}};
}

// Read from the profile at the moment of the call, so a fee request carries the key of the user
// who is logged in when its body runs.
std::string userPubKey() {
  return global::userProfileInstance()->pubKey;
}

// A store's reply: its result must be an object holding the member.
CommunityTokenDto storedToken(const backend::RpcResponse& reply, std::string_view key) {
  // A result that is not an object, or lacks the key, throws here. Both callers run this inside
  // backend::guarded, so a malformed reply ends up as the error text of their event.
  return community::toCommunityTokenDto(
      core::json::required(core::json::objectOf(reply.result, "result"), key));
}

}  // namespace

// Picks concrete token ids for a remote burn. Each wallet entry is matched to a holder by address,
// and the ids are taken from the front of that holder's balances. With balances holding ids 7, 8
// and 9 and an amount of 2, the result gains 7 and 8. Ids come out grouped in the order of the
// wallet list.
std::vector<UInt256> selectTokenIdsToBurn(const std::vector<WalletAndAmount>& walletAndAmountList,
                                          const std::vector<CommunityCollectibleOwner>& holders) {
  std::vector<UInt256> tokenIds;
  // Having nothing to match is not an error at this level. The empty result is turned into one by
  // computeSelfDestructFee, which refuses to go on without ids.
  if (walletAndAmountList.empty() || holders.empty()) return tokenIds;
  for (const auto& entry : walletAndAmountList) {
    const CommunityCollectibleOwner* holder = nullptr;
    // A holder entry may lack its collectibleOwner, so that is tested before the address is read.
    // Addresses must be equal exactly as written, and the first match wins.
    for (const auto& candidate : holders)
      if (candidate.collectibleOwner &&
          candidate.collectibleOwner->address == entry.walletAddress) {
        holder = &candidate;
        break;
      }
    // Counts the entries in balances, not the quantities inside them, because the loop below takes
    // one token id per entry.
    const std::int64_t held =
        holder ? static_cast<std::int64_t>(holder->collectibleOwner->balances.size()) : 0;
    // This check keeps the index below within balances and the null holder from being
    // dereferenced. With 2 entries held and 3 asked it throws, and the ids already gathered for
    // earlier wallets are lost with it. An unknown wallet with amount 0 passes, since the loop
    // then runs zero times.
    if ((holder == nullptr && entry.amount > 0) || held < entry.amount) {
      LOG_ERROR(topics::communityTokensService,
                "amount to burn is higher than the number of tokens", "amount", entry.amount,
                "balance", held, "owner", entry.walletAddress);
      throw core::ValueError("amount to burn is higher than the number of tokens");
    }
    for (std::int64_t i = 0; i < entry.amount; ++i)
      tokenIds.push_back(holder->collectibleOwner->balances[static_cast<std::size_t>(i)].tokenId);
  }
  return tokenIds;
}

// Stores one deployed asset or collectible contract through the backend and caches the token it
// returns. The outcome is reported by event, not by return value or exception, so callers have to
// listen for communityTokenDeploymentStored.
void Service::storeDeployedContract(SendType sendType, std::string_view addressFrom,
                                    std::string_view addressTo, std::int64_t chainId,
                                    std::string_view txHash,
                                    const DeploymentParameters& deploymentParams) {
  auto args = std::make_shared<CommunityTokenDeployedArgs>();
  // Set before the guarded block so that a failure event still tells listeners which transaction
  // it belongs to.
  args->transactionHash = std::string(txHash);
  backend::guarded(
      [&] {
        std::string method;
        // The send type selects the backend method. Any type other than these two throws before a
        // call is made, and the message travels in the event's error.
        if (sendType == SendType::CommunityDeployAssets)
          method = "communitytokens_storeDeployedAssets";
        else if (sendType == SendType::CommunityDeployCollectibles)
          method = "communitytokens_storeDeployedCollectibles";
        else
          throw core::ValueError("unexpected send type " + core::json::enumText(sendType));
        // The parameters are positional, so their order is part of the contract with the backend
        // method.
        JsonNode params = JsonNode::array();
        params.push_back(std::string(addressFrom));
        params.push_back(std::string(addressTo));
        params.push_back(chainId);
        params.push_back(std::string(txHash));
        params.push_back(backend::router::deploymentParametersToJson(deploymentParams));
        CommunityTokenDto token =
            storedToken(backend::callPrivateRPC(method, params), "communityToken");
        // The copy for the cache has to come before the move into args, otherwise the cache would
        // receive a moved-from token. A throw above leaves the cache as it was.
        communityTokensCache.push_back(token);
        args->communityToken = std::move(token);
      },
      [&](const std::string& text) {
        args->error = text;
        LOG_ERROR(topics::communityTokensService, "Error storing deployed contract", "msg", text);
      });
  // Sits outside the guarded block so that one event goes out for success and failure alike.
  // Listeners tell them apart by args->error.
  backend::emit(*events_, communityTokenDeploymentStored, args);
}

// Stores the owner token and the master token of a community with a single backend call, as both
// come from one deployment transaction. It reports through ownerTokenDeploymentStored whether or
// not the call succeeds.
void Service::storeDeployedOwnerContract(std::string_view addressFrom, std::int64_t chainId,
                                         std::string_view txHash,
                                         const DeploymentParameters& ownerParams,
                                         const DeploymentParameters& masterParams) {
  auto args = std::make_shared<OwnerTokenDeploymentArgs>();
  // Fills what is already known from the deployment parameters, so a failure event can still name
  // both tokens. On success these drafts are replaced by the stored tokens.
  const auto prefill = [](CommunityTokenDto& token, const DeploymentParameters& params) {
    token.communityId = params.communityId;
    token.name = params.name;
    token.symbol = params.symbol;
    // The cast carries over the numeric value, so the two token type enums must keep the same
    // numbers for the same types.
    token.tokenType = static_cast<core::types::CommunityTokenType>(params.tokenType);
  };
  prefill(args->ownerToken, ownerParams);
  prefill(args->masterToken, masterParams);
  backend::guarded(
      [&] {
        JsonNode params = JsonNode::array();
        params.push_back(std::string(addressFrom));
        params.push_back(chainId);
        params.push_back(std::string(txHash));
        params.push_back(backend::router::deploymentParametersToJson(ownerParams));
        params.push_back(backend::router::deploymentParametersToJson(masterParams));
        const auto reply =
            backend::callPrivateRPC("communitytokens_storeDeployedOwnerToken", params);
        // Both tokens are read before either is cached. If masterToken is missing from the reply,
        // the throw happens here and the cache does not end up with an owner token alone.
        CommunityTokenDto owner = storedToken(reply, "ownerToken");
        CommunityTokenDto master = storedToken(reply, "masterToken");
        communityTokensCache.push_back(owner);
        communityTokensCache.push_back(master);
        args->ownerToken = std::move(owner);
        args->masterToken = std::move(master);
      },
      [&](const std::string& text) {
        args->error = text;
        LOG_ERROR(topics::communityTokensService, "Error storing deployed owner contract", "msg",
                  text);
      });
  backend::emit(*events_, ownerTokenDeploymentStored, args);
}

// Builds the key of each cached token as chain id, underscore, lower-cased address, and compares
// it with the given one. A token on chain 10 at "0xAB" is found by "10_0xab". The argument itself
// is not lower-cased, so callers must pass it that way.
CommunityTokenDto Service::findContractByUniqueId(std::string_view uniqueId) const {
  // The search runs on a copy and the token is returned by value, so the result stays valid when
  // the cache changes later.
  const std::vector<CommunityTokenDto> tokens = communityTokensCache;
  for (const auto& token : tokens)
    if (std::to_string(token.chainId) + "_" + global::asciiLower(token.address) == uniqueId)
      return token;
  // An unknown key throws instead of giving an empty token. The fee methods call this inside
  // runFee, which turns the throw into a failed answer.
  throw core::ValueError("Contract not found");
}

// Answers a failed fee request through the same entry point that receives suggested routes, with
// errCode "-1" and the message. The uuid and send type are echoed so that the receiver can match
// the failure to its request.
void Service::failFee(std::string_view logText, std::string_view uuid, SendType sendType,
                      const std::string& message) {
  core::logging::logAt(core::logging::LogLevel::ERROR, topics::communityTokensService, logText,
                       core::logging::CallSite::current(), "msg", message);
  auto answer = std::make_shared<transaction::SuggestedRoutesArgs>();
  answer->uuid = std::string(uuid);
  answer->sendType = sendType;
  answer->errCode = "-1";
  answer->errDescription = message;
  // Without a transaction service there is nobody to answer, and the log entry above is the only
  // trace of the failure.
  if (services_.transactionService) services_.transactionService->suggestedRoutesReady(answer);
}

// The common frame of the fee methods: it marks the request, runs the body with the transaction
// service, and sends whatever the body throws to failFee. Bodies can therefore reject bad input
// simply by throwing, and their text becomes the error description.
template <class Body>
void Service::runFee(std::string_view logText, std::string_view uuid, SendType sendType,
                     Body&& body) {
  // The request is marked before anything can fail, so a failure answer too arrives for a request
  // the transaction service already knows.
  if (services_.transactionService)
    services_.transactionService->markLastRequestForSuggestedRoutes(uuid, sendType);
  backend::guarded(
      [&] {
        // Throwing here gives a missing service the same logged failure path as other errors, and
        // guarantees the body a valid reference.
        if (!services_.transactionService) throw core::ValueError("no transaction service");
        body(*services_.transactionService);
      },
      [&](const std::string& text) { failFee(logText, uuid, sendType, text); });
}

void Service::computeDeployFee(std::string_view uuid, std::int64_t chainId,
                               std::string_view addressFrom, std::string_view communityId,
                               const DeploymentParameters& deploymentParams) {
  // ERC721 is sent as a collectible deployment; each other token type falls through to assets.
  const SendType sendType = deploymentParams.tokenType == core::types::TokenType::ERC721
                                ? SendType::CommunityDeployCollectibles
                                : SendType::CommunityDeployAssets;
  runFee("Error loading deploy owner fees", uuid, sendType, [&](transaction::Service& routes) {
    // A single token's parameters go in the last argument. The two before it belong to the owner
    // and master pair and stay null here.
    routes.suggestedCommunityRoutes(uuid, sendType, chainId, addressFrom, communityId, "", {}, {},
                                    {}, "", nullptr, nullptr,
                                    backend::router::deploymentParametersToJson(deploymentParams));
  });
}

void Service::computeDeployOwnerContractsFee(std::string_view uuid, std::int64_t chainId,
                                             std::string_view addressFrom,
                                             std::string_view communityId,
                                             const DeploymentParameters& ownerParams,
                                             const DeploymentParameters& masterParams) {
  const SendType sendType = SendType::CommunityDeployOwnerToken;
  runFee("Error loading deploy owner fees", uuid, sendType, [&](transaction::Service& routes) {
    // The signature must exist before the routes are asked for, because it is one of the request's
    // arguments. A signing error throws, so the router is not asked at all.
    JsonNode signature;
    const std::string error = backend::createCommunityTokenDeploymentSignature(
        chainId, addressFrom, communityId, signature);
    if (!error.empty())
      throw core::ValueError("createCommunityTokenDeploymentSignature failed " + error);
    // Owner parameters come before master parameters, and the last slot, used for a single token,
    // stays null. The user's public key is passed too, unlike in the plain deployment.
    routes.suggestedCommunityRoutes(
        uuid, sendType, chainId, addressFrom, communityId, userPubKey(), {}, {}, {},
        core::json::textOf(signature), backend::router::deploymentParametersToJson(ownerParams),
        backend::router::deploymentParametersToJson(masterParams), nullptr);
  });
}

void Service::computeAirdropFee(std::string_view uuid,
                                const std::vector<CommunityTokenAndAmount>& collectiblesAndAmounts,
                                const std::vector<std::string>& walletAddresses,
                                std::string_view addressFrom) {
  const SendType sendType = SendType::CommunityMintTokens;
  runFee("Error loading deploy owner fees", uuid, sendType, [&](transaction::Service& routes) {
    // Must precede the use of front() below, which is undefined on an empty vector.
    if (collectiblesAndAmounts.empty()) throw core::ValueError("no collectibles to airdrop");
    std::vector<JsonNode> transferDetails;
    // One transfer detail per token, in the order of the list. The wallet addresses are passed
    // once, for the request as a whole.
    for (const auto& entry : collectiblesAndAmounts)
      transferDetails.push_back(
          transferDetail(entry.communityToken.address, amountOf(entry.amount)));
    // Chain and community are taken from the first entry for the whole request, so callers must
    // pass tokens that share both.
    const CommunityTokenDto& first = collectiblesAndAmounts.front().communityToken;
    routes.suggestedCommunityRoutes(uuid, sendType, first.chainId, addressFrom, first.communityId,
                                    "", {}, walletAddresses, transferDetails, "", nullptr, nullptr,
                                    nullptr);
  });
}

// Estimates a remote burn. The contract key is resolved to a cached token, the wallets' amounts
// are resolved to token ids, and the ids, wallets and total count go to the router together.
void Service::computeSelfDestructFee(std::string_view uuid,
                                     const std::vector<WalletAndAmount>& walletAndAmountList,
                                     std::string_view contractUniqueKey,
                                     std::string_view addressFrom) {
  const SendType sendType = SendType::CommunityRemoteBurn;
  runFee("Error loading self destruct fees", uuid, sendType, [&](transaction::Service& routes) {
    if (walletAndAmountList.empty()) throw core::ValueError("no amounts to burn for addresses");
    const CommunityTokenDto token = findContractByUniqueId(contractUniqueKey);
    if (token.address.empty()) throw core::ValueError("contract address is empty");
    // The holders come from the cache that onCommunityTokenOwnersFetched fills, not from a new
    // request. If they have not been fetched for this token, the selection is empty and the check
    // below fails the fee.
    const auto tokenIds = selectTokenIdsToBurn(
        walletAndAmountList, getCommunityTokenOwners(token.chainId, token.address));
    if (tokenIds.empty()) throw core::ValueError("cannot resolve token ids to burn");
    std::vector<std::string> ids;
    for (const auto& id : tokenIds) ids.push_back(amountOf(id));
    std::vector<std::string> wallets;
    // Wallets follow the input list, not the ids: a wallet burning 2 tokens appears once here but
    // accounts for two ids.
    for (const auto& entry : walletAndAmountList) wallets.push_back(entry.walletAddress);
    // The amount is the total number of ids. Wallets burning 2 and 1 tokens give three ids and an
    // amount of 3.
    const std::vector<JsonNode> transferDetails{
        transferDetail(token.address, amountOf(UInt256(static_cast<std::uint64_t>(ids.size()))))};
    routes.suggestedCommunityRoutes(uuid, sendType, token.chainId, addressFrom, token.communityId,
                                    "", ids, wallets, transferDetails, "", nullptr, nullptr,
                                    nullptr);
  });
}

// Unlike the self-destruct fee, this one names neither wallets nor token ids: the contract and an
// amount are enough. An unknown contract key fails the request through runFee.
void Service::computeBurnFee(std::string_view uuid, std::string_view contractUniqueKey,
                             std::string_view amount, std::string_view addressFrom) {
  const SendType sendType = SendType::CommunityBurn;
  runFee("Error loading burn fees", uuid, sendType, [&](transaction::Service& routes) {
    const CommunityTokenDto token = findContractByUniqueId(contractUniqueKey);
    const std::vector<JsonNode> transferDetails{
        transferDetail(token.address, transaction::amountText(amount))};
    routes.suggestedCommunityRoutes(uuid, sendType, token.chainId, addressFrom, token.communityId,
                                    "", {}, {}, transferDetails, "", nullptr, nullptr, nullptr);
  });
}

// The contract address is used as given, with no lookup in the token cache, so the token need not
// be cached. The key sent is that of the current user.
void Service::computeSetSignerFee(std::string_view uuid, std::string_view communityId,
                                  std::int64_t chainId, std::string_view contractAddress,
                                  std::string_view addressFrom) {
  const SendType sendType = SendType::CommunitySetSignerPubKey;
  runFee("Error loading burn fees", uuid, sendType, [&](transaction::Service& routes) {
    routes.suggestedCommunityRoutes(uuid, sendType, chainId, addressFrom, communityId, userPubKey(),
                                    {}, {}, {transferDetail(contractAddress)}, "", nullptr, nullptr,
                                    nullptr);
  });
}

// Removes the token in the backend first and touches the cache only if that succeeded, so a failed
// call leaves the token visible. Each outcome has its own event, and the failure event carries no
// arguments.
void Service::removeCommunityToken(std::string_view communityId, std::int64_t chainId,
                                   std::string_view address) {
  const bool removed = backend::guarded(
      [&] {
        backend::callPrivateRPC("tevuext_removeCommunityToken", tokenParams(chainId, address));
        return true;
      },
      [](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "Error removing community token", "message",
                  text);
        return false;
      });
  if (!removed) {
    backend::emit(*events_, removeCommunityTokenFailed);
    return;
  }
  // Drops every entry with this chain and address. The address is compared as written, without the
  // lower-casing used by findContractByUniqueId, so it must be spelled as in the cache.
  std::erase_if(communityTokensCache, [&](const CommunityTokenDto& token) {
    return token.chainId == chainId && token.address == address;
  });
  auto args = std::make_shared<CommunityTokenRemovedArgs>();
  args->communityId = std::string(communityId);
  args->contractAddress = std::string(address);
  args->chainId = chainId;
  // Emitted after the erase, so listeners that read the token cache in response no longer find the
  // token.
  backend::emit(*events_, communityTokenRemoved, args);
}

// A failure is only logged. No event is sent and nothing is returned, so the caller cannot tell
// whether the request got through.
void Service::reTrackOwnerTokenDeploymentTransaction(std::int64_t chainId,
                                                     std::string_view contractAddress) {
  backend::guarded(
      [&] {
        backend::callPrivateRPC("communitytokens_reTrackOwnerTokenDeploymentTransaction",
                                tokenParams(chainId, contractAddress));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "can't retrack token transaction", "message",
                  text);
      });
}

}  // namespace services::community_tokens
