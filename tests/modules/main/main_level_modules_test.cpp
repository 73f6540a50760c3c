// The four small main-level modules over the recording fake bridge and the stand-in: the network
// connection items and their signal, the market leaderboard model over the market service, the
// card channel state, and the share-link text steps.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/role_tables.h"
#include "global/debouncer.h"
#include "modules/main/communities/share_links.h"
#include "modules/main/main_fixture.h"
#include "modules/main_market/module.h"
#include "modules/main_network_connection/module.h"
#include "modules/main_shared_urls/view.h"
#include "modules/quenlet_channel/module.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"
#include "services/market/service.h"
#include "services/network_connection/service.h"
#include "services/quenlet_v2/event_args.h"
#include "services/token/service.h"

namespace main_test {
namespace {

using core::json::JsonNode;
using shared_test::fake;
using shared_test::take;
using test_support::FakeValue;
namespace nc = services::network_connection;

// The main module as its small children see it: only the load report is counted.
struct ParentDouble : modules::main::ModuleInterface {
  // Counts the load reports, so a test can prove that load() tells its parent exactly once. The
  // rest of the interface keeps its default bodies, or this struct could not be instantiated.
  int networkLoaded = 0;
  void networkConnectionModuleDidLoad() override { ++networkLoaded; }
};

// "name arg arg" for each signal the object emitted since the bridge's record was cleared.
Lines signalsOf(const dispatch::QObjectBase& object) {
  // Reads the bridge's raw record, which mixes the emissions of all objects, and rebuilds one line
  // per signal. Argument 0 of a recorded call is the emitting object, argument 1 the signal's
  // name, and the signal's own arguments start at index 4.
  Lines out;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
    // Compared by the object's bridge handle: a signal of an item must not be counted as one of
    // its view.
    if (std::get<const void*>(call.args.at(0)) != object.vptr()) continue;
    std::string line = std::get<std::string>(call.args.at(1));
    // Each argument brings its own leading blank, so an empty text shows as two blanks in a row,
    // as in "elsewhere false 0  0.000000", where the chain ids are empty.
    for (std::size_t i = 4; i < call.args.size(); ++i)
      line += " " + shared_test::render(call.args[i]);
    out.push_back(line);
  }
  return out;
}

// Plays the part of a connection status reporting on the bus. The arguments object is new for each
// emission, so two equal updates are equal by value and not by being the same object.
void emitStatus(backend::EventEmitter& bus, const std::string& website, bool down,
                nc::ConnectionState state, const std::string& chainIds, std::int64_t at) {
  auto args = std::make_shared<nc::ConnectionStatusArgs>();
  args->website = website;
  args->completelyDown = down;
  args->connectionState = state;
  args->chainIds = chainIds;
  args->lastCheckedAt = at;
  bus.emit(nc::signalConnectionUpdate, args);
}

// Calls a slot the way QML would, through the bridge and by name, and drops the result. Where the
// returned value matters, the tests use fake().callSlot directly.
void callSlotOf(const dispatch::QObjectBase& object, std::string_view slot,
                std::vector<test_support::FakeValue> params = {}) {
  fake().callSlot(object.vptr(), slot, std::move(params));
}

// Adds an optional thread pool to the main module fixture. Only a test that needs a real token
// service creates one.
class MainLevelModules : public MainModuleTest {
 protected:
  void TearDown() override {
    // The pool goes first, then the signals still waiting in the bridge are delivered, and the
    // base fixture is taken down last. Delivering before the pool is down could leave behind what
    // a late task still posts. The pool is null in tests that never made one.
    if (pool) core::tasks::teardown(*pool);
    fake().deliverSignals();
    MainModuleTest::TearDown();
  }
  std::shared_ptr<core::tasks::ThreadPool> pool;
};

TEST_F(MainLevelModules, NetworkConnectionItemsSignalOnlyChanges) {
  auto service = nc::newService(bus, nullptr, networks, nullptr, nullptr);
  ParentDouble parent;
  // Cleared before the module is built, because its context property is already published by the
  // constructor and has to be in the record checked below.
  fake().clearCalls();
  modules::shared::Services services;
  services.events = bus;
  services.networkConnectionService = service;
  modules::main_network_connection::Module module(parent, services);
  auto& view = module.view();
  // Published at once; the text is "[]" until the load, and an empty answer signals nothing.
  EXPECT_EQ(publishedNames(), Lines{"networkConnectionModule"});
  EXPECT_EQ(view.getUnsupportedCollectibleChainsJson(), "[]");
  module.load();
  EXPECT_EQ(parent.networkLoaded, 1);
  EXPECT_EQ(take(view), Lines{});

  // An item is looked up by the website name that the status updates carry. Taking its signals
  // here empties its list, so that the next check sees just what the two updates cause.
  auto& item = *view.itemFor("blockchains");
  take(item);
  fake().clearCalls();
  // The first update changes all four fields and gives four signals; the second is equal field by
  // field and gives none. The item therefore ends with four signals, not eight, while the view's
  // own signal goes out for both.
  emitStatus(*bus, "blockchains", true, nc::ConnectionState::Failed, "1;10", 5);
  emitStatus(*bus, "blockchains", true, nc::ConnectionState::Failed, "1;10", 5);
  EXPECT_EQ(take(item), (Lines{"completelyDownChanged", "connectionStateChanged", "chainIdsChanged",
                               "lastCheckedAtChanged"}));
  // The view's signal every time, the time as a double.
  const std::string once = "networkConnectionStatusUpdate blockchains true 1 1;10 5.000000";
  EXPECT_EQ(signalsOf(view), (Lines{once, once}));
  // The item keeps the time as an integer; the double exists just in the view's signal, where 5 is
  // rendered as 5.000000.
  EXPECT_EQ(item.getLastCheckedAt(), 5);

  // Only the time differs from the last update, 6 instead of 5, so the other three fields must
  // stay quiet.
  emitStatus(*bus, "blockchains", true, nc::ConnectionState::Failed, "1;10", 6);
  EXPECT_EQ(take(item), Lines{"lastCheckedAtChanged"});
  // Another website updates no item but is still signalled.
  fake().clearCalls();
  emitStatus(*bus, "elsewhere", false, nc::ConnectionState::Successful, "", 0);
  EXPECT_EQ(signalsOf(view), Lines{"networkConnectionStatusUpdate elsewhere false 0  0.000000"});
  module.release();
}

TEST_F(MainLevelModules, RetriesReconnectAndUnsupportedChains) {
  // The market data's debouncer of a real token service; its timer posts are counted.
  pool = core::tasks::newThreadPool(1);
  // The token service gets the pool because it runs tasks of its own, which is also why the RPC
  // check further down counts one method instead of comparing the whole list.
  auto tokens = services::token::newService(bus, pool, networks, settings);
  tokens->init();
  int timers = 0;
  // The replacement poster counts and never fires, so a started delay cannot run out during the
  // test. That makes the count below independent of timing. It captures the counter by reference,
  // so the counter has to outlive the service's use of it.
  tokens->rebuildMarketDataDebouncer()->setTimerPoster(
      [&timers](global::Debouncer&, std::int64_t) { ++timers; });
  // Has to come before the load, which is when the module takes over the chain list. The outer
  // array is the RPC's parameter list, the inner one its single argument, the ids 1 and 10.
  backend::callPrivateRPC("standin_setUnsupportedCollectibleChainIds",
                          JsonNode::array({JsonNode::array({1, 10})}));
  auto service = nc::newService(bus, nullptr, networks, nullptr, tokens);
  ParentDouble parent;
  modules::shared::Services services;
  services.events = bus;
  services.networkConnectionService = service;
  modules::main_network_connection::Module module(parent, services);
  auto& view = module.view();
  // Drops whatever construction signalled, so the one change signal expected below can be put down
  // to the load.
  take(view);
  module.load();
  EXPECT_EQ(view.getUnsupportedCollectibleChainsJson(), "[1,10]");
  EXPECT_EQ(take(view), Lines{"unsupportedCollectibleChainsJsonChanged"});

  fake().clearCalls();
  callSlotOf(view, "refreshMarketValues");
  callSlotOf(view, "refreshMarketValues");
  // Retrying both times; the second finds the delay running and starts no timer.
  const std::string retrying = "networkConnectionStatusUpdate market false 2  -1.000000";
  EXPECT_EQ(signalsOf(view), (Lines{retrying, retrying}));
  EXPECT_EQ(timers, 1);
  // The item follows the same status as the signal: 2 is the retrying state, set without any reply
  // from the backend.
  EXPECT_EQ(view.itemFor("market")->getConnectionState(), 2);

  // The node's connection: collectibles refetched whatever their state; a loss resets silently.
  const auto before = calls().size();
  bus->emit("networkConnected");
  const auto sent = methodsFrom(before);  // the token service's own tasks may run meanwhile
  // Counted rather than compared as a list, since methods sent by the token service's tasks may be
  // mixed in. Exactly one refetch must be among them.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "wallet_refetchOwnedCollectibles"), 1);
  fake().clearCalls();
  bus->emit("networkDisconnected");
  EXPECT_EQ(signalsOf(view), Lines{});
  // Read from the service's own table, because the silent reset gives the view nothing to observe.
  // The refreshes above had put this entry into the retrying state.
  EXPECT_EQ(service->connectionStatus().find("market")->second.connectionState,
            nc::ConnectionState::Successful);
  // Released in the reverse order of their making: the module uses the connection service, which
  // was itself given the token service.
  module.release();
  service->release();
  tokens->release();
}

TEST_F(MainLevelModules, MarketLeaderboardReadsTheServicesPage) {
  auto market = services::market::newService(bus, settings);
  ParentDouble parent;
  modules::shared::Services services;
  services.events = bus;
  services.marketService = market;
  modules::main_market::Module module(parent, services);
  // Cleared after construction, unlike in the network connection test: this module's context
  // property is published by load().
  fake().clearCalls();
  module.load();
  EXPECT_EQ(publishedNames(), Lines{"marketSection"});
  EXPECT_TRUE(module.isLoaded());
  auto& view = module.view();
  auto& model = view.model();
  EXPECT_EQ(model.rowCount(), 0u);

  // A request marks the page and asks the backend; QML hears nothing of it.
  const auto before = calls().size();
  take(view);
  // The values are page 2, 50 rows a page and sort order 1. They are passed as 64-bit integers
  // because the slot declares qlonglong parameters.
  callSlotOf(view, "requestMarketTokenPage", {std::int64_t{2}, std::int64_t{50}, std::int64_t{1}});
  // Exactly one request goes out, with the slot's arguments in their order. The currency at the
  // end does not come from the caller but is added on the way to the backend.
  EXPECT_EQ(paramsFrom(before, "wallet_fetchMarketTokenPageAsync"),
            std::vector<JsonNode>{JsonNode::array({2, 50, 1, "USD"})});
  // The loading flag and the page number change as soon as the request is made, yet no signal
  // follows. QML hears of them when the page has arrived, in the three signals checked below.
  EXPECT_EQ(fake().callSlot(view.vptr(), "getMarketLeaderboardLoading"), FakeValue(true));
  EXPECT_EQ(fake().callSlot(view.vptr(), "getCurrentPage"), FakeValue(std::int64_t{2}));
  EXPECT_EQ(take(view), Lines{});

  market->marketLeaderboardTokens = {{"btc", "BTC", "Bitcoin", "b.png", 1, 2, 3, 4},
                                     {"eth", "ETH", "Ether", "e.png", 5, 6, 7, 8}};
  // The test fills the service's public fields itself instead of waiting for a backend answer. The
  // event that follows carries no arguments, so the module has to read the page from the service,
  // and the fields must be set before it is emitted.
  market->leaderboardPageLoading = false;
  market->totalLeaderboardCount = 120;
  take(model);
  bus->emit(services::market::marketLeaderboardPageLoaded);
  EXPECT_EQ(take(view), (Lines{"marketLeaderboardLoadingChanged",
                               "totalMarketLeaderboardModelCountChanged", "currentPageChanged"}));
  // A new page replaces the rows in a single reset, not by row-wise inserts.
  EXPECT_EQ(take(model), Lines{"reset"});
  EXPECT_EQ(model.rowCount(), 2u);
  EXPECT_EQ(shared_test::dataText(model, 1, 259), "ETH");
  EXPECT_EQ(shared_test::dataText(model, 1, 264), "8.000000");
  // The edges of the model: 256 and 265 lie just outside the roles that have data, and row 2 is
  // one past the last of the two rows. Each must give no value instead of reading out of range.
  for (const auto& [row, role] : std::vector<std::pair<int, int>>{{0, 256}, {0, 265}, {2, 257}})
    EXPECT_EQ(shared_test::dataText(model, row, role), "<none>") << row << " " << role;

  auto updates = std::make_shared<services::market::LeaderboardUpdatesArgs>();
  // A row outside the page (the service's index names a token the page does not hold) has no
  // index to announce: it is passed over.
  updates->updates = {{0, {"nothing", "atAll"}},
                      {1, {"currentPrice", "priceChangePercentage24h"}},
                      {2, {"currentPrice"}},
                      {-1, {"currentPrice"}}};
  // Of the four entries, row 0 names no known role, row 2 is past the end and row -1 is before the
  // start. Only row 1 is left, so a single change is announced.
  bus->emit(services::market::marketLeaderboardTokenUpdated, updates);
  EXPECT_EQ(take(model),
            Lines{shared_test::changedLine(1, 1, {"currentPrice", "priceChangePercentage24h"},
                                           modules::main_market::marketLeaderboardRoles)});
  // The check above builds its expectation from the role table, so a shifted table would move both
  // sides alike. This one pins the numbers: currentPrice is 261 and priceChangePercentage24h is
  // 264.
  EXPECT_EQ(shared_test::changedLine(1, 1, {"currentPrice", "priceChangePercentage24h"},
                                     modules::main_market::marketLeaderboardRoles),
            "dataChanged 1 1: 261 264");

  // The setters store nothing: they only signal.
  callSlotOf(view, "setCurrentPage");
  EXPECT_EQ(take(view), Lines{"currentPageChanged"});
  // The slot takes no value, so the page stays at the 2 that the request stored.
  EXPECT_EQ(fake().callSlot(view.vptr(), "getCurrentPage"), FakeValue(std::int64_t{2}));
  const auto unsubscribed = calls().size();
  callSlotOf(view, "unsubscribeFromUpdates");
  EXPECT_EQ(methodsFrom(unsubscribed), Lines{"wallet_unsubscribeFromLeaderboard"});
  module.release();
  market->release();
}

// The card channel module's view with a delegate that counts the cancels.
struct CancelCounter : modules::quenlet_channel::ModuleInterface {
  // Counts how often the view passes a dismissal on to its delegate.
  int cancels = 0;
  void cancelQuenletOperation() override { ++cancels; }
};

TEST_F(MainLevelModules, CardChannelStateShowsAndDismisses) {
  fake().clearCalls();
  modules::shared::Services services;
  services.events = bus;
  modules::quenlet_channel::Module module(services);
  // Checked before load(): the property is published by the constructor, so QML can bind to it
  // from then on.
  EXPECT_EQ(publishedNames(), Lines{"quenletChannelModule"});
  module.load();
  EXPECT_TRUE(module.isLoaded());
  auto& view = module.view();
  take(view);
  // Sends a state over the bus, the route by which the module learns of it, with a new argument
  // object each time.
  auto state = [&](const std::string& text) {
    auto arg = std::make_shared<services::quenlet_v2::QuenletChannelStateArg>();
    arg->state = text;
    bus->emit("quenletChannelStateUpdated", arg);
  };
  // The repeated state equals the stored one, so the pair gives one change signal.
  state("waiting-for-card");
  state("waiting-for-card");
  EXPECT_EQ(take(view), Lines{"quenletChannelStateChanged"});
  EXPECT_EQ(view.getQuenletChannelState(), "waiting-for-card");
  // Dismissing empties the stored state and signals it. Without that, the same state arriving next
  // would count as unchanged and the card would not show again.
  view.quenletDismissed();
  EXPECT_EQ(take(view), Lines{"quenletChannelStateChanged"});
  EXPECT_EQ(view.getQuenletChannelState(), "");
  // The same state again shows again.
  state("waiting-for-card");
  EXPECT_EQ(take(view), Lines{"quenletChannelStateChanged"});
  module.release();

  // Built without the module, so that the delegate can be observed. The counter is declared before
  // the view and therefore outlives it.
  CancelCounter counter;
  auto lonely = dispatch::make<modules::quenlet_channel::View>(counter);
  take(*lonely);
  // The state is already empty, so neither dismissal signals a change, but each one still reaches
  // the delegate: two calls, two cancels.
  lonely->quenletDismissed();
  lonely->quenletDismissed();
  EXPECT_EQ(take(*lonely), Lines{});
  EXPECT_EQ(counter.cancels, 2);
  lonely->release();
}

// An input and the text expected to be left of it, shared by the two tables below.
struct StripCase {
  const char* url;
  const char* stripped;
};

TEST(ShareLinkText, PrefixesAndSeparators) {
  using modules::main::communities::stripSharedUrlPrefix;
  using modules::main::communities::stripUrlQueryAndFragment;
  // The host is what stands between the scheme and the next slash; a trailing slash or a path is
  // dropped.
  EXPECT_EQ(modules::main::communities::shareLinkHost("https://mirvok.app/"), "mirvok.app");
  EXPECT_EQ(modules::main::communities::shareLinkHost("https://links.example.org/x/"),
            "links.example.org");
  const StripCase prefixes[] = {
      {"mirvok-app://", ""},
      {"mirvok-app://c/x", "c/x"},
      {"https://mirvok.app/c/x", "c/x"},
      {"http://mirvok.app/u#k", "u#k"},
      {"ftp://mirvok.app/c/x", ""},
      {"HTTPS://mirvok.app/c/x", ""},
      {"https://Mirvok.app/c/x", ""},
      {"https://mirvok.app.evil/c/x", ""},
      {"c/x", ""},
  };
  for (const auto& c : prefixes) EXPECT_EQ(stripSharedUrlPrefix(c.url), c.stripped) << c.url;
  // The second argument replaces the default host, for links served from elsewhere.
  EXPECT_EQ(stripSharedUrlPrefix("https://links.example.org/c/x", "links.example.org"), "c/x");
  const StripCase separators[] = {
      {"", ""},
      {"p/key", "p/key"},
      {"p/key&b=1#frag", "p/key"},
      {"p/key#frag?x", "p/key"},
      {"p/key?x#y", "p/key"},
      {"?x", ""},
  };
  // The text is cut at whichever of "&", "#" and "?" comes first, in no fixed priority:
  // "p/key#frag?x" is cut at "#", "p/key?x#y" at "?". A text that starts with a separator leaves
  // nothing.
  for (const auto& c : separators) EXPECT_EQ(stripUrlQueryAndFragment(c.url), c.stripped) << c.url;
}

}  // namespace
}  // namespace main_test

namespace main_test {
namespace {

// Pins the interface QML binds to by name, as text: class name, properties, signals and slots,
// each list in its declared order. Renaming, retyping or reordering a member fails here. The
// tables come from static class information, so no view is built and no fixture is needed.
TEST(MainLevelFaces, WhatQmlSeesInOrder) {
  using shared_test::classTable;
  using shared_test::ClassTable;
  // The one property here with a write accessor. Its setter is named in the property but is not
  // callable as a slot.
  EXPECT_EQ(
      classTable(modules::quenlet_channel::View::staticClassInfo()),
      (ClassTable{"View",
                  {"property quenletChannelState: QString read getQuenletChannelState write "
                   "setQuenletChannelState notify quenletChannelStateChanged"},
                  {"signal quenletChannelStateChanged()"},
                  {"slot getQuenletChannelState(): QString", "slot quenletDismissed(): void"}}));
  // This view holds no state for QML: no properties and no signals, just three slots that turn a
  // url into a text.
  EXPECT_EQ(classTable(modules::main_shared_urls::View::staticClassInfo()),
            (ClassTable{"View",
                        {},
                        {},
                        {"slot parseCommunitySharedUrl(url: QString): QString",
                         "slot parseCommunityChannelSharedUrl(url: QString): QString",
                         "slot parseContactSharedUrl(url: QString): QString"}}));
  // The properties have no write accessor, so QML can only read them and ask for a refresh through
  // the slots. The status signal carries the time as a double, whereas the item below exposes it
  // as a qlonglong.
  EXPECT_EQ(
      classTable(modules::main_network_connection::View::staticClassInfo()),
      (ClassTable{
          "View",
          {"property blockchainNetworkConnection: QVariant read getBlockchainNetworkConnection "
           "notify blockchainNetworkConnectionChanged",
           "property collectiblesNetworkConnection: QVariant read getCollectiblesNetworkConnection "
           "notify collectiblesNetworkConnectionChanged",
           "property marketValuesNetworkConnection: QVariant read getMarketValuesNetworkConnection "
           "notify marketValuesNetworkConnectionChanged",
           "property unsupportedCollectibleChainsJson: QString read "
           "getUnsupportedCollectibleChainsJson notify unsupportedCollectibleChainsJsonChanged"},
          {"signal blockchainNetworkConnectionChanged()",
           "signal collectiblesNetworkConnectionChanged()",
           "signal marketValuesNetworkConnectionChanged()",
           "signal unsupportedCollectibleChainsJsonChanged()",
           "signal networkConnectionStatusUpdate(website: QString, completelyDown: bool, "
           "connectionState: qlonglong, chainIds: QString, lastCheckedAt: double)"},
          {"slot getBlockchainNetworkConnection(): QVariant",
           "slot getCollectiblesNetworkConnection(): QVariant",
           "slot getMarketValuesNetworkConnection(): QVariant",
           "slot refreshBlockchainValues(): void", "slot refreshMarketValues(): void",
           "slot refreshCollectiblesValues(): void",
           "slot getUnsupportedCollectibleChainsJson(): QString"}}));
  // Each property has a notify signal of its own, which is what lets an update signal just the
  // fields that changed.
  EXPECT_EQ(
      classTable(modules::main_network_connection::NetworkConnectionItem::staticClassInfo()),
      (ClassTable{
          "NetworkConnectionItem",
          {"property completelyDown: bool read getCompletelyDown notify completelyDownChanged",
           "property connectionState: qlonglong read getConnectionState notify "
           "connectionStateChanged",
           "property chainIds: QString read getChainIds notify chainIdsChanged",
           "property lastCheckedAt: qlonglong read getLastCheckedAt notify lastCheckedAtChanged"},
          {"signal completelyDownChanged()", "signal connectionStateChanged()",
           "signal chainIdsChanged()", "signal lastCheckedAtChanged()"},
          {"slot getCompletelyDown(): bool", "slot getConnectionState(): qlonglong",
           "slot getChainIds(): QString", "slot getLastCheckedAt(): qlonglong"}}));
  // The setters are listed as slots without parameters, in line with the leaderboard test, where
  // calling one changes no value.
  EXPECT_EQ(
      classTable(modules::main_market::View::staticClassInfo()),
      (ClassTable{
          "View",
          {"property marketLeaderboardLoading: bool read getMarketLeaderboardLoading notify "
           "marketLeaderboardLoadingChanged",
           "property totalMarketLeaderboardModelCount: qlonglong read "
           "getTotalMarketLeaderboardModelCount notify totalMarketLeaderboardModelCountChanged",
           "property currentPage: qlonglong read getCurrentPage notify currentPageChanged",
           "property marketLeaderboardModel: QVariant read getMarketLeaderboardModel notify "
           "marketLeaderboardModelChanged"},
          {"signal marketLeaderboardLoadingChanged()",
           "signal totalMarketLeaderboardModelCountChanged()", "signal currentPageChanged()",
           "signal marketLeaderboardModelChanged()"},
          {"slot getMarketLeaderboardLoading(): bool", "slot setMarketLeaderboardLoading(): void",
           "slot getTotalMarketLeaderboardModelCount(): qlonglong",
           "slot setTotalMarketLeaderboardModelCount(): void", "slot getCurrentPage(): qlonglong",
           "slot setCurrentPage(): void", "slot getMarketLeaderboardModel(): QVariant",
           "slot requestMarketTokenPage(page: qlonglong, pageSize: qlonglong, sortOrder: "
           "qlonglong): void",
           "slot unsubscribeFromUpdates(): void"}}));
}

}  // namespace
}  // namespace main_test
