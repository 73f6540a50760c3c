#include "services/community_tokens/service.h"

#include <ctime>
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/task_arg_for.h"
#include "services/community/service.h"
#include "services/community_tokens/async_tasks.h"
#include "services/community_tokens/task_args.h"
#include "services/wallet_account/service.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::required;
using core::types::UInt256;

namespace {

constexpr std::int64_t kTokenHoldersRefreshSeconds = 300;

std::int64_t nowSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec);
}

JsonNode tokenParams(std::int64_t chainId, std::string_view address) {
  JsonNode params = JsonNode::array();
  params.push_back(chainId);
  params.push_back(std::string(address));
  return params;
}

std::vector<CommunityTokenDto> tokensOf(const JsonNode& result) {
  std::vector<CommunityTokenDto> tokens;
  if (result.is_array())
    for (const JsonNode& element : result)
      tokens.push_back(community::toCommunityTokenDto(element));
  return tokens;
}

}  // namespace

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onCommunityTokensDetailsLoaded", &S::onCommunityTokensDetailsLoaded, {"response"})
          .slot("onGotAllCommunityTokens", &S::onGotAllCommunityTokens, {"response"})
          .slot("onTokenHoldersTimeout", &S::onTokenHoldersTimeout)
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<community::Service> communityService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      walletAccountService_(std::move(walletAccountService)),
      communityService_(std::move(communityService)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<community::Service> communityService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(walletAccountService), std::move(communityService));
}

void Service::setup() {
  QObjectBase::setup();
  const auto& api = dispatch::dosApi();
  tokenHoldersTimer_ = api.dos_qtimer_create();
  if (tokenHoldersTimer_ == nullptr || vptr() == nullptr) return;
  api.dos_qtimer_set_single_shot(tokenHoldersTimer_, true);
  api.dos_qobject_connect_static(tokenHoldersTimer_, "2timeout()", vptr(),
                                 "1onTokenHoldersTimeout()", DosQueuedConnection);
}

void Service::release() {
  if (tokenHoldersTimer_ != nullptr) {
    dispatch::dosApi().dos_qtimer_delete(tokenHoldersTimer_);
    tokenHoldersTimer_ = nullptr;
  }
  QObjectBase::release();
}

void Service::init() {
  getAllCommunityTokensAsync();
}

void Service::getAllCommunityTokensAsync() {
  if (!threadpool_) return;
  core::tasks::start(*threadpool_,
                     dispatch::taskArgFor<GetAllCommunityTokensArg>(
                         *this, &getAllCommunityTokensTask, "onGotAllCommunityTokens"));
}

void Service::getCommunityTokensDetailsAsync(std::string_view communityId) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<GetCommunityTokensDetailsArg>(
      *this, &getCommunityTokensDetailsTaskArg, "onCommunityTokensDetailsLoaded");
  arg.communityId = std::string(communityId);
  core::tasks::start(*threadpool_, std::move(arg));
}

void Service::onGotAllCommunityTokens(const std::string& response) {
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        communityTokensCache = tokensOf(required(required(parsed, "response"), "result"));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "Error getting all community tokens async",
                  "message", text);
      });
}

void Service::onCommunityTokensDetailsLoaded(const std::string& response) {
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        if (const JsonNode* error = core::json::member(parsed, "error");
            error != nullptr && error->is_string() && !error->get<std::string>().empty())
          throw std::runtime_error(error->get<std::string>());
        auto args = std::make_shared<CommunityTokensDetailsArgs>();
        args->communityTokens =
            tokensOf(required(required(parsed, "communityTokensResponse"), "result"));
        args->communityTokenJsonItems = required(parsed, "communityTokenJsonItems");
        args->communityId = core::json::optText(parsed, "communityId");
        backend::emit(*events_, communityTokenDetailsLoaded, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "Error getting community tokens details",
                  "message", text);
      });
}

CommunityTokenDto Service::getCommunityToken(std::int64_t chainId, std::string_view address) const {
  for (const auto& token : communityTokensCache)
    if (token.chainId == chainId && token.address == address) return token;
  return {};
}

UInt256 Service::getRemainingSupply(std::int64_t chainId, std::string_view address) {
  const CommunityTokenDto token = getCommunityToken(chainId, address);
  if (token.deployState != community::DeployState::Deployed) return token.supply;
  try {
    const auto reply =
        backend::callPrivateRPC("communitytokens_remainingSupply", tokenParams(chainId, address));
    return core::types::fromDecimal(reply.result.is_string() ? reply.result.get<std::string>()
                                                             : std::string());
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error) || backend::failureKind(error) != "RpcException") throw;
    LOG_ERROR(topics::communityTokensService, "Error getting remaining supply", "message",
              backend::failureText(error));
    return token.supply;
  }
}

UInt256 Service::getRemoteDestructedAmount(std::int64_t chainId, std::string_view address) {
  const CommunityTokenDto token = getCommunityToken(chainId, address);
  if (token.tokenType != core::types::CommunityTokenType::ERC721 ||
      token.deployState != community::DeployState::Deployed)
    return UInt256();
  try {
    const auto reply = backend::callPrivateRPC("communitytokens_remoteDestructedAmount",
                                               tokenParams(chainId, address));
    return core::types::fromDecimal(reply.result.is_string() ? reply.result.get<std::string>()
                                                             : std::string());
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error) || backend::failureKind(error) != "RpcException") throw;
    LOG_ERROR(topics::communityTokensService, "Error getting remote destructed amount", "message",
              backend::failureText(error));
    return UInt256();
  }
}

std::vector<std::string> Service::getPendingRemoteDestructAddresses(std::int64_t,
                                                                    std::string_view) const {
  return {};
}

ContractTransactionStatus Service::hasPendingBurnTransaction(std::int64_t, std::string_view) const {
  return ContractTransactionStatus::Completed;
}

std::string Service::contractOwnerName(std::string_view contractOwnerAddress) const {
  const auto account = walletAccountService_
                           ? walletAccountService_->getAccountByAddress(contractOwnerAddress)
                           : nullptr;
  if (!account) {
    LOG_ERROR(topics::communityTokensService, "getAccountByAddress result is nil");
    return {};
  }
  return account->name;
}

void Service::startTokenHoldersManagement(std::int64_t chainId, std::string_view contractAddress) {
  const CommunityTokenDto token = getCommunityToken(chainId, contractAddress);
  const community::CommunityDto community =
      communityService_ ? communityService_->getCommunityById(token.communityId)
                        : community::CommunityDto{};
  using core::types::MemberRole;
  const bool privileged = community.isControlNode || community.memberRole == MemberRole::Owner ||
                          community.memberRole == MemberRole::TokenMaster ||
                          community.memberRole == MemberRole::Admin;
  if (!privileged) {
    LOG_WARN(topics::communityTokensService, "can't get token holders - not privileged user");
    return;
  }
  tokenHoldersToken_ = token;
  tokenHoldersManagementStarted_ = true;
  restartTokenHoldersTimer(chainId, contractAddress);
}

void Service::stopTokenHoldersManagement() {
  tokenHoldersManagementStarted_ = false;
  if (tokenHoldersTimer_ != nullptr) dispatch::dosApi().dos_qtimer_stop(tokenHoldersTimer_);
}

void Service::restartTokenHoldersTimer(std::int64_t chainId, std::string_view contractAddress) {
  if (tokenHoldersTimer_ == nullptr) return;
  const auto& api = dispatch::dosApi();
  api.dos_qtimer_stop(tokenHoldersTimer_);
  std::int64_t remaining = 0;
  const auto it = tokenHoldersLastUpdateMap_.find({chainId, std::string(contractAddress)});
  if (it != tokenHoldersLastUpdateMap_.end()) {
    remaining = kTokenHoldersRefreshSeconds - (nowSeconds() - it->second);
    if (remaining < 0) remaining = 0;
  }
  api.dos_qtimer_set_interval(tokenHoldersTimer_, static_cast<std::int32_t>(remaining * 1000));
  api.dos_qtimer_start(tokenHoldersTimer_);
}

void Service::onTokenHoldersTimeout() {
  tokenHoldersLastUpdateMap_[{tokenHoldersToken_.chainId, tokenHoldersToken_.address}] =
      nowSeconds();
}

}  // namespace services::community_tokens
