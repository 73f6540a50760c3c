// The contacts settings screen's contact list: the first fill from the contacts service
// ("contactsLoaded") at 5,000 and 10,000 contacts, then 1,000 "contactUpdated" events over a
// full list, through the real module, the contacts service and the shared user model, over a
// bridge that does nothing. Goal: the fill linear (10,000 within 2.2 times 5,000), and the
// updates the same time at both sizes: each finds its row through the model's key index.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "core/json/json_node.h"
#include "modules/main/profile_section/contacts/module.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"

namespace bench {

using core::json::JsonNode;
namespace contacts = modules::main::profile_section::contacts;

constexpr std::size_t kUpdates = 1000;

class Section : public modules::main::profile_section::ModuleInterface {
 public:
  void contactsModuleDidLoad() override {}
};

// The contacts service holding `count` mutual contacts, and a loaded screen over it.
struct Screen {
  explicit Screen(std::size_t count) {
    bench_fixtures::installQuietBridge();
    services.events = std::make_shared<backend::EventEmitter>();
    service = services::contacts::newService(services.events, nullptr, nullptr, nullptr);
    JsonNode list = JsonNode::array();
    for (std::size_t i = 0; i < count; ++i)
      list.push_back({{"id", bench_fixtures::publicKey(i)},
                      {"displayName", "Contact " + std::to_string(i)},
                      {"alias", "Gentle Bold Otter " + std::to_string(i)},
                      {"added", true},
                      {"hasAddedUs", true},
                      {"colorId", static_cast<std::int64_t>(i % 12)},
                      {"compressedKey", "zQ3shBench" + std::to_string(i)},
                      {"emojiHash", JsonNode::array({"x"})}});
    service->processReceivedContacts(list);
    services.contactsService = service;
    module = std::make_unique<contacts::Module>(section, services);
    module->load();
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen() {
    module->release();
    service->release();
  }

  Section section;
  modules::shared::Services services;
  std::shared_ptr<services::contacts::Service> service;
  std::unique_ptr<contacts::Module> module;
};

void BM_OnContactsLoaded(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = std::make_unique<Screen>(count);
    state.ResumeTiming();
    screen->module->onContactsLoaded();
    benchmark::DoNotOptimize(screen->module->view().contactsModel().getCount());
    state.PauseTiming();
    screen.reset();  // tearing the screen down is not part of the figure
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_ContactUpdated(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Screen screen(count);
  screen.module->onContactsLoaded();
  // Spread over the whole list, so no update finds its row by luck.
  std::vector<std::shared_ptr<services::contacts::ContactArgs>> events;
  for (std::size_t i = 0; i < kUpdates; ++i) {
    auto args = std::make_shared<services::contacts::ContactArgs>();
    args->contactId = bench_fixtures::publicKey((i * 7919) % count);
    events.push_back(std::move(args));
  }
  for (auto _ : state) {
    for (const auto& args : events)
      backend::emit(*screen.services.events, services::contacts::contactUpdated, args);
    benchmark::ClobberMemory();
  }
  state.counters["updates"] = static_cast<double>(kUpdates);
  state.counters["rows"] = static_cast<double>(screen.module->view().contactsModel().getCount());
}

BENCHMARK(BM_OnContactsLoaded)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactUpdated)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace bench

BENCHMARK_MAIN();
