// The node service: the peer signals as they arrive from the backend become "networkConnected"
// and "networkDisconnected", and the RPC call statistics pass through unread.
#include "services/node/service.h"

#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "backend/signals_manager.h"
#include "service_fixture.h"

namespace services::node {
namespace {

using core::json::JsonNode;

// Drives a real node service through the bus: tests feed it signals as JSON and read what it
// announces from the recorded `events`.
class NodeService : public testing::ServiceTest {
 protected:
  // Runs once for the suite, so the class is declared before the first SetUp() creates a service.
  static void SetUpTestSuite() { declare(Service::staticClassInfo()); }

  void SetUp() override {
    ServiceTest::SetUp();
    // Recording begins before init(), so an event raised during initialisation would also show up
    // in `events`.
    record({networkConnected, networkDisconnected});
    service = newService(bus, nullptr, nullptr);
    service->init();
  }
  void TearDown() override {
    // AReleasedServiceNoLongerFollowsThePeers has already released the service by this point, so
    // release() must tolerate a second call.
    service->release();
    ServiceTest::TearDown();
  }

  // A backend signal as the signals manager hands it to the bus.
  void receive(const JsonNode& signal) { backend::receiveSignal(*bus, signal.dump()); }

  // Here the peers are the keys of an object; the protocol lists are filler. A name given twice
  // would collapse into one key.
  void peerStats(const std::vector<std::string>& peers) {
    JsonNode object = JsonNode::object();
    for (const auto& peer : peers) object[peer] = {{"protocols", JsonNode::array()}};
    receive({{"type", "tevuv2.peerstats"}, {"event", {{"peers", object}}}});
  }

  // Unlike in peerStats(), the event is the array itself and each peer is named by its "enode"
  // value.
  void discovery(const std::vector<std::string>& enodes) {
    JsonNode list = JsonNode::array();
    for (const auto& enode : enodes) list.push_back({{"enode", enode}});
    receive({{"type", "discovery.summary"}, {"event", list}});
  }

  // Drops the arguments, leaving the event names in the order they were raised.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, args] : events) out.push_back(name);
    return out;
  }

  std::shared_ptr<Service> service;
};

TEST_F(NodeService, OnlyTheChangeBetweenNoPeersAndSomeIsAnnounced) {
  const std::string connected(networkConnected), disconnected(networkDisconnected);
  const struct {
    std::vector<std::string> peers;
    std::vector<std::string> expected;  // every event so far
  } steps[] = {
      {{}, {}},
      {{"p1", "p2"}, {connected}},
      {{"p1", "p2", "p3"}, {connected}},
      {{}, {connected, disconnected}},
      {{}, {connected, disconnected}},
  };
  // The steps run on one service and build on each other. Going 0, 2, 3, 0, 0 peers, only 0 to 2
  // and 3 to 0 raise an event.
  for (const auto& step : steps) {
    peerStats(step.peers);
    EXPECT_EQ(names(), step.expected) << step.peers.size() << " peers";
    // The peer list is replaced on each signal, even when nothing is announced, as in the step
    // from two peers to three.
    EXPECT_EQ(service->peers(), step.peers);
  }
}

TEST_F(NodeService, BothPeerSignalsShareOneFlag) {
  discovery({"enode://a", "enode://b"});
  EXPECT_TRUE(service->connected());
  EXPECT_EQ(service->peers(), (std::vector<std::string>{"enode://a", "enode://b"}));
  // An empty list from one signal disconnects although the peers came from the other: the latest
  // signal of either kind decides.
  peerStats({});
  EXPECT_EQ(names(), (std::vector<std::string>{std::string(networkConnected),
                                               std::string(networkDisconnected)}));
  // A peer signal of JSON null lists no peers.
  peerStats({"p"});
  receive({{"type", "tevuv2.peerstats"}, {"event", nullptr}});
  // Two events from before, one for "p" connecting, and one for the null signal disconnecting make
  // four.
  EXPECT_EQ(names().size(), 4u);
}

TEST_F(NodeService, AReleasedServiceNoLongerFollowsThePeers) {
  service->release();
  peerStats({"p1"});
  EXPECT_TRUE(events.empty());
  // The release must also take the handler off the bus, not merely make it ignore signals.
  EXPECT_EQ(bus->handlerCount("signal:tevuv2.peerstats"), 0u);
}

TEST_F(NodeService, RpcStatsPassThroughAndAResetClearsThem) {
  logIn();
  backend::callPrivateRPC("settings_getSettings");
  backend::callPrivateRPC("settings_getSettings");
  const JsonNode stats = JsonNode::parse(service->getRpcStats());
  EXPECT_EQ(stats["result"]["methods"]["settings_getSettings"], 2);
  // The statistics request counts itself, so it already appears once in its own reply.
  EXPECT_EQ(stats["result"]["methods"]["rpcstats_getStats"], 1);
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::array());

  service->resetRpcStats();
  const JsonNode reset = JsonNode::parse(service->getRpcStats());
  // The one call counted is this statistics request; the earlier calls and the reset itself are
  // gone from the total.
  EXPECT_EQ(reset["result"]["total"], 1);
  EXPECT_FALSE(reset["result"]["methods"].contains("settings_getSettings"));

  // An error reply is passed on as it came, not read.
  standin_script_error("rpcstats_getStats", -32000, "stats off");
  EXPECT_NE(service->getRpcStats().find("stats off"), std::string::npos);
  EXPECT_TRUE(errorLines("error: ").empty());
}

TEST_F(NodeService, ARefusedCallGivesTheEmptyText) {
  backend::profileMigrationInProgress = true;
  EXPECT_EQ(service->getRpcStats(), "");
  service->resetRpcStats();
  // Put back before the checks, because a failing ASSERT leaves the test at once and would leave
  // this global flag set for the tests that follow.
  backend::profileMigrationInProgress = false;
  const auto lines = errorLines("errDescription=");
  // One line each for the refused read and the refused reset; neither refusal throws to the
  // caller.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("node-service"), std::string::npos) << lines[0];
  // The refusal comes before sending, so the backend never sees the request.
  EXPECT_EQ(countOf("rpcstats_getStats"), 0u);
}

}  // namespace
}  // namespace services::node
