// The stickers service's market address against the stand-in backend, over the recording fake
// bridge.
#include "services/stickers/service.h"

#include <gtest/gtest.h>

#include "services/network/service.h"
#include "services/settings/service_fixture.h"

namespace services::stickers {
namespace {

using core::json::JsonNode;

// The inherited service is the settings service; the one under test is stickers.
class StickersService : public settings::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service->init();
    networks = network::newService(bus, service);
    // The address depends on the application's chain, so the networks are loaded before the
    // stickers service is built on them.
    networks->fetchNetworks();
    // The null arguments are collaborators that the address lookup does without.
    stickers = newService(bus, nullptr, service, nullptr, nullptr, networks, nullptr, nullptr);
    mark();
  }
  void TearDown() override {
    stickers->release();
    ServiceTest::TearDown();
  }

  std::shared_ptr<network::Service> networks;
  std::shared_ptr<Service> stickers;
};

TEST_F(StickersService, TheAddressOfTheApplicationsChainTheSameAtEveryCall) {
  const std::string mainAddress = stickers->getStickerMarketAddress();
  // "0x" and 40 hex digits, the length of a 20-byte address.
  EXPECT_EQ(mainAddress.size(), 42u);
  EXPECT_EQ(mainAddress.rfind("0x", 0), 0u);
  EXPECT_EQ(stickers->getStickerMarketAddress(), mainAddress);

  // Changed directly in the settings record, so the next call must read the flag afresh. The
  // parameters below show it: chain 1 twice, then 11155111, one backend call for each request and
  // no address kept between them.
  service->settings.testNetworksEnabled = true;
  const std::string testAddress = stickers->getStickerMarketAddress();
  EXPECT_EQ(testAddress.size(), 42u);
  EXPECT_NE(testAddress, mainAddress);
  EXPECT_EQ(paramsOf("stickers_stickerMarketAddress"),
            (std::vector<JsonNode>{JsonNode::parse("[1]"), JsonNode::parse("[1]"),
                                   JsonNode::parse("[11155111]")}));
}

TEST_F(StickersService, ARefusalIsLoggedAndGivesNoAddress) {
  failNext("stickers_stickerMarketAddress");
  // A refused call gives an empty text instead of throwing, and leaves one log line.
  EXPECT_EQ(stickers->getStickerMarketAddress(), "");
  const auto lines = errorLines("Error obtaining sticker market address");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("topics=\"stickers-service\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("message="), std::string::npos) << lines[0];

  // A reply that is no text is no address either.
  standin_script_reply("stickers_stickerMarketAddress", R"({"jsonrpc":"2.0","id":1,"result":7})");
  EXPECT_EQ(stickers->getStickerMarketAddress(), "");
  // Without a network service there is no chain to ask for, and the answer is again empty.
  auto alone = newService(bus, nullptr, service, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(alone->getStickerMarketAddress(), "");
  alone->release();
}

}  // namespace
}  // namespace services::stickers
