/*
 * Sets the service up and takes it down, and keeps the cache of all community tokens filled.
 * init() starts a worker task and then registers the signal handlers; the task's text returns
 * through the slot onGotAllCommunityTokens, which replaces the cache that
 * getCommunityTokenDescription searches. Slots are found by name, so the names in the class table,
 * in the task argument and in the timer's connection must agree. setup() makes the bridge object
 * and the timer, and release() takes them down in reverse, after the handlers.
 */
#include "services/community_tokens/service.h"

#include <ctime>
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/task_arg_for.h"
#include "services/community/service.h"
#include "services/community_tokens/async_tasks.h"
#include "services/community_tokens/task_args.h"
#include "services/community_tokens/token_lists.h"
#include "services/wallet_account/service.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::required;
using core::types::UInt256;

namespace {

// Whole seconds with the fraction dropped, so 12.9 gives 12. This is wall-clock time and can jump
// when the system clock is set; the constructor installs it as the default clock.
std::int64_t nowSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec);
}

}  // namespace

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // Built on the first call and shared by every instance afterwards. A slot renamed here must be
  // renamed wherever its name is given as text, or the call no longer finds it.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onCommunityTokensDetailsLoaded", &S::onCommunityTokensDetailsLoaded, {"response"})
          .slot("onGotAllCommunityTokens", &S::onGotAllCommunityTokens, {"response"})
          .slot("onCommunityTokenOwnersFetched", &S::onCommunityTokenOwnersFetched, {"response"})
          .slot("onGetOwnerTokenOwner", &S::onGetOwnerTokenOwner, {"response"})
          .slot("onTokenHoldersTimeout", &S::onTokenHoldersTimeout)
          .build();
  return info;
}

// The parameters are moved from, so subscriptions_ is built from the member events_ and not from
// the parameter, which is null by then. That works because events_ is declared before
// subscriptions_ in the class. The braces of services_ follow the field order of Dependencies.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<activity_center::Service> acService,
                 std::shared_ptr<community::Service> communityService,
                 std::shared_ptr<currency::Service> currencyService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      services_{std::move(networkService),       std::move(transactionService),
                std::move(tokenService),         std::move(settingsService),
                std::move(walletAccountService), std::move(acService),
                std::move(communityService),     std::move(currencyService)},
      subscriptions_(events_),
      clock_(&nowSeconds) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<activity_center::Service> acService,
                                    std::shared_ptr<community::Service> communityService,
                                    std::shared_ptr<currency::Service> currencyService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(networkService), std::move(transactionService),
                                 std::move(tokenService), std::move(settingsService),
                                 std::move(walletAccountService), std::move(acService),
                                 std::move(communityService), std::move(currencyService));
}

void Service::setup() {
  // Has to come first: it makes the bridge object that vptr() hands to the connection below.
  QObjectBase::setup();
  const auto& api = dispatch::dosApi();
  tokenHoldersTimer_ = api.dos_qtimer_create();
  // Without a timer or a bridge object there is nothing to connect. A timer that was made stays in
  // the member, so release() still deletes it.
  if (tokenHoldersTimer_ == nullptr || vptr() == nullptr) return;
  // Fires once per start, so each further refresh of the holders has to start it again.
  api.dos_qtimer_set_single_shot(tokenHoldersTimer_, true);
  // The leading digits are Qt's own marks, as its SIGNAL and SLOT macros write them: 2 for a
  // signal, 1 for a slot. The queued connection runs the slot from the event loop and not inside
  // the timer's own emit.
  api.dos_qobject_connect_static(tokenHoldersTimer_, "2timeout()", vptr(),
                                 "1onTokenHoldersTimeout()", DosQueuedConnection);
}

void Service::release() {
  // The handlers hold a plain pointer to this object, so they go before anything they might use is
  // taken down.
  subscriptions_.clear();
  if (tokenHoldersTimer_ != nullptr) {
    dispatch::dosApi().dos_qtimer_delete(tokenHoldersTimer_);
    // Null marks the timer as gone, so a second release() does not delete it twice.
    tokenHoldersTimer_ = nullptr;
  }
  QObjectBase::release();
}

void Service::init() {
  using backend::signals::signalEvent;
  using backend::signals::SignalType;
  // The answer comes later through a slot, so the handlers registered below may run while the
  // cache is still empty.
  getAllCommunityTokensAsync();
  // Registering through subscriptions_ is what lets release() drop the handler; it captures this
  // without owning it.
  subscriptions_.on(
      signalEvent<SignalType::Wallet>,
      [this](const backend::signals::WalletSignal& signal) { onWalletSignal(signal); });
  subscriptions_.on(signalEvent<SignalType::CommunityTokenCommunityTokenAction>,
                    [this](const backend::signals::CommunityTokenActionSignal& signal) {
                      onCommunityTokenActionSignal(signal);
                    });
  subscriptions_.on(
      signalEvent<SignalType::CommunityTokenCommunityTokenTransactionStatusChanged>,
      [this](const backend::signals::CommunityTokenTransactionStatusChangedSignal& signal) {
        handleTransactionFinished(signal);
      });
}

void Service::getAllCommunityTokensAsync() {
  // Without a pool nothing is asked and the cache stays as it is.
  if (!threadpool_) return;
  // The worker runs the task function, and its answer is delivered to the slot named here, so the
  // cache is not touched on the worker.
  core::tasks::start(*threadpool_,
                     dispatch::taskArgFor<GetAllCommunityTokensArg>(
                         *this, &getAllCommunityTokensTask, "onGotAllCommunityTokens"));
}

// A failed task answers with "error" and no "response", so such an answer ends in the log branch,
// as does text that is not JSON.
void Service::onGotAllCommunityTokens(const std::string& response) {
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        // The new list is complete before it is assigned. If reading fails halfway, the previous
        // tokens remain; if it succeeds, they are replaced and not added to.
        communityTokensCache = tokensOf(required(required(parsed, "response"), "result"));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "Error getting all community tokens async",
                  "message", text);
      });
}

// Letter case counts: a token cached under 0xab is not found by 0xAB. An empty result can mean
// either an unknown token or a token whose description is empty.
std::string Service::getCommunityTokenDescription(std::int64_t chainId,
                                                  std::string_view address) const {
  for (const auto& token : communityTokensCache)
    if (token.chainId == chainId && token.address == address) return token.description;
  return {};
}

}  // namespace services::community_tokens
