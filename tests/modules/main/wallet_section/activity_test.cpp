// The activity controller, its models, entries and status over the stand-in and the fake bridge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "backend/activity/activity_calls.h"
#include "libmirvok.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "section_fixture.h"
#include "support/known_token.h"

namespace wallet_section_test {
namespace {

namespace activity = modules::main::wallet_section::activity;
namespace ba = backend::activity;
using services::testing::fake;

// An entry object in the backend's form; `extra` adds members (text after a comma).
JsonNode entryJson(const std::string& key, int type = 0, const std::string& extra = "") {
  // The key goes into the text unescaped, so it must not hold quotes or backslashes. `extra` comes
  // without a leading comma, which is added here only when there is something to add.
  // entryJson("a") gives payload type 2, key "a", type 0, status 1 and timestamp 100.
  return JsonNode::parse(R"({"payloadType":2,"key":")" + key + R"(","activityType":)" +
                         std::to_string(type) + R"(,"activityStatus":1,"timestamp":100)" +
                         (extra.empty() ? "" : "," + extra) + "}");
}

ba::ActivityEntryDto recordOf(const std::string& key, int type = 0, const std::string& extra = "") {
  // The object takes the same two conversions, raw and then typed, so tests that build entries
  // directly do not skip the parsing.
  return ba::toActivityEntryDto(ba::toRawActivityEntryDto(entryJson(key, type, extra)));
}

// Error code 1 marks a good page; the tests pass 2 for a canceled one. `offset` is the row at
// which the page starts, so a page that is to be appended must give the current row count.
JsonNode page(const std::vector<JsonNode>& entries, int offset, int errorCode = 1) {
  JsonNode out = {{"activities", JsonNode::array()},
                  {"offset", offset},
                  {"hasMore", true},
                  {"errorCode", errorCode}};
  for (const auto& e : entries) out["activities"].push_back(e);
  return out;
}

// Each test gets its own controller over the section's services, and drives it through its slots,
// through its process functions with hand-made answers, or through events on the bus. Scripted
// replies have to be set before the call that is to receive them.
class ActivityTest : public WalletSectionTest {
 protected:
  void SetUp() override {
    WalletSectionTest::SetUp();
    const auto services = sectionServices();
    controller = activity::newController(services.currencyService, services.tokenService,
                                         services.savedAddressService, services.networkService,
                                         services.events);
    // Lines and backend calls from building the services and the controller are put aside here, so
    // a test sees only what it causes itself.
    clearLines();
    mark();
  }
  void TearDown() override {
    // The controller is released while the services it was given still exist, and only then does
    // the base fixture take those down. One test releases the controller itself, so release() has
    // to bear a second call.
    controller->release();
    controller.reset();
    WalletSectionTest::TearDown();
  }

  std::vector<std::string> keysOfRows() const {
    std::vector<std::string> keys;
    // A slot may be a null entry; it is shown as a marker so that row positions can still be
    // compared.
    for (const auto& entry : controller->getModel()->entries())
      keys.push_back(entry ? entry->getId() : "<empty>");
    return keys;
  }

  std::shared_ptr<activity::Controller> controller;
};

// The order of the calls matters: the old session is stopped before the new one starts, and a
// failed stop must not keep the new one from starting.
TEST_F(ActivityTest, ASessionStartSendsTheFilterAndTheFirstPageSizeAndStopsTheOldOneFirst) {
  controller->setFilterAddressesAndChains({"0xa"}, {1, 10});
  ASSERT_EQ(paramsOf("wallet_startActivityFilterSessionV2").size(), 1u);
  const JsonNode params = paramsOf("wallet_startActivityFilterSessionV2")[0];
  // The parameters are positional: addresses, chains, filter and the size of the first page, 10.
  // Comparing the whole dump also catches a change of their order.
  EXPECT_EQ(params.dump(), R"([["0xa"],[1,10],)" +
                               ba::activityFilterToJson(ba::getIncludeAllActivityFilter()).dump() +
                               ",10]");
  // The id is copied now because the handler holds another one after the next start, and the stop
  // call is checked against this one.
  const auto first = controller->eventsHandler().sessionId();
  ASSERT_TRUE(first);
  // The same lists start nothing.
  mark();
  controller->setFilterAddressesAndChains({"0xa"}, {1, 10});
  EXPECT_TRUE(methods().empty());
  // A new session stops the old one first, also when the stop fails.
  standin_script_error("wallet_stopActivityFilterSession", -32000, "gone");
  // Unlike the setter with unchanged lists, this call starts a session every time it is used here,
  // so a stop and a start are both expected.
  controller->newFilterSession();
  EXPECT_EQ(methods(),
            (Strings{"wallet_stopActivityFilterSession", "wallet_startActivityFilterSessionV2"}));
  EXPECT_EQ(paramsOf("wallet_stopActivityFilterSession")[0], JsonNode::array({*first}));
  EXPECT_FALSE(linesAt("ERR", "error stopping the previous session of activity fitlering").empty());
  EXPECT_NE(controller->eventsHandler().sessionId(), first);
}

// After a refused start the handler holds no id and the loading flag is down again, so the view
// does not wait for a page that will not come.
TEST_F(ActivityTest, AFailedStartLeavesNoSessionAndGetMoreSendsMinusOne) {
  standin_script_error("wallet_startActivityFilterSessionV2", -32000, "refused");
  controller->newFilterSession();
  EXPECT_FALSE(controller->eventsHandler().sessionId());
  EXPECT_FALSE(controller->getStatus()->getLoadingData());
  EXPECT_FALSE(linesAt("ERR", "error starting a new session of activity fitlering").empty());
  controller->loadMoreItems();
  // With no id to send, -1 takes its place; the request still goes out.
  EXPECT_EQ(paramsOf("wallet_getMoreForActivityFilterSession").back(), JsonNode::array({-1}));
}

TEST_F(ActivityTest, ARefusedFilterUpdateIsLoggedAndEndsTheLoading) {
  // Without a session the update goes to -1, which the backend does not know.
  controller->updateFilter();
  // The session id is the first parameter of the last call.
  EXPECT_EQ(paramsOf("wallet_updateActivityFilterForSession").back()[0], -1);
  EXPECT_FALSE(controller->getStatus()->getLoadingData());
  const auto refused = linesAt("ERR", "error updating fitler for session");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("session not found"), std::string::npos) << refused[0];

  // In a session the update is taken and logs nothing; a scripted refusal is logged with it.
  controller->setFilterAddressesAndChains({"0xa"}, {1});
  clearConsole();
  // Calling the backend function directly shows its own result: true for an accepted update and
  // false for a refused one, with the error logged on the way.
  EXPECT_TRUE(ba::updateActivityFilterForSession(*controller->eventsHandler().sessionId(),
                                                 ba::getIncludeAllActivityFilter()));
  EXPECT_TRUE(linesAt("ERR", "fitler").empty());
  standin_script_error("wallet_updateActivityFilterForSession", -32000, "busy");
  EXPECT_FALSE(ba::updateActivityFilterForSession(*controller->eventsHandler().sessionId(),
                                                  ba::getIncludeAllActivityFilter()));
  const auto busy = linesAt("ERR", "error updating fitler for session");
  ASSERT_EQ(busy.size(), 1u);
  EXPECT_NE(busy[0].find("busy"), std::string::npos) << busy[0];
}

TEST_F(ActivityTest, SessionIdsOutsideThirtyTwoBitsAreRefused) {
  struct Case {
    std::string result;
    std::optional<std::int32_t> id;
  };
  // 2147483647 is the largest signed 32-bit value and passes. One more would not fit and gives no
  // id, so it is not wrapped to a negative number. A null result reads as 0, which is an id and
  // not a missing one.
  const Case cases[] = {{"2147483648", std::nullopt}, {"2147483647", 2147483647}, {"null", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    standin_script_reply("wallet_startActivityFilterSessionV2",
                         (R"({"jsonrpc":"2.0","id":0,"result":)" + c.result + "}").c_str());
    EXPECT_EQ(ba::startActivityFilterSessionV2({}, {}, ba::getIncludeAllActivityFilter()), c.id);
  }
}

// Signals that belong to another session must not reach the page handler, or rows of an old filter
// would mix with the current ones.
TEST_F(ActivityTest, TheHandlerTakesOnlyItsSessionsRequestId) {
  int pages = 0;
  auto& handler = controller->eventsHandler();
  handler.registerHandler("wallet-activity-filtering-done", [&](const JsonNode&) { ++pages; });
  backend::signals::WalletSignal signal;
  signal.eventType = "wallet-activity-filtering-done";
  signal.message = "{}";
  handler.setSessionId(7);
  // Of the ids 8, none and 7, only 7 matches the session. A signal without an id is dropped as
  // well, so the count ends at 1.
  for (const std::optional<std::int64_t> id :
       {std::optional<std::int64_t>(8), std::optional<std::int64_t>(),
        std::optional<std::int64_t>(7)}) {
    signal.requestId = id;
    handler.dispatchWalletEvent(signal);
  }
  EXPECT_EQ(pages, 1);
  // Without a session only the session-less requests' -1.
  handler.clearSessionId();
  signal.requestId = 8;
  handler.dispatchWalletEvent(signal);
  signal.requestId = -1;
  handler.dispatchWalletEvent(signal);
  // Without a session 8 is still dropped and -1 gets through, which takes the count from 1 to 2.
  EXPECT_EQ(pages, 2);
}

TEST_F(ActivityTest, ACanceledPageIsLoggedPublishedAndEndsLoading) {
  auto status = controller->getStatus();
  status->setLoadingData(true);
  // The page carries an entry, but with error code 2 it adds no row. The code is still put into
  // the status, so the view can show it.
  controller->processResponse(page({entryJson("a")}, 0, 2));
  EXPECT_FALSE(linesAt("ERR", "ErrorCodeTaskCanceled").empty());
  EXPECT_EQ(status->getErrorCode(), 2);
  EXPECT_FALSE(status->getLoadingData());
  EXPECT_EQ(controller->getModel()->getCount(), 0);
  // An unreadable page ends loading too.
  status->setLoadingData(true);
  // There is no "activities" member, so the page cannot be read. The loading flag must fall on
  // this path too, or the view would go on waiting.
  controller->processResponse(JsonNode::parse(R"({"offset":0,"errorCode":9})"));
  EXPECT_FALSE(status->getLoadingData());
}

// A page at 0 shows the newest entries, so the new-data flag falls; a later page only lengthens
// the list and leaves the flag as it is.
TEST_F(ActivityTest, PagesAppendAndAPageAtZeroClearsNewData) {
  auto status = controller->getStatus();
  status->setNewDataAvailable(true);
  controller->processResponse(page({entryJson("a"), entryJson("b")}, 0));
  EXPECT_FALSE(status->getNewDataAvailable());
  status->setNewDataAvailable(true);
  // Offset 2 equals the two rows already there, so this page is appended.
  controller->processResponse(page({entryJson("c")}, 2));
  EXPECT_TRUE(status->getNewDataAvailable());
  EXPECT_EQ(keysOfRows(), (Strings{"a", "b", "c"}));
  // A MultiTransaction record keeps its row as an empty slot.
  JsonNode multi = entryJson("m");
  // The slot is kept so that the row count stays in step with the backend's offsets; if it were
  // dropped, the next page would come at 4 while the model held 3 rows.
  multi["payloadType"] = 1;
  controller->processResponse(page({multi}, 3));
  EXPECT_EQ(keysOfRows(), (Strings{"a", "b", "c", "<empty>"}));
}

TEST_F(ActivityTest, OfTwoUpdatesOfAKeyTheLaterWins) {
  controller->processResponse(page({entryJson("a"), entryJson("b")}, 0));
  // The pointer is taken before the update and read after it, so the test also shows that the
  // entry changes in place and is not exchanged.
  const auto a = controller->getModel()->entries()[0];
  clearLines();
  // The later update replaces the earlier one whole and is not merged with it: the name "first" is
  // lost, and status 0 is not announced. Only the differences between the row and the last update
  // produce signals. The key "zz" has no row and is skipped.
  controller->processEntriesUpdated(
      JsonNode::parse(R"([{"payloadType":2,"key":"a","activityStatus":0,"nftName":"first"},)"
                      R"({"payloadType":2,"key":"a","activityStatus":3,"nftUrl":"u"},)"
                      R"({"payloadType":2,"key":"zz","activityStatus":3}])"));
  EXPECT_EQ(a->getStatus(), 3);
  EXPECT_EQ(a->getNftImageUrl(), "u");
  EXPECT_EQ(a->getNftName(), "");
  EXPECT_EQ(linesOf(*a), (Strings{"nftImageUrlChanged", "statusChanged"}));
  EXPECT_TRUE(linesOf(*controller->getModel()->entries()[1]).empty());
  // An object in place of the array is logged as an error.
  controller->processEntriesUpdated(JsonNode::object());
  EXPECT_FALSE(linesAt("ERR", "expected an array").empty());
}

TEST_F(ActivityTest, ASessionUpdateInsertsAtItsPositionsAndAlwaysAnnouncesNewData) {
  controller->processResponse(page({entryJson("x"), entryJson("y")}, 0));
  auto status = controller->getStatus();
  clearLines();
  // Even an update that says nothing sets the flag and announces it once.
  controller->processSessionUpdated(JsonNode::object());
  EXPECT_EQ(emitsNamed(*status, "newDataAvailableChanged").size(), 1u);
  // The positions count in the list as it was before the update: A goes before x, and B, at 1,
  // goes between x and y. If B's position were counted after A had gone in, the result would be A,
  // B, x, y.
  controller->processSessionUpdated(
      JsonNode::parse(R"({"hasNewOnTop":true,"new":[{"pos":0,"entry":)" + entryJson("A").dump() +
                      R"(},{"pos":1,"entry":)" + entryJson("B").dump() + "}]}"));
  EXPECT_TRUE(status->getNewDataAvailable());
  EXPECT_EQ(keysOfRows(), (Strings{"A", "x", "B", "y"}));
}

TEST_F(ActivityTest, FilterSlots) {
  // The text entry is not dropped: it keeps its slot and comes out as Send, between Receive and
  // Swap.
  controller->setFilterType(R"([1,"x",3])");
  EXPECT_EQ(controller->currentActivityFilter().types,
            (std::vector<ba::ActivityType>{ba::ActivityType::Receive, ba::ActivityType::Send,
                                           ba::ActivityType::Swap}));
  controller->setFilterStatus("{}");
  EXPECT_FALSE(linesAt("ERR", "invalid array of json ints").empty());
  controller->setFilterAddressesAndChains({"0xa"}, {1});
  // The call above starts a session, so the mark is set after it.
  mark();
  // One bad entry refuses the whole list. The chains stay at 1, and nothing is sent to the
  // backend.
  controller->setFilterChainsJson(R"([1,"10"])", true);
  EXPECT_FALSE(linesAt("ERR", "not int entry in the chains json array for index ").empty());
  EXPECT_EQ(controller->chainIds(), (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(methods().empty());
  // A token key on two known chains gives the token twice.
  controller->setFilterAddressesAndChains({"0xa"}, {1, 10});
  controller->setFilterAssets(R"(["1-0x0000000000000000000000000000000000000000"])", false);
  ASSERT_EQ(controller->currentActivityFilter().assets.size(), 2u);
  EXPECT_EQ(controller->currentActivityFilter().assets[0].tokenType,
            core::types::TokenType::Native);
}

TEST_F(ActivityTest, CollectibleUids) {
  const auto token =
      activity::collectibleUidToActivityToken("1-0x00000000000000000000000000000000000000ab-255");
  EXPECT_EQ(token.tokenType, core::types::TokenType::ERC721);
  EXPECT_EQ(token.chainId, 1);
  ASSERT_TRUE(token.address);
  EXPECT_EQ(token.tokenId, "0xff");
  // With only two parts the uid is refused as a whole: the result is a default token, and even the
  // readable chain 10 is not taken over.
  const auto broken = activity::collectibleUidToActivityToken("10-0xabc");
  EXPECT_FALSE(linesAt("ERR", "Invalid collectible uid: ").empty());
  EXPECT_EQ(broken.tokenType, core::types::TokenType::Native);
  EXPECT_EQ(broken.chainId, 0);
  EXPECT_FALSE(broken.address || broken.tokenId);
}

// The recipients, the collectibles and the oldest timestamp each come back on their own path, and
// each has to end or ignore its request correctly.
TEST_F(ActivityTest, SideLists) {
  auto status = controller->getStatus();
  standin_script_reply("wallet_getRecipientsAsync", R"({"jsonrpc":"2.0","id":0,"result":true})");
  controller->updateRecipientsModel();
  EXPECT_FALSE(status->getLoadingRecipients());
  // A number where a boolean is expected is logged by its JSON kind, and the loading flag still
  // ends up down.
  standin_script_reply("wallet_getRecipientsAsync", R"({"jsonrpc":"2.0","id":0,"result":5})");
  controller->updateRecipientsModel();
  EXPECT_FALSE(status->getLoadingRecipients());
  EXPECT_FALSE(linesAt("ERR", "JInt").empty());
  EXPECT_EQ(paramsOf("wallet_getRecipientsAsync").back().back(), 2000);
  controller->updateCollectiblesModel();
  controller->updateCollectiblesModel();
  // This is a counter and not a flag: two requests make 2, and each answer takes one off, so
  // loading ends with the last answer.
  EXPECT_EQ(status->loadingCollectibles(), 2);
  const JsonNode answer = JsonNode::parse(
      R"({"collectibles":[{"id":{"contractID":{"chainID":1,"address":"0xabc"},"tokenID":"42"},)"
      R"("name":"","image_url":"u"}],"hasMore":false,"offset":0,"errorCode":1})");
  controller->processCollectiblesResponse(answer);
  controller->processCollectiblesResponse(answer);
  EXPECT_EQ(status->loadingCollectibles(), 0);
  // The lookup ignores letter case in the uid, and an item with an empty name is shown as "#" and
  // its token id.
  EXPECT_EQ(controller->getCollectiblesModel()->getName("1+0XABC+42"), "#42");
  controller->onOldestTimestampResult(JsonNode::parse(R"({"timestamp":5,"errorCode":3})"));
  EXPECT_FALSE(linesAt("ERR", "ErrorCodeFailed").empty());
  // The answer does carry a timestamp, 5, but with a failing error code it is not stored.
  EXPECT_EQ(status->storedStartTimestamp(), 0);
}

TEST_F(ActivityTest, StatusFlags) {
  auto status = controller->getStatus();
  clearLines();
  status->setLoadingRecipients(false);
  status->setNewDataAvailable(false);
  // Of two setters that change nothing, only the new-data one announces; the recipients flag stays
  // silent when its value is the same.
  EXPECT_EQ(linesOf(*status), Strings{"newDataAvailableChanged"});
  const char* oldTz = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer that getenv returned. After that
  // the pointer serves only to tell whether TZ was set.
  const std::string saved = oldTz ? oldTz : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // With no start set, the getter gives a default. TZ is fixed to UTC first, so the expected
  // number does not depend on the machine's zone.
  EXPECT_EQ(status->getStartTimestamp(), 946684800);
  status->setStartTimestamp(1);
  EXPECT_EQ(status->getStartTimestamp(), 1);
  // Later tests in the same process share the environment, so the old zone is put back. A TZ that
  // was unset is removed again, because an empty one means something else.
  if (oldTz)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

TEST_F(ActivityTest, EntriesReadTheirSide) {
  const activity::AmountSources sources{tokenService.get(), currencyService.get()};
  const std::string token = R"({"tokenType":1,"chainId":10,"tokenId":"0x1f"})";
  // A mint, type 6, reads the incoming side, so symbol and chain come from "IN" and 10 although
  // the outgoing side is filled too. The token id 0x1f is given out in decimal, 31.
  const auto mint =
      activity::newActivityEntry(recordOf("m", 6,
                                          R"("tokenIn":)" + token +
                                              R"(,"amountIn":"0xde0b6b3a7640000","symbolIn":"IN",)"
                                              R"("symbolOut":"OUT","chainIdIn":10,"chainIdOut":1)"),
                                 sources);
  ASSERT_TRUE(mint);
  EXPECT_EQ(mint->getSymbol(), "IN");
  EXPECT_EQ(mint->getChainId(), 10);
  EXPECT_EQ(mint->getTokenID(), "31");
  // 10-0x and 40 zeros is the chain-10 native token of 18 decimals: 10^18 is 1.0.
  EXPECT_DOUBLE_EQ(mint->getAmount(), 1.0);
  // This entry reads the outgoing side. It names no token and so no decimals, and 0x5dc stays the
  // plain number 1500.
  const auto send = activity::newActivityEntry(recordOf("s", 0, R"("amountOut":"0x5dc")"), sources);
  EXPECT_EQ(send->getSymbol(), "");
  EXPECT_DOUBLE_EQ(send->getAmount(), 1500.0);
  EXPECT_DOUBLE_EQ(send->getInAmount(), 0.0);
  clearLines();
  // The mint is not marked as new, so ending its highlight changes nothing. The fresh entry
  // announces the end once; the second call finds it already over.
  mint->doneHighlighting();
  auto fresh = activity::newActivityEntry(recordOf("n", 0, R"("isNew":true)"), sources);
  fresh->doneHighlighting();
  fresh->doneHighlighting();
  EXPECT_TRUE(linesOf(*mint).empty());
  EXPECT_EQ(linesOf(*fresh), Strings{"highlightChanged"});
  // No model holds these entries, so the test releases them.
  mint->release();
  send->release();
  fresh->release();
}

// A token refresh gives each row a new amount. QML may hold the old one (a delegate's binding, a
// var): it lives until the next turn of the event loop, and the row announces the new one.
TEST_F(ActivityTest, ATokenRefreshAnnouncesEachNewAmountAndRetiresTheOldOneTurnLater) {
  controller->processResponse(
      page({entryJson("a", 0, R"("amountOut":"0x5dc")"), entryJson("b")}, 0));
  const auto entries = controller->getModel()->entries();
  ASSERT_EQ(entries.size(), 2u);
  const auto held = entries[0]->getAmountCurrency();
  // Signals already waiting are taken out first, so that the count of queued ones below belongs to
  // this refresh alone.
  fake().takeSignals();
  clearLines();
  backend::emit(*bus, services::token::tokensListUpdated);
  EXPECT_EQ(linesOf(*entries[0]), Strings{"amountCurrencyChanged"});
  EXPECT_EQ(linesOf(*entries[1]), Strings{"amountCurrencyChanged"});
  const auto shown = entries[0]->getAmountCurrency();
  ASSERT_NE(shown, held);
  // A vptr that is not null shows that the object behind the wrapper still exists; it turns null
  // once the object is released.
  EXPECT_NE(held->vptr(), nullptr);
  // The token data did not change: the row has another object with the same value.
  EXPECT_DOUBLE_EQ(held->getAmount(), shown->getAmount());
  EXPECT_EQ(fake().queuedSignals().size(), 1u);  // one turn for every row's old amount
  fake().deliverSignals();
  EXPECT_EQ(held->vptr(), nullptr);
  EXPECT_NE(shown->vptr(), nullptr);
  // Retired while the controller goes: released with it.
  backend::emit(*bus, services::token::tokensListUpdated);
  EXPECT_NE(shown->vptr(), nullptr);
  // No turn is delivered between the refresh and this release, so the controller itself has to
  // release the amount that is still waiting.
  controller->release();
  EXPECT_EQ(shown->vptr(), nullptr);
  // The queued turn still arrives after the controller has released everything, and it must not
  // release the amount a second time.
  fake().deliverSignals();
}

// A token the wallet did not know becomes known with 3 decimals: the refresh announces each
// amount it changed, `amount` with the side the entry reads and `inAmount` and `outAmount` each
// on its own; an amount that stays is not announced.
TEST_F(ActivityTest, ATokenRefreshAnnouncesEachAmountItChanged) {
  const std::string token =
      R"({"tokenType":1,"chainId":1,"address":"0x00000000000000000000000000000000000000ab"})";
  // The four rows cover a token on the side that is read, first outgoing and then incoming, a
  // token on the side that is not read, and no token at all.
  controller->processResponse(
      page({entryJson("send", 0, R"("tokenOut":)" + token + R"(,"amountOut":"0x5dc")"),
            entryJson("receive", 1, R"("tokenIn":)" + token + R"(,"amountIn":"0x5dc")"),
            entryJson("send beside", 0,
                      R"("tokenIn":)" + token + R"(,"amountIn":"0x5dc","amountOut":"0x1")"),
            entryJson("unknown", 0, R"("amountOut":"0x5dc")")},
           0));
  const auto entries = controller->getModel()->entries();
  ASSERT_EQ(entries.size(), 4u);
  // Before the refresh the token has no known decimals, so 0x5dc is shown as 1500; with 3 decimals
  // it becomes 1.5.
  EXPECT_DOUBLE_EQ(entries[0]->getAmount(), 1500.0);
  test_support::listTokenAtNextRefresh(1, "0x00000000000000000000000000000000000000ab", "NEW", 3);
  fake().takeSignals();
  clearLines();
  tokenService->refreshTokens();
  // The refresh runs as a task, and its result takes effect only when the test delivers it.
  deliver(takeResults(1));
  // The lists stand in row order. The amount of the changed side comes first, then `amount` if the
  // entry reads that side. amountCurrency is announced on every row, as each gets a new object,
  // even where the number stays.
  const std::vector<Strings> announced{
      {"outAmountChanged", "amountChanged", "amountCurrencyChanged"},
      {"inAmountChanged", "amountChanged", "amountCurrencyChanged"},
      {"inAmountChanged", "amountCurrencyChanged"},
      {"amountCurrencyChanged"},
  };
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(linesOf(*entries[i]), announced[i]) << entries[i]->getId();
  EXPECT_DOUBLE_EQ(entries[0]->getAmount(), 1.5);
  EXPECT_DOUBLE_EQ(entries[1]->getAmount(), 1.5);
  EXPECT_DOUBLE_EQ(entries[2]->getInAmount(), 1.5);
  // This entry reads its outgoing amount, 0x1, which has no token, so it stays 1 while the
  // incoming amount changes.
  EXPECT_DOUBLE_EQ(entries[2]->getAmount(), 1.0);
  EXPECT_DOUBLE_EQ(entries[3]->getAmount(), 1500.0);
  // This runs the queued turn that releases the rows' old amounts.
  fake().deliverSignals();
}

TEST_F(ActivityTest, ModelsPageOnlyAtZeroOrTheirCount) {
  auto model = controller->getModel();
  std::vector<activity::ActivityEntryPtr> twenty;
  for (int i = 0; i < 20; ++i)
    twenty.push_back(activity::newActivityEntry(recordOf(std::to_string(i)), {}));
  model->setEntries(twenty, 0, true);
  clearLines();
  // Offset 10 is neither 0 nor the count of 20. The page is refused with a log line and no signal,
  // since taking it would leave the rows out of step with the backend.
  model->setEntries({}, 10, true);
  EXPECT_FALSE(linesAt("ERR", "offset != self.entries.len").empty());
  EXPECT_TRUE(linesOf(*model).empty());
  // An offset equal to the count appends, here an empty page. countChanged is sent although the
  // count stays at 20, and hasMoreChanged because the value turns from true to false.
  model->setEntries({}, 20, false);
  EXPECT_EQ(linesOf(*model), (Strings{"countChanged", "hasMoreChanged"}));
  EXPECT_EQ(model->getCount(), 20);
  // A mixed-case address refreshes a lower-case recipient.
  std::vector<activity::ActivityEntryPtr> one{activity::newActivityEntry(
      recordOf("r", 0, R"("recipient":"0x00000000000000000000000000000000000000ab")"), {})};
  // Offset 0 replaces the list, so the single new entry is row 0.
  model->setEntries(one, 0, false);
  clearLines();
  model->refreshItemsContainingAddress("0x00000000000000000000000000000000000000AB");
  EXPECT_EQ(linesOf(*model), Strings{"dataChanged 0 0: 257"});

  auto collectibles = controller->getCollectiblesModel();
  std::vector<activity::ActivityCollectibleItem> five(5);
  collectibles->setItems(five, 0, true);
  clearLines();
  // Three items replace five. The count is announced twice, while hasMore stays true and is not
  // announced.
  collectibles->setItems(std::vector<activity::ActivityCollectibleItem>(3), 0, true);
  EXPECT_EQ(emitsNamed(*collectibles, "countChanged").size(), 2u);
  EXPECT_TRUE(emitsNamed(*collectibles, "hasMoreChanged").empty());
  activity::ActivityCollectibleItem onTen{10, "0xabc", 42, "ten", ""};
  collectibles->setItems({onTen}, 0, false);
  // A known item answers with its own uid, joined by plus signs. If the given chain has no such
  // item, the uid is put together from the arguments with hyphens. Chain 0 stands for no
  // particular chain: it finds the item on chain 10, and an unknown token id gives an empty
  // string, as there is no chain to build a uid from.
  EXPECT_EQ(collectibles->getUidForData("42", "0xabc", 10), "10+0xabc+42");
  EXPECT_EQ(collectibles->getUidForData("42", "0xabc", 1), "1-0xabc-42");
  EXPECT_EQ(collectibles->getUidForData("42", "0xabc", 0), "10+0xabc+42");
  EXPECT_EQ(collectibles->getUidForData("7", "0xabc", 0), "");
}

}  // namespace
}  // namespace wallet_section_test
