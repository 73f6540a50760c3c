// The GIF picker over the real GIF service, the stand-in and the fake bridge: the columns, the
// loading flag and its signal orders, the recent and favourite lists reached by id, and the
// picker's subscriptions.
#include <gtest/gtest.h>

#include <mutex>

#include "dispatch/role_tables.h"
#include "libmirvok.h"
#include "modules/main/gifs/module.h"
#include "service_fixture.h"
#include "services/gif/service.h"

namespace modules::main::gifs {
namespace {

using services::gif::GifDto;
using services::testing::fake;
using Strings = std::vector<std::string>;

// What the bridge was told: the emitting object and "signal" or "reset".
std::mutex linesMutex;
// linesMutex guards this list, which the hooks append to and linesSeen and clearLines read or
// empty. The pointers are compared, never dereferenced, so an entry may outlive its object.
std::vector<std::pair<const void*, std::string>> lines;

void watchBridge() {
  // The lambda captures nothing, so both hooks can hold their own copy of it. The first argument
  // of both bridge calls has to be the emitting object as const void*; std::get throws on another
  // type.
  const auto record = [](const test_support::DosCall& call, std::string text) {
    std::lock_guard lock(linesMutex);
    lines.emplace_back(std::get<const void*>(call.args[0]), std::move(text));
  };
  fake().onCall("dos_qobject_signal_emit", [record](const test_support::DosCall& call) {
    record(call, std::get<std::string>(call.args[1]));
  });
  // The begin call alone is recorded, so one reset gives one line.
  fake().onCall("dos_qabstractitemmodel_beginResetModel",
                [record](const test_support::DosCall& call) { record(call, "reset"); });
}

// The texts are derived from the id, so a test can work out the expected url or title: "x" gives
// "title x" and x.gif. The height is passed apart because it decides the column.
GifDto gif(const std::string& id, std::int64_t height) {
  GifDto out;
  out.id = id;
  out.title = "title " + id;
  out.url = "https://media.invalid/" + id + ".gif";
  out.tinyUrl = "https://media.invalid/" + id + "-tiny.gif";
  out.height = height;
  return out;
}

std::vector<GifDto> ofHeights(const std::vector<std::int64_t>& heights) {
  std::vector<GifDto> out;
  // Ids are 1-based positions: in {100, 50, 80} the gif of height 50 has id "2".
  for (std::size_t i = 0; i < heights.size(); ++i)
    out.push_back(gif(std::to_string(i + 1), heights[i]));
  return out;
}

Strings idsOf(const std::vector<GifDto>& gifs) {
  Strings ids;
  for (const auto& g : gifs) ids.push_back(g.id);
  return ids;
}

class MainDouble : public main::ModuleInterface {
 public:
  int gifsDidLoadCalls = 0;
  void gifsDidLoad() override { ++gifsDidLoadCalls; }
};

class GifPicker : public services::testing::ServiceTest {
 protected:
  // The hooks are installed once for the suite, while SetUp empties the recorded lines for every
  // test.
  static void SetUpTestSuite() {
    declare(services::gif::Service::staticClassInfo());
    declare(View::staticClassInfo());
    declare(GifColumnModel::staticClassInfo());
    watchBridge();
  }
  // The service needs the base fixture's bus and pool, and the module needs the service, hence
  // this order. Lines are cleared after load, so that whatever loading emits stays out of a test's
  // expectations.
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
    gifService = services::gif::newService(bus, pool, nullptr);
    Services services;
    services.events = bus;
    services.gifService = gifService;
    module = std::make_unique<Module>(parent, services);
    module->load();
    clearLines();
    mark();
  }
  // Teardown runs against the order of SetUp: the module goes before the service it uses, and the
  // base fixture last. ReleasedItHearsNoMore has already released the module by then, so release
  // must tolerate a second call.
  void TearDown() override {
    module->release();
    module.reset();
    gifService->release();
    ServiceTest::TearDown();
  }
  static void clearLines() {
    std::lock_guard lock(linesMutex);
    lines.clear();
  }
  // The view's signals and the columns' resets ("A", "B", "C"), in order.
  Strings linesSeen() const {
    const View& v = module->view();
    Strings out;
    std::lock_guard lock(linesMutex);
    for (const auto& [object, text] : lines) {
      if (object == v.vptr()) out.push_back(text);
      // For a column the recorded text is ignored: a signal emitted by the column itself would
      // also show as its letter, and would break the expected orders.
      if (object == v.gifColumnAModel().vptr()) out.push_back("A");
      if (object == v.gifColumnBModel().vptr()) out.push_back("B");
      if (object == v.gifColumnCModel().vptr()) out.push_back("C");
    }
    return out;
  }
  View& view() const { return module->view(); }

  // Members are destroyed in reverse order, so the parent handed to the module outlives it.
  MainDouble parent;
  std::shared_ptr<services::gif::Service> gifService;
  std::unique_ptr<Module> module;
};

TEST_F(GifPicker, LoadsPublishesAndReports) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(parent.gifsDidLoadCalls, 1);
}

TEST_F(GifPicker, ColumnsAreDealtByTheirRunningHeights) {
  struct Case {
    std::vector<std::int64_t> heights;
    Strings a, b, c;
  };
  // The expected deals fit a pairwise rule, not "lowest of three": A if A <= B, else B if B <= C,
  // else C. In the first case the fifth gif meets A=100, B=110, C=80 and goes to A although C is
  // lower. In the second, the third gif meets 10, 10, 0 and also goes to A; the fourth then meets
  // 110, 10, 0 and goes to C. With zero heights A never grows, so it takes them all.
  const Case cases[] = {
      {{100, 50, 80, 60, 30}, {"1", "5"}, {"2", "4"}, {"3"}},
      {{10, 10, 100, 5}, {"1", "3"}, {"2"}, {"4"}},
      {{7}, {"1"}, {}, {}},
      {{0, 0, 0}, {"1", "2", "3"}, {}, {}},
      {{}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    clearLines();
    view().updateGifColumns(ofHeights(c.heights));
    EXPECT_EQ(idsOf(view().gifColumnAModel().gifs()), c.a);
    EXPECT_EQ(idsOf(view().gifColumnBModel().gifs()), c.b);
    EXPECT_EQ(idsOf(view().gifColumnCModel().gifs()), c.c);
    // The order is the same for every case, so a column that receives nothing is still reset, and
    // an empty list still ends in gifLoaded.
    EXPECT_EQ(linesSeen(), (Strings{"A", "B", "C", "gifLoaded"}));
  }
}

TEST_F(GifPicker, AColumnAnswersItsFourRolesOnly) {
  view().updateGifColumns({gif("x", 1)});
  const void* column = view().gifColumnAModel().vptr();
  // Role numbers are taken relative to the table's first one: url, id, title and tiny url follow
  // in that order. One role past them, or a row past the single gif, answers an empty value.
  const int first = dispatch::roles::gifPickerColumn.first;
  EXPECT_EQ(fake().data(column, 0, first),
            test_support::FakeValue(std::string("https://media.invalid/x.gif")));
  EXPECT_EQ(fake().data(column, 0, first + 1), test_support::FakeValue(std::string("x")));
  EXPECT_EQ(fake().data(column, 0, first + 2), test_support::FakeValue(std::string("title x")));
  EXPECT_EQ(fake().data(column, 0, first + 3),
            test_support::FakeValue(std::string("https://media.invalid/x-tiny.gif")));
  EXPECT_EQ(fake().data(column, 0, first + 4), test_support::FakeValue());
  EXPECT_EQ(fake().data(column, 1, first), test_support::FakeValue());
}

TEST_F(GifPicker, TheLoadingFlagAndItsSignalOrders) {
  struct Case {
    const char* name;
    std::function<void(Module&)> event;
    bool loading;
    Strings seen;
  };
  const std::vector<GifDto> found = {gif("f", 5)};
  // Starting resets the columns before it touches the flag, while finishing lowers the flag before
  // it fills them. QML handlers run in this order, so swapping the steps changes what they see.
  const Case cases[] = {
      {"search started",
       [](Module& m) { m.searchGifsStarted(); },
       true,
       {"A", "B", "C", "gifLoaded", "gifLoadingChanged"}},
      {"trending started",
       [](Module& m) { m.loadTrendingGifsStarted(); },
       true,
       {"A", "B", "C", "gifLoaded", "gifLoadingChanged"}},
      {"search done",
       [&](Module& m) { m.serachGifsDone(found); },
       false,
       {"gifLoadingChanged", "A", "B", "C", "gifLoaded"}},
      {"trending done",
       [&](Module& m) { m.loadTrendingGifsDone(found); },
       false,
       {"gifLoadingChanged", "A", "B", "C", "gifLoaded"}},
      {"search error", [](Module& m) { m.searchGifsError(); }, false, {"gifLoadingChanged"}},
      {"trending error",
       [](Module& m) { m.loadTrendingGifsError(); },
       false,
       {"gifLoadingChanged"}},
      {"recents loaded",
       [&](Module& m) { m.loadRecentGifsDone(found); },
       true,
       {"A", "B", "C", "gifLoaded"}},
      {"favourites loaded",
       [&](Module& m) { m.loadFavoriteGifsDone(found); },
       true,
       {"A", "B", "C", "gifLoaded"}},
  };
  for (const auto& c : cases) {
    // The flag starts raised in every case. The started cases thus show that the signal is emitted
    // even from true to true, and the recents and favourites cases that they leave the flag alone.
    view().setGifLoading(true);
    clearLines();
    c.event(*module);
    EXPECT_EQ(view().getGifLoading(), c.loading) << c.name;
    EXPECT_EQ(linesSeen(), c.seen) << c.name;
  }
}

TEST_F(GifPicker, ASearchThroughTheServiceFillsTheColumns) {
  fake().callSlot(view().vptr(), "searchGifs", {std::string("cat")});
  EXPECT_TRUE(view().getGifLoading());
  // The search result waits until it is delivered here, which is why the flag could be read as
  // true just before.
  deliverTaskResults();
  EXPECT_FALSE(view().getGifLoading());
  const auto shown = view().gifColumnAModel().gifs().size() +
                     view().gifColumnBModel().gifs().size() +
                     view().gifColumnCModel().gifs().size();
  EXPECT_GT(shown, 0u);
  // A kept trending list still lowers the flag (false to false) and fills the columns.
  fake().callSlot(view().vptr(), "getTrendingsGifs");
  deliverTaskResults();
  clearLines();
  // No results are delivered after this call, so the lines below must come from the call itself.
  fake().callSlot(view().vptr(), "getTrendingsGifs");
  EXPECT_EQ(linesSeen(), (Strings{"gifLoadingChanged", "A", "B", "C", "gifLoaded"}));
}

TEST_F(GifPicker, RecentsAndFavouritesByIdGoThroughTheService) {
  // Heights 5, 1 and 9 put a, b and c in columns A, B and C, so the lookups by id below have to
  // search beyond the first column.
  view().updateGifColumns({gif("a", 5), gif("b", 1), gif("c", 9)});
  view().addToRecentsGif("b");
  EXPECT_EQ(idsOf(gifService->getRecents()), Strings{"b"});
  EXPECT_EQ(paramsOf("gif_updateRecentGifs").back()[0]["items"].size(), 1u);
  EXPECT_FALSE(view().isFavorite("c"));
  view().toggleFavoriteGif("c", false);
  EXPECT_TRUE(view().isFavorite("c"));
  // Held recents fill the columns at once, without the flag.
  clearLines();
  fake().callSlot(view().vptr(), "getRecentsGifs");
  EXPECT_EQ(linesSeen(), (Strings{"A", "B", "C", "gifLoaded"}));
  EXPECT_EQ(idsOf(view().gifColumnAModel().gifs()), Strings{"b"});
}

TEST_F(GifPicker, AnIdNoColumnShowsChangesNothing) {
  view().updateGifColumns({gif("a", 5)});
  clearConsole();
  EXPECT_FALSE(view().isFavorite("zz"));
  view().toggleFavoriteGif("zz", true);
  view().addToRecentsGif("zz");
  // One warning from each of the three calls above.
  EXPECT_EQ(linesAt("WRN", "Invalid id zz").size(), 3u);
  EXPECT_TRUE(gifService->getFavorites().empty());
  EXPECT_TRUE(gifService->getRecents().empty());
  EXPECT_EQ(countOf("gif_updateFavoriteGifs") + countOf("gif_updateRecentGifs"), 0u);
}

TEST_F(GifPicker, RemovingTheLastFavouriteWithReloadAsksTheBackend) {
  view().updateGifColumns({gif("a", 5)});
  view().toggleFavoriteGif("a", false);
  // The first toggle made its own read of the stored list; marking here keeps that read out of the
  // count below.
  mark();
  view().toggleFavoriteGif("a", true);
  EXPECT_TRUE(gifService->getFavorites().empty());
  deliverTaskResults();
  // Once since the stored list was first read (by the first change).
  EXPECT_EQ(paramsOf("gif_getFavoriteGifs").size(), 1u);
}

TEST_F(GifPicker, ReleasedItHearsNoMore) {
  // One handler before the release shows that the zero afterwards comes from unsubscribing, not
  // from a subscription that was never made.
  EXPECT_EQ(bus->handlerCount("searchGifsDone"), 1u);
  module->release();
  for (const char* name : {"loadRecentGifsDone", "loadFavoriteGifsDone", "loadTrendingGifsStarted",
                           "loadTrendingGifsDone", "loadTrendingGifsError", "searchGifsStarted",
                           "searchGifsDone", "searchGifsError"})
    EXPECT_EQ(bus->handlerCount(name), 0u) << name;
}

}  // namespace
}  // namespace modules::main::gifs
