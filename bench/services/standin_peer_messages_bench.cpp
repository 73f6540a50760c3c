// A peer's messages into one chat of the stand-in backend, 2,000 of them, as a second client
// would send them: the cost of each hundred as the chat's history grows, and of a second peer's
// first hundred into a fresh chat beside it. Goal: a message costs its own size, not the
// history's: the last hundred within 1.5 times the first. The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../modules/bench_fixtures.h"
#include "libmirvok.h"
#include "mirvok_quenlet.h"

namespace bench {

constexpr int kMessages = 2000;
constexpr int kHundred = 100;

std::string take(char* text) {
  std::string copy = text != nullptr ? text : "";
  Free(text);
  return copy;
}

// The seconds of each hundred of the messages sent into the peer's chat.
std::vector<double> sendHundreds(const std::string& peer, int count) {
  std::vector<double> hundreds;
  for (int sent = 0; sent < count; sent += kHundred) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = sent; i < sent + kHundred; ++i) {
      const std::string text = "message " + std::to_string(i) + " of a long afternoon";
      if (standin_peer_send_message(peer.c_str(), "", text.c_str(), "") != 1) std::abort();
    }
    hundreds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return hundreds;
}

struct Figures {
  double first = 0;   // the first hundred
  double last = 0;    // messages 1,901 to 2,000
  double fresh = 0;   // a second peer's first hundred, into a fresh chat
  int runs = 0;
};

Figures& figures() {
  static Figures f;
  return f;
}

void BM_StandinPeerMessagesIntoOneChat(benchmark::State& state) {
  bench_fixtures::StandinProfile profile("mirvok-peer-messages-bench-");
  int run = 0;
  for (auto _ : state) {
    const std::string peer = take(standin_peer_create(("Peer " + std::to_string(run)).c_str()));
    const std::string other = take(standin_peer_create(("Other " + std::to_string(run)).c_str()));
    ++run;
    const std::vector<double> hundreds = sendHundreds(peer, kMessages);
    const double fresh = sendHundreds(other, kHundred).front();
    auto& f = figures();
    f.first += hundreds.front();
    f.last += hundreds.back();
    f.fresh += fresh;
    ++f.runs;
    state.counters["first_hundred_ms"] = hundreds.front() * 1e3;
    state.counters["last_hundred_ms"] = hundreds.back() * 1e3;
    state.counters["fresh_chat_hundred_ms"] = fresh * 1e3;
  }
  state.SetItemsProcessed(state.iterations() * (kMessages + kHundred));
}

BENCHMARK(BM_StandinPeerMessagesIntoOneChat)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto& f = bench::figures();
  if (f.runs > 0 && f.first > 0) {
    std::printf("peer messages: the last hundred over the first: %.2f (goal: at most 1.5)\n",
                f.last / f.first);
    std::printf("peer messages: a fresh chat's first hundred over the first: %.2f\n",
                f.fresh / f.first);
  }
  return 0;
}
