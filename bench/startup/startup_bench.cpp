// The whole client process, measured from outside on a fresh data directory each time: the
// time from spawning it to its line "starting application..." and the peak resident memory of
// the run (it is stopped with SIGTERM right after that line).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double secondsToStart = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

Run runOnce() {
  Run run;
  std::string pattern = (std::filesystem::temp_directory_path() / "mirvok-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return run;
  const std::string binary = MIRVOK_BINARY_DIR "/bin/client";
  std::string dataArg = "--dataDir=" + pattern;
  char* argv[] = {const_cast<char*>(binary.c_str()), dataArg.data(), nullptr};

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
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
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
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  close(out[0]);
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  return run;
}

void BM_ClientStartToEventLoop(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {
    const Run run = runOnce();
    if (!run.ok) {
      state.SkipWithError("the client did not start and stop cleanly");
      break;
    }
    state.SetIterationTime(run.secondsToStart);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_ClientStartToEventLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
