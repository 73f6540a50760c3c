// Tokens the user's accounts received and the actions the backend reports on community tokens.
#include <memory>
#include <string>
#include <utility>

#include "backend/collectibles/collectible_records.h"
#include "backend/community_tokens.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "services/community/service.h"
#include "services/community_tokens/received_token.h"
#include "services/community_tokens/service.h"
#include "services/community_tokens/token_lists.h"
#include "services/wallet_account/service.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using backend::collectibles::PrivilegesLevel;
using core::json::JsonNode;

namespace {

// These texts are compared with the signal's eventType and must match what the backend sends
// letter for letter.
constexpr std::string_view kCollectiblesReceived =
    "wallet-collectibles-community-collectibles-received";
constexpr std::string_view kCommunityTokenReceived = "wallet-community-token-received";

}  // namespace

// Picks the two wallet events about community tokens: collectibles come as a list in the message,
// other tokens one at a time. All other wallet events are ignored.
void Service::onWalletSignal(const backend::signals::WalletSignal& signal) {
  if (signal.eventType == kCollectiblesReceived)
    onCollectiblesReceived(signal.message, signal.accounts);
  else if (signal.eventType == kCommunityTokenReceived)
    onCommunityTokenReceived(signal.message, signal.accounts);
}

void Service::onCommunityTokenActionSignal(
    const backend::signals::CommunityTokenActionSignal& signal) {
  onBurnActionReceived(signal);
}

// Compares addresses exactly, letter case included. Without the wallet service no account counts
// as watch-only.
bool Service::isWatchOnly(std::string_view address) const {
  if (!services_.walletAccountService) return false;
  for (const auto& account : services_.walletAccountService->getWatchOnlyAccountsFromLocalStore())
    if (account && account->address == address) return true;
  return false;
}

// Turns one received ERC20 token into an event for the screens and a notification registered with
// the backend. Both are built from the same args, so they agree on account, amount and community.
void Service::onCommunityTokenReceived(std::string_view message,
                                       const std::vector<std::string>& accounts) {
  backend::guardedLog(
      topics::communityTokensService, "Error registering community token received notification",
      [&] {
        const ReceivedToken token = toReceivedToken(message);
        // A token without a community id does not belong to a community and is dropped without a
        // log entry.
        if (token.communityData.id.empty()) return;
        auto args = std::make_shared<CommunityTokenReceivedArgs>();
        // Only the first account is used, even when several are given. With no account the event
        // still goes out, its account fields left at their defaults.
        if (!accounts.empty()) {
          args->accountAddress = accounts.front();
          // An unknown account only leaves the name unset; onCollectiblesReceived skips the
          // collectible in that case.
          if (services_.walletAccountService)
            if (const auto account =
                    services_.walletAccountService->getAccountByAddress(args->accountAddress))
              args->accountName = account->name;
          // A watch-only account is flagged here and still reported, whereas collectibles for such
          // an account are dropped.
          args->isWatchOnlyAccount = isWatchOnly(args->accountAddress);
        }
        args->name = token.name;
        args->symbol = token.symbol;
        args->image = token.image;
        args->chainId = token.chainId;
        args->decimals = token.decimals;
        args->verified = token.verified;
        args->tokenListID = token.tokenListID;
        args->txHash = token.txHash;
        args->isFirst = token.isFirst;
        args->amount = token.amount;
        args->address = token.address;
        args->communityId = token.communityData.id;
        args->communityName = token.communityData.name;
        args->tokenType = static_cast<std::int64_t>(core::types::TokenType::ERC20);
        // Sent before the registration, so the screens learn of the token even if the backend call
        // then fails.
        backend::emit(*events_, communityTokenReceived, args);
        emitNotificationsOf(backend::registerReceivedCommunityTokenNotification(
            args->communityId, args->isFirst, receivedTokenToJson(*args)));
      });
}

// Handles each collectible by its privileges level: an owner token starts the ownership handover,
// and a community collectible is reported as a received token. Collectibles of other levels, or
// without community data, are passed over.
void Service::onCollectiblesReceived(std::string_view message,
                                     const std::vector<std::string>& accounts) {
  // Shared by two guards: the outer one around the whole message and the inner one around the
  // reading of each element.
  const std::string failureText = "Error registering collectibles token received notification";
  backend::guardedLog(topics::communityTokensService, failureText, [&] {
    const JsonNode parsed = backend::readJsonValue(message);
    if (!parsed.is_array()) return;
    // Decides for the whole message by its first account, so a watch-only account starts no
    // handover and reports no collectible.
    if (!accounts.empty() && isWatchOnly(accounts.front())) return;
    for (const JsonNode& element : parsed) {
      // One collectible that cannot be read costs only itself.
      std::shared_ptr<backend::collectibles::Collectible> collectible;
      // The guard returns false when the reading threw. The failure is logged by then, and the
      // loop goes on with the next element.
      if (!backend::guardedLog(topics::communityTokensService, failureText, [&] {
            collectible = backend::collectibles::toCollectible(element);
          }))
        continue;
      // The optional community data is dereferenced just below, so this check has to come first.
      if (!collectible || !collectible->communityData) continue;
      const auto& communityData = *collectible->communityData;
      const std::string& communityId = communityData.id;
      const auto& contract = collectible->id.contractID;
      if (communityData.privilegesLevel == PrivilegesLevel::Owner) {
        // Without the community service a default community stands in, and its memberRole decides
        // the check below.
        const community::CommunityDto community =
            services_.communityService ? services_.communityService->getCommunityById(communityId)
                                       : community::CommunityDto{};
        // A user who already has the owner role needs no handover, so neither events nor a
        // notification follow.
        if (community.memberRole == core::types::MemberRole::Owner) continue;
        LOG_DEBUG(topics::communityTokensService, "received owner token", "contractAddress",
                  contract.address, "chainId", contract.chainID);
        auto received = std::make_shared<OwnerTokenReceivedArgs>();
        received->communityId = communityId;
        received->communityName = communityData.name;
        received->chainId = contract.chainID;
        received->contractAddress = contract.address;
        backend::emit(*events_, ownerTokenReceived, received);
        // Opens the pending state that lasts until finaliseOwnershipStatus is sent with isPending
        // false for this community, either by onSetSignerStatus after a success or by
        // declineOwnership.
        auto pending = std::make_shared<FinaliseOwnershipStatusArgs>();
        pending->isPending = true;
        pending->communityId = communityId;
        backend::emit(*events_, finaliseOwnershipStatus, pending);
        // Comes last, so both events are already out if this call fails.
        emitNotificationsOf(backend::callPrivateRPC(
            "tevuext_registerOwnerTokenReceivedNotification", communityParams(communityId)));
      } else if (communityData.privilegesLevel == PrivilegesLevel::Community) {
        auto args = std::make_shared<CommunityTokenReceivedArgs>();
        // A collectible counts as one piece unless the record says otherwise: with no
        // receivedAmount the amount stays 1.0, and with a receivedAmount of 3 it becomes 3 below.
        args->amount = 1.0;
        if (!accounts.empty()) {
          args->accountAddress = accounts.front();
          const auto account =
              services_.walletAccountService
                  ? services_.walletAccountService->getAccountByAddress(args->accountAddress)
                  : nullptr;
          // Reached only when an account was given. A collectible whose account cannot be found is
          // logged and skipped, with neither event nor notification, while one that came with no
          // account at all is still reported.
          if (!account) {
            LOG_ERROR(topics::communityTokensService, "getAccountByAddress result is nil",
                      "accountAddress", args->accountAddress);
            continue;
          }
          args->accountName = account->name;
        }
        // These fields are optional in the record, and an absent one leaves the default in args.
        // The check before each dereference is therefore required.
        if (collectible->isFirst) args->isFirst = *collectible->isFirst;
        if (collectible->latestTxHash) args->txHash = *collectible->latestTxHash;
        if (collectible->receivedAmount) args->amount = *collectible->receivedAmount;
        if (collectible->collectibleData) {
          args->name = collectible->collectibleData->name;
          if (collectible->collectibleData->imageUrl)
            args->image = *collectible->collectibleData->imageUrl;
        }
        // The full id goes along because chain and contract address alone do not tell apart the
        // pieces of one collection.
        args->collectibleId = collectible->id;
        args->communityId = communityId;
        args->communityName = communityData.name;
        args->chainId = contract.chainID;
        // Marks the event as a collectible; onCommunityTokenReceived sends the same event with
        // ERC20, so listeners tell the two apart by this value.
        args->tokenType = static_cast<std::int64_t>(core::types::TokenType::ERC721);
        backend::emit(*events_, communityTokenReceived, args);
        emitNotificationsOf(backend::registerReceivedCommunityTokenNotification(
            communityId, args->isFirst, receivedTokenToJson(*args)));
      }
    }
  });
}

// Handles airdrops and remote destructions as well as burns, despite its name. The first two
// change who holds the token, so only the holders are refreshed; a burn changes the token's
// supply.
void Service::onBurnActionReceived(const backend::signals::CommunityTokenActionSignal& signal) {
  using backend::signals::CommunityTokenActionType;
  switch (signal.actionType) {
    case CommunityTokenActionType::Airdrop:
    case CommunityTokenActionType::RemoteDestruct:
      invalidateTokenHolders(signal.communityToken);
      return;
    case CommunityTokenActionType::Burn: {
      const CommunityTokenDto& token = signal.communityToken;
      // The cache is updated before the event, in the same order as in onBurnStatus, so listeners
      // read the new record.
      updateCommunityTokenCache(token.chainId, token.address, token);
      auto args = std::make_shared<RemoteDestructArgs>();
      // Only the token is filled in. The transaction hash and status keep their defaults, so
      // listeners must not read an outcome from them.
      args->communityToken = token;
      backend::emit(*events_, communityTokenBurnActionReceived, args);
      return;
    }
    // An action type without a case above changes nothing and is logged by name.
    default:
      LOG_WARN(topics::communityTokensService, "Unknown token action", "actionType",
               backend::signals::enumName(signal.actionType));
      return;
  }
}

}  // namespace services::community_tokens
