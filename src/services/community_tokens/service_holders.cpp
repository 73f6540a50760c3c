// The holders of community tokens: the cache the screens read, and the refresh of the one token
// whose holders a screen shows, every 300 seconds while it is on.
#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/json/string_enum.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "core/types/token_type.h"
#include "dispatch/dos_api.h"
#include "dispatch/task_arg_for.h"
#include "services/community/service.h"
#include "services/community_tokens/async_tasks.h"
#include "services/community_tokens/service.h"
#include "services/community_tokens/task_args.h"
#include "services/community_tokens/token_lists.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

constexpr std::int64_t kTokenHoldersRefreshSeconds = 300;

// Builds the argument for either kind of owner fetch. Both kinds answer to the same method, and
// the chain, contract and community travel along because the answer is filed and reported by them.
template <class Arg>
Arg ownersArg(Service& service, void (*task)(std::string_view), const CommunityTokenDto& token) {
  auto arg = dispatch::taskArgFor<Arg>(service, task, "onCommunityTokenOwnersFetched");
  arg.chainId = token.chainId;
  arg.contractAddress = token.address;
  arg.communityId = token.communityId;
  return arg;
}

// Contact id, name and image may be missing, but an element without collectibleOwner throws. One
// bad element therefore rejects the whole list, and a partial list does not reach the cache.
std::vector<CommunityCollectibleOwner> ownersOf(const JsonNode& result) {
  std::vector<CommunityCollectibleOwner> owners;
  for (const JsonNode& element : core::json::arrayOf(result, "result")) {
    CommunityCollectibleOwner owner;
    owner.contactId = core::json::optText(element, "contactId");
    owner.name = core::json::optText(element, "name");
    owner.imageSource = core::json::optText(element, "imageSource");
    owner.collectibleOwner = backend::collectibles::toCollectibleOwners(
        core::json::required(element, "collectibleOwner"));
    owners.push_back(std::move(owner));
  }
  return owners;
}

}  // namespace

// An empty result can mean either that the token has no holders or that they have not been fetched
// yet. The caller gets its own copy, and the address must be spelled as in the fetch answer.
std::vector<CommunityCollectibleOwner> Service::getCommunityTokenOwners(
    std::int64_t chainId, std::string_view contractAddress) const {
  const auto it = tokenOwnersCache.find({chainId, std::string(contractAddress)});
  return it == tokenOwnersCache.end() ? std::vector<CommunityCollectibleOwner>() : it->second;
}

// Starts refreshing the holders of one token. The user has to run the control node or be owner,
// token master or admin of the community; otherwise the call changes nothing, and a token already
// being tracked stays tracked.
void Service::startTokenHoldersManagement(std::int64_t chainId, std::string_view contractAddress) {
  const CommunityTokenDto token = getCommunityToken(chainId, contractAddress);
  const community::CommunityDto community =
      services_.communityService ? services_.communityService->getCommunityById(token.communityId)
                                 : community::CommunityDto{};
  using core::types::MemberRole;
  const bool privileged = community.isControlNode || community.memberRole == MemberRole::Owner ||
                          community.memberRole == MemberRole::TokenMaster ||
                          community.memberRole == MemberRole::Admin;
  if (!privileged) {
    LOG_WARN(topics::communityTokensService, "can't get token holders - not privileged user");
    return;
  }
  // Set before the timer starts, because the timeout handler takes its token from this member and
  // not from the timer.
  tokenHoldersToken_ = token;
  tokenHoldersManagementStarted_ = true;
  restartTokenHoldersTimer(chainId, contractAddress);
}

// Clearing the flag matters as much as stopping the timer: a fetch still under way would otherwise
// start the timer again when its answer arrives. The time stamps are kept, so a quick return to
// the same token waits out the rest of its period.
void Service::stopTokenHoldersManagement() {
  tokenHoldersManagementStarted_ = false;
  if (tokenHoldersTimer_ != nullptr) dispatch::dosApi().dos_qtimer_stop(tokenHoldersTimer_);
}

// Sets the timer to fire when the token's holders are next due. Stamped at 1000 and asked at 1120,
// it waits 180 seconds, set as 180000 milliseconds. At 1400 the difference is -100 and becomes 0.
// A token without a stamp is also due at once.
void Service::restartTokenHoldersTimer(std::int64_t chainId, std::string_view contractAddress) {
  if (tokenHoldersTimer_ == nullptr) return;
  const auto& api = dispatch::dosApi();
  api.dos_qtimer_stop(tokenHoldersTimer_);
  std::int64_t remaining = 0;
  const auto it = tokenHoldersLastUpdateMap_.find({chainId, std::string(contractAddress)});
  if (it != tokenHoldersLastUpdateMap_.end()) {
    remaining = kTokenHoldersRefreshSeconds - (clock_() - it->second);
    if (remaining < 0) remaining = 0;
    // A fire stamped in the future (the clock set back) waits one period, not longer.
    if (remaining > kTokenHoldersRefreshSeconds) remaining = kTokenHoldersRefreshSeconds;
  }
  api.dos_qtimer_set_interval(tokenHoldersTimer_, static_cast<std::int32_t>(remaining * 1000));
  api.dos_qtimer_start(tokenHoldersTimer_);
}

// Forgetting the stamp makes the token due immediately. If it is the one being shown, the timer is
// restarted so the refresh happens now; otherwise it waits until that token is next tracked.
void Service::invalidateTokenHolders(const CommunityTokenDto& token) {
  tokenHoldersLastUpdateMap_.erase({token.chainId, token.address});
  if (tokenHoldersManagementStarted_ && tokenHoldersToken_.chainId == token.chainId &&
      tokenHoldersToken_.address == token.address)
    restartTokenHoldersTimer(token.chainId, token.address);
}

void Service::onTokenHoldersTimeout() {
  const CommunityTokenDto token = tokenHoldersToken_;
  // Stamped when the fetch is started, not when it succeeds, so a failing fetch is retried after a
  // full period and not in a tight loop.
  tokenHoldersLastUpdateMap_[{token.chainId, token.address}] = clock_();
  // A token that is not yet deployed, or a missing thread pool, ends the round without a fetch.
  // The stamp above has been written all the same.
  if (token.deployState != community::DeployState::Deployed || !threadpool_) return;
  using core::types::CommunityTokenType;
  switch (token.tokenType) {
    case CommunityTokenType::ERC20:
      core::tasks::start(*threadpool_,
                         ownersArg<FetchAssetOwnersArg>(*this, &fetchAssetOwnersTask, token));
      return;
    case CommunityTokenType::ERC721:
      core::tasks::start(*threadpool_, ownersArg<FetchCollectibleOwnersArg>(
                                           *this, &fetchCollectibleOwnersTask, token));
      return;
    default:
      LOG_DEBUG(topics::communityTokensService, "Unable to fetch token hodlers for token type ",
                "token",
                core::json::enumText(static_cast<core::types::TokenType>(token.tokenType)));
      return;
  }
}

void Service::onCommunityTokenOwnersFetched(const std::string& response) {
  // Hold the raw values for the error log, which is written even if the answer cannot be parsed.
  // In that case the log shows these defaults.
  JsonNode chainIdNode = 0;
  JsonNode contractAddressNode = "";
  auto args = std::make_shared<CommunityTokenOwnersArgs>();
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        args->chainId = core::json::optInt(parsed, "chainId");
        args->contractAddress = core::json::optText(parsed, "contractAddress");
        args->communityId = core::json::optText(parsed, "communityId");
        if (const JsonNode* node = core::json::member(parsed, "chainId")) chainIdNode = *node;
        if (const JsonNode* node = core::json::member(parsed, "contractAddress"))
          contractAddressNode = *node;
        if (const std::string error = errorOf(parsed); !error.empty())
          throw core::ValueError(error);
        args->owners = ownersOf(core::json::required(parsed, "result"));
        // The cache is updated before the event goes out, so listeners that call
        // getCommunityTokenOwners already see the new holders.
        tokenOwnersCache[{args->chainId, args->contractAddress}] = args->owners;
        backend::emit(*events_, communityTokenOwnersFetched, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "Can't fetch community token owners", "chainId",
                  core::json::dumpText(chainIdNode), "contractAddress",
                  core::json::dumpText(contractAddressNode), "errorMsg", text);
        // The failure event carries no holders, but the cache keeps the list from the last
        // successful fetch.
        args->owners.clear();
        args->error = text;
        backend::emit(*events_, communityTokenOwnersLoadingFailed, args);
      });
  // Runs after success and failure alike, which keeps the refresh going. As the stamp dates from
  // the start of the fetch, an answer that took 20 seconds leaves a wait of 280.
  if (tokenHoldersManagementStarted_)
    restartTokenHoldersTimer(args->chainId, args->contractAddress);
}

}  // namespace services::community_tokens
