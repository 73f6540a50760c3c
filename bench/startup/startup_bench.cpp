// The whole client process, measured from outside on a fresh data directory each time: the
// time from spawning it to its line "starting application...", the peak resident memory and
// the CPU time (user + system, as wait4 gives it) of the run (it is stopped with SIGTERM right
// after that line).
//
// Goals, against a bare Qt Quick program that shows one window with one rectangle (the peer,
// bare_quick.cpp): start-up time and peak resident memory within 2x, start-up CPU within 1.5x,
// and the first frame within 2x. BM_StartupAgainstBareQtQuick runs the two in pairs,
// alternating which goes first, and reports the ratios of the pairs (client over peer, min and
// median) with the load average of the run beside them; compare quiet and loaded machines by
// that figure. BM_FirstFrameAgainstBareQtQuick does the same for the time from spawning to the
// first frame the first Qt Quick window swaps, which a small library preloaded into both
// programs reports (first_frame_probe.cpp); those runs are stopped once the frame is in.
// BM_StartupAgainstPeerLikeTheStub, no goal, pairs the client with the peer run --like-stub.
//
//   QT_QPA_PLATFORM=offscreen build/default/bin/startup_bench
//   MIRVOK_STARTUP_CLIENT=/other/build/bin/client build/default/bin/startup_bench   (another build)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/build_paths.h"

extern char** environ;

namespace {

struct Run {
  double secondsToStart = 0;
  double secondsToFirstFrame = 0;  // with the probe only
  double cpuSeconds = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

// The clock the probe reads in the other process.
long long monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Waits up to ten seconds for the probe's line; 0 when none came.
long long readFrameTime(int fd) {
  std::string text;
  const long long deadline = monotonicNanoseconds() + 10'000'000'000LL;
  while (text.find('\n') == std::string::npos) {
    const long long left = deadline - monotonicNanoseconds();
    if (left <= 0) return 0;
    pollfd watched{fd, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(left / 1'000'000) + 1) <= 0) return 0;
    char buffer[64];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return 0;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return std::atoll(text.c_str());
}

std::string clientBinary() {
  const char* other = std::getenv("MIRVOK_STARTUP_CLIENT");
  return other != nullptr && *other != '\0' ? other : MIRVOK_CLIENT;
}

// The client must end cleanly on SIGTERM; the plain peer has no handler and is simply ended
// by it, the one run --like-stub ends its event loop and returns.
// With `probe`, the first-frame library is preloaded and the run lasts until it reports;
// `peerArgument`, when set, is the peer's one argument.
Run runOnce(const std::string& binary, bool client, bool probe = false,
            const char* peerArgument = nullptr) {
  Run run;
  std::string pattern = (std::filesystem::temp_directory_path() / "mirvok-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return run;
  std::string dataArg = "--dataDir=" + pattern;
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  if (client) argv.push_back(dataArg.data());
  if (!client && peerArgument != nullptr) argv.push_back(const_cast<char*>(peerArgument));
  argv.push_back(nullptr);

  constexpr int frameFd = 3;
  std::vector<std::string> envText{"QT_QPA_PLATFORM=offscreen"};
  std::string preload = std::string("LD_PRELOAD=") + FIRST_FRAME_PROBE;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (probe && entry.starts_with("LD_PRELOAD=")) {
      preload += ":" + std::string(entry.substr(11));
    } else {
      envText.emplace_back(entry);
    }
  }
  if (probe) {
    envText.push_back(preload);
    envText.push_back("MIRVOK_FIRST_FRAME_FD=" + std::to_string(frameFd));
  }
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  int frame[2] = {-1, -1};
  if (probe && pipe2(frame, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (probe) posix_spawn_file_actions_adddup2(&actions, frame[1], frameFd);
  pid_t pid = 0;
  const long long startNs = monotonicNanoseconds();
  const auto start = std::chrono::steady_clock::now();
  const int spawned =
      posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (probe) close(frame[1]);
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
    if (probe && run.ok) {
      const long long frameNs = readFrameTime(frame[0]);
      run.secondsToFirstFrame = static_cast<double>(frameNs - startNs) / 1e9;
      run.ok = frameNs > startNs;
    }
    kill(pid, SIGTERM);
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (client) run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  close(out[0]);
  if (probe) close(frame[0]);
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

// One pair of runs, alternating which goes first.
struct Pair {
  Run ours;
  Run peer;
};
Pair runPair(const std::string& client, bool clientFirst, bool probe,
             const char* peerArgument = nullptr) {
  Pair pair;
  if (clientFirst) {
    pair.ours = runOnce(client, true, probe);
    pair.peer = runOnce(BARE_QUICK_PROGRAM, false, probe, peerArgument);
  } else {
    pair.peer = runOnce(BARE_QUICK_PROGRAM, false, probe, peerArgument);
    pair.ours = runOnce(client, true, probe);
  }
  return pair;
}

// One iteration is one pair; its time is the client's.
void startupInPairs(benchmark::State& state, const char* peerArgument) {
  const std::string client = clientBinary();
  std::vector<double> timeRatios, memoryRatios, cpuRatios, clientMs, peerMs, clientMiB, peerMiB,
      clientCpuMs, peerCpuMs, loads;
  bool clientFirst = true;
  for (auto _ : state) {
    const auto [ours, peer] = runPair(client, clientFirst, false, peerArgument);
    clientFirst = !clientFirst;
    if (!ours.ok || !peer.ok || peer.secondsToStart <= 0 || peer.peakKilobytes <= 0) {
      state.SkipWithError("a program did not start and stop cleanly");
      break;
    }
    state.SetIterationTime(ours.secondsToStart);
    timeRatios.push_back(ours.secondsToStart / peer.secondsToStart);
    memoryRatios.push_back(static_cast<double>(ours.peakKilobytes) /
                           static_cast<double>(peer.peakKilobytes));
    cpuRatios.push_back(peer.cpuSeconds > 0 ? ours.cpuSeconds / peer.cpuSeconds : 0);
    clientMs.push_back(ours.secondsToStart * 1e3);
    peerMs.push_back(peer.secondsToStart * 1e3);
    clientCpuMs.push_back(ours.cpuSeconds * 1e3);
    peerCpuMs.push_back(peer.cpuSeconds * 1e3);
    clientMiB.push_back(static_cast<double>(ours.peakKilobytes) / 1024.0);
    peerMiB.push_back(static_cast<double>(peer.peakKilobytes) / 1024.0);
    loads.push_back(loadAverage());
  }
  state.counters["time_x_min"] = minimum(timeRatios);
  state.counters["time_x_median"] = median(timeRatios);
  state.counters["rss_x_min"] = minimum(memoryRatios);
  state.counters["rss_x_median"] = median(memoryRatios);
  state.counters["cpu_x_min"] = minimum(cpuRatios);
  state.counters["cpu_x_median"] = median(cpuRatios);
  state.counters["client_cpu_ms_median"] = median(clientCpuMs);
  state.counters["peer_cpu_ms_median"] = median(peerCpuMs);
  state.counters["client_ms_median"] = median(clientMs);
  state.counters["peer_ms_median"] = median(peerMs);
  state.counters["client_MiB_median"] = median(clientMiB);
  state.counters["peer_MiB_median"] = median(peerMiB);
  state.counters["load1"] = median(loads);
}

void BM_StartupAgainstBareQtQuick(benchmark::State& state) {
  startupInPairs(state, nullptr);
}
BENCHMARK(BM_StartupAgainstBareQtQuick)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// No goal: the same pairs against the peer run --like-stub, which draws the stub window's list
// of text and ends cleanly on SIGTERM as the client does, so that what of the ratio above is
// the window's text and the clean end, and what is the client's own, can be told apart.
void BM_StartupAgainstPeerLikeTheStub(benchmark::State& state) {
  startupInPairs(state, "--like-stub");
}
BENCHMARK(BM_StartupAgainstPeerLikeTheStub)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// One iteration is one pair, both with the first-frame probe; its time is the client's frame.
void BM_FirstFrameAgainstBareQtQuick(benchmark::State& state) {
  const std::string client = clientBinary();
  std::vector<double> ratios, clientMs, peerMs, loads;
  bool clientFirst = true;
  for (auto _ : state) {
    const auto [ours, peer] = runPair(client, clientFirst, true);
    clientFirst = !clientFirst;
    if (!ours.ok || !peer.ok || peer.secondsToFirstFrame <= 0) {
      state.SkipWithError("a program did not show its first frame and stop cleanly");
      break;
    }
    state.SetIterationTime(ours.secondsToFirstFrame);
    ratios.push_back(ours.secondsToFirstFrame / peer.secondsToFirstFrame);
    clientMs.push_back(ours.secondsToFirstFrame * 1e3);
    peerMs.push_back(peer.secondsToFirstFrame * 1e3);
    loads.push_back(loadAverage());
  }
  state.counters["frame_x_min"] = minimum(ratios);
  state.counters["frame_x_median"] = median(ratios);
  state.counters["client_frame_ms_median"] = median(clientMs);
  state.counters["peer_frame_ms_median"] = median(peerMs);
  state.counters["load1"] = median(loads);
}
BENCHMARK(BM_FirstFrameAgainstBareQtQuick)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
