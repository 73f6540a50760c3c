// The active chats ("tevuext_activeChats") and the communities ("tevuext_communities") from the
// stand-in backend for a profile that joined one community of 10 channels with 100, 400 and 800
// members, each of whom revealed an address (half of them holding the token): 5 of the channels
// gated by a view-and-post permission, against the same community with no channel gated.
// Goal: both calls grow linearly with the members; gated within 2 times ungated at 800.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "../modules/bench_fixtures.h"
#include "backend/lib_bindings.h"
#include "core/json/json_node.h"
#include "libmirvok.h"

namespace bench {

using core::json::JsonNode;

constexpr const char* kCommunity = "0x02benchgated";
constexpr const char* kToken = "0x00000000000000000000000000000000000000cc";
constexpr int kChannels = 10;
constexpr int kGated = 5;

std::string hexOf(std::int64_t n, std::size_t width) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(n));
  const std::string text = digits;
  return std::string(width - text.size(), '0') + text;
}

std::string memberKey(std::int64_t n) {
  return "0x04" + hexOf(n + 1, 128);
}

std::string memberAddress(std::int64_t n) {
  return "0x" + hexOf(n + 1, 40);
}

// The joined community of `members` members (the first its owner) and its revealed addresses;
// half the members hold the token that the gated channels ask for.
JsonNode seedOf(std::int64_t members, bool gated) {
  JsonNode community = {{"id", kCommunity},
                        {"name", "Bench"},
                        {"joined", true},
                        {"isMember", true},
                        {"memberRole", 0},
                        {"chats", JsonNode::object()},
                        {"members", JsonNode::object()},
                        {"tokenPermissions", JsonNode::object()}};
  JsonNode revealed = JsonNode::array();
  for (std::int64_t i = 0; i < members; ++i) {
    community["members"][memberKey(i)] = {
        {"roles", i == 0 ? JsonNode::array({1}) : JsonNode::array()}};
    revealed.push_back({{"communityId", kCommunity},
                        {"publicKey", memberKey(i)},
                        {"revealedAccounts", JsonNode::array({{{"address", memberAddress(i)}}})}});
    if (gated && i % 2 == 0) standin_set_token_balance(memberAddress(i).c_str(), 1, kToken, "1");
  }
  JsonNode gatedIds = JsonNode::array();
  for (int c = 0; c < kChannels; ++c) {
    const std::string id = "channel" + std::to_string(c);
    community["chats"][id] = {{"id", id}, {"name", id}, {"position", c}};
    if (c < kGated) gatedIds.push_back(id);
  }
  if (gated)
    community["tokenPermissions"]["post"] = {
        {"id", "post"},
        {"type", 4},
        {"chat_ids", gatedIds},
        {"token_criteria", JsonNode::array({{{"type", 1},
                                             {"contract_addresses", {{"1", kToken}}},
                                             {"amount", "1"},
                                             {"decimals", 0}}})}};
  return {{"communities", JsonNode::array({community})}, {"revealedAccounts", revealed}};
}

// One profile at a time, made anew for each community asked for.
class Standin {
 public:
  // A reset first: what it reaches in the library is then made before this object, and so
  // outlives it at exit, when the last profile's destructor resets again.
  Standin() { standin_reset(); }
  void use(std::int64_t members, bool gated) {
    if (profile_ && members == members_ && gated == gated_) return;
    profile_.reset();
    profile_ = std::make_unique<bench_fixtures::StandinProfile>("mirvok-gated-bench-");
    members_ = members;
    gated_ = gated;
    if (standin_seed_messenger(seedOf(members, gated).dump().c_str()) != 1) std::abort();
  }

 private:
  std::unique_ptr<bench_fixtures::StandinProfile> profile_;
  std::int64_t members_ = 0;
  bool gated_ = false;
};

Standin& standin() {
  static Standin instance;
  return instance;
}

// One call; the length of its answer.
std::size_t callOnce(const char* method) {
  const JsonNode request = {
      {"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", JsonNode::array()}};
  const std::string reply = backend::takeLibraryText(CallPrivateRPC(request.dump().c_str()));
  if (reply.find("\"error\"") != std::string::npos) std::abort();
  benchmark::DoNotOptimize(reply.data());
  return reply.size();
}

// The gated answer carries the member lists of its gated channels, which the ungated one does
// not: "answerKB" says how much larger it is.
void run(benchmark::State& state, const char* method, bool gated) {
  standin().use(state.range(0), gated);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = callOnce(method);
  state.counters["answerKB"] = static_cast<double>(bytes) / 1024.0;
  state.SetComplexityN(state.range(0));
}

void BM_ActiveChatsGated(benchmark::State& state) {
  run(state, "tevuext_activeChats", true);
}
void BM_ActiveChatsUngated(benchmark::State& state) {
  run(state, "tevuext_activeChats", false);
}
void BM_CommunitiesGated(benchmark::State& state) {
  run(state, "tevuext_communities", true);
}
void BM_CommunitiesUngated(benchmark::State& state) {
  run(state, "tevuext_communities", false);
}

BENCHMARK(BM_ActiveChatsGated)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActiveChatsUngated)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommunitiesGated)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommunitiesUngated)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace bench
