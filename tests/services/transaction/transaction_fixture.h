#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../token/token_fixture.h"
#include "services/currency/service.h"
#include "services/transaction/service.h"

namespace services::transaction::testing {

using core::json::JsonNode;
using services::testing::fake;

// A profile logged into the stand-in with its tokens loaded, and a transaction service over the
// token, currency, network and settings services, its handlers registered. The stand-in's
// signals reach the bus when the test passes them on.
class TransactionServiceTest : public token::testing::TokenServiceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The signals the stand-in sent since last asked, through the signals manager onto the bus.
  void passSignals();
  // The account's native coin on the chain, so that the stand-in's router finds routes.
  void fundNativeCoin(const std::string& address, std::int64_t chainId);
  // Waits (10 s at most) until the stand-in has answered a call of the method, and for its thread.
  void waitForCall(const std::string& method);
  // The records of the recorded emits of one event, in order.
  template <class Record>
  std::vector<std::shared_ptr<Record>> recorded(std::string_view name) {
    std::vector<std::shared_ptr<Record>> out;
    for (const auto& [event, args] : events)
      if (event == name) out.push_back(backend::argsAs<Record>(args));
    return out;
  }

  std::shared_ptr<currency::Service> currencyService;
  std::shared_ptr<Service> transactions;
};

inline const std::string kUsdOnOne = "1-0x5d5a00000000000000000000000000000000aa01";
inline const std::string kUsdOnTen = "10-0x5d5a00000000000000000000000000000000bb0a";
inline const std::string kEthOnOne = "1-0x0000000000000000000000000000000000000000";
inline const std::string kFrom = "0x00000000000000000000000000000000000000a1";
inline const std::string kTo = "0x00000000000000000000000000000000000000b2";

}  // namespace services::transaction::testing
