#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/logging/log.h"

namespace logtest {

// 2024-03-05 06:07:08.912 UTC.
inline core::logging::WallTime fixedClock() {
  return {1709618828, 912'345'678};
}
inline constexpr const char* fixedStamp = "2024-03-05 06:07:08.912Z";

// Under the stream's lock, as the sinks write: a line a worker logs meanwhile lands after the
// end, never over what is being read.
inline std::string readAll(std::FILE* f) {
  ::flockfile(f);
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  ::funlockfile(f);
  return text;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Console and failure reports into temp files, a fixed clock, colours off,
// the log file in a fresh temp folder, both minimum levels at NONE.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldCwd = std::filesystem::current_path();
    char tmpl[] = "/tmp/mirvok-log-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    console = std::tmpfile();
    failures = std::tmpfile();
    core::logging::setConsoleOutput(console, false);
    core::logging::setFailureOutput(failures);
    core::logging::setWallClock(fixedClock);
    core::logging::setMinLevels(core::logging::LogLevel::NONE, core::logging::LogLevel::NONE);
    logPath = (dir / "logs" / "run.log").string();
    ASSERT_TRUE(core::logging::setLogFile(logPath));
  }

  void TearDown() override {
    std::filesystem::current_path(oldCwd);
    core::logging::initLogging();
    core::logging::setConsoleOutput(nullptr, false);
    core::logging::setFailureOutput(nullptr);
    core::logging::setWallClock(nullptr);
    std::fclose(console);
    std::fclose(failures);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::string consoleText() { return readAll(console); }
  std::string failureText() { return readAll(failures); }
  std::string fileText() { return readFile(logPath); }

  // Makes the temp folder the current directory, with no log file open and the
  // default path in place.
  void startFresh() {
    std::filesystem::current_path(dir);
    core::logging::initLogging();
    core::logging::setConsoleOutput(console, false);
  }

  std::filesystem::path oldCwd;
  std::filesystem::path dir;
  std::string logPath;
  std::FILE* console = nullptr;
  std::FILE* failures = nullptr;
};

}  // namespace logtest
