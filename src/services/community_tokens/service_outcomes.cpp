// Finished community token transactions: the cache brought up to date, the holders refreshed
// where the supply changed, ownership notifications, and one event for the screens.
#include <memory>
#include <string>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "services/activity_center/service.h"
#include "services/community_tokens/service.h"
#include "services/community_tokens/token_lists.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using backend::signals::CommunityTokenTransactionStatusChangedSignal;
using core::json::JsonNode;

namespace {

// Both results are final: the signal arrives once the transaction is over, so InProgress is not
// among them.
ContractTransactionStatus statusOf(const CommunityTokenTransactionStatusChangedSignal& signal) {
  return signal.success ? ContractTransactionStatus::Completed : ContractTransactionStatus::Failed;
}

// Fixes the log topic for the status handlers below, each of which passes its own log text and
// runs its whole work as the body. A failure while handling one signal is then logged under that
// text.
template <class Body>
void guardedStatus(std::string_view logText, Body&& body) {
  backend::guardedLog(topics::communityTokensService, logText, std::forward<Body>(body));
}

}  // namespace

// Routes a finished transaction to the one handler for its send type. The handlers decide between
// success and failure by signal.success alone.
void Service::handleTransactionFinished(
    const CommunityTokenTransactionStatusChangedSignal& signal) {
  // A non-empty error text is logged but does not stop the routing. A signal with success true and
  // an error text still takes the success path, and the screens still get their event.
  if (!signal.errorString.empty())
    LOG_ERROR(topics::communityTokensService,
              "Community token transaction has finished but the system error occured. Probably "
              "state of the token in database is broken.",
              "errorString", signal.errorString, "transactionHash", signal.hash,
              "transactionSuccess", signal.success);
  using enum SendType;
  // The signal carries the send type as a plain integer, so the enum value is cast for the
  // comparison rather than the integer turned into an enum. A number that matches none of the
  // types below runs no handler.
  const auto is = [&](SendType type) { return signal.sendType == static_cast<std::int64_t>(type); };
  if (is(CommunityBurn))
    onBurnStatus(signal);
  else if (is(CommunityDeployAssets) || is(CommunityDeployCollectibles))
    onDeployStatus(signal);
  else if (is(CommunityDeployOwnerToken))
    onOwnerTokenDeployStatus(signal);
  else if (is(CommunityMintTokens))
    onAirdropStatus(signal);
  else if (is(CommunityRemoteBurn))
    onRemoteDestructStatus(signal);
  else if (is(CommunitySetSignerPubKey))
    onSetSignerStatus(signal);
}

// Reports the airdrop's outcome, whether good or bad, and refreshes the holders only after a
// success, since a failed airdrop gave nobody a token.
void Service::onAirdropStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  guardedStatus("Error processing airdrop pending transaction event", [&] {
    auto args = std::make_shared<AirdropArgs>();
    args->communityToken = signal.communityToken;
    args->transactionHash = signal.hash;
    args->status = statusOf(signal);
    backend::emit(*events_, airdropStatus, args);
    // Comes after the event, so the outcome is already announced when the refresh starts.
    if (signal.success) invalidateTokenHolders(signal.communityToken);
  });
}

// Follows the same course as onAirdropStatus: the event goes out for both outcomes, and the
// holders are refreshed only when tokens were really destroyed.
void Service::onRemoteDestructStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  guardedStatus("Error processing collectible self destruct pending transaction event", [&] {
    auto args = std::make_shared<RemoteDestructArgs>();
    args->communityToken = signal.communityToken;
    args->transactionHash = signal.hash;
    args->status = statusOf(signal);
    backend::emit(*events_, communityTokenRemoteDestructStatus, args);
    if (signal.success) invalidateTokenHolders(signal.communityToken);
  });
}

// A burn changes the supply, so a success replaces the cached token instead of refreshing the
// holders.
void Service::onBurnStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  guardedStatus("Error processing collectible burn pending transaction event", [&] {
    const CommunityTokenDto& token = signal.communityToken;
    // Done before the event, so a listener that answers it with getCommunityToken or
    // getRemainingSupply already finds the new record. After a failure the cached record stays as
    // it was.
    if (signal.success) updateCommunityTokenCache(token.chainId, token.address, token);
    // The argument type is shared with remote destruction; the event name communityTokenBurnStatus
    // is what tells the two apart.
    auto args = std::make_shared<RemoteDestructArgs>();
    args->communityToken = token;
    args->transactionHash = signal.hash;
    args->status = statusOf(signal);
    backend::emit(*events_, communityTokenBurnStatus, args);
  });
}

// Announces the deployment of an assets or collectibles contract. Both outcomes take the same path
// and differ in the error log and in the deployState of the event.
void Service::onDeployStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  guardedStatus("Error processing community token deployment pending transaction event", [&] {
    const CommunityTokenDto& token = signal.communityToken;
    const DeployState deployState = signal.success ? DeployState::Deployed : DeployState::Failed;
    if (!signal.success)
      LOG_ERROR(topics::communityTokensService, "Community contract not deployed", "chainId",
                token.chainId, "address", token.address);
    // Runs after a failure too, so the cache takes over the token as the backend sent it,
    // including its own deploy state. The local deployState goes into the event only.
    updateCommunityTokenCache(token.chainId, token.address, token);
    auto args = std::make_shared<CommunityTokenDeployedStatusArgs>();
    args->communityId = token.communityId;
    args->contractAddress = token.address;
    args->chainId = token.chainId;
    args->transactionHash = signal.hash;
    args->deployState = deployState;
    backend::emit(*events_, communityTokenDeployStatus, args);
  });
}

// One transaction deploys two contracts, the owner token and the master token, so two cache
// entries are replaced and a single event carries both addresses.
void Service::onOwnerTokenDeployStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  guardedStatus("Error processing owner token deployment pending transaction event", [&] {
    const CommunityTokenDto& owner = signal.ownerToken;
    const CommunityTokenDto& master = signal.masterToken;
    const DeployState deployState = signal.success ? DeployState::Deployed : DeployState::Failed;
    if (!signal.success)
      LOG_ERROR(topics::communityTokensService, "Owner token contract not deployed", "chainId",
                owner.chainId, "address", owner.address);
    // The entries are looked up under provisional addresses built from the transaction hash, not
    // under the contract addresses. With hash 0x12 the keys are 0x12-owner and 0x12-master. The
    // assignment brings in the address of the new record, so later lookups must use that one.
    // Whatever code adds these entries has to use the same suffixes, or nothing is updated here.
    updateCommunityTokenCache(owner.chainId, signal.hash + "-owner", owner);
    updateCommunityTokenCache(owner.chainId, signal.hash + "-master", master);
    auto args = std::make_shared<OwnerTokenDeployedStatusArgs>();
    args->communityId = owner.communityId;
    args->chainId = owner.chainId;
    args->ownerContractAddress = owner.address;
    args->masterContractAddress = master.address;
    args->transactionHash = signal.hash;
    args->deployState = deployState;
    backend::emit(*events_, ownerTokenDeployStatus, args);
  });
}

void Service::emitNotificationsOf(const backend::RpcResponse& reply) {
  backend::checkAndEmitActivityCenterNotifications(
      *events_, core::json::member(reply.result, "activityCenterNotifications"));
}

// Closes the attempt to take over a community. The order is the event, then the backend's
// notification, then the older "owner token received" notification marked as read.
void Service::onSetSignerStatus(const CommunityTokenTransactionStatusChangedSignal& signal) {
  guardedStatus("Error processing set signer transaction", [&] {
    const std::string communityId = signal.communityToken.communityId;
    // Only a success ends the pending state. After a failure no finaliseOwnershipStatus goes out,
    // so the last value sent to the listeners stands.
    if (signal.success) {
      auto args = std::make_shared<FinaliseOwnershipStatusArgs>();
      args->isPending = false;
      args->communityId = communityId;
      backend::emit(*events_, finaliseOwnershipStatus, args);
    } else {
      LOG_ERROR(topics::communityTokensService, "Signer not set");
    }
    // Both outcomes register a notification, and success picks which one. If the call throws, the
    // rest of the body is skipped and the received notification keeps its unread state.
    emitNotificationsOf(
        backend::callPrivateRPC(signal.success ? "tevuext_registerReceivedOwnershipNotification"
                                               : "tevuext_registerSetSignerFailedNotification",
                                communityParams(communityId)));
    // Needed for the last step only; without the activity center service the event and the
    // registration have still been done.
    if (!services_.acService) return;
    if (const auto notification =
            services_.acService->findOwnerTokenReceivedNotification(communityId))
      services_.acService->markActivityCenterNotificationRead(notification->id);
  });
}

// Ends a pending ownership at the user's wish. The received notification is deleted here, whereas
// onSetSignerStatus only marks it as read.
void Service::declineOwnership(std::string_view communityId) {
  if (services_.acService)
    if (const auto notification =
            services_.acService->findOwnerTokenReceivedNotification(communityId))
      services_.acService->deleteActivityCenterNotifications({notification->id});
  // The guard covers the registration alone, so a failed call is logged and the event below still
  // goes out.
  backend::guardedLog(
      topics::communityTokensService, "Error registering decline set signer notification", [&] {
        emitNotificationsOf(backend::callPrivateRPC("tevuext_registerSetSignerDeclinedNotification",
                                                    communityParams(communityId)));
      });
  auto args = std::make_shared<FinaliseOwnershipStatusArgs>();
  // Withdraws the pending state that onCollectiblesReceived announced for this community.
  args->isPending = false;
  args->communityId = std::string(communityId);
  backend::emit(*events_, finaliseOwnershipStatus, args);
}

// Replaces the first entry with this chain and address, and adds nothing when there is none. The
// address is a separate argument because the entry may be stored under another one than
// token.address, as with the owner and master tokens. The comparison is exact, letter case
// included.
void Service::updateCommunityTokenCache(std::int64_t chainId, std::string_view address,
                                        const CommunityTokenDto& token) {
  for (auto& cached : communityTokensCache)
    if (cached.chainId == chainId && cached.address == address) {
      // The whole record is overwritten, chain and address too, so from here on the entry is found
      // under the values in token.
      cached = token;
      return;
    }
}

}  // namespace services::community_tokens
