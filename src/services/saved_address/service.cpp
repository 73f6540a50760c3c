/*
 * Keeps an in-memory copy of the backend's saved addresses and announces changes to it through
 * events. Writes go out as tasks on the pool. A task's answer comes back as text to the slot named
 * in its argument, becomes an event record, and the whole list is fetched again before the event
 * is emitted, so listeners that read the cache find the refetched entries. Sync signals follow the
 * same refetch-then-emit order. The network mode from the settings service picks the chain,
 * filters lookups and marks each write. The cache is replaced whole, never edited in place.
 */
#include "services/saved_address/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/network/service.h"
#include "services/saved_address/async_tasks.h"
#include "services/saved_address/task_args.h"
#include "services/settings/service.h"

namespace services::saved_address {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // Built once, on the first call. The slot names must stay equal to the strings given to
  // taskArgFor below, since a task's answer finds its slot by that name.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onSavedAddressesFetched", &S::onSavedAddressesFetched, {"rpcResponse"})
          .slot("onSavedAddressCreatedOrUpdated", &S::onSavedAddressCreatedOrUpdated,
                {"rpcResponse"})
          .slot("onDeleteSavedAddress", &S::onDeleteSavedAddress, {"rpcResponse"})
          .build();
  return info;
}

// subscriptions_ is built from the member events_, as the parameter has been moved from by then.
// This relies on events_ being declared before subscriptions_ in the class.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      networkService_(std::move(networkService)),
      settingsService_(std::move(settingsService)),
      subscriptions_(events_) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(networkService), std::move(settingsService));
}

bool Service::testNetworksEnabled() const {
  // Without a settings service the main mode applies, so appChainId gives 1.
  return settingsService_ && settingsService_->settings.testNetworksEnabled;
}

// The app network's chain, from the mode alone: asking the network service would fetch the
// networks, and end the application when the chain is missing, before the loading does.
std::int64_t Service::appChainId() const {
  // Sepolia's chain id in test mode, Ethereum mainnet's otherwise.
  return testNetworksEnabled() ? 11155111 : 1;
}

void Service::init() {
  subscriptions_.on(signalEvent<SignalType::MessagesNew>,
                    [this](const backend::signals::MessageSignal& signal) {
                      for (const auto& entry : signal.savedAddresses) {
                        if (!entry) continue;
                        auto args = std::make_shared<SavedAddressArgs>();
                        args->name = entry->name;
                        args->address = entry->address;
                        args->isTestAddress = entry->isTest;
                        // Refetched before the emit, once per entry, so a handler of the event
                        // reads a cache that already reflects the change.
                        refetchAddresses();
                        if (entry->removed) {
                          backend::emit(*events_, savedAddressDeleted, std::move(args));
                        } else {
                          backend::emit(*events_, savedAddressUpdated, std::move(args));
                        }
                      }
                    });
  // The sync handler is subscribed by now, so without a pool only the start-up fetch is dropped.
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<SavedAddressTaskArg>(
      *this, &fetchSavedAddressesAndResolveEnsNamesTask, "onSavedAddressesFetched");
  // Only the chain is filled in: the fetch task reads this text through the SavedAddressesTaskArg
  // table, which has no entry for the name, address or mode.
  arg.chainId = appChainId();
  core::tasks::start(*threadpool_, std::move(arg));
}

void Service::release() {
  // The sync handler captures a bare `this`, so it has to go before the base releases the object.
  subscriptions_.clear();
  QObjectBase::release();
}

std::optional<std::vector<SavedAddressPtr>> Service::fetchAddresses() {
  std::vector<SavedAddressPtr> entries;
  const bool read = backend::guardedSlot(topics::savedAddressService, "fetchAddress", [&] {
    const auto response = backend::callPrivateRPC("tevuext_getSavedAddresses", JsonNode::array());
    // A result that is no array, null included, counts as an empty list and not as a failure;
    // refetchAddresses then empties the cache.
    if (!response.result.is_array()) return;
    for (const auto& element : response.result)
      entries.push_back(accounts::toSavedAddressDto(element));
  });
  // An element that raises midway lands here too, so a half-read list never reaches the cache.
  if (!read) return std::nullopt;
  return entries;
}

void Service::refetchAddresses() {
  // A fetch that failed says nothing of the list: the entries the user saved stay shown.
  if (auto entries = fetchAddresses()) savedAddresses_ = std::move(*entries);
}

SavedAddressPtr Service::getSavedAddress(std::string_view address, bool ignoreNetworkMode) const {
  const bool testMode = testNetworksEnabled();
  for (const auto& entry : savedAddresses_) {
    if (!entry || !global::equalsIgnoringAsciiCase(entry->address, address)) continue;
    // An address may be stored once per mode. With a test entry first and a main one second, main
    // mode returns the second, while ignoreNetworkMode returns the first.
    if (ignoreNetworkMode || entry->isTest == testMode) return entry;
  }
  return nullptr;
}

void Service::createOrUpdateSavedAddress(std::string_view name, std::string_view address,
                                         std::string_view ens, std::string_view colorId) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<SavedAddressTaskArg>(*this, &upsertSavedAddressTask,
                                                       "onSavedAddressCreatedOrUpdated");
  arg.chainId = appChainId();
  arg.name = std::string(name);
  // The views are copied into owned strings because the task runs after this call has returned.
  arg.address = std::string(address);
  arg.ens = std::string(ens);
  arg.colorId = std::string(colorId);
  // The mode is fixed when the task is posted. answerArgs takes it from the answer, so a switch
  // made meanwhile does not relabel the entry.
  arg.isTestAddress = testNetworksEnabled();
  core::tasks::start(*threadpool_, std::move(arg), core::tasks::TaskKind::Write);
}

void Service::deleteSavedAddress(std::string_view address) {
  if (!threadpool_) return;
  // The name, ens, colorId and chainId keep their defaults; the entry is given by address and mode
  // alone.
  auto arg = dispatch::taskArgFor<SavedAddressTaskArg>(*this, &deleteSavedAddressTask,
                                                       "onDeleteSavedAddress");
  arg.address = std::string(address);
  arg.isTestAddress = testNetworksEnabled();
  core::tasks::start(*threadpool_, std::move(arg), core::tasks::TaskKind::Write);
}

std::int64_t Service::remainingCapacityForSavedAddresses() {
  std::int64_t capacity = 0;
  // The guard's result can be ignored: capacity is still 0 when the call raises, and also when the
  // result is not an integer.
  backend::guardedSlot(topics::savedAddressService, "remainingCapacityForSavedAddresses", [&] {
    const auto response = backend::callPrivateRPC("tevuext_remainingCapacityForSavedAddresses",
                                                  JsonNode::array({testNetworksEnabled()}));
    if (response.result.is_number_integer()) capacity = core::json::intOf(response.result);
  });
  return capacity;
}

namespace {

// The "error" of an answer, when it holds one.
void raiseAnswerError(const JsonNode& answer) {
  // A missing, null, non-text or empty "error" means success, so {"error": ""} passes.
  if (const auto error = answer.find("error");
      error != answer.end() && error->is_string() && !error->get<std::string>().empty())
    throw core::ValueError(error->get<std::string>());
}

}  // namespace

void Service::onSavedAddressesFetched(const std::string& rpcResponse) {
  backend::guardedLog(topics::savedAddressService, "onSavedAddressesFetched", [&] {
    const JsonNode answer = backend::readJsonValue(rpcResponse);
    if (!answer.is_object()) throw core::ValueError("invalid response");
    // Checked before "response", so the log shows the task's own error instead of a general
    // "invalid response".
    raiseAnswerError(answer);
    const auto response = answer.find("response");
    if (response == answer.end() || !response->is_array())
      throw core::ValueError("invalid response");
    // Filled aside and moved in last: an element that raises leaves the former cache whole.
    std::vector<SavedAddressPtr> entries;
    for (const auto& element : *response) entries.push_back(accounts::toSavedAddressDto(element));
    savedAddresses_ = std::move(entries);
  });
  // Emitted after a failure as well; listeners then read the cache as it stood.
  backend::emit(*events_, savedAddressesUpdated);
}

std::shared_ptr<SavedAddressArgs> Service::answerArgs(const std::string& rpcResponse,
                                                      std::string_view procName, bool withName) {
  auto args = std::make_shared<SavedAddressArgs>();
  backend::guarded(
      [&] {
        const JsonNode answer = backend::readJsonValue(rpcResponse);
        if (!answer.is_object()) throw core::ValueError("invalid response");
        // The entry concerned, also beside an error: the screen tells the user which one failed,
        // in the mode it was asked in.
        if (withName) args->name = core::json::optText(answer, "name");
        args->address = core::json::optText(answer, "address");
        args->isTestAddress = core::json::optBool(answer, "isTestAddress");
        raiseAnswerError(answer);
        // A write has nothing to return, so a missing or null "response" or the text "ok" passes,
        // and anything else is an error.
        if (const auto response = answer.find("response");
            response != answer.end() && !response->is_null() &&
            !(response->is_string() && response->get<std::string>() == "ok"))
          throw core::ValueError("invalid response");
      },
      [&](const std::string& text) {
        core::logging::logAt(core::logging::LogLevel::ERROR, topics::savedAddressService, procName,
                             core::logging::CallSite::current(), "msg", text);
        // Stays empty on success, which is how a listener tells the two outcomes apart.
        args->errorMsg = text;
      });
  return args;
}

void Service::onSavedAddressCreatedOrUpdated(const std::string& rpcResponse) {
  auto args = answerArgs(rpcResponse, "onSavedAddressCreatedOrUpdated", true);
  // Runs even when the answer holds an error, so the cache follows the backend's list whatever
  // became of the write.
  refetchAddresses();
  backend::emit(*events_, savedAddressUpdated, std::move(args));
}

void Service::onDeleteSavedAddress(const std::string& rpcResponse) {
  // Asked without the name, so the event's name stays empty here, unlike a deletion that arrives
  // by sync.
  auto args = answerArgs(rpcResponse, "onDeleteSavedAddress", false);
  refetchAddresses();
  backend::emit(*events_, savedAddressDeleted, std::move(args));
}

}  // namespace services::saved_address
