// A key-conversion reply that is one wide JSON object (3,000 to 30,000 members, the error
// last), read as the client reads it, beside nlohmann's own parser on the same text. The
// client's reading must stay linear in the number of members (the fit reports O(N));
// nlohmann's ordered object looks every new key up linearly, which is quadratic.

#include <benchmark/benchmark.h>

#include <string>

#include "backend/accounts.h"
#include "core/json/json_node.h"

namespace bench {

std::string wideReply(std::int64_t members) {
  std::string text = "{";
  for (std::int64_t i = 0; i < members - 1; ++i) {
    text += "\"member" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  }
  return text + "\"error\":\"invalid key\"}";
}

void WideReply_ConversionPath(benchmark::State& state) {
  const std::string reply = wideReply(state.range(0));
  for (auto _ : state) {
    const auto response = backend::conversionResponse(reply);
    benchmark::DoNotOptimize(response.error);
  }
  state.SetComplexityN(state.range(0));
}

void WideReply_NlohmannParse(benchmark::State& state) {
  const std::string reply = wideReply(state.range(0));
  for (auto _ : state) {
    auto tree = core::json::JsonNode::parse(reply);
    benchmark::DoNotOptimize(tree);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(WideReply_ConversionPath)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(WideReply_NlohmannParse)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace bench
