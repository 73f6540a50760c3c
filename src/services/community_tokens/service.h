#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "core/types/uint256.h"
#include "dispatch/qobject_base.h"
#include "services/community/dto/community.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/community_tokens/dto/token_action_state.h"
#include "services/community_tokens/event_args.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::community {
class Service;
}
namespace services::wallet_account {
class Service;
}

namespace services::community_tokens {

// Holders by (chain id, contract address); the address compares byte for byte.
using TokenOwnersCache =
    std::map<std::pair<std::int64_t, std::string>, std::vector<CommunityCollectibleOwner>>;

// The client's community tokens: every token the backend knows for the profile, the holders
// fetched so far, the holders refresh of the one token a screen shows, and the requests whose
// answers arrive as "communityTokens-" events: it loads the token list and the details of a
// community's tokens. A QObject ("Service") so that its tasks and its timer report to its
// slots; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<community::Service> communityService);

  // Makes the bridge object, then the single-shot holders timer wired to its slot.
  void setup() override;
  // The timer goes first, then the bridge object. Later calls do nothing.
  void release() override;
  // After login, once: asks for every community token.
  void init();

  void getAllCommunityTokensAsync();
  // Posts the details request of every token of the community; the answer is the event
  // "communityTokens-communityTokenDetailsLoaded".
  void getCommunityTokensDetailsAsync(std::string_view communityId);

  // The first cached token with exactly that chain id and address; an empty record otherwise.
  CommunityTokenDto getCommunityToken(std::int64_t chainId, std::string_view address) const;
  // The cached supply for a token that is not deployed; the backend's answer otherwise (the
  // cached supply again when the backend refuses, logged).
  core::types::UInt256 getRemainingSupply(std::int64_t chainId, std::string_view address);
  // Only a deployed collectible asks the backend; 0 otherwise and when the backend refuses.
  core::types::UInt256 getRemoteDestructedAmount(std::int64_t chainId, std::string_view address);
  // No pending transactions are tracked yet: nothing pending, nothing burning.
  std::vector<std::string> getPendingRemoteDestructAddresses(std::int64_t chainId,
                                                             std::string_view address) const;
  ContractTransactionStatus hasPendingBurnTransaction(std::int64_t chainId,
                                                      std::string_view address) const;
  // The wallet account's name at that address; empty (logged) for an address of no account.
  std::string contractOwnerName(std::string_view contractOwnerAddress) const;

  // Starts the holders refresh of a token of a community the user may manage (owner, admin,
  // token master or its control node); refused with a warning otherwise.
  void startTokenHoldersManagement(std::int64_t chainId, std::string_view contractAddress);
  void stopTokenHoldersManagement();
  bool tokenHoldersManagementStarted() const { return tokenHoldersManagementStarted_; }
  const CommunityTokenDto& tokenHoldersToken() const { return tokenHoldersToken_; }
  DosQTimer* tokenHoldersTimer() const { return tokenHoldersTimer_; }

  std::vector<CommunityTokenDto> communityTokensCache;
  TokenOwnersCache tokenOwnersCache;

  // ---- slots ----
  void onCommunityTokensDetailsLoaded(const std::string& response);
  void onGotAllCommunityTokens(const std::string& response);
  // The holders fetch joins with its screen: a tick only stamps the token's refresh time.
  void onTokenHoldersTimeout();

 private:
  void restartTokenHoldersTimer(std::int64_t chainId, std::string_view contractAddress);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<wallet_account::Service> walletAccountService_;
  std::shared_ptr<community::Service> communityService_;
  std::map<std::pair<std::int64_t, std::string>, std::int64_t> tokenHoldersLastUpdateMap_;
  DosQTimer* tokenHoldersTimer_ = nullptr;
  CommunityTokenDto tokenHoldersToken_;
  bool tokenHoldersManagementStarted_ = false;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<community::Service> communityService);

}  // namespace services::community_tokens
