// The collectibles model, the collectibles controller with its pages and events, and the
// all-collectibles screen, over the stand-in and the fake bridge.
#include <gtest/gtest.h>

#include "libmirvok.h"
#include "modules/main/wallet_section/all_collectibles/module.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "section_fixture.h"
#include "services/collectible/service.h"
#include "services/wallet_account/service.h"

namespace wallet_section_test {
namespace {

namespace collectibles = modules::main::wallet_section::collectibles;
namespace details = modules::main::wallet_section::collectible_details;
namespace all_collectibles = modules::main::wallet_section::all_collectibles;
using services::testing::fake;
using test_support::FakeValue;

// Both collectibleJson and uid build on this address, so the id a test expects and the id a row
// generates can only differ in the token or the chain.
constexpr const char* kContract = "0xc0ffee0000000000000000000000000000000001";

// A collectible record in the backend's form; `extra` adds members (text after a comma).
JsonNode collectibleJson(int tokenId, const std::string& name = "", const std::string& extra = "",
                         std::int64_t chainId = 1) {
  // The record is put together as raw text and then parsed, so a name containing a quote or a
  // backslash would break the JSON. collectibleJson(7) gives tokenID "7" on chain 1 with image_url
  // "img7", and the role test relies on that image text.
  return JsonNode::parse(
      R"({"data_type":1,"id":{"contractID":{"chainID":)" + std::to_string(chainId) +
      R"(,"address":")" + kContract + R"("},"tokenID":")" + std::to_string(tokenId) +
      R"("},"collectible_data":{"name":")" + name + R"(","image_url":"img)" +
      std::to_string(tokenId) + R"("})" + (extra.empty() ? "" : "," + extra) + "}");
}

// Goes through the backend's own conversion instead of filling the fields by hand, so rows built
// here and rows read from a page come from the same reader and can be compared by id.
std::shared_ptr<details::Collectible> collectible(int tokenId, const std::string& name = "") {
  return backend::collectibles::toCollectible(collectibleJson(tokenId, name));
}

details::CollectiblesEntryPtr rowEntry(int tokenId, const std::string& name = "") {
  return details::newCollectiblesEntry(collectible(tokenId, name), {});
}

// Repeats the composition the model uses: chain, contract and token joined by dashes, so uid(7) is
// "1-" + kContract + "-7". The chain is fixed at 1, so a record made with another chainId has no
// match here.
std::string uid(int tokenId) {
  return std::string("1-") + kContract + "-" + std::to_string(tokenId);
}

// An errorCode of 1 is the answer the controller accepts, while 2 is logged as
// ErrorCodeTaskCanceled. The offset must equal the number of rows gathered so far: after page({1,
// 2}, 0, true) the next one is page({3}, 2, false).
JsonNode page(const std::vector<int>& tokenIds, int offset, bool hasMore, int errorCode = 1) {
  JsonNode out = {{"collectibles", JsonNode::array()},
                  {"offset", offset},
                  {"hasMore", hasMore},
                  {"errorCode", errorCode}};
  for (const int id : tokenIds) out["collectibles"].push_back(collectibleJson(id));
  return out;
}

// A signal without a requestId reaches every controller that handles its type; one with an id
// reaches only the controller holding that id.
backend::signals::WalletSignal walletSignal(const std::string& type, const std::string& account,
                                            std::int64_t chainId, const std::string& message,
                                            std::optional<std::int64_t> requestId = {}) {
  backend::signals::WalletSignal signal;
  signal.eventType = type;
  signal.accounts = {account};
  signal.chainID = chainId;
  signal.message = message;
  signal.requestId = requestId;
  return signal;
}

// The id lies on another contract than the rows of these tests. A reload therefore depends on
// something having been added, not on the added id matching a shown row.
const std::string kAddedOne =
    R"({"added":[{"contractID":{"chainID":1,"address":"0xabc"},"tokenID":"9"}]})";

class CollectiblesTest : public WalletSectionTest {
 protected:
  // The base fixture has to come first, since the controller is built on its networkService and
  // bus. The recorded lines are cleared and the calls marked last, so a test sees only what it
  // causes itself.
  void SetUp() override {
    WalletSectionTest::SetUp();
    // The id 2 and the fetch settings come back in each request: 2 is its first parameter, and
    // NeverFetch with 0 becomes {"fetch_type":0,"max_cache_age_seconds":0} as its last.
    controller = collectibles::newController(2, networkService, bus,
                                             {collectibles::FetchType::NeverFetch, 0});
    clearLines();
    mark();
  }
  void TearDown() override {
    // Releasing frees the controller's request id and must happen while the base fixture's bus
    // still exists, so the base is torn down last.
    controller->release();
    controller.reset();
    WalletSectionTest::TearDown();
  }

  collectibles::Model& model() const { return *controller->model(); }
  std::vector<std::string> uids() const {
    std::vector<std::string> out;
    for (const auto& row : model().items()) out.push_back(row->generatedId());
    return out;
  }
  // Counts only the requests since the last mark(), which is why a test that marks midway expects
  // numbers starting from zero again.
  std::size_t requests() { return paramsOf("wallet_getOwnedCollectiblesAsync").size(); }
  // The account's one chain shown, its first page asked for.
  void show(std::vector<std::int64_t> chains = {1}) {
    controller->setFilterAddressesAndChains({walletAddress}, chains);
  }

  collectibles::ControllerPtr controller;
};

TEST_F(CollectiblesTest, ModelPagesAtZeroAtTheCountAndElsewhere) {
  auto& m = model();
  // Offset 0 with nothing empties it and says so; hasMore follows only when it changes.
  m.setItems({rowEntry(1)}, 0, true);
  clearLines();
  // hasMore was already true, so passing true again adds no hasMoreChanged to the two expected
  // lines.
  m.setItems({}, 0, true);
  EXPECT_EQ(linesOf(m), (Strings{"reset", "countChanged"}));
  // The count as offset with nothing only sets hasMore.
  m.setItems({rowEntry(1)}, 0, true);
  clearLines();
  // With one row shown, offset 1 is the position just after the last row, so the call is a valid
  // append of nothing and only the hasMore flag moves from true to false.
  m.setItems({}, 1, false);
  EXPECT_EQ(linesOf(m), (Strings{"hasMoreChanged"}));
  EXPECT_EQ(m.getCount(), 1);
  // An offset that does not fit changes nothing, hasMore included.
  m.setItems({}, 0, true);
  clearLines();
  // The model is empty here, so the only offset that fits is 0. With 5 the whole call is rejected
  // before any state is touched: the row is not added and the false passed for hasMore is not
  // taken over.
  m.setItems({rowEntry(2)}, 5, false);
  EXPECT_FALSE(linesAt("ERR", "invalid offset").empty());
  EXPECT_TRUE(m.getHasMore());
  EXPECT_TRUE(linesOf(m).empty());
}

TEST_F(CollectiblesTest, ModelUpdatesTakeTheLaterRecordOfAnId) {
  auto& m = model();
  m.setItems({rowEntry(1), rowEntry(2)}, 0, false);
  clearLines();
  // Id 2 comes twice and id 7 has no row. The later record of 2 wins with a single dataChanged for
  // row 1, and the unknown id is skipped without adding a row.
  m.updateItems({collectible(2, "first"), collectible(2, "second"), collectible(7, "other")});
  EXPECT_EQ(m.items()[1]->getName(), "second");
  EXPECT_EQ(m.items()[0]->getName(), "#1");
  EXPECT_EQ(linesOf(m), (Strings{"dataChanged 1 1:", "itemsDataUpdated"}));
  clearLines();
  m.updateItems({collectible(8)});
  // When no id matches, not even itemsDataUpdated is sent, so listeners do not refresh for records
  // the model does not hold.
  EXPECT_TRUE(linesOf(m).empty());
}

TEST_F(CollectiblesTest, ModelRolesFallBackAndUidsAreComposed) {
  auto& m = model();
  m.setItems({rowEntry(7)}, 0, false);
  // The role numbers are written out because QML data requests arrive as numbers. Inserting or
  // reordering roles in the model shifts them and fails this test.
  constexpr int kName = 261, kMediaUrl = 263, kMediaType = 264, kBackground = 265, kIsLoading = 270,
                kLevel = 273;
  // Reads through the fake bridge, the way a view asks for a role of a row, and not through the
  // C++ getters.
  const auto data = [&](int role) { return fake().data(m.vptr(), 0, role); };
  EXPECT_EQ(data(kName), FakeValue(std::string("#7")));
  EXPECT_EQ(data(kBackground), FakeValue(std::string("transparent")));
  EXPECT_EQ(data(kMediaUrl), FakeValue(std::string("img7")));
  EXPECT_EQ(data(kMediaType), FakeValue(std::string("image")));
  EXPECT_EQ(data(kIsLoading), FakeValue(false));
  EXPECT_EQ(data(kLevel), FakeValue(int64_t{2}));
  // A role number the model does not answer and a row past the end (row 1 of a one-row model) both
  // yield an empty value, not an error.
  EXPECT_EQ(fake().data(m.vptr(), 0, 276), FakeValue());
  EXPECT_EQ(fake().data(m.vptr(), 1, kName), FakeValue());
  EXPECT_EQ(m.getName(uid(7)), "#7");
  EXPECT_EQ(m.getImageUrl("nothing"), "");
  EXPECT_EQ(m.getUidForData("7", kContract, 1), uid(7));
  // Composing an id does not look for a row: "0xabc" on chain 1 gives "1-0xabc-7" although no such
  // collectible is loaded. Only chain 0 is turned down, with an empty text.
  EXPECT_EQ(m.getUidForData("7", "0xabc", 0), "");
  EXPECT_EQ(m.getUidForData("7", "0xabc", 1), "1-0xabc-7");
  // QML's asks for more go out whatever is in flight; the controller decides.
  m.setIsFetching(true);
  clearLines();
  m.loadMore();
  EXPECT_EQ(linesOf(m), (Strings{"loadMoreItems"}));
}

TEST_F(CollectiblesTest, TheRequestCarriesItsEightParamsAndOneFilterAsksOnce) {
  show({1, 10});
  ASSERT_EQ(requests(), 1u);
  // Comparing the dumped text pins the order and the JSON types as well as the values. Other tests
  // pick parameters by position: 1 is the chains, 2 the accounts, 4 the offset.
  EXPECT_EQ(paramsOf("wallet_getOwnedCollectiblesAsync")[0].dump(),
            R"([2,[1,10],[")" + walletAddress +
                R"("],{"collectible_ids":[],"community_ids":[],"community_privileges_levels":[],)"
                R"("filter_community":0},0,50,1,{"fetch_type":0,"max_cache_age_seconds":0}])");
  EXPECT_TRUE(model().getIsFetching());
  EXPECT_TRUE(model().getIsUpdating());
  // The same lists in the same order: nothing.
  show({1, 10});
  EXPECT_EQ(requests(), 1u);
  // Another order resets the model, but the request waits for the one in flight.
  clearLines();
  show({10, 1});
  EXPECT_EQ(requests(), 1u);
  EXPECT_EQ(emitsNamed(model(), "reset").size(), 1u);
  // The reset during a running request leaves this flag set, so the next request begins at offset
  // 0 instead of continuing the old list.
  EXPECT_TRUE(controller->fetchFromStart());
  controller->resetModel();
  EXPECT_EQ(requests(), 1u);
  // No accounts and no chains on a new controller: nothing.
  auto other = collectibles::newController(2, networkService, bus, {});
  // Id 2 is held by the fixture's controller, so the asked-for 2 moves on to the next free one, 3.
  // Two living controllers never share an id here, which keeps their signals apart.
  EXPECT_EQ(other->requestId(), 3);
  other->setFilterAddressesAndChains({}, {});
  EXPECT_EQ(requests(), 1u);
  other->release();
}

TEST_F(CollectiblesTest, ARefusedRequestIsAnErrorAndTheNextStartsFromZero) {
  // Must be scripted before show(), because setting the filter sends the request at once.
  standin_script_error("wallet_getOwnedCollectiblesAsync", -32000, "refused");
  show();
  EXPECT_FALSE(linesAt("ERR", "error fetching collectibles entries: ").empty());
  EXPECT_FALSE(linesAt("ERR", "refused").empty());
  EXPECT_TRUE(model().getIsError());
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_TRUE(controller->fetchFromStart());
  // In single-update mode QML's asks for more do nothing.
  mark();
  controller->onModelLoadMoreItems();
  EXPECT_EQ(requests(), 0u);
}

TEST_F(CollectiblesTest, PagesAreGatheredThenShownInOneReset) {
  show();
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({1, 2}, 0, true));
  // While more pages are announced nothing reaches the model; the rows wait in tempItems, and the
  // controller asks for the next page by itself.
  EXPECT_EQ(model().getCount(), 0);
  EXPECT_EQ(controller->tempItems().size(), 2u);
  ASSERT_EQ(requests(), 2u);
  // The next offset is the page's offset plus its row count, 0 + 2 = 2.
  EXPECT_EQ(paramsOf("wallet_getOwnedCollectiblesAsync")[1][4], 2);
  clearLines();
  // Offset 2 matches the two gathered rows, so this last page completes the list. The model was
  // empty, so all three rows go in with one reset and one countChanged.
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({3}, 2, false));
  EXPECT_EQ(uids(), (Strings{uid(1), uid(2), uid(3)}));
  EXPECT_EQ(emitsNamed(model(), "reset").size(), 1u);
  EXPECT_EQ(emitsNamed(model(), "countChanged").size(), 1u);
  EXPECT_FALSE(model().getHasMore());
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_TRUE(controller->tempItems().empty());
  EXPECT_EQ(requests(), 2u);
}

TEST_F(CollectiblesTest, ACompleteGatheringReconcilesTheRowsByUid) {
  show();
  // Rows are placed directly in the model while the request from show() is still open, so the
  // answer meets a filled model and has to be merged instead of replacing it.
  model().setItems({rowEntry(1), rowEntry(2), rowEntry(3)}, 0, true);
  const auto b = model().items()[1];
  clearLines();
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({2, 4}, 0, false));
  EXPECT_EQ(uids(), (Strings{uid(2), uid(4)}));
  // Compares pointers: the entry for token 2 is the same object as before, so whatever holds it
  // stays valid across the reload.
  EXPECT_EQ(model().items()[0], b);
  // From rows 1, 2, 3 to 2, 4: removing index 0 leaves 2, 3; removing index 1 leaves 2; inserting
  // at index 1 gives 2, 4. hasMore then goes from true to false, and the fetching flag is cleared
  // last.
  EXPECT_EQ(linesOf(model()),
            (Strings{"remove 0 0", "countChanged", "remove 1 1", "countChanged", "countChanged",
                     "insert 1 1", "countChanged", "hasMoreChanged", "isFetchingChanged"}));
}

TEST_F(CollectiblesTest, FailedAndUnreadablePages) {
  show();
  // The page carries a row and announces more, but its error code decides: the row is discarded
  // and no gathering is left behind.
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({1}, 0, true, 2));
  EXPECT_FALSE(linesAt("ERR", "ErrorCodeTaskCanceled").empty());
  EXPECT_TRUE(model().getIsError());
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_TRUE(controller->tempItems().empty());
  // A page that cannot be read ends the load; the next one starts from 0.
  controller->fetchOwnedCollectibles();
  // A page only counts as an answer while a request is running, so the new load must have started
  // before the unreadable page is handed in.
  ASSERT_TRUE(model().getIsFetching());
  // The code says success, but the offset is missing, and that makes the page unreadable. Missing
  // collectibles or hasMore are accepted, as the page with only an offset and an error code shows
  // elsewhere.
  collectibles::processGetOwnedCollectiblesResponse(*controller,
                                                    JsonNode::parse(R"({"errorCode":1})"));
  EXPECT_FALSE(linesAt("ERR", "Error converting activity entries: ").empty());
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_TRUE(model().getIsError());
  EXPECT_TRUE(controller->fetchFromStart());
}

TEST_F(CollectiblesTest, ALastPageAtAGapShowsNothingAndTheNextLoadStartsAfresh) {
  show();
  // Row 9 is there to show that a gathering that fails at its end leaves the earlier rows on
  // screen.
  model().setItems({rowEntry(9)}, 0, true);
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({1, 2}, 0, true));
  // Two rows are gathered, so offset 2 would follow; 4 leaves a gap. The gathered rows are thrown
  // away too, since a list with a hole must not be shown.
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({5}, 4, false));
  EXPECT_FALSE(linesAt("ERR", "invalid offset").empty());
  EXPECT_EQ(uids(), (Strings{uid(9)}));
  EXPECT_TRUE(controller->tempItems().empty());
  EXPECT_TRUE(controller->fetchFromStart());
}

TEST_F(CollectiblesTest, AnEmptyLastPageAndTheOwnershipStatesItCarries) {
  const std::string other = services::wallet_account::testing::kWatchedA;
  controller->setFilterAddressesAndChains({walletAddress, other}, {1});
  collectibles::processGetOwnedCollectiblesResponse(
      *controller, JsonNode::parse(R"({"offset":0,"errorCode":1,"ownershipStatus":{")" +
                                   walletAddress + R"(":{"1":{"state":1},"10":{"state":4}},)" +
                                   R"("0xunknown":{"1":{"state":4}}}})"));
  EXPECT_EQ(model().getCount(), 0);
  EXPECT_FALSE(model().getHasMore());
  const auto& status = controller->ownershipStatus();
  // The two entries are the accounts asked for. The unknown address is not taken over, and neither
  // is chain 10 of the first account, because only chain 1 was requested.
  EXPECT_EQ(status.size(), 2u);
  EXPECT_EQ(status.at(walletAddress).size(), 1u);
  EXPECT_EQ(status.at(walletAddress).at(1).state, collectibles::OwnershipState::OwnershipStateIdle);
  // The other account is still refreshing.
  EXPECT_TRUE(model().getIsUpdating());
  // Selecting the first account alone shows it idle.
  controller->setSelectedAddress(walletAddress);
  // Works out the model's flags again from the stored ownership states, now for the selected
  // account only, without a new request.
  controller->updateModelState();
  EXPECT_FALSE(model().getIsUpdating());
  EXPECT_FALSE(model().getIsError());
}

TEST_F(CollectiblesTest, APageAnsweringARequestFromBeforeAResetIsDroppedAndAskedAgain) {
  show();
  show({1, 10});
  EXPECT_EQ(requests(), 1u);
  // This page is readable, error free and the last one, so it is dropped only because the filter
  // changed after its request went out. The request that had to wait is then sent with the new
  // chains.
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({1}, 0, false));
  EXPECT_EQ(model().getCount(), 0);
  ASSERT_EQ(requests(), 2u);
  EXPECT_EQ(paramsOf("wallet_getOwnedCollectiblesAsync")[1][1], JsonNode::array({1, 10}));
}

TEST_F(CollectiblesTest, OwnershipEventsSetTheStateAndReloadOnAnUpdate) {
  show();
  // Finishes the first load, so no request is open and the reload further down can be sent
  // immediately.
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({1}, 0, false));
  ASSERT_EQ(model().getCount(), 1);
  auto& handler = controller->eventsHandler();
  mark();
  // A finished update with nothing added only makes the account idle; the shown row stays and
  // nothing is asked for.
  handler.dispatchWalletEvent(
      walletSignal("wallet-collectibles-ownership-update-finished", walletAddress, 1, "{}"));
  EXPECT_FALSE(model().getIsUpdating());
  EXPECT_EQ(model().getCount(), 1);
  EXPECT_EQ(requests(), 0u);
  // An unsubscribed chain is ignored entirely.
  handler.dispatchWalletEvent(
      walletSignal("wallet-collectibles-ownership-update-started", walletAddress, 10, "{}"));
  handler.dispatchWalletEvent(
      walletSignal("wallet-collectibles-ownership-update-finished", walletAddress, 10, kAddedOne));
  EXPECT_FALSE(model().getIsUpdating());
  EXPECT_EQ(requests(), 0u);
  handler.dispatchWalletEvent(walletSignal(
      "wallet-collectibles-ownership-update-finished-with-error", walletAddress, 1, "{}"));
  EXPECT_TRUE(model().getIsError());
  // One added id empties the model and asks from offset 0.
  handler.dispatchWalletEvent(
      walletSignal("wallet-collectibles-ownership-update-finished", walletAddress, 1, kAddedOne));
  EXPECT_EQ(model().getCount(), 0);
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(paramsOf("wallet_getOwnedCollectiblesAsync")[0][4], 0);
  // An update that does not read is logged and changes nothing.
  handler.dispatchWalletEvent(
      walletSignal("wallet-collectibles-ownership-update-partial", walletAddress, 1, "[1]"));
  EXPECT_FALSE(linesAt("ERR", "unreadable collectibles ownership update").empty());
}

TEST_F(CollectiblesTest, RequestIdsPickTheirController) {
  auto other = collectibles::newController(1, networkService, bus, {});
  int reached = 0, reachedOther = 0;
  controller->eventsHandler().registerHandler("x", [&](const JsonNode&) { ++reached; });
  other->eventsHandler().registerHandler("x", [&](const JsonNode&) { ++reachedOther; });
  // The first signal carries no id and the second carries id 1. The fixture's controller has id 2
  // and hears only the first, while the other one hears both, hence the counts 1 and 2.
  for (const std::optional<std::int64_t> id :
       {std::optional<std::int64_t>(), std::optional<std::int64_t>(1)}) {
    const auto signal = walletSignal("x", walletAddress, 1, "{}", id);
    controller->eventsHandler().dispatchWalletEvent(signal);
    other->eventsHandler().dispatchWalletEvent(signal);
  }
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(reachedOther, 2);
  other->release();
  // A released controller's id is free again.
  auto again = collectibles::newController(1, networkService, bus, {});
  EXPECT_EQ(again->requestId(), 1);
  again->release();
}

TEST_F(CollectiblesTest, DataUpdatesReachTheRowsAndTheGathering) {
  show();
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({1}, 0, false));
  // Starts a second load while row 1 stays shown. Its first page announces more, so token 2 sits
  // in tempItems when the data update comes, and both places have to be updated.
  controller->fetchOwnedCollectibles();
  collectibles::processGetOwnedCollectiblesResponse(*controller, page({2}, 0, true));
  // The last element cannot be read as a collectible. It is logged and skipped, and the two
  // readable records still take effect.
  controller->processCollectiblesDataUpdate(JsonNode::array(
      {collectibleJson(1, "one"), collectibleJson(2, "two"), JsonNode::parse(R"({"id":1})")}));
  EXPECT_EQ(model().items()[0]->getName(), "one");
  EXPECT_EQ(controller->tempItems()[0]->getName(), "two");
  EXPECT_FALSE(linesAt("ERR", "unreadable collectible in a data update").empty());
  controller->processCollectiblesDataUpdate(JsonNode::object());
  EXPECT_FALSE(linesAt("ERR", "processCollectiblesDataUpdate expected an array").empty());
}

// The section's parent double for the screen alone.
class SectionDouble : public modules::main::wallet_section::ModuleInterface {
 public:
  // A counter and not a flag, so that a second report of the same load would be noticed.
  int didLoad = 0;
  void allCollectiblesModuleDidLoad() override { ++didLoad; }
};

class AllCollectiblesTest : public WalletSectionTest {
 protected:
  void SetUp() override {
    WalletSectionTest::SetUp();
    auto services = sectionServices();
    services.collectibleService = services::collectible::newService(bus, pool);
    screen = std::make_unique<all_collectibles::Module>(sectionDouble, services);
    // Loading already sends the first request. The mark() after it keeps that request out of
    // requests(), and it stays unanswered until a test hands in a page.
    screen->load();
    clearLines();
    mark();
  }
  void TearDown() override {
    screen->release();
    screen.reset();
    WalletSectionTest::TearDown();
  }

  std::size_t requests() { return paramsOf("wallet_getOwnedCollectiblesAsync").size(); }

  SectionDouble sectionDouble;
  std::unique_ptr<all_collectibles::Module> screen;
};

TEST_F(AllCollectiblesTest, LoadingAsksForEveryAccountOnTheCurrentChains) {
  EXPECT_EQ(sectionDouble.didLoad, 1);
  EXPECT_TRUE(screen->isLoaded());
  EXPECT_EQ(screen->collectiblesController().requestId(), 2);
  EXPECT_EQ(screen->collectiblesController().addresses().size(), 4u);  // the hidden one too
  EXPECT_EQ(screen->collectiblesController().chainIds(),
            networkService->getCurrentNetworksChainIds());
  // Unchanged accounts ask nothing; a new one reloads them all.
  const auto args = std::make_shared<services::wallet_account::AccountArgs>();
  bus->emit("walletAccount/accountSaved", args);
  bus->emit("walletAccount/networkEnabledUpdated", std::make_shared<backend::Args>());
  EXPECT_EQ(requests(), 0u);
  // Once the first load has its answer, a new account reloads.
  collectibles::processGetOwnedCollectiblesResponse(
      screen->collectiblesController(), JsonNode::parse(R"({"offset":0,"errorCode":1})"));
  // The new account is announced through the account service itself, and the reload asks for all
  // accounts together: the four from the start plus this one make five.
  EXPECT_EQ(
      service->addWalletAccount("", false, "New", "0xeeee00000000000000000000000000000000000e", "",
                                "", "", "watch", "", "", false),
      "");
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(paramsOf("wallet_getOwnedCollectiblesAsync")[0][2].size(), 5u);
}

TEST_F(AllCollectiblesTest, ASelectedAccountMovesOnlyTheFlags) {
  auto& controller = screen->collectiblesController();
  JsonNode idle = JsonNode::object();
  // Only walletAddress is reported idle, on every chain shown. The other accounts have no state in
  // the answer, so over all accounts the model still counts as updating.
  for (const auto chainId : controller.chainIds())
    idle[walletAddress][std::to_string(chainId)] = {{"state", 1}};
  collectibles::processGetOwnedCollectiblesResponse(
      controller, {{"offset", 0}, {"errorCode", 1}, {"ownershipStatus", idle}});
  EXPECT_TRUE(controller.model()->getIsUpdating());
  mark();
  screen->setSelectedAccount(walletAddress);
  EXPECT_FALSE(controller.model()->getIsUpdating());
  // Clearing the selection brings the flags back to the view over all accounts.
  screen->setSelectedAccount("");
  EXPECT_TRUE(controller.model()->getIsUpdating());
  EXPECT_EQ(requests(), 0u);
}

TEST_F(AllCollectiblesTest, GroupingSwitchesSaveTheOtherValueAndAnnounceIt) {
  auto& view = screen->view();
  // These calls return false when the save succeeds, as the failing one below does, so the outcome
  // is judged by the saved values and the change signal, not by the result.
  EXPECT_FALSE(view.toggleCollectibleGroupByCommunity());
  EXPECT_FALSE(view.toggleCollectibleGroupByCommunity());
  const auto saved = paramsOf("settings_saveSetting");
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], JsonNode::array({"collectible-group-by-community?", true}));
  EXPECT_EQ(saved[1], JsonNode::array({"collectible-group-by-community?", false}));
  EXPECT_EQ(emitsNamed(view, "collectibleGroupByCommunityChanged").size(), 2u);
  // A failed save changes nothing.
  standin_script_error("settings_saveSetting", -32000, "refused");
  EXPECT_FALSE(view.toggleCollectibleGroupByCollection());
  EXPECT_FALSE(screen->getCollectibleGroupByCollection());
  EXPECT_FALSE(linesAt("ERR", "Failed to toggle collectibleGroupByCollection").empty());
  EXPECT_TRUE(emitsNamed(view, "collectibleGroupByCollectionChanged").empty());
}

TEST_F(AllCollectiblesTest, PreferencesAreReadAnewAndAFailedUpdateIsAnnounced) {
  standin_script_error("accounts_getCollectiblePreferences", -32000, "refused");
  // A refused read still gives a parsable empty list, so the caller does not have to handle an
  // error text.
  EXPECT_EQ(screen->getCollectiblePreferencesJson(), "[]");
  standin_script_error("accounts_updateCollectiblePreferences", -32000, "refused");
  screen->updateCollectiblePreferences("[]");
  EXPECT_EQ(emitsNamed(screen->view(), "collectiblePreferencesUpdated"),
            Strings{"collectiblePreferencesUpdated(false)"});
}

}  // namespace
}  // namespace wallet_section_test
