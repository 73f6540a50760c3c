// Runs alone in its binary: the request and card RPC ids of a fresh process.
#include "core/config/runtime_values.h"
#include "service_fixture.h"
#include "services/quenlet_v2/queued_async_calls.h"

namespace services::quenlet_v2::testing {
namespace {

using FirstRequest = ServiceTest;

// The ids are compared as literals, so an earlier card request in the same process would shift
// them all.
TEST_F(FirstRequest, CarriesRequestIdOneAndRpcIdOneAndAStopSetsThemApartByOne) {
  // ASSERT rather than EXPECT, because every id checked below counts up from this zero.
  ASSERT_EQ(quenletRpcId.load(), 0) << "must run in a fresh process";
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"0a0b"})"), 0);
  service->factoryResetQuenlet("0a0b");
  EXPECT_EQ(service->requestCounter(), 1);
  deliver();
  service->cancelCurrentQuenletOperation();
  deliver();
  ASSERT_EQ(cardRequests().size(), 2u);
  const auto first = cardRequests()[0];
  EXPECT_EQ(first.dump(),
            R"({"id":1,"method":"quenlet.FactoryResetQuenlet","params":[{"quenletUid":"0a0b",)"
            R"("storageFilePath":")" +
                pairingsFile() + R"(","logEnabled":false,"logFilePath":")" +
                core::config::published().quenletLogFile + R"("}]})");
  EXPECT_EQ(cardRequests()[1].dump(),
            R"({"id":2,"method":"quenlet.CancelCurrentOperation","params":[{}]})");

  // The synchronous stop takes card RPC id 3 but leaves the request counter alone. The metadata
  // request is therefore the third one counted (reset 1, cancel 2, metadata 3) while its RPC id is
  // 4.
  service->stop();
  service->getQuenletMetadata("");
  deliver();
  EXPECT_EQ(service->requestCounter(), 3);
  EXPECT_EQ(cardRequests().at(2)["method"], "quenlet.Stop");
  EXPECT_EQ(cardRequests().at(2)["id"], 3);
  EXPECT_EQ(cardRequests().at(3)["id"], 4);
  // Neither the cancel nor the stop raises an event, so four card requests leave two events.
  EXPECT_EQ(events, (std::vector<std::string>{"quenletFactoryResetQuenletFinished",
                                              "quenletGetQuenletMetadataFinished"}));
}

}  // namespace
}  // namespace services::quenlet_v2::testing
