// From the password to the main window, in this process over the real bridge offscreen and the
// stand-in backend (tests/support/client_fixture.h), with the log at its usual level: the login
// call, the node's login, the messenger's start, the chats, communities and contacts loaded,
// every section built and QML reading the section list. An empty profile beside a loaded one:
// 1,000 chats (800 one-to-one with their contacts, 200 groups of 5) and 100 joined communities
// of 5 channels, seeded through the stand-in's hook. Each iteration starts a fresh client on the
// same folder and logs in again. The client's pool is sized as the program sizes it (one
// participant per processor the OS reports, `reportedProcessorCount`), not as the tests size
// theirs (the UI thread and one worker), so the chats, communities and contacts load side by
// side as they do in the program. Goal: the loaded profile under 70 ms.
//
// Beside the logins it prints the stand-in's share (`backend_ms`: the wall time in which the
// stand-in was at work, inside its exports or on its own thread, from the password to the
// sections built; `backend_sum_ms` adds its threads' times) and the client's, the rest of each
// login (`client_*_ms`). The stand-in's share holds its password hash (100,000 iterations).
//
// BM_FirstLoginLoadedProfile stands for what a user meets: each iteration runs this program
// again as a fresh process on the profile's folder, which stands at the login screen for a
// second (the time a user takes to type the password) and logs in once from QML
// (`loginRequested` to `appLoaded`), then again in a warm re-login between the same two
// points; it reports both and their ratio, and each one's stand-in and client shares. Goals: the
// first login under 100 ms, and within 1.3x of the warm one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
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

extern char** environ;

namespace {

using core::json::JsonNode;
using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "login-bench";
// Set in the fresh process of a first login: the profile's folder.
constexpr const char* kFirstLoginFolder = "MIRVOK_LOGIN_BENCH_FOLDER";
// From the login screen to the password typed, in the fresh process of a first login.
constexpr std::chrono::milliseconds kTypingTime{1000};
constexpr int kOneToOne = 800;
constexpr int kGroups = 200;
constexpr int kCommunities = 100;
constexpr int kChannels = 5;

// The stand-in's time at work since its meter was last started, in milliseconds: the wall time
// in which any of its threads was at work, and their times added.
struct BackendTime {
  double wallMs = 0;
  double sumMs = 0;
};

void startBackendMeter() {
  standin_busy_time(nullptr, nullptr, 1);
}

BackendTime backendTime() {
  std::int64_t sum = 0;
  std::int64_t wall = 0;
  standin_busy_time(&sum, &wall, 0);
  return {static_cast<double>(wall) / 1e6, static_cast<double>(sum) / 1e6};
}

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

// The client fixture as the benchmark drives it: the tests' quiet QML documents, and a pool
// sized as the program sizes it.
class BenchClient : public test_support::ClientTest {
 public:
  void TestBody() override {}

 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  int poolProcessors() const override { return core::tasks::reportedProcessorCount(); }
};

// The client fixture, driven by the benchmark instead of a test: a profile made once, then a
// fresh client and a login per iteration.
class LoginRun : public BenchClient {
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

  // The profile's folder, left as it is for the fresh processes: the client stops so that they
  // can open it, and the fixture's teardown removes it.
  std::string releaseFolder() {
    stopClient();
    return dataDirectory.string();
  }

  struct Times {
    double built = 0;  // seconds, from the password to the sections built; 0 when they never came
    double read = 0;   // seconds of QML reading the section list
    BackendTime backend;  // the stand-in's, up to the sections built
  };

  // A new client on the folder, standing at the login; then the time from the password to the
  // sections built and to QML having read them.
  Times logIn() {
    restartClient();
    standin_record_calls(0);
    core::logging::setMinLevels(core::logging::LogLevel::INFO, core::logging::LogLevel::NONE);
    Clock::time_point built{};
    BackendTime backendUntilBuilt;
    backend::on(*foundation().events, modules::main::signalMainLoaded, backend::newUuid(),
                lifetime_, [&](const backend::Args&) {
                  built = Clock::now();
                  backendUntilBuilt = backendTime();
                });
    auto& accounts = *controller().accountsService();
    const auto listed = accounts.openedAccounts();
    if (listed.size() != 1) return {};
    startBackendMeter();
    const auto start = Clock::now();
    accounts.login(listed[0], global::hashPassword(kPassword));
    if (!pumpUntil(
            [&] { return built != Clock::time_point{} && controller().mainModule()->isLoaded(); }))
      return {};
    const auto readStart = Clock::now();
    const auto lines = qmlLinesFrom("qrc:///probes/main_window.qml", "main window section: ");
    const auto read = Clock::now() - readStart;
    // The seven fixed rows, the personal chats, and a row per community.
    if (lines.size() != static_cast<std::size_t>(8 + (loaded_ ? kCommunities : 0))) return {};
    return {std::chrono::duration<double>(built - start).count(),
            std::chrono::duration<double>(read).count(), backendUntilBuilt};
  }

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
  double backendTotal = 0;
  double backendSumTotal = 0;
  std::vector<double> times;
  std::vector<double> clientTimes;
  for (auto _ : state) {
    const auto login = run.logIn();
    if (login.built <= 0) {
      state.SkipWithError("the main window never came");
      break;
    }
    builtTotal += login.built;
    readTotal += login.read;
    backendTotal += login.backend.wallMs;
    backendSumTotal += login.backend.sumMs;
    state.SetIterationTime(login.built + login.read);
    times.push_back(login.built + login.read);
    clientTimes.push_back((login.built + login.read) * 1000 - login.backend.wallMs);
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  std::sort(clientTimes.begin(), clientTimes.end());
  const double n = static_cast<double>(state.iterations());
  state.counters["sections_built_ms"] = builtTotal * 1000 / n;
  state.counters["qml_read_ms"] = readTotal * 1000 / n;
  state.counters["min_ms"] = times.front() * 1000;
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
  state.counters["backend_ms"] = backendTotal / n;
  state.counters["backend_sum_ms"] = backendSumTotal / n;
  state.counters["client_min_ms"] = clientTimes.front();
  state.counters["client_median_ms"] = clientTimes[clientTimes.size() / 2];
}

// One process's logins from QML on a profile's folder made by another process.
class QmlLogins : public BenchClient {
 public:
  explicit QmlLogins(std::string folder) {
    SetUp();
    ownFolder_ = dataDirectory;
    dataDirectory = std::move(folder);
  }
  ~QmlLogins() override {
    stopClient();
    dataDirectory = ownFolder_;  // the profile's folder belongs to the parent
    TearDown();
  }

  // From QML's `loginRequested` to the onboarding module's `appLoaded`, in milliseconds as QML
  // reads the clock; 0 when the window never came. `backendMs`: the stand-in's wall time at work
  // up to the sections built, just before `appLoaded`.
  double logIn(int round, double& backendMs) {
    const auto listed = controller().accountsService()->openedAccounts();
    if (listed.size() != 1) return 0;
    const std::string marker = "login bench " + std::to_string(round) + " loaded in ";
    backend::on(*foundation().events, modules::main::signalMainLoaded, backend::newUuid(),
                lifetime_, [&](const backend::Args&) { backendMs = backendTime().wallMs; });
    startBackendMeter();
    runQml(
        "import QtQuick\nItem {\n  id: root\n  property double start: 0\n"
        "  Connections {\n    target: onboardingModule\n"
        "    function onAppLoaded() { console.log('" +
        marker +
        "' + (Date.now() - root.start)) }\n  }\n"
        "  Component.onCompleted: {\n    start = Date.now()\n"
        "    onboardingModule.loginRequested('" +
        listed[0].keyUid + "', 1, '{\"password\":\"" + kPassword + "\"}')\n  }\n}\n");
    if (!pumpUntil([&] { return !consoleLinesFrom(marker).empty(); })) return 0;
    return std::atof(consoleLinesFrom(marker).front().substr(marker.size()).c_str());
  }

  int run() {
    core::logging::setMinLevels(core::logging::LogLevel::INFO, core::logging::LogLevel::NONE);
    startClient();
    // The user reads the login screen and types the password: the client's event loop runs
    // meanwhile, as it does in the program.
    const auto typed = Clock::now() + kTypingTime;
    pumpUntil([&] { return Clock::now() >= typed; });
    double firstBackend = 0;
    const double first = logIn(1, firstBackend);
    restartClient();
    double warmBackend = 0;
    const double warm = logIn(2, warmBackend);
    if (first <= 0 || warm <= 0) return 1;
    std::printf("first %.3f warm %.3f backend %.3f %.3f\n", first, warm, firstBackend, warmBackend);
    std::fflush(stdout);
    return 0;
  }

 private:
  std::filesystem::path ownFolder_;
  backend::Lifetime lifetime_;
};

// What a fresh process measured, in milliseconds: its first and warm login, and the stand-in's
// wall time at work in each.
struct FreshLogins {
  double first = 0;
  double warm = 0;
  double firstBackend = 0;
  double warmBackend = 0;
};

// Runs this program again on the folder; its logins (all 0 when it did not log in).
FreshLogins firstLoginInFreshProcess(const std::string& folder) {
  std::vector<std::string> envText{std::string(kFirstLoginFolder) + "=" + folder};
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv{const_cast<char*>(self.c_str()), nullptr};

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
  }
  close(out[0]);
  FreshLogins logins;
  if (std::sscanf(text.c_str(), "first %lf warm %lf backend %lf %lf", &logins.first, &logins.warm,
                  &logins.firstBackend, &logins.warmBackend) != 4)
    return {};
  return logins;
}

double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_FirstLoginLoadedProfile(benchmark::State& state) {
  LoginRun profile(true);
  if (!profile.ready()) {
    state.SkipWithError("the profile could not be seeded");
    return;
  }
  const std::string folder = profile.releaseFolder();
  std::vector<double> firsts, warms, ratios, firstBackends, warmBackends, firstClients, warmClients;
  for (auto _ : state) {
    const FreshLogins logins = firstLoginInFreshProcess(folder);
    if (logins.first <= 0) {
      state.SkipWithError("a fresh process did not log in");
      break;
    }
    state.SetIterationTime(logins.first / 1000);
    firsts.push_back(logins.first);
    warms.push_back(logins.warm);
    ratios.push_back(logins.first / logins.warm);
    firstBackends.push_back(logins.firstBackend);
    warmBackends.push_back(logins.warmBackend);
    firstClients.push_back(logins.first - logins.firstBackend);
    warmClients.push_back(logins.warm - logins.warmBackend);
  }
  if (firsts.empty()) return;
  state.counters["first_min_ms"] = *std::min_element(firsts.begin(), firsts.end());
  state.counters["first_median_ms"] = medianOf(firsts);
  state.counters["warm_min_ms"] = *std::min_element(warms.begin(), warms.end());
  state.counters["warm_median_ms"] = medianOf(warms);
  state.counters["first_x_warm_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["first_x_warm_median"] = medianOf(ratios);
  state.counters["first_backend_median_ms"] = medianOf(firstBackends);
  state.counters["warm_backend_median_ms"] = medianOf(warmBackends);
  state.counters["first_client_median_ms"] = medianOf(firstClients);
  state.counters["warm_client_median_ms"] = medianOf(warmClients);
}

void BM_LoginEmptyProfile(benchmark::State& state) {
  runLogins(state, false);
}
void BM_LoginLoadedProfile(benchmark::State& state) {
  runLogins(state, true);
}

BENCHMARK(BM_LoginEmptyProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoginLoadedProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstLoginLoadedProfile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

// The fresh process of a first login runs its logins instead of the benchmarks.
int main(int argc, char** argv) {
  if (const char* folder = std::getenv(kFirstLoginFolder); folder != nullptr && *folder != '\0') {
    QmlLogins logins(folder);
    return logins.run();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
