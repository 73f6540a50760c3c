/*
 * Brings up a logged-in profile with its settings and networks before each token test, and takes
 * it down afterwards. The steps depend on each other: the account must exist before the settings
 * load, and the network service is built on the settings. Results and timers reach the token
 * service only when a test hands them over, so tests decide the order of events.
 */
#include "token_fixture.h"

#include <chrono>
#include <thread>

#include "backend/lib_bindings.h"
#include "global/debouncer.h"

namespace services::token::testing {

void TokenServiceTest::SetUp() {
  static const dispatch::ClassInfo* const classes[] = {
      &Service::staticClassInfo(), &settings::Service::staticClassInfo(),
      &global::Debouncer::staticClassInfo(), &network::NetworkItem::staticClassInfo(),
      &network::RpcProviderItem::staticClassInfo()};
  fake();
  // A function-local static is initialised once, so later tests in the same process reuse the meta
  // objects built by the first.
  static const bool built = (dispatch::buildMetaObjects(classes), true);
  (void)built;
  ServiceTest::SetUp();
  if (workers_ != 1) {
    core::tasks::teardown(*pool);
    // The count includes the test's own thread: three workers ask for a pool of 4.
    pool = core::tasks::newThreadPool(workers_ + 1);
  }
  const JsonNode init = {{"dataDir", dataFolder.string()}};
  backend::takeLibraryText(InitializeApplication(init.dump().c_str()));
  const JsonNode create = {{"rootDataDir", dataFolder.string() + "/"},
                           {"kdfIterations", 256000},
                           {"password", "0xpw"},
                           {"customizationColor", "primary"}};
  backend::takeLibraryText(CreateAccountAndLogin(create.dump().c_str()));
  signals();
  settingsService = settings::newService(bus);
  settingsService->init();
  networkService = network::newService(bus, settingsService);
  networkService->fetchNetworks();
  service = newService(bus, pool, networkService, settingsService);
  // Calls made during the set-up are left out of what methods() reports to the test.
  mark();
}

void TokenServiceTest::TearDown() {
  // The pool goes first, before the services its tasks report to are released.
  core::tasks::teardown(*pool);
  fake().takeSignals();
  if (service) service->release();
  settingsService->release();
  ServiceTest::TearDown();
}

void TokenServiceTest::initService() {
  service->init();
  service->rebuildMarketDataDebouncer()->setTimerPoster(
      [this](global::Debouncer&, std::int64_t timeoutMs) { timers.push_back(timeoutMs); });
}

void TokenServiceTest::fireTimer() {
  ASSERT_FALSE(timers.empty()) << "no timer task is pending";
  // Removed before the slot runs, since the slot may post a new timer, which then joins the end.
  timers.erase(timers.begin());
  fake().callSlot(service->rebuildMarketDataDebouncer()->vptr(), "onTimeout", {std::string()});
}

void TokenServiceTest::deliverResults(std::size_t count) {
  deliver(takeResults(count));
}

void TokenServiceTest::callSlot(const std::string& slot, const std::string& response) {
  fake().callSlot(service->vptr(), slot, {response});
}

JsonNode tokenJson(std::int64_t chainId, const std::string& address,
                   const std::string& crossChainId, const std::string& name) {
  return {{"crossChainId", crossChainId},
          {"address", address},
          {"name", name},
          {"symbol", "T"},
          {"decimals", 18},
          {"chainId", chainId}};
}

}  // namespace services::token::testing
