// The mailservers service: the node's mailserver and history signals become app events, and
// filling a gap goes to a worker that only logs.
#include "services/mailservers/service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/signals_manager.h"
#include "service_fixture.h"
#include "services/mailservers/event_args.h"

namespace services::mailservers {
namespace {

using core::json::JsonNode;

// Feeds raw signal JSON or a fillGaps call into a live service, then checks the recorded events,
// console lines and RPC requests. Signals are handled inside the receive call, so their effects
// are checked at once. fillGaps finishes on another thread, so its tests must wait for the
// expected console line before they look at anything else.
class MailserversService : public testing::ServiceTest {
 protected:
  static void SetUpTestSuite() { declare(Service::staticClassInfo()); }

  void SetUp() override {
    ServiceTest::SetUp();
    // Recording starts before the service exists, so these four names are caught from its first
    // moment on.
    record({activeMailserverChanged, mailserverNotWorking, historyRequestStarted,
            historyRequestCompleted});
    service = newService(bus, pool, nullptr, nullptr);
    service->init();
  }
  void TearDown() override {
    // The service goes first, since it was built on the bus and pool of the base fixture.
    service->release();
    ServiceTest::TearDown();
  }

  void receive(const JsonNode& signal) { backend::receiveSignal(*bus, signal.dump()); }

  // Waits (10 s at most) until the console holds `text`.
  bool waitForLog(const std::string& text) {
    // A steady clock keeps the limit at ten seconds even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (consoleLinesWith(text).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Looks once more, so a line written just as the time ran out still counts.
    return !consoleLinesWith(text).empty();
  }

  std::shared_ptr<Service> service;
};

TEST_F(MailserversService, EachSignalIsLoggedAndAnnounced) {
  receive({{"type", "mailserver.changed"}, {"event", {{"address", "enode://m"}, {"id", "m1"}}}});
  receive({{"type", "mailserver.not.working"}, {"event", nullptr}});
  receive({{"type", "history.request.started"}, {"event", {{"numBatches", 7}}}});
  receive({{"type", "history.request.completed"}, {"event", nullptr}});

  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].first, std::string_view(activeMailserverChanged));
  auto changed = backend::argsAs<ActiveMailserverChangedArgs>(events[0].second);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->nodeAddress, "enode://m");
  EXPECT_EQ(changed->nodeId, "m1");
  EXPECT_EQ(events[1].first, std::string_view(mailserverNotWorking));
  EXPECT_EQ(events[2].first, std::string_view(historyRequestStarted));
  EXPECT_EQ(events[3].first, std::string_view(historyRequestCompleted));
  // The batches are logged, not passed on.
  const backend::Args& batchRecord = *events[2].second;
  // typeid on a reference to a polymorphic object gives its dynamic type, so equality means plain
  // Args and no derived class that could carry the 7.
  EXPECT_EQ(typeid(batchRecord), typeid(backend::Args));

  const auto started = consoleLinesWith("history request started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_NE(started[0].find("numBatches=7"), std::string::npos) << started[0];
  EXPECT_NE(started[0].find("mailservers-service"), std::string::npos) << started[0];
  const auto active = consoleLinesWith("active mailserver changed");
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(active[0].find("node=enode://m"), std::string::npos) << active[0];
  EXPECT_NE(active[0].find("id=m1"), std::string::npos) << active[0];
  EXPECT_EQ(consoleLinesWith("mailserver not working").size(), 1u);
  EXPECT_EQ(consoleLinesWith("history request completed").size(), 1u);
}

TEST_F(MailserversService, FillingAGapSendsTheOneMessageAndNeverAnswers) {
  service->fillGaps("chat-1", "m1");
  // The wrapper logs once the backend answered.
  ASSERT_TRUE(waitForLog(R"(topics="mailserver")")) << consoleText();
  // Safe to read without another wait: the line awaited above is written after the backend's
  // answer, and so after the request.
  const auto requested = consoleLinesWith("Requesting fill gaps");
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_NE(requested[0].find(R"(messageIds="[m1]")"), std::string::npos) << requested[0];
  std::vector<JsonNode> sent;
  // Filters by method, so other calls to the backend do not disturb the count.
  for (const auto& request : rpcRequests())
    if (request["method"] == "tevuext_fillGaps") sent.push_back(request["params"]);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], JsonNode::parse(R"(["chat-1",["m1"]])"));
  // No queued signal means that the worker hands no result back.
  EXPECT_TRUE(testing::fake().queuedSignals().empty());
}

TEST_F(MailserversService, AFailedFillIsOnlyLogged) {
  // Scripted before the call, because the worker may send its request immediately.
  standin_script_error("tevuext_fillGaps", -32000, "no mailserver available");
  service->fillGaps("chat-1", "m1");
  // Must stop the test on failure, as lines[0] below needs at least one line.
  ASSERT_TRUE(waitForLog("Could not fill gaps due to error"));
  const auto lines = consoleLinesWith("Could not fill gaps due to error");
  EXPECT_TRUE(lines[0].starts_with("WRN")) << lines[0];
  EXPECT_NE(lines[0].find("no mailserver available"), std::string::npos) << lines[0];
  // Covers the four names recorded in SetUp: a failed fill announces none of them.
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::mailservers
