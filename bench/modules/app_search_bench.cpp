// The app search's chat list over a bridge that does nothing: one chat's update (what a
// "chatUpdate" of one chat costs the list) at 5,000 to 80,000 rows, found through the list's
// chat-id index; the goal is a figure that stays flat as the rows grow.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "modules/main/app_search/chat_search_model.h"

namespace {

namespace as = modules::main::app_search;

void BM_UpdateOneChat(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<as::ChatSearchItem> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    items[i].chatId = "chat-" + std::to_string(i);
    items[i].name = "Chat " + std::to_string(i);
  }
  auto model = dispatch::make<as::ChatSearchModel>();
  model->setItemsSilently(std::move(items));
  const std::string last = "chat-" + std::to_string(count - 1);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    model->updateChatItemDetails(last, flip ? "renamed" : "again", "#112233", "", "");
    benchmark::DoNotOptimize(model->items().back().name);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_UpdateOneChat)->RangeMultiplier(2)->Range(5'000, 80'000)->Complexity();

}  // namespace
