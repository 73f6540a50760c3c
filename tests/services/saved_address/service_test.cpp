// The saved-address service's address book as the stand-in keeps it for the logged-in profile:
// the list read at init and the lookups by address and network mode.
#include "services/saved_address/service.h"

#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "services/settings/service_fixture.h"

namespace services::saved_address {
namespace {

using core::json::JsonNode;

class SavedAddresses : public settings::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service->init();
    addresses = newService(bus, nullptr, nullptr, service);
    mark();
  }
  void TearDown() override {
    addresses->release();
    ServiceTest::TearDown();
  }
  static void store(const JsonNode& entries) {
    backend::callPrivateRPC("standin_setSavedAddresses", JsonNode::array({entries}));
  }

  std::shared_ptr<Service> addresses;
};

TEST_F(SavedAddresses, LookupsIgnoreAsciiCaseAndFollowTheNetworkMode) {
  EXPECT_EQ(addresses->getSavedAddress("0xabc", true), nullptr);  // nothing before init
  store(JsonNode::parse(R"([{"name":"Main","address":"0xabcdef","isTest":false,"colorId":"blue"},
                            {"name":"Test","address":"0xABCDEF","isTest":true},
                            "not an object"])"));
  addresses->init();
  ASSERT_EQ(addresses->getSavedAddresses().size(), 3u);
  EXPECT_EQ(addresses->getSavedAddresses()[0]->colorId, "BLUE");
  EXPECT_EQ(addresses->getSavedAddresses()[2]->address, "");  // kept, as an empty entry

  struct Case {
    bool testNetworks;
    bool ignoreMode;
    const char* address;
    const char* name;  // nullptr: none
  };
  const Case cases[] = {
      {false, false, "0xABCdef", "Main"},
      {true, false, "0xabcdef", "Test"},
      {true, true, "0xabcdef", "Main"},
      {false, false, "0xabcde", nullptr},
      {false, false, "", ""},  // the entry that was no object
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    service->settings.testNetworksEnabled = c.testNetworks;
    const auto found = addresses->getSavedAddress(c.address, c.ignoreMode);
    if (c.name == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name, c.name);
    }
  }
}

TEST_F(SavedAddresses, AFailedFetchIsLoggedAndEmptiesTheCache) {
  store(JsonNode::parse(R"([{"name":"Main","address":"0xa"}])"));
  addresses->init();
  ASSERT_EQ(addresses->getSavedAddresses().size(), 1u);
  failNext("tevuext_getSavedAddresses");
  addresses->init();
  EXPECT_TRUE(addresses->getSavedAddresses().empty());
  EXPECT_EQ(errorLines("fetchAddress").size(), 1u);
}

}  // namespace
}  // namespace services::saved_address
