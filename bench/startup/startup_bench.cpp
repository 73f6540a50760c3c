// The whole client process, measured from outside on a fresh data directory each time: the
// time from spawning it to its line "starting application..." and the peak resident memory of
// the run (it is stopped with SIGTERM right after that line).
//
// Goal: start-up within 2x of a bare Qt Quick program that loads one empty Window (the peer,
// bare_quick.cpp), in time and in peak resident memory. BM_StartupAgainstBareQtQuick runs the
// two in pairs, alternating which goes first, and reports the ratios of the pairs (client over
// peer, min and median) with the load average of the run beside them; compare quiet and loaded
// machines by that figure.
//
//   QT_QPA_PLATFORM=offscreen build/default/bin/startup_bench
//   MIRVOK_STARTUP_CLIENT=/other/build/bin/client build/default/bin/startup_bench   (another build)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/build_paths.h"

extern char** environ;

namespace {

struct Run {
  double secondsToStart = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

std::string clientBinary() {
  const char* other = std::getenv("MIRVOK_STARTUP_CLIENT");
  return other != nullptr && *other != '\0' ? other : MIRVOK_CLIENT;
}

// The client must end cleanly on SIGTERM; the peer has no handler and is simply ended by it.
Run runOnce(const std::string& binary, bool client) {
  Run run;
  std::string pattern = (std::filesystem::temp_directory_path() / "mirvok-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return run;
  std::string dataArg = "--dataDir=" + pattern;
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  if (client) argv.push_back(dataArg.data());
  argv.push_back(nullptr);

  std::vector<std::string> envText{"QT_QPA_PLATFORM=offscreen"};
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned =
      posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned == 0) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.find("starting application...") != std::string::npos) {
        run.secondsToStart =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.ok = true;
        break;
      }
    }
    kill(pid, SIGTERM);
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    if (client) run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  close(out[0]);
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  return run;
}

double loadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = 0;
  file >> load;
  return load;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double minimum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void startAlone(benchmark::State& state, const std::string& binary, bool client) {
  long peak = 0;
  for (auto _ : state) {
    const Run run = runOnce(binary, client);
    if (!run.ok) {
      state.SkipWithError("the program did not start and stop cleanly");
      break;
    }
    state.SetIterationTime(run.secondsToStart);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_ClientStartToEventLoop(benchmark::State& state) {
  startAlone(state, clientBinary(), true);
}
BENCHMARK(BM_ClientStartToEventLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_BareQtQuickStartToEventLoop(benchmark::State& state) {
  startAlone(state, BARE_QUICK_PROGRAM, false);
}
BENCHMARK(BM_BareQtQuickStartToEventLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// One iteration is one pair; its time is the client's.
void BM_StartupAgainstBareQtQuick(benchmark::State& state) {
  const std::string client = clientBinary();
  std::vector<double> timeRatios, memoryRatios, clientMs, peerMs, clientMiB, peerMiB, loads;
  bool clientFirst = true;
  for (auto _ : state) {
    Run ours, peer;
    if (clientFirst) {
      ours = runOnce(client, true);
      peer = runOnce(BARE_QUICK_PROGRAM, false);
    } else {
      peer = runOnce(BARE_QUICK_PROGRAM, false);
      ours = runOnce(client, true);
    }
    clientFirst = !clientFirst;
    if (!ours.ok || !peer.ok || peer.secondsToStart <= 0 || peer.peakKilobytes <= 0) {
      state.SkipWithError("a program did not start and stop cleanly");
      break;
    }
    state.SetIterationTime(ours.secondsToStart);
    timeRatios.push_back(ours.secondsToStart / peer.secondsToStart);
    memoryRatios.push_back(static_cast<double>(ours.peakKilobytes) /
                           static_cast<double>(peer.peakKilobytes));
    clientMs.push_back(ours.secondsToStart * 1e3);
    peerMs.push_back(peer.secondsToStart * 1e3);
    clientMiB.push_back(static_cast<double>(ours.peakKilobytes) / 1024.0);
    peerMiB.push_back(static_cast<double>(peer.peakKilobytes) / 1024.0);
    loads.push_back(loadAverage());
  }
  state.counters["time_x_min"] = minimum(timeRatios);
  state.counters["time_x_median"] = median(timeRatios);
  state.counters["rss_x_min"] = minimum(memoryRatios);
  state.counters["rss_x_median"] = median(memoryRatios);
  state.counters["client_ms_median"] = median(clientMs);
  state.counters["peer_ms_median"] = median(peerMs);
  state.counters["client_MiB_median"] = median(clientMiB);
  state.counters["peer_MiB_median"] = median(peerMiB);
  state.counters["load1"] = median(loads);
}
BENCHMARK(BM_StartupAgainstBareQtQuick)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
