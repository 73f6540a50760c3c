// The stickers screen over a bridge that does nothing: 1,000 and 2,000 market packs of 20
// stickers each arrive as "stickerPackLoaded", then 500 installed packs in one
// "loadInstalledStickerPacksDone", then 1,000 flag updates ("stickerPackInstalled"). The goals:
// 2,000 packs cost at most 2.5 times 1,000 (an update finds its rows through the pack-id index,
// not a scan), and the whole fill stays within 3 times building the same StickerLists alone
// (BM_StickerListsAlone).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "modules/main/stickers/module.h"
#include "services/stickers/event_args.h"

namespace {

namespace st = modules::main::stickers;
using services::stickers::StickerPackDto;

// Builds every event argument up front, then times a stickers module receiving them through a real
// EventEmitter, and separately times making the bare StickerLists for the same rows. inputs() is
// shared by both benchmarks, so they work on identical packs. In the fill, each pass makes its own
// bus and module, and load() comes before the first emit; the module is released and dropped while
// the clock is paused.
constexpr int kStickersPerPack = 20;
constexpr int kInstalled = 500;
constexpr int kUpdates = 1000;

class MainDouble : public modules::main::ModuleInterface {
 public:
  void stickersDidLoad() override {}
};

StickerPackDto packRecord(int i) {
  StickerPackDto pack;
  pack.id = std::to_string(i);
  pack.name = "pack " + pack.id;
  pack.author = "author";
  // The cast comes before the multiplication so that it is done in 64 bits: pack 2,000 gives
  // 2,000,000,000,000,000, far beyond a 32-bit int.
  pack.price = core::types::UInt256(static_cast<std::uint64_t>(i) * 1'000'000'000'000ull);
  pack.preview = "https://stickers.invalid/" + pack.id + "/preview.png";
  pack.thumbnail = "https://stickers.invalid/" + pack.id + "/thumb.png";
  for (int s = 0; s < kStickersPerPack; ++s)
    pack.stickers.push_back({"e3010170" + pack.id + "-" + std::to_string(s), pack.id,
                             "https://stickers.invalid/" + pack.id + "/" + std::to_string(s)});
  return pack;
}

// Holds the arguments ready made, so that the timed loop pays for emitting and handling them but
// not for building them.
struct Inputs {
  std::vector<std::shared_ptr<services::stickers::StickerPackLoadedArgs>> market;
  std::shared_ptr<services::stickers::InstalledStickerPacksLoadedArgs> installed;
  std::vector<std::shared_ptr<services::stickers::StickerPackInstalledArgs>> updates;
};

Inputs inputs(int marketPacks) {
  Inputs in;
  for (int i = 0; i < marketPacks; ++i) {
    auto args = std::make_shared<services::stickers::StickerPackLoadedArgs>();
    args->stickerPack = packRecord(i);
    in.market.push_back(std::move(args));
  }
  // Half of the installed packs are on the market already, half are new rows.
  in.installed = std::make_shared<services::stickers::InstalledStickerPacksLoadedArgs>();
  for (int i = 0; i < kInstalled; ++i) {
    // With 1,000 market packs the ids run from 750 to 1249: 750 to 999 repeat market packs and
    // 1000 to 1249 are new. marketPacks has to be at least 250, or the first ids would be
    // negative.
    const int id = marketPacks - kInstalled / 2 + i;
    in.installed->packs.emplace(std::to_string(id), packRecord(id));
  }
  for (int u = 0; u < kUpdates; ++u) {
    auto args = std::make_shared<services::stickers::StickerPackInstalledArgs>();
    // 7919 shares no factor with 1,000 or 2,000, so the 1,000 updates name 1,000 different packs
    // in scattered order: with 1,000 packs the ids start 0, 919, 838. The largest product, 999 *
    // 7919, still fits an int.
    args->packId = std::to_string((u * 7919) % marketPacks);
    in.updates.push_back(std::move(args));
  }
  return in;
}

void BM_StickerPacksFill(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  // Every pass emits these same shared objects, so a handler that altered them would change what
  // later passes receive.
  const Inputs in = inputs(static_cast<int>(state.range(0)));
  MainDouble parent;
  for (auto _ : state) {
    auto bus = std::make_shared<backend::EventEmitter>();
    modules::main::Services services;
    services.events = bus;
    auto module = std::make_unique<st::Module>(parent, services);
    module->load();
    for (const auto& args : in.market) bus->emit("stickerPackLoaded", args);
    bus->emit("loadInstalledStickerPacksDone", in.installed);
    for (const auto& args : in.updates) bus->emit("stickerPackInstalled", args);
    benchmark::DoNotOptimize(module->view().stickerPacks().rowCount());
    state.PauseTiming();
    module->release();
    module.reset();
    state.ResumeTiming();
  }
  // Worked out from the sizes, not read from the model: 1,000 market packs and the 250 new
  // installed ones make 1,250 rows.
  state.counters["rows"] = static_cast<double>(state.range(0) + kInstalled / 2);
}
BENCHMARK(BM_StickerPacksFill)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same rows' StickerLists, built and nothing else.
void BM_StickerListsAlone(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const Inputs in = inputs(static_cast<int>(state.range(0)));
  std::vector<const StickerPackDto*> packs;
  for (const auto& args : in.market) packs.push_back(&args->stickerPack);
  // Installed packs with an id below the market size are in the list already; taking only the rest
  // gives one list per row of the fill, 1,250 for 1,000 packs. The pointers refer into in, which
  // must outlive them.
  for (const auto& [id, pack] : in.installed->packs)
    if (std::stoi(id) >= state.range(0)) packs.push_back(&pack);
  for (auto _ : state) {
    std::vector<std::shared_ptr<st::StickerList>> lists;
    lists.reserve(packs.size());
    for (const StickerPackDto* pack : packs) {
      std::vector<st::StickerItem> items;
      items.reserve(pack->stickers.size());
      for (const auto& s : pack->stickers)
        items.push_back(st::initStickerItem(s.hash, s.packId, s.url));
      lists.push_back(dispatch::make<st::StickerList>(std::move(items)));
    }
    benchmark::DoNotOptimize(lists.data());
    state.PauseTiming();
    // Each list is released before its last reference goes, with the clock paused, just as the
    // fill leaves out its module's teardown.
    for (const auto& list : lists) list->release();
    lists.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StickerListsAlone)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
