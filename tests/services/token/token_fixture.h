#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "service_fixture.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"

namespace services::token::testing {

using core::json::JsonNode;
using services::testing::fake;

// A profile logged into the stand-in, its settings and networks loaded, and a token service over
// them on the fake bridge. Timer tasks of the market-data debouncer never reach the pool: they
// are kept in `timers` and fired by the test.
class TokenServiceTest : public services::testing::ServiceTest {
 protected:
  // `workers`: the pool's workers besides the test's thread; with one, tasks run in the order
  // they were posted.
  explicit TokenServiceTest(int workers = 1) : workers_(workers) {}

  void SetUp() override;
  void TearDown() override;

  // init, with the debouncer's timer tasks kept for the test.
  void initService();
  // Fires the oldest kept timer task (its slot, as the pool would).
  void fireTimer();
  // takeResults, then deliver.
  void deliverResults(std::size_t count);
  // A slot call with a text, as a task result would arrive.
  void callSlot(const std::string& slot, const std::string& response);

  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<network::Service> networkService;
  std::shared_ptr<Service> service;
  std::vector<std::int64_t> timers;

 private:
  int workers_;
};

// A token object as the backend sends it.
JsonNode tokenJson(std::int64_t chainId, const std::string& address,
                   const std::string& crossChainId = "", const std::string& name = "");

}  // namespace services::token::testing
