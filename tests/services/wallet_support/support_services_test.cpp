// The followed addresses, the collectible preferences and the on-ramp over the stand-in.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "libmirvok_wallet_hooks.h"
#include "service_fixture.h"
#include "services/collectible/service.h"
#include "services/following_address/service.h"
#include "services/ramp/service.h"

namespace services {
namespace {

using core::json::JsonNode;
using services::testing::fake;

class SupportServices : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    static const dispatch::ClassInfo* const classes[] = {
        &following_address::Service::staticClassInfo(), &collectible::Service::staticClassInfo(),
        &ramp::Service::staticClassInfo()};
    fake();
    static const bool built = (dispatch::buildMetaObjects(classes), true);
    (void)built;
    ServiceTest::SetUp();
    logIn();
    following = following_address::newService(bus, pool, nullptr);
    collectibles = collectible::newService(bus, pool);
    ramps = ramp::newService(bus, pool);
    record({"followingAddressesUpdated", "collectiblePreferencesUpdated",
            "cryptoRampProvidersReady", "cryptoRampUrlReady"});
    mark();
  }
  void TearDown() override {
    // The pool goes first, so that the tasks started by the services are dealt with before those
    // services are released.
    core::tasks::teardown(*pool);
    fake().takeSignals();
    following->release();
    collectibles->release();
    ramps->release();
    ServiceTest::TearDown();
  }
  template <class Record>
  std::shared_ptr<Record> last() {
    // Null both when nothing was recorded since the last mark() and when the newest event carries
    // another payload type.
    return events.empty() ? nullptr : backend::argsAs<Record>(events.back().second);
  }

  std::shared_ptr<following_address::Service> following;
  std::shared_ptr<collectible::Service> collectibles;
  std::shared_ptr<ramp::Service> ramps;
};

TEST_F(SupportServices, FollowedAddressesKeepTheLastPagePerUser) {
  JsonNode list = JsonNode::array();
  // The addresses run from 0x100 to 0x129. Of the mixed tags only the text "friend" is kept; the
  // number and the null are passed over.
  for (int i = 0; i < 30; ++i)
    list.push_back({{"address", "0x" + std::to_string(100 + i)},
                    {"tags", {1, "friend", nullptr}},
                    {"ensName", i == 3 ? "alice.eth" : ""}});
  ASSERT_EQ(standin_set_following("0xUser", list.dump().c_str()), 1);

  following->fetchFollowingAddresses("0xUser", "", 20, 0);
  // The count is there as soon as the fetch returns, whereas the page needs its task result
  // delivered.
  EXPECT_EQ(following->getTotalFollowingCount(), 30);
  deliverTaskResults();
  EXPECT_EQ(following->getFollowingAddresses("0xUser").size(), 20u);
  // Skipping 20 of the 30 leaves ten, starting at 0x120.
  following->fetchFollowingAddresses("0xUser", "", 20, 20);
  deliverTaskResults();
  const auto page = following->getFollowingAddresses("0xUser");
  ASSERT_EQ(page.size(), 10u);  // the later page replaced the first
  EXPECT_EQ(page[0].address, "0x120");
  EXPECT_EQ(page[0].tags, std::vector<std::string>{"friend"});
  // The list has no records field, which reads as an empty object rather than null.
  EXPECT_EQ(page[0].records, JsonNode::object());

  // A search leaves the count alone.
  standin_set_following("0xUser", JsonNode::array().dump().c_str());
  following->fetchFollowingAddresses("0xUser", "alice", 20, 0);
  deliverTaskResults();
  EXPECT_EQ(following->getTotalFollowingCount(), 30);
  EXPECT_TRUE(following->getFollowingAddresses("0xNobody").empty());

  struct Case {
    const char* answer;
    const char* user;
  };
  // A null result, a reported error and unreadable text each still give an event with no
  // addresses. The last one cannot name its user, so that is empty.
  const Case cases[] = {
      {R"({"followingAddresses":{"result":null},"userAddress":"0xU","error":""})", "0xU"},
      {R"({"followingAddresses":"","userAddress":"0xU","error":"boom"})", "0xU"},
      {"not json", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    following->onFollowingAddressesFetched(c.answer);
    const auto args = last<following_address::FollowingAddressesArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(args->userAddress, c.user);
    EXPECT_TRUE(args->addresses.empty());
  }
  // Only blanks is no error.
  following->onFollowingAddressesFetched(
      R"({"followingAddresses":{"result":[{"address":"0x1"}]},"userAddress":"0xB","error":" \n\t"})");
  EXPECT_EQ(following->getFollowingAddresses("0xB").size(), 1u);
}

TEST_F(SupportServices, CollectiblePreferencesAreSavedWholeOrNotAtAll) {
  // The position is sent as text and comes back as the number 0; the other fields are stored as
  // they were given.
  collectibles->updateCollectiblePreferences(
      R"([{"type":2,"key":"k","position":"3","visible":true}])");
  ASSERT_TRUE(last<collectible::CollectiblePreferencesArgs>()->success);
  const std::string stored = R"([{"type":2,"key":"k","position":0,"visible":true}])";
  EXPECT_EQ(collectibles->getCollectiblePreferences()->dump(), stored);
  // Text that holds no list of keyed preferences is refused, and the stored list is kept.
  for (const char* text :
       {R"([{"type":0,"key":"k"}])", R"([{"type":1,"key":"k"},{"type":5,"key":"j"}])",
        R"([{"key":"k"}])", "not json", "{}", R"({"an":"object"})", "null", R"([{"type":1}])",
        R"([{"type":1,"key":""}])", R"([{"type":1,"key":7}])"}) {
    SCOPED_TRACE(text);
    mark();
    // Without this the error lines of earlier texts would add to the single line expected for this
    // one.
    clearConsole();
    collectibles->updateCollectiblePreferences(text);
    EXPECT_FALSE(last<collectible::CollectiblePreferencesArgs>()->success);
    // The refusal comes before the backend is called, so the stored list cannot be touched.
    EXPECT_TRUE(paramsOf("accounts_updateCollectiblePreferences").empty());
    EXPECT_EQ(errorLines("updateCollectiblePreferences").size(), 1u);
    EXPECT_EQ(collectibles->getCollectiblePreferences()->dump(), stored);
  }
  // The empty list is a list: it empties the stored one.
  collectibles->updateCollectiblePreferences("[]");
  EXPECT_TRUE(last<collectible::CollectiblePreferencesArgs>()->success);
  EXPECT_EQ(collectibles->getCollectiblePreferences()->dump(), "[]");
  standin_script_error("accounts_getCollectiblePreferences", -32000, "locked");
  // A failed read gives no value, which differs from the empty list read just above.
  EXPECT_FALSE(collectibles->getCollectiblePreferences());
  EXPECT_EQ(errorLines("mirvok-core error").size(), 1u);
}

TEST_F(SupportServices, OnRampProvidersAndLinks) {
  ramps->fetchCryptoRampProviders();
  deliverTaskResults();
  auto providers = last<ramp::CryptoRampArgs>();
  ASSERT_TRUE(providers);
  ASSERT_EQ(providers->data.size(), 2u);
  EXPECT_EQ(providers->data[0].supportedTokens.size(), 1u);

  ramp::CryptoRampParametersDto parameters;
  parameters.isRecurrent = true;
  parameters.symbol = "ETH";
  parameters.chainID = 1;
  parameters.destinationAddress = "0xd";
  // The order of the fields is fixed by the conversion and not by the assignments above, and
  // destinationAddress is written as destAddress.
  EXPECT_EQ(ramp::cryptoRampParametersToJson(parameters).dump(),
            R"({"isRecurrent":true,"destAddress":"0xd","chainID":1,"symbol":"ETH"})");
  // Unset fields are left out; isRecurrent is written even when false.
  EXPECT_EQ(ramp::cryptoRampParametersToJson({}).dump(), R"({"isRecurrent":false})");
  ramps->fetchCryptoRampUrl("req-1", "ramp-one", parameters);
  deliverTaskResults();
  auto link = last<ramp::CryptoRampUrlArgs>();
  ASSERT_TRUE(link);
  EXPECT_EQ(link->uuid, "req-1");
  EXPECT_EQ(link->url,
            "https://onramp.test/ramp-one?isRecurrent=true&destAddress=0xd&chainID=1&symbol=ETH");

  // An unknown provider still gets an answer with its request id and an empty link, so whoever
  // waits for "req-2" hears back.
  ramps->fetchCryptoRampUrl("req-2", "nobody", parameters);
  deliverTaskResults();
  link = last<ramp::CryptoRampUrlArgs>();
  EXPECT_EQ(link->uuid, "req-2");
  EXPECT_EQ(link->url, "");
  standin_script_error("wallet_getCryptoOnRamps", -32000, "down");
  ramps->fetchCryptoRampProviders();
  deliverTaskResults();
  // A failed call also ends in an event, with an empty list.
  EXPECT_TRUE(last<ramp::CryptoRampArgs>()->data.empty());

  // Values of the wrong type fall back to defaults instead of throwing: the text "true" is no
  // boolean and gives false, "no" is no list and gives none, and the absent fees give an empty
  // text.
  const auto read = ramp::toCryptoRampDto(
      JsonNode::parse(R"({"id":"x","supportsSinglePurchase":"true","supportedChainIds":"no"})"));
  EXPECT_FALSE(read.supportsSinglePurchase);
  EXPECT_EQ(read.fees, "");
  EXPECT_TRUE(read.supportedChainIds.empty());
}

}  // namespace
}  // namespace services
