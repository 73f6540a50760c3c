// The token service object: construction, start-up, its event handlers and slot table, the
// debounced market-data rebuild and the swap support per chain.
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "backend/tokens.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/token/async_tasks.h"
#include "services/token/service.h"
#include "services/token/task_args.h"

namespace services::token {

namespace topics = core::logging::topics;
using backend::guarded;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using dispatch::taskArgFor;

// The slot names repeat the strings passed to taskArgFor where tasks are started, such as
// "onAsyncRefreshTokensDone" in refreshTokens, so a rename has to be made in both places. The
// table is a function-local static: built on the first call and shared by every instance.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("tokensMarketValuesRetrieved", &S::tokensMarketValuesRetrieved, {"response"})
          .slot("tokensDetailsRetrieved", &S::tokensDetailsRetrieved, {"response"})
          .slot("tokensPricesRetrieved", &S::tokensPricesRetrieved, {"response"})
          .slot("tokenHistoricalDataResolved", &S::tokenHistoricalDataResolved, {"response"})
          .slot("onAsyncRefreshTokensDone", &S::onAsyncRefreshTokensDone, {"response"})
          .slot("onAsyncFetchAllTokenListsDone", &S::onAsyncFetchAllTokenListsDone, {"response"})
          .slot("onAsyncBuildGroupsForChainDone", &S::onAsyncBuildGroupsForChainDone, {"response"})
          .slot("onAsyncFetchAllTokenGroupsDone", &S::onAsyncFetchAllTokenGroupsDone, {"response"})
          .slot("prefetchParaswapSupportRetrieved", &S::prefetchParaswapSupportRetrieved,
                {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      networkService_(std::move(networkService)),
      settingsService_(std::move(settingsService)) {}

// The handlers subscribed in init capture `this`, so they must not outlive the service in an
// emitter that others also hold. events_ is still held while this body runs, because members are
// destroyed after it.
Service::~Service() {
  for (const auto& id : handlerIds_) events_->disconnect(id);
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(networkService), std::move(settingsService));
}

// The debouncer comes first because the handlers and the token refresh reach it through
// armMarketDataRebuild, which does nothing while it is null. The first refresh is started only
// once the handlers are in place.
void Service::init() {
  rebuildMarketDataDebouncer_ = global::newDebouncer(threadpool_);
  // One callback fetches both, so a burst of ticks, currency changes and refreshes shares a
  // rebuild. The first fetch raises the loading state and the second finds it raised, so
  // tokensMarketValuesAboutToBeUpdated is emitted once for the pair.
  rebuildMarketDataDebouncer_->registerCallback(std::function<void()>([this] {
    fetchTokensMarketValues();
    fetchTokensPrices();
  }));
  subscribe(signalEvent<SignalType::Wallet>, [this](const backend::signals::WalletSignal& signal) {
    if (signal.eventType == "wallet-tick-reload") armMarketDataRebuild();
  });
  subscribe(signalEvent<SignalType::WalletTokenListsUpdated>, [this](const backend::Args&) {
    refreshTokens();
    fetchAllTokenLists();
  });
  // The enabled chains are read anew on each prefetch, so this asks for those of the new mode.
  // Answers held for other chains stay in the map.
  subscribe(networkModeUpdated, [this](const backend::Args&) {
    refreshTokens();
    prefetchParaswapSupport();
  });
  subscribe(settings::currencyUpdated, [this](const backend::Args&) { armMarketDataRebuild(); });
  refreshTokens();
  prefetchParaswapSupport();
}

// The null check covers a service released before init ran. The debouncer is released ahead of the
// base because its callback uses this object.
void Service::release() {
  if (rebuildMarketDataDebouncer_) rebuildMarketDataDebouncer_->release();
  QObjectBase::release();
}

void Service::armMarketDataRebuild() {
  // A rebuild already pending is neither repeated nor postponed.
  if (rebuildMarketDataDebouncer_) rebuildMarketDataDebouncer_->callDebounced();
}

// Asks the backend during the call itself, not on the pool. An error text or a reply that is not a
// boolean is thrown, logged and turned into false, so false means either "not supported" or "could
// not be found out".
bool Service::isChainSupportedForSwapViaParaswap(std::int64_t chainId) {
  return guarded(
      [&] {
        JsonNode result;
        if (std::string error = backend::isChainSupportedForSwapViaParaswap(chainId, result);
            !error.empty())
          throw core::ValueError("failed" + error);
        if (!result.is_boolean()) throw core::ValueError("unexpected response");
        return result.get<bool>();
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error: ", "errDesription", text);
        return false;
      });
}

// Looks in the map that prefetchParaswapSupportRetrieved fills and asks the backend during the
// call only for a chain not found there. An id below 1 is answered false without a request or a
// new entry.
bool Service::isChainSupportedForSwapViaParaswapCached(std::int64_t chainId) {
  if (chainId < 1) {
    LOG_WARN(topics::tokenService, "invalid chainId", "chainId", chainId);
    return false;
  }
  if (auto it = chainsSupportedForSwapViaParaswap_.find(chainId);
      it != chainsSupportedForSwapViaParaswap_.end())
    return it->second;
  const bool supported = isChainSupportedForSwapViaParaswap(chainId);
  chainsSupportedForSwapViaParaswap_[chainId] = supported;
  return supported;
}

// Starts one task per enabled chain, so each answer is stored, or fails, independently of the
// others.
void Service::prefetchParaswapSupport() {
  for (std::int64_t chainId : networkService_->getEnabledChainIds()) {
    if (chainId <= 0) continue;
    auto arg = taskArgFor<PrefetchParaswapSupportTaskArg>(*this, &prefetchParaswapSupportTask,
                                                          "prefetchParaswapSupportRetrieved");
    arg.chainId = chainId;
    core::tasks::start(*threadpool_, arg);
  }
}

void Service::prefetchParaswapSupportRetrieved(const std::string& response) {
  guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        if (!result.is_object()) throw core::ValueError("the result is not an object");
        // An "error" that is null or an empty string counts as no error. On a real one the map is
        // left as it was, so an earlier answer for the chain survives.
        if (auto error = result.find("error");
            error != result.end() && error->is_string() && !error->get<std::string>().empty())
          return;
        if (!result.contains("chainId") || !result.contains("supported")) return;
        const JsonNode& id = result["chainId"];
        // An id that is not an integer is read as 0 and dropped by the next check. For example,
        // chainId 10 with supported true stores true under 10, while chainId "10" as text stores
        // nothing.
        const std::int64_t chainId = id.is_number_integer() ? id.get<std::int64_t>() : 0;
        if (chainId <= 0) return;
        const JsonNode& supported = result["supported"];
        chainsSupportedForSwapViaParaswap_[chainId] =
            supported.is_boolean() && supported.get<bool>();
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::tokenService, "prefetchParaswapSupportRetrieved", "err", text);
      });
}

}  // namespace services::token
