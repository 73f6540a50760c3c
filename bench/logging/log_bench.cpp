// The cost of a log statement: rejected by the filter, and accepted and written
// to a file, beside spdlog writing an equivalent line to a file.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/logging/log.h"

namespace {

using namespace core::logging;

// A fresh folder for this run's files, removed at exit.
const std::filesystem::path& benchDir() {
  static const std::filesystem::path dir = [] {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "mirvok-log-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    return std::filesystem::path(tmpl);
  }();
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(benchDir(), ignored);
    }
  } cleanup;
  return dir;
}

std::shared_ptr<spdlog::logger> spdlogFileLogger(const std::string& name, bool flushEveryLine,
                                                 const std::string& path) {
  auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
  auto logger = std::make_shared<spdlog::logger>(name, sink);
  // The same fields as our line: label, UTC stamp, padded message, topic, tid, source.
  logger->set_pattern("%L %Y-%m-%d %H:%M:%S.%eZ %-42v", spdlog::pattern_time_type::utc);
  logger->set_level(spdlog::level::info);
  if (flushEveryLine) logger->flush_on(spdlog::level::trace);
  return logger;
}

std::string filePath(const std::string& name) {
  return (benchDir() / (name + ".log")).string();
}

// spdlog's loggers, made once before main and so before any benchmark thread: several threads
// making the same logger at once would race. They stay out of spdlog's registry.
struct SpdlogLoggers {
  std::shared_ptr<spdlog::logger> rejected =
      spdlogFileLogger("rejected", false, filePath("rejected"));
  std::shared_ptr<spdlog::logger> flushed = spdlogFileLogger("flushed", true, filePath("flushed"));
  std::shared_ptr<spdlog::logger> buffered =
      spdlogFileLogger("buffered", false, filePath("buffered"));
  std::shared_ptr<spdlog::logger> flushedToNull =
      spdlogFileLogger("flushed-null", true, "/dev/null");
  std::shared_ptr<spdlog::logger> bufferedToNull =
      spdlogFileLogger("buffered-null", false, "/dev/null");
};

const SpdlogLoggers& spdlogLoggers() {
  static const SpdlogLoggers loggers;
  return loggers;
}
const SpdlogLoggers& madeBeforeMain = spdlogLoggers();

// After a run (every thread has left its loop): the run's lines go, so that repetitions do not
// pile up a file of hundreds of megabytes.
void emptyFile(benchmark::State& state, const std::shared_ptr<spdlog::logger>& logger,
               const std::string& path) {
  if (state.thread_index() != 0 || path == "/dev/null") return;
  logger->flush();
  std::error_code ignored;
  std::filesystem::resize_file(path, 0, ignored);
}

void BM_Rejected(benchmark::State& state) {
  setMinLevels(LogLevel::INFO, LogLevel::INFO);
  int64_t i = 0;
  for (auto _ : state) {
    LOG_DEBUG(topics::chatService, "hello", "count", ++i, "name", "value");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Rejected)->ThreadRange(1, 4);

void BM_Rejected_spdlog(benchmark::State& state) {
  const auto& logger = spdlogLoggers().rejected;
  int64_t i = 0;
  for (auto _ : state) {
    logger->debug("hello topics=\"chat-service\" count={} name={}", ++i, "value");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Rejected_spdlog)->ThreadRange(1, 4);

void accepted(benchmark::State& state, const std::string& path) {
  if (state.thread_index() == 0) {
    setLogFile(path);
    setMinLevels(LogLevel::FATAL, LogLevel::INFO);  // the file only
  }
  int64_t i = 0;
  for (auto _ : state) {
    LOG_INFO(topics::chatService, "hello", "count", ++i, "name", "value");
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0 && path != "/dev/null") {
    setLogFile("/dev/null");
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

void BM_AcceptedToFile(benchmark::State& state) {
  accepted(state, (benchDir() / "ours.log").string());
}
BENCHMARK(BM_AcceptedToFile)->ThreadRange(1, 4)->UseRealTime();

void spdlogAccepted(benchmark::State& state, const std::shared_ptr<spdlog::logger>& logger,
                    const std::string& path) {
  int64_t i = 0;
  for (auto _ : state) {
    logger->info("hello{:37} topics=\"chat-service\" tid={} file={}:{} count={} name={}", "",
                 ::gettid(), "log_bench.cpp", __LINE__, ++i, "value");
  }
  state.SetItemsProcessed(state.iterations());
  emptyFile(state, logger, path);
}

// Each line flushed, as our file sink does.
void BM_AcceptedToFile_spdlogFlushed(benchmark::State& state) {
  spdlogAccepted(state, spdlogLoggers().flushed, filePath("flushed"));
}
BENCHMARK(BM_AcceptedToFile_spdlogFlushed)->ThreadRange(1, 4)->UseRealTime();

// spdlog's default: lines stay in the C stream's buffer until it fills.
void BM_AcceptedToFile_spdlogBuffered(benchmark::State& state) {
  spdlogAccepted(state, spdlogLoggers().buffered, filePath("buffered"));
}
BENCHMARK(BM_AcceptedToFile_spdlogBuffered)->ThreadRange(1, 4)->UseRealTime();

// The same with /dev/null as the file: what building and handing over a line
// costs without the disk.
void BM_AcceptedToDevNull(benchmark::State& state) {
  accepted(state, "/dev/null");
}
BENCHMARK(BM_AcceptedToDevNull)->ThreadRange(1, 4)->UseRealTime();

void BM_AcceptedToDevNull_spdlogFlushed(benchmark::State& state) {
  spdlogAccepted(state, spdlogLoggers().flushedToNull, "/dev/null");
}
BENCHMARK(BM_AcceptedToDevNull_spdlogFlushed)->ThreadRange(1, 4)->UseRealTime();

void BM_AcceptedToDevNull_spdlogBuffered(benchmark::State& state) {
  spdlogAccepted(state, spdlogLoggers().bufferedToNull, "/dev/null");
}
BENCHMARK(BM_AcceptedToDevNull_spdlogBuffered)->ThreadRange(1, 4)->UseRealTime();

}  // namespace
