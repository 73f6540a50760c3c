// From the password to the main window, in this process over the real bridge offscreen and the
// stand-in backend (tests/support/client_fixture.h), with the log at its usual level: the login
// call, the node's login, the messenger's start, the chats, communities and contacts loaded,
// every section built and QML reading the section list. An empty profile beside a loaded one:
// 1,000 chats (800 one-to-one with their contacts, 200 groups of 5) and 100 joined communities
// of 5 channels, seeded through the stand-in's hook. Each iteration starts a fresh client on the
// same folder and logs in again. The client's pool is sized as the program sizes it (one
// participant per processor the OS reports, `reportedProcessorCount`), not as the tests size
// theirs (the UI thread and one worker), so the chats, communities and contacts load side by
// side as they do in the program. Goal: the loaded profile under 100 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "backend/event.h"
#include "core/json/json_node.h"
#include "core/logging/levels.h"
#include "core/logging/sink_filter.h"
#include "core/tasks/work_stealing_pool.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/main/events.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using core::json::JsonNode;
using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "login-bench";
constexpr int kOneToOne = 800;
constexpr int kGroups = 200;
constexpr int kCommunities = 100;
constexpr int kChannels = 5;

std::string key(char fill, int n) {
  char tail[9];
  std::snprintf(tail, sizeof tail, "%08x", n);
  return "0x04" + std::string(120, fill) + tail;
}

JsonNode loadedSeed() {
  JsonNode contacts = JsonNode::array();
  JsonNode chats = JsonNode::array();
  for (int i = 0; i < kOneToOne; ++i) {
    const std::string peer = key('a', i);
    contacts.push_back({{"id", peer},
                        {"displayName", "Contact " + std::to_string(i)},
                        {"added", true},
                        {"hasAddedUs", true},
                        {"contactRequestState", 1}});
    chats.push_back({{"id", peer},
                     {"name", ""},
                     {"chatType", 1},
                     {"active", true},
                     {"timestamp", 1700000000000 + i},
                     {"lastClockValue", 1700000000000 + i},
                     {"unviewedMessagesCount", i % 7},
                     {"unviewedMentionsCount", i % 13 == 0 ? 1 : 0}});
  }
  for (int g = 0; g < kGroups; ++g) {
    JsonNode members = JsonNode::array();
    for (int m = 0; m < 5; ++m)
      members.push_back({{"id", key('a', (g * 5 + m) % kOneToOne)}, {"admin", m == 0}});
    chats.push_back({{"id", "group-" + std::to_string(g)},
                     {"name", "Group " + std::to_string(g)},
                     {"chatType", 3},
                     {"active", true},
                     {"color", "#4360df"},
                     {"timestamp", 1700000000000 + g},
                     {"lastClockValue", 1700000000000 + g},
                     {"unviewedMessagesCount", g % 3},
                     {"members", members}});
  }
  JsonNode communities = JsonNode::array();
  for (int c = 0; c < kCommunities; ++c) {
    const std::string id = "0x03" + std::string(58, 'c') + std::to_string(1000 + c);
    JsonNode channels = JsonNode::object();
    for (int k = 0; k < kChannels; ++k) {
      const std::string channel = "channel-" + std::to_string(k);
      channels[channel] = {{"id", channel},
                           {"name", "channel " + std::to_string(k)},
                           {"position", k},
                           {"canPost", true},
                           {"canView", true}};
    }
    JsonNode members = JsonNode::object();
    for (int m = 0; m < 10; ++m) members[key('a', (c * 10 + m) % kOneToOne)] = {{"roles", {1}}};
    communities.push_back({{"id", id},
                           {"name", "Community " + std::to_string(c)},
                           {"description", "A community of the benchmark"},
                           {"joined", true},
                           {"isMember", true},
                           {"spectated", false},
                           {"canJoin", true},
                           {"color", "#abcdef"},
                           {"members", members},
                           {"chats", channels}});
  }
  return {{"contacts", contacts}, {"chats", chats}, {"communities", communities}};
}

// The client fixture, driven by the benchmark instead of a test: a profile made once, then a
// fresh client and a login per iteration.
class LoginRun : public test_support::ClientTest {
 public:
  explicit LoginRun(bool loaded) : loaded_(loaded) {
    SetUp();
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    pumpUntil([&] { return controller().mainModule()->isLoaded(); });
    if (loaded)
      seeded_ = standin_seed_messenger(loadedSeed().dump().c_str()) == 1;
    else
      seeded_ = true;
  }
  ~LoginRun() override { TearDown(); }

  bool ready() const { return seeded_; }

  // A new client on the folder, standing at the login; then the time from the password to the
  // sections built and to QML having read them (zero when the window never came).
  std::pair<double, double> logIn() {
    restartClient();
    standin_record_calls(0);
    core::logging::setMinLevels(core::logging::LogLevel::INFO, core::logging::LogLevel::NONE);
    Clock::time_point built{};
    backend::on(*foundation().events, modules::main::signalMainLoaded, backend::newUuid(),
                lifetime_, [&](const backend::Args&) { built = Clock::now(); });
    auto& accounts = *controller().accountsService();
    const auto listed = accounts.openedAccounts();
    if (listed.size() != 1) return {0, 0};
    const auto start = Clock::now();
    accounts.login(listed[0], global::hashPassword(kPassword));
    if (!pumpUntil(
            [&] { return built != Clock::time_point{} && controller().mainModule()->isLoaded(); }))
      return {0, 0};
    const auto readStart = Clock::now();
    const auto lines = qmlLinesFrom("qrc:///probes/main_window.qml", "main window section: ");
    const auto read = Clock::now() - readStart;
    // The seven fixed rows, the personal chats, and a row per community.
    if (lines.size() != static_cast<std::size_t>(8 + (loaded_ ? kCommunities : 0))) return {0, 0};
    return {std::chrono::duration<double>(built - start).count(),
            std::chrono::duration<double>(read).count()};
  }

  void TestBody() override {}

 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  int poolProcessors() const override { return core::tasks::reportedProcessorCount(); }

 private:
  bool loaded_ = false;
  bool seeded_ = false;
  backend::Lifetime lifetime_;
};

void runLogins(benchmark::State& state, bool loaded) {
  LoginRun run(loaded);
  if (!run.ready()) {
    state.SkipWithError("the profile could not be seeded");
    return;
  }
  double builtTotal = 0;
  double readTotal = 0;
  std::vector<double> times;
  for (auto _ : state) {
    const auto [built, read] = run.logIn();
    if (built <= 0) {
      state.SkipWithError("the main window never came");
      break;
    }
    builtTotal += built;
    readTotal += read;
    state.SetIterationTime(built + read);
    times.push_back(built + read);
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  const double n = static_cast<double>(state.iterations());
  state.counters["sections_built_ms"] = builtTotal * 1000 / n;
  state.counters["qml_read_ms"] = readTotal * 1000 / n;
  state.counters["min_ms"] = times.front() * 1000;
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
}

void BM_LoginEmptyProfile(benchmark::State& state) {
  runLogins(state, false);
}
void BM_LoginLoadedProfile(benchmark::State& state) {
  runLogins(state, true);
}

BENCHMARK(BM_LoginEmptyProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoginLoadedProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
