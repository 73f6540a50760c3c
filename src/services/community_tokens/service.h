#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/router/router_records.h"
#include "backend/rpc.h"
#include "backend/signals/community_signals.h"
#include "backend/signals/wallet_signal.h"
#include "backend/subscriptions.h"
#include "backend/transactions.h"
#include "core/types/uint256.h"
#include "dispatch/qobject_base.h"
#include "services/community/dto/community.h"
#include "services/community/dto/join_permissions.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/community_tokens/dto/token_action_state.h"
#include "services/community_tokens/event_args.h"

namespace core::tasks {
class ThreadPool;
}
namespace services {
namespace activity_center {
class Service;
}
namespace community {
class Service;
}
namespace currency {
class Service;
}
namespace network {
class Service;
}
namespace settings {
class Service;
}
namespace token {
class Service;
}
namespace transaction {
class Service;
}
namespace wallet_account {
class Service;
}
}  // namespace services

namespace services::community_tokens {

using backend::SendType;
using backend::router::DeploymentParameters;
using community::CommunityTokenAndAmount;
using community::WalletAndAmount;

// Holders by (chain id, contract address); the address compares byte for byte.
using TokenOwnersCache =
    std::map<std::pair<std::int64_t, std::string>, std::vector<CommunityCollectibleOwner>>;

// The services the community tokens service works with.
struct Dependencies {
  std::shared_ptr<network::Service> networkService;
  std::shared_ptr<transaction::Service> transactionService;
  std::shared_ptr<token::Service> tokenService;
  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<wallet_account::Service> walletAccountService;
  std::shared_ptr<activity_center::Service> acService;
  std::shared_ptr<community::Service> communityService;
  std::shared_ptr<currency::Service> currencyService;
};

// The client's community tokens: every token the backend knows for the profile, the holders
// fetched so far, the holders refresh of the one token a screen shows, the fees and stores of
// token transactions, what finished transactions and received tokens change, and the questions
// the screens ask about one token. Answers and changes go out as "communityTokens-" events. A
// QObject ("Service") so that its tasks and its timer report to its slots; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // The wall clock in whole seconds since the Unix epoch.
  using Clock = std::function<std::int64_t()>;

  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<activity_center::Service> acService,
          std::shared_ptr<community::Service> communityService,
          std::shared_ptr<currency::Service> currencyService);

  // Makes the bridge object, then the single-shot holders timer wired to its slot.
  void setup() override;
  // The handlers go, then the timer, then the bridge object. Later calls do nothing.
  void release() override;
  // After login, once: asks for every community token, then listens to received tokens, token
  // actions and finished token transactions.
  void init();

  // ---- the token list ----
  void getAllCommunityTokensAsync();
  // The description of the first cached token with exactly that chain id and address.
  std::string getCommunityTokenDescription(std::int64_t chainId, std::string_view address) const;

  // ---- holders ----
  std::vector<CommunityCollectibleOwner> getCommunityTokenOwners(
      std::int64_t chainId, std::string_view contractAddress) const;
  // Starts the holders refresh of a token of a community the user may manage (owner, admin,
  // token master or its control node); refused with a warning otherwise.
  void startTokenHoldersManagement(std::int64_t chainId, std::string_view contractAddress);
  void stopTokenHoldersManagement();
  // The timer runs again for what is left of the refresh period since the token's last fire.
  void restartTokenHoldersTimer(std::int64_t chainId, std::string_view contractAddress);
  // Forgets the token's last fire; the managed token is fetched again at once.
  void invalidateTokenHolders(const CommunityTokenDto& token);
  bool tokenHoldersManagementStarted() const { return tokenHoldersManagementStarted_; }
  const CommunityTokenDto& tokenHoldersToken() const { return tokenHoldersToken_; }
  DosQTimer* tokenHoldersTimer() const { return tokenHoldersTimer_; }
  // Tests run the refresh on a clock of their own.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // ---- details of a community's tokens, the owner token's holder ----
  // The answer is the event "communityTokens-communityTokenDetailsLoaded".
  void getCommunityTokensDetailsAsync(std::string_view communityId);
  // The answer is the event "communityTokens-ownerTokenOwnerAddress".
  void getOwnerTokenOwnerAddressAsync(std::int64_t chainId, std::string_view contractAddress);

  // ---- deployments and fees ----
  void storeDeployedContract(SendType sendType, std::string_view addressFrom,
                             std::string_view addressTo, std::int64_t chainId,
                             std::string_view txHash, const DeploymentParameters& deploymentParams);
  void storeDeployedOwnerContract(std::string_view addressFrom, std::int64_t chainId,
                                  std::string_view txHash, const DeploymentParameters& ownerParams,
                                  const DeploymentParameters& masterParams);
  // The first cached token whose key "<chain id>_<lower-case address>" is `uniqueId`; raises
  // core::ValueError "Contract not found".
  CommunityTokenDto findContractByUniqueId(std::string_view uniqueId) const;
  // Each asks the router through the transaction service; the answer, or the error answer of a
  // failed check, is "suggestedRoutesReady" for the uuid.
  void computeDeployFee(std::string_view uuid, std::int64_t chainId, std::string_view addressFrom,
                        std::string_view communityId, const DeploymentParameters& deploymentParams);
  void computeDeployOwnerContractsFee(std::string_view uuid, std::int64_t chainId,
                                      std::string_view addressFrom, std::string_view communityId,
                                      const DeploymentParameters& ownerParams,
                                      const DeploymentParameters& masterParams);
  void computeAirdropFee(std::string_view uuid,
                         const std::vector<CommunityTokenAndAmount>& collectiblesAndAmounts,
                         const std::vector<std::string>& walletAddresses,
                         std::string_view addressFrom);
  void computeSelfDestructFee(std::string_view uuid,
                              const std::vector<WalletAndAmount>& walletAndAmountList,
                              std::string_view contractUniqueKey, std::string_view addressFrom);
  void computeBurnFee(std::string_view uuid, std::string_view contractUniqueKey,
                      std::string_view amount, std::string_view addressFrom);
  void computeSetSignerFee(std::string_view uuid, std::string_view communityId,
                           std::int64_t chainId, std::string_view contractAddress,
                           std::string_view addressFrom);
  void removeCommunityToken(std::string_view communityId, std::int64_t chainId,
                            std::string_view address);
  void reTrackOwnerTokenDeploymentTransaction(std::int64_t chainId,
                                              std::string_view contractAddress);

  // ---- finished token transactions ----
  void handleTransactionFinished(
      const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal);
  void declineOwnership(std::string_view communityId);
  // Replaces the first cached record with exactly that chain id and address; adds none.
  void updateCommunityTokenCache(std::int64_t chainId, std::string_view address,
                                 const CommunityTokenDto& token);

  // ---- received tokens and token actions ----
  void onWalletSignal(const backend::signals::WalletSignal& signal);
  void onCommunityTokenActionSignal(const backend::signals::CommunityTokenActionSignal& signal);
  void onCommunityTokenReceived(std::string_view message, const std::vector<std::string>& accounts);
  void onCollectiblesReceived(std::string_view message, const std::vector<std::string>& accounts);
  void onBurnActionReceived(const backend::signals::CommunityTokenActionSignal& signal);

  // ---- questions about one token ----
  std::vector<CommunityTokenDto> getCommunityTokens(std::string_view communityId) const;
  // The first cached token with exactly that chain id and address; an empty record otherwise.
  CommunityTokenDto getCommunityToken(std::int64_t chainId, std::string_view address) const;
  // The wallet account's name at that address; empty (logged) for an address of no account.
  std::string contractOwnerName(std::string_view contractOwnerAddress) const;
  // The cached supply for a token that is not deployed; the backend's answer otherwise (the
  // cached supply again when the backend refuses, logged).
  core::types::UInt256 getRemainingSupply(std::int64_t chainId, std::string_view address);
  // Only a deployed collectible asks the backend; 0 otherwise and when the backend refuses.
  core::types::UInt256 getRemoteDestructedAmount(std::int64_t chainId, std::string_view address);
  // InProgress while a burn of the token is pending (its contract in any letter case).
  ContractTransactionStatus hasPendingBurnTransaction(std::int64_t chainId,
                                                      std::string_view address) const;
  // The wallet addresses of the token's first pending remote destruction; empty when none.
  std::vector<std::string> getPendingRemoteDestructAddresses(std::int64_t chainId,
                                                             std::string_view address) const;

  std::vector<CommunityTokenDto> communityTokensCache;
  TokenOwnersCache tokenOwnersCache;

  // ---- slots ----
  void onCommunityTokensDetailsLoaded(const std::string& response);
  void onGotAllCommunityTokens(const std::string& response);
  void onCommunityTokenOwnersFetched(const std::string& response);
  void onGetOwnerTokenOwner(const std::string& response);
  void onTokenHoldersTimeout();

 private:
  // The error answer of a fee operation that failed: logged with `logText`, then handed to the
  // transaction service as the answer to `uuid`.
  void failFee(std::string_view logText, std::string_view uuid, SendType sendType,
               const std::string& message);
  // Runs a fee operation's body: its uuid and send type become the current route request first,
  // so that an error answer reaches the screen.
  template <class Body>
  void runFee(std::string_view logText, std::string_view uuid, SendType sendType, Body&& body);
  void onBurnStatus(const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal);
  void onDeployStatus(const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal);
  void onOwnerTokenDeployStatus(
      const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal);
  void onAirdropStatus(
      const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal);
  void onRemoteDestructStatus(
      const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal);
  void onSetSignerStatus(
      const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal);
  // Hands the notifications of a registration's reply to the activity center.
  void emitNotificationsOf(const backend::RpcResponse& reply);
  bool isWatchOnly(std::string_view address) const;

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  Dependencies services_;
  backend::Subscriptions subscriptions_;
  Clock clock_;
  std::map<std::pair<std::int64_t, std::string>, std::int64_t> tokenHoldersLastUpdateMap_;
  DosQTimer* tokenHoldersTimer_ = nullptr;
  CommunityTokenDto tokenHoldersToken_;
  bool tokenHoldersManagementStarted_ = false;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<activity_center::Service> acService,
                                    std::shared_ptr<community::Service> communityService,
                                    std::shared_ptr<currency::Service> currencyService);

// The token ids to burn for each wallet's amount, taken in order from the holder's balances;
// raises core::ValueError "amount to burn is higher than the number of tokens" (logged with
// the wallet) when a wallet holds fewer tokens than asked.
std::vector<core::types::UInt256> selectTokenIdsToBurn(
    const std::vector<WalletAndAmount>& walletAndAmountList,
    const std::vector<CommunityCollectibleOwner>& holders);

}  // namespace services::community_tokens
