// The saved-address service over the stand-in: the start-up fetch that resolves ENS names, the
// writes through tasks, other devices' changes, the lookups and the capacity.
#include "services/saved_address/service.h"

#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "backend/signals_manager.h"
#include "libmirvok_wallet_hooks.h"
#include "service_fixture.h"
#include "services/network/network_item.h"
#include "services/network/service.h"
#include "services/settings/service.h"

namespace services::saved_address {
namespace {

using core::json::JsonNode;
using services::testing::fake;
using Strings = std::vector<std::string>;

const std::string kMain = "0x00000000000000000000000000000000000000a1";
const std::string kOther = "0x00000000000000000000000000000000000000b2";

class SavedAddresses : public services::testing::ServiceTest {
 protected:
  // The services are built in the order of their dependencies: settings, then networks, then saved
  // addresses. The events are recorded from before the final mark, and the mark leaves the traffic
  // of the set-up out of what the tests look at.
  void SetUp() override {
    static const dispatch::ClassInfo* const classes[] = {
        &Service::staticClassInfo(), &settings::Service::staticClassInfo(),
        &network::NetworkItem::staticClassInfo(), &network::RpcProviderItem::staticClassInfo()};
    fake();
    // The comma expression runs the build once, when the first test reaches this static; later
    // tests skip it. The bridge has to exist by then, hence the bare call before it.
    static const bool built = (dispatch::buildMetaObjects(classes), true);
    (void)built;
    ServiceTest::SetUp();
    logIn();
    settingsService = settings::newService(bus);
    settingsService->init();
    networkService = network::newService(bus, settingsService);
    networkService->fetchNetworks();
    addresses = newService(bus, pool, networkService, settingsService);
    record({"savedAddressesUpdated", "savedAddressUpdated", "savedAddressDeleted"});
    signals();
    mark();
  }
  // The pool goes first, so no worker is still running when the services are released. Results
  // already queued are taken from the shared bridge and dropped, or the next test would receive
  // them.
  void TearDown() override {
    core::tasks::teardown(*pool);
    fake().takeSignals();
    addresses->release();
    settingsService->release();
    ServiceTest::TearDown();
  }
  // Replaces the backend's list directly, behind the service's back; the service sees it at its
  // next fetch. The entries are wrapped once more because the outer array is the parameter list.
  static void store(const JsonNode& entries) {
    backend::callPrivateRPC("standin_setSavedAddresses", JsonNode::array({entries}));
  }
  // Asks the backend and not the service, so a test can tell what was really written from what is
  // merely cached.
  static JsonNode stored() {
    return backend::callPrivateRPC("tevuext_getSavedAddresses", JsonNode::array()).result;
  }
  // init just posts the fetch to a worker. The cache is filled when the result is delivered on
  // this thread, so both steps are needed before a lookup.
  void start() {
    addresses->init();
    deliverTaskResults();
  }
  // Null as long as no event has been recorded, so the tests assert it before using it.
  std::shared_ptr<SavedAddressArgs> lastArgs() {
    return events.empty() ? nullptr : backend::argsAs<SavedAddressArgs>(events.back().second);
  }

  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<network::Service> networkService;
  std::shared_ptr<Service> addresses;
};

// The two entries have the same address but for letter case and differ in mode, so the mode has to
// decide between them.
TEST_F(SavedAddresses, LookupsIgnoreAsciiCaseAndFollowTheNetworkMode) {
  EXPECT_EQ(addresses->getSavedAddress("0xabc", true), nullptr);  // nothing before init
  store(JsonNode::parse(R"([{"name":"Main","address":"0xabcdef","isTest":false,"colorId":"blue"},
                            {"name":"Test","address":"0xABCDEF","isTest":true},
                            "not an object", {"name":"no address"}])"));
  start();
  EXPECT_EQ(eventNames(), Strings{"savedAddressesUpdated"});
  // The start-up fetch passes over what is no entry.
  ASSERT_EQ(addresses->getSavedAddresses().size(), 2u);
  // The stored "blue" is read in upper case.
  EXPECT_EQ(addresses->getSavedAddresses()[0]->colorId, "BLUE");

  struct Case {
    bool testNetworks;
    bool ignoreMode;
    const char* address;
    const char* name;  // nullptr: none
  };
  // With the mode ignored the first match in the list wins, so "Main" is found although the test
  // networks are on. "0xabcde" is a prefix of both addresses and finds nothing, as whole addresses
  // are compared.
  const Case cases[] = {
      {false, false, "0xABCdef", "Main"},
      {true, false, "0xabcdef", "Test"},
      {true, true, "0xabcdef", "Main"},
      {false, false, "0xabcde", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // Changed in place without another fetch: the mode is looked up at the time of each call,
    // while the cache holds entries of both modes.
    settingsService->settings.testNetworksEnabled = c.testNetworks;
    const auto found = addresses->getSavedAddress(c.address, c.ignoreMode);
    if (c.name == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name, c.name);
    }
  }
}

// Of the three entries one is written. "Resolved" goes from "" to "alice.eth"; "Same" has no ENS
// name, so the lookup's empty name equals the stored one; and "Test" shares the resolved address
// but belongs to the other mode.
TEST_F(SavedAddresses, StartUpWritesOnlyChangedNamesOfTheAppChainsMode) {
  standin_set_ens_name("alice.eth", "", kMain.c_str());
  store(JsonNode::parse(R"([{"name":"Resolved","address":")" + kMain + R"(","ens":""},
                            {"name":"Test","address":")" +
                        kMain + R"(","isTest":true},
                            {"name":"Same","address":")" +
                        kOther + R"(","ens":""}])"));
  start();
  const JsonNode after = stored();
  EXPECT_EQ(after[0]["ens"], "alice.eth");
  EXPECT_FALSE(after[1].contains("ens"));  // the other mode, untouched
  // A write per entry at each start would be needless traffic, so the count matters as much as the
  // result.
  EXPECT_EQ(paramsOf("tevuext_upsertSavedAddress").size(), 1u);
  EXPECT_EQ(addresses->getSavedAddresses()[0]->ens, "alice.eth");

  // A lookup that fails keeps the stored name and writes nothing.
  mark();
  standin_script_error("ens_getName", -32000, "no provider");
  addresses->init();
  deliverTaskResults();
  // A failed lookup must be told apart from an address without a name. Taken as an empty name, it
  // would wipe "alice.eth" at the first start without a provider.
  EXPECT_EQ(addresses->getSavedAddresses()[0]->ens, "alice.eth");
  EXPECT_TRUE(paramsOf("tevuext_upsertSavedAddress").empty());
}

// Each write runs on a worker, and its answer makes the service fetch the list again before it
// emits the event. Listeners can therefore read the new list from the cache as soon as they hear
// of it.
TEST_F(SavedAddresses, WritesAnswerWithTheirEventsAfterAFreshFetch) {
  start();
  mark();
  addresses->createOrUpdateSavedAddress("Bob", kMain, "passed.eth", "red");
  deliverTaskResults();
  // Just the event of the write is emitted: the fetch behind it does not announce itself as
  // "savedAddressesUpdated".
  EXPECT_EQ(eventNames(), Strings{"savedAddressUpdated"});
  ASSERT_TRUE(lastArgs());
  EXPECT_EQ(lastArgs()->name, "Bob");
  EXPECT_EQ(lastArgs()->errorMsg, "");
  ASSERT_EQ(addresses->getSavedAddresses().size(), 1u);
  // No name in the ENS table: the lookup's empty name, not the one passed.
  EXPECT_EQ(addresses->getSavedAddresses()[0]->ens, "");
  // One entry is stored at this point, which leaves room for 999 more.
  EXPECT_EQ(addresses->remainingCapacityForSavedAddresses(), 999);

  // While the lookup fails, the stored name stays.
  standin_set_ens_name("bob.eth", "", kMain.c_str());
  // The address is already saved, so this updates its entry and adds none; the ENS name now comes
  // from the table.
  addresses->createOrUpdateSavedAddress("Bob", kMain, "", "red");
  deliverTaskResults();
  EXPECT_EQ(addresses->getSavedAddresses()[0]->ens, "bob.eth");
  standin_script_error("ens_getName", -32000, "no provider");
  // The failing lookup does not hold up the write: the name changes to "Bobby", and neither the
  // error nor the empty name passed in replaces "bob.eth".
  addresses->createOrUpdateSavedAddress("Bobby", kMain, "", "red");
  deliverTaskResults();
  EXPECT_EQ(addresses->getSavedAddresses()[0]->name, "Bobby");
  EXPECT_EQ(addresses->getSavedAddresses()[0]->ens, "bob.eth");

  mark();
  addresses->deleteSavedAddress(kMain);
  deliverTaskResults();
  EXPECT_EQ(eventNames(), Strings{"savedAddressDeleted"});
  EXPECT_EQ(lastArgs()->address, kMain);
  // A delete is answered by address alone, so the name is empty.
  EXPECT_EQ(lastArgs()->name, "");
  EXPECT_TRUE(addresses->getSavedAddresses().empty());

  // A failed write still fetches and still answers, with its error beside the entry concerned.
  mark();
  standin_script_error("tevuext_deleteSavedAddress", -32000, "locked");
  addresses->deleteSavedAddress(kMain);
  deliverTaskResults();
  ASSERT_TRUE(lastArgs());
  EXPECT_NE(lastArgs()->errorMsg.find("locked"), std::string::npos);
  EXPECT_EQ(lastArgs()->address, kMain);
  EXPECT_EQ(errorLines("onDeleteSavedAddress").size(), 1u);
  // The last call to the backend is the fetch, which shows that the refused delete was still
  // followed by one.
  EXPECT_EQ(methods().back(), "tevuext_getSavedAddresses");
}

// A refused create or delete answers with its entry (name, address, mode) beside the error, so
// that the screen of that mode hears of it; a good one the same without an error.
TEST_F(SavedAddresses, AnAnswerNamesItsEntryWhateverItsOutcome) {
  start();
  struct Case {
    const char* name;
    // The mode is not an argument of the writes; it is taken from the settings and comes back in
    // the answer as isTestAddress.
    bool testNetworks;
    const char* refuse;  // the method that fails, or none
    bool deleting;
    const char* event;
    const char* entryName;
  };
  // The cases run in order against one backend and on one address, so the first one's entry is
  // still there until the plain delete.
  const Case cases[] = {
      {"a create", false, nullptr, false, "savedAddressUpdated", "Bob"},
      {"a refused create", false, "tevuext_upsertSavedAddress", false, "savedAddressUpdated",
       "Bob"},
      {"a refused create on the test networks", true, "tevuext_upsertSavedAddress", false,
       "savedAddressUpdated", "Bob"},
      {"a delete", false, nullptr, true, "savedAddressDeleted", ""},
      {"a refused delete on the test networks", true, "tevuext_deleteSavedAddress", true,
       "savedAddressDeleted", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settingsService->settings.testNetworksEnabled = c.testNetworks;
    mark();
    if (c.refuse != nullptr) standin_script_error(c.refuse, -32000, "refused");
    if (c.deleting)
      addresses->deleteSavedAddress(kOther);
    else
      addresses->createOrUpdateSavedAddress("Bob", kOther, "", "red");
    deliverTaskResults();
    // Exactly one event is demanded, so a refused write may neither stay silent nor answer twice.
    ASSERT_EQ(eventNames(), Strings{c.event});
    ASSERT_TRUE(lastArgs());
    EXPECT_EQ(lastArgs()->name, c.entryName);
    EXPECT_EQ(lastArgs()->address, kOther);
    EXPECT_EQ(lastArgs()->isTestAddress, c.testNetworks);
    // Compares two truths, so the error must be there when a refusal was scripted and must be
    // missing otherwise.
    EXPECT_EQ(lastArgs()->errorMsg.find("refused") != std::string::npos, c.refuse != nullptr)
        << lastArgs()->errorMsg;
  }
}

// The entry marked as removed is a deletion and the other an update. Their events must follow the
// order of the synced list, or a listener could see an address removed after it was saved anew.
TEST_F(SavedAddresses, AnotherDevicesChangesArriveInTheirOrder) {
  // Stored beforehand, so that the cache holds something for the synced removal to take away.
  store(JsonNode::parse(R"([{"name":"Gone","address":")" + kOther + R"("}])"));
  start();
  mark();
  const JsonNode synced = JsonNode::parse(R"([{"name":"Gone","address":")" + kOther +
                                          R"(","removed":true},
                                             {"name":"Kept","address":")" +
                                          kMain + R"("}])");
  ASSERT_EQ(standin_sync_saved_addresses(synced.dump().c_str()), 1);
  // The backend's signals are handed to the bus here by the test, on its own thread, so the events
  // and fetches are done when the loop ends.
  for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
  EXPECT_EQ(eventNames(), (Strings{"savedAddressDeleted", "savedAddressUpdated"}));
  EXPECT_EQ(countOf("tevuext_getSavedAddresses"), 3u);  // the start-up's and one per entry
  ASSERT_EQ(addresses->getSavedAddresses().size(), 1u);
  EXPECT_EQ(addresses->getSavedAddresses()[0]->name, "Kept");
}

// A failed fetch must not be mistaken for an empty list, which would make the saved addresses
// vanish from the screen. The capacity errs the other way: unknown counts as none.
TEST_F(SavedAddresses, FailuresAreLoggedAndKeepTheCacheOrCostTheCapacity) {
  store(JsonNode::parse(R"([{"name":"Main","address":"0xa"}, "not an object"])"));
  start();
  ASSERT_EQ(addresses->getSavedAddresses().size(), 1u);
  // A synchronous fetch keeps what is no entry, as an empty one.
  addresses->onDeleteSavedAddress(R"({"response":"ok","address":"0xa","error":""})");
  ASSERT_EQ(addresses->getSavedAddresses().size(), 2u);
  EXPECT_EQ(addresses->getSavedAddresses()[1]->address, "");

  // A failed fetch says nothing of the list: the cache stays as it was, on every road that
  // fetches.
  const auto cached = addresses->getSavedAddresses();
  // The error is scripted again before each of the three ways that lead to a fetch: the answer to
  // a delete, the answer to a create and another device's change.
  standin_script_error("tevuext_getSavedAddresses", -32000, "locked");
  addresses->onDeleteSavedAddress(R"({"response":"ok","address":"0xa","error":""})");
  // The elements are pointers, so equality asks for the very same entries; a list rebuilt with
  // equal contents would not pass.
  EXPECT_EQ(addresses->getSavedAddresses(), cached);
  standin_script_error("tevuext_getSavedAddresses", -32000, "locked");
  addresses->onSavedAddressCreatedOrUpdated(
      R"({"response":"ok","name":"M","address":"0xa","isTestAddress":false,"error":""})");
  EXPECT_EQ(addresses->getSavedAddresses(), cached);
  standin_script_error("tevuext_getSavedAddresses", -32000, "locked");
  ASSERT_EQ(
      standin_sync_saved_addresses((R"([{"name":"Other","address":")" + kOther + R"("}])").c_str()),
      1);
  for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
  EXPECT_EQ(addresses->getSavedAddresses(), cached);
  // One line for each failed fetch, so none of the three went unnoticed.
  EXPECT_EQ(errorLines("fetchAddress").size(), 3u);

  standin_script_error("tevuext_remainingCapacityForSavedAddresses", -32000, "locked");
  // A capacity of 0 reads as full, so a caller is kept from adding an address while the limit
  // can't be checked.
  EXPECT_EQ(addresses->remainingCapacityForSavedAddresses(), 0);
  // Counts the lines that hold the error field under the exact spelling used in the log, so a
  // changed key there has to be changed here too.
  std::size_t logged = 0;
  for (const auto& line : errorLines("remainingCapacityForSavedAddresses"))
    logged += line.find("errDesription") != std::string::npos ? 1 : 0;
  EXPECT_EQ(logged, 1u);

  // An answer that is not JSON leaves the cache and is still announced.
  mark();
  addresses->onSavedAddressesFetched("not json");
  // Announced even though nothing was read, so a listener waiting for the fetch to end is not left
  // waiting.
  EXPECT_EQ(eventNames(), Strings{"savedAddressesUpdated"});
  EXPECT_EQ(errorLines("onSavedAddressesFetched").size(), 1u);
}

}  // namespace
}  // namespace services::saved_address
