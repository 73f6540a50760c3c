// The stickers screen over the real stickers service, the stand-in and the fake bridge: the
// market load and its signals, one row per pack id, the row flags each cause sets, sending,
// uninstalling, and the subscriptions dropped at release.
#include <gtest/gtest.h>

#include <mutex>

#include "libmirvok.h"
#include "modules/main/stickers/module.h"
#include "service_fixture.h"
#include "services/stickers/service.h"

namespace modules::main::stickers {
namespace {

using services::testing::fake;
using Strings = std::vector<std::string>;

// Held both by the bridge hook that fills emitted and by the fixture methods that read and clear
// it.
std::mutex signalsMutex;
std::vector<std::pair<const void*, std::string>> emitted;

// Records the emitting object with the signal's name, so that one log can serve several objects
// and be filtered by object later.
void watchSignals() {
  fake().onCall("dos_qobject_signal_emit", [](const test_support::DosCall& call) {
    std::lock_guard lock(signalsMutex);
    emitted.emplace_back(std::get<const void*>(call.args[0]), std::get<std::string>(call.args[1]));
  });
}

class MainDouble : public main::ModuleInterface {
 public:
  int stickersDidLoadCalls = 0;
  void stickersDidLoad() override { ++stickersDidLoadCalls; }
};

struct Flags {
  bool installed, bought, pending;
  friend bool operator==(const Flags&, const Flags&) = default;
};

class StickersScreen : public services::testing::ServiceTest {
 protected:
  // Declares the classes and sets the signal hook once for the suite. The log therefore outlives a
  // single test, and SetUp has to clear it.
  static void SetUpTestSuite() {
    declare(services::stickers::Service::staticClassInfo());
    declare(View::staticClassInfo());
    declare(StickerPackList::staticClassInfo());
    declare(StickerList::staticClassInfo());
    watchSignals();
  }
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
    stickerService = services::stickers::newService(bus, pool, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr);
    // The screen gets the event bus and the stickers service; the other entries keep their
    // defaults.
    Services services;
    services.events = bus;
    services.stickersService = stickerService;
    module = std::make_unique<Module>(parent, services);
    module->load();
    // Loading may emit signals of its own; clearing them here leaves each test with what it caused
    // itself.
    clearSignals();
    mark();
  }
  void TearDown() override {
    module->release();
    // The module goes before the stickers service it was built on, and the service before the base
    // fixture takes down the rest.
    module.reset();
    stickerService->release();
    ServiceTest::TearDown();
  }
  void clearSignals() {
    std::lock_guard lock(signalsMutex);
    emitted.clear();
  }
  // Returns the view's signals in the order of their emission, but empties the whole log,
  // including signals of other objects. A second call sees just what came in between.
  Strings viewSignals() {
    std::lock_guard lock(signalsMutex);
    Strings out;
    for (const auto& [object, name] : emitted)
      if (object == module->view().vptr()) out.push_back(name);
    emitted.clear();
    return out;
  }
  StickerPackList& packs() { return module->view().stickerPacks(); }
  // Looks the pack up whether installed or not. A missing pack fails the test and gives three
  // false flags, so the row getters are not called with -1.
  Flags flagsOf(const std::string& id) {
    const int row = packs().findIndexById(id, false);
    EXPECT_GE(row, 0) << id;
    if (row < 0) return {};
    return {packs().installedAt(row), packs().boughtAt(row), packs().pendingAt(row)};
  }
  Strings recentHashes() {
    Strings out;
    for (const auto& s : module->view().recentStickers().stickers()) out.push_back(s.hash);
    return out;
  }

  // Declared before the module that is given it, so it is destroyed after the module.
  MainDouble parent;
  std::shared_ptr<services::stickers::Service> stickerService;
  std::unique_ptr<Module> module;
};

TEST_F(StickersScreen, TheLoadReportsOnceAndTheMarketLoadsWithItsSignalsInOrder) {
  EXPECT_EQ(parent.stickersDidLoadCalls, 1);
  EXPECT_TRUE(module->isLoaded());
  View& view = module->view();
  view.loadStickers();
  deliverTaskResults();
  // The first pair also appears in the failing load below. A good result adds the second pair and
  // installedStickerPacksUpdated.
  EXPECT_EQ(viewSignals(),
            (Strings{"stickerPacksLoaded", "packsLoadFailedChanged", "stickerPacksLoaded",
                     "packsLoadFailedChanged", "installedStickerPacksUpdated"}));
  EXPECT_TRUE(view.getAllPacksLoaded());
  EXPECT_EQ(packs().rowCount(), 4u);
  EXPECT_EQ(flagsOf("3"), (Flags{false, true, false}));  // bought on the market
  EXPECT_EQ(packs().stickersAt(packs().findIndexById("1", false)).rowCount(), 3u);

  view.loadStickers();
  deliverTaskResults();
  // The second load brings the same packs and updates their rows instead of adding four more.
  EXPECT_EQ(packs().rowCount(), 4u);

  standin_script_error("stickers_market", -32000, "closed");
  clearSignals();
  view.loadStickers();
  deliverTaskResults();
  EXPECT_EQ(viewSignals(),
            (Strings{"stickerPacksLoaded", "packsLoadFailedChanged", "packsLoadFailedChanged"}));
  EXPECT_TRUE(view.getPacksLoadFailed());
  EXPECT_FALSE(view.getAllPacksLoaded());
  // A failed load keeps the rows of the earlier one; the two flags are what tell the states apart.
  EXPECT_EQ(packs().rowCount(), 4u);
}

TEST_F(StickersScreen, AnInstalledPackKeepsItsOneRowWhenTheMarketListsIt) {
  // The service installs the pack before the view has any rows, so its row first comes from the
  // installed packs and then meets the market's entry.
  stickerService->installStickerPack("2");
  deliverTaskResults();
  View& view = module->view();
  view.getInstalledStickerPacks();
  deliverTaskResults();
  EXPECT_EQ(packs().rowCount(), 1u);
  EXPECT_EQ(flagsOf("2"), (Flags{true, true, false}));
  view.getInstalledStickerPacks();  // loaded once: asks no more
  EXPECT_EQ(paramsOf("stickers_installed").size(), 1u);
  view.loadStickers();
  deliverTaskResults();
  // The market's four packs include "2": the total is 4 and not 5, and the flags of the installed
  // row survive.
  EXPECT_EQ(packs().rowCount(), 4u);
  EXPECT_EQ(flagsOf("2"), (Flags{true, true, false}));
}

TEST_F(StickersScreen, EachCauseSetsTheRowFlagsOfItsTable) {
  module->view().loadStickers();
  deliverTaskResults();
  // The steps build on each other, each starting from the flags the one before left. "reverted"
  // clears installed and pending but keeps bought, which is why "sent again" ends with bought
  // still true.
  const struct {
    const char* cause;
    std::function<void(Module&)> apply;
    Flags after;
  } steps[] = {
      {"sent",
       [](Module& m) { m.stickerTransactionSent(1, "1", "0xh", ""); },
       {false, false, true}},
      {"confirmed",
       [](Module& m) { m.stickerTransactionConfirmed("0xh", "1", "BuyStickerPack"); },
       {true, true, false}},
      {"reverted",
       [](Module& m) { m.stickerTransactionReverted("0xh", "1", "BuyStickerPack"); },
       {false, true, false}},
      {"sent again",
       [](Module& m) { m.stickerTransactionSent(1, "1", "0xh", ""); },
       {false, true, true}},
      {"reset", [](Module& m) { m.view().resetBuyAttempt("1"); }, {false, true, false}},
      {"installed", [](Module& m) { m.onStickerPackInstalled("1"); }, {true, true, false}},
  };
  for (const auto& step : steps) {
    // Task results are not delivered inside the loop, so the flags compared are those the call
    // itself set.
    step.apply(*module);
    EXPECT_EQ(flagsOf("1"), step.after) << step.cause;
  }
  deliverTaskResults();  // the install the confirmation asked for
  clearSignals();
  mark();
  // A pack without a row still completes its transaction and still has its install requested;
  // there is just no row to change.
  module->stickerTransactionConfirmed("0xh", "no-such-pack", "BuyStickerPack");
  EXPECT_EQ(viewSignals(), Strings{"transactionCompleted"});
  deliverTaskResults();
  EXPECT_EQ(paramsOf("stickers_install").size(), 1u);
}

TEST_F(StickersScreen, ASentStickerIsRecentAndAnUninstallTakesAllOfItsPack) {
  module->view().loadStickers();
  deliverTaskResults();
  stickerService->installStickerPack("1");
  deliverTaskResults();
  View& view = module->view();
  clearSignals();
  // Three sends give three signals and three requests, but the repeated hash gets no second row:
  // two recent stickers remain, the newest first.
  for (const char* hash : {"e30101701-1", "e30101701-2", "e30101701-2"})
    view.send("chat-x", hash, "", "1", "u");
  EXPECT_EQ(viewSignals(),
            (Strings{"recentStickersUpdated", "recentStickersUpdated", "recentStickersUpdated"}));
  EXPECT_EQ(recentHashes(), (Strings{"e30101701-2", "e30101701-1"}));
  EXPECT_EQ(paramsOf("stickers_addRecent").size(), 3u);
  deliverTaskResults();  // the sends end in the unknown chat: the chat screens' business

  view.uninstall("3");  // not installed: refused, nothing changes
  EXPECT_EQ(flagsOf("3"), (Flags{false, true, false}));
  EXPECT_TRUE(viewSignals().empty());
  // Both recent stickers of pack "1" go, although removeStickerFromList takes one row per call.
  // Bought stays set, as uninstalling does not undo the purchase.
  view.uninstall("1");
  EXPECT_EQ(flagsOf("1"), (Flags{false, true, false}));
  EXPECT_TRUE(recentHashes().empty());
  EXPECT_EQ(viewSignals(), (Strings{"installedStickerPacksUpdated", "recentStickersUpdated"}));
}

TEST_F(StickersScreen, AReleasedScreenHearsNoMoreEvents) {
  // TearDown releases the module once more, so release() must bear being called twice.
  module->release();
  module->view().loadStickers();  // the released view reaches nobody
  // The service is still alive and fetches the packs; the empty list shows that the module no
  // longer listens.
  stickerService->obtainMarketStickerPacks();
  deliverTaskResults();
  EXPECT_EQ(packs().rowCount(), 0u);
}

}  // namespace
}  // namespace modules::main::stickers
