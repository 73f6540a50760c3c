/*
 * Runs the log's two outputs, console and file, against real files, a full device, a pseudo
 * terminal and competing threads. The tests send statements through the LOG macros, then read back
 * what reached the file, the console and the failure text on standard error, and compare the
 * three. The output settings are shared by the whole process, so a test that needs the state
 * before any file is set calls startFresh first. The threaded tests count lines after all writers
 * are joined, so a torn, lost or doubled line shows up. The last two tests cover the choice of
 * colours.
 */
#include "core/logging/log_output.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <re2/re2.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/log.h"
#include "log_fixture.h"

namespace {

using namespace core::logging;
namespace fs = std::filesystem;

// How many of this process's descriptors are open on a file.
int openDescriptorsOn(const fs::path& file) {
  // canonical resolves symbolic links, because the links under /proc/self/fd point at resolved
  // paths. It throws when the file does not exist, so call this only for a file already created.
  const fs::path wanted = fs::canonical(file);
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    // The descriptor that lists the folder is itself among the entries, and one may be gone by the
    // time its link is read. The error code turns such a case into a skipped entry instead of an
    // exception.
    std::error_code ec;
    const fs::path target = fs::read_symlink(entry.path(), ec);
    if (!ec && target == wanted) ++count;
  }
  return count;
}

// Splits at CRLF and drops the separators. "a\r\nb" gives "a" and "b", "a\r\n" gives only "a", and
// empty text gives no lines. An unfinished tail is kept as an element of its own, so counts and
// pattern checks notice it.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));  // a torn line
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class LogOutput : public logtest::LogTest {};

TEST_F(LogOutput, DefaultFileIsOpenedByTheFirstAcceptedStatement) {
  startFresh();
  EXPECT_EQ(defaultLogFilePath(), "core_logging_output_test.log");
  EXPECT_EQ(logFilePath(), defaultLogFilePath());
  EXPECT_FALSE(logFileOpen());

  setMinLevels(LogLevel::INFO, LogLevel::INFO);
  // The rejected statement has to come first: once a statement has been accepted the file is open,
  // and the check would show nothing.
  LOG_DEBUG(noTopic, "rejected");
  EXPECT_FALSE(logFileOpen());
  EXPECT_FALSE(fs::exists(dir / defaultLogFilePath()));

  LOG_INFO(noTopic, "first");
  EXPECT_TRUE(logFileOpen());
  const std::string text = logtest::readFile(dir / defaultLogFilePath());
  // rfind with start 0 can match only at position 0, so this is a prefix test.
  EXPECT_EQ(text.rfind("INF ", 0), 0u);
  EXPECT_NE(text.find("first"), std::string::npos);
  // The file is created for its owner alone, mode 0600. The mask leaves out the special bits
  // beyond the nine permission bits.
  EXPECT_EQ(fs::status(dir / defaultLogFilePath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LogOutput, RunFileReplacesTheDefaultAndAppends) {
  startFresh();
  // Opens the default file, so that the descriptor count at the end shows it was closed by the
  // switch, not merely left unopened.
  LOG_INFO(noTopic, "before set-up");
  const fs::path run = dir / "data" / "logs" / "deeper" / "app_20240305_060708.log";
  // An ofstream creates no folders, so they are made here. The old content must be on disk before
  // setLogFile, since only then can appending be told from truncating.
  fs::create_directories(run.parent_path());
  { std::ofstream(run) << "earlier run\n"; }
  ASSERT_TRUE(setLogFile(run.string()));
  EXPECT_EQ(logFilePath(), run.string());
  LOG_INFO(noTopic, "after set-up");

  const std::string runText = logtest::readFile(run);
  // One prefix covers both facts: the old content survived, and the new line starts directly after
  // it.
  EXPECT_EQ(runText.rfind("earlier run\nINF ", 0), 0u);
  EXPECT_NE(runText.find("after set-up"), std::string::npos);
  const std::string defaultText = logtest::readFile(dir / defaultLogFilePath());
  EXPECT_NE(defaultText.find("before set-up"), std::string::npos);
  EXPECT_EQ(defaultText.find("after set-up"), std::string::npos);
  // The default file was closed.
  EXPECT_EQ(openDescriptorsOn(dir / defaultLogFilePath()), 0);
}

TEST_F(LogOutput, MissingFoldersAreCreated) {
  const fs::path run = dir / "a" / "b" / "c" / "run.log";
  ASSERT_TRUE(setLogFile(run.string()));
  LOG_INFO(noTopic, "deep");
  EXPECT_NE(logtest::readFile(run).find("deep"), std::string::npos);
  EXPECT_EQ(fs::status(run).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LogOutput, UnopenableFileKeepsTheConsoleLineAndIsRetried) {
  startFresh();
  fs::create_directory(dir / defaultLogFilePath());  // a folder cannot be opened as the file
  LOG_INFO(noTopic, "one");
  LOG_INFO(noTopic, "two");
  const std::string report = "[Scrivra] Log message not delivered: ";
  const std::string error = "cannot open: " + defaultLogFilePath() + "\n";
  // Two reports for two statements show that the open is tried again each time. The report holds
  // the bare message with the error joined straight on, as in "onecannot open:
  // core_logging_output_test.log".
  EXPECT_EQ(failureText(), report + "one" + error + report + "two" + error);
  const auto lines = linesOf(consoleText());
  ASSERT_EQ(lines.size(), 2u);
  // The message starts at column 29: 4 characters for "INF ", 10 for the date, a space, 12 for the
  // time with milliseconds, "Z" and another space.
  EXPECT_EQ(lines[0].substr(29, 3), "one");
  EXPECT_EQ(lines[1].substr(29, 3), "two");

  // Once the folder is out of the way, the next statement opens the file by itself, with no call
  // to setLogFile in between.
  fs::remove(dir / defaultLogFilePath());
  LOG_INFO(noTopic, "three");
  EXPECT_NE(logtest::readFile(dir / defaultLogFilePath()).find("three"), std::string::npos);
}

// A run file that cannot be opened: one line on standard error names its folder and the
// reason; the run goes on with the console alone, writing no other file (neither the previous
// one nor the default one in the current folder) and reporting nothing more.
TEST_F(LogOutput, FailedRunFileIsReportedOnceAndTheRunGoesOnWithoutAFile) {
  struct Case {
    const char* what;
    std::string path;  // the run file, below dir
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*prepare)(const fs::path& dir);
    const char* reason;
    bool needsPermissions;  // a read-only folder stops only a user without root's rights
  } cases[] = {
      {"the file is a folder", "logs/app.log",
       [](const fs::path& d) { fs::create_directories(d / "logs" / "app.log"); }, "Is a directory",
       false},
      {"the folder is a file", "logs/app.log",
       [](const fs::path& d) { std::ofstream(d / "logs") << "x"; }, "Not a directory", false},
      {"the folder is read-only", "logs/app.log",
       [](const fs::path& d) {
         fs::create_directories(d / "logs");
         fs::permissions(d / "logs", fs::perms::owner_read | fs::perms::owner_exec);
       },
       "Permission denied", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsPermissions && ::geteuid() == 0) continue;  // root writes anyway
    // c refers to the array element itself, so the subtraction gives its index. Each case works in
    // its own folder "0", "1" or "2".
    const fs::path place = dir / std::to_string(&c - cases);
    fs::create_directories(place);
    c.prepare(place);
    // The default file would land in the current folder: nothing may be written there.
    fs::current_path(place);
    // Starts each case with a working file, since the case before left the path empty. If the log
    // fell back to this previous file, the comparison with "before" would fail.
    ASSERT_TRUE(setLogFile(logPath));
    const std::string before = fileText();
    // The failure text grows over the cases, so only the part behind this offset belongs to the
    // current one.
    const std::size_t reportsBefore = failureText().size();

    const fs::path run = place / c.path;
    EXPECT_FALSE(setLogFile(run.string()));
    EXPECT_EQ(logFilePath(), "");
    EXPECT_FALSE(logFileOpen());
    // Three statements after the failed call, yet the text compared below holds a single report:
    // the statements add none.
    for (int i = 0; i < 3; ++i) LOG_INFO(noTopic, "console only");

    EXPECT_EQ(failureText().substr(reportsBefore),
              "[Scrivra] No log file in " + run.parent_path().string() + ": " + c.reason +
                  "; this run logs to the console only\n");
    EXPECT_EQ(fileText(), before);
    EXPECT_FALSE(fs::exists(place / defaultLogFilePath()));
    EXPECT_NE(consoleText().find("console only"), std::string::npos);
    std::error_code ignored;
    // Gives the owner full rights again, as entries of a read-only folder cannot be removed by an
    // ordinary user. The error code keeps a failure here from throwing.
    fs::permissions(place / "logs", fs::perms::owner_all, ignored);
  }
}

TEST_F(LogOutput, WriteFailureIsReportedWithTheLine) {
  // /dev/full opens normally but fails writes with "no space left", which separates a write
  // failure from an open failure.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_TRUE(setLogFile("/dev/full"));
  LOG_INFO(noTopic, "lost");
  // linesOf strips the CRLF, so it is put back to get the exact bytes the file was to receive.
  // Unlike a failed open, a failed write reports the whole formatted line, not just the message.
  const std::string line = linesOf(consoleText()).at(0) + "\r\n";
  EXPECT_EQ(failureText(), "[Scrivra] Log message not delivered: Failed to write to output: " +
                               line + "errno: 28 `No space left on device`\n");
  // The next statement is written again (and fails again).
  LOG_INFO(noTopic, "lost again");
  // Both lines are on the console, so a failing file does not hold back the other output.
  EXPECT_EQ(linesOf(consoleText()).size(), 2u);
}

TEST_F(LogOutput, ConsoleWriteFailureIsReported) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  setConsoleOutput(full, false);
  LOG_INFO(noTopic, "console lost");
  // The log must be pointed back at the usual console before fclose, or it would keep a closed
  // FILE.
  setConsoleOutput(console, false);
  std::fclose(full);
  const std::string report = failureText();
  EXPECT_EQ(report.rfind("[Scrivra] Log message not delivered: Failed to write to output: INF ", 0),
            0u);
  EXPECT_NE(report.find("console lost"), std::string::npos);
  EXPECT_NE(report.find("\r\nerrno: 28 `No space left on device`\n"), std::string::npos);
  // The mirror image of the test before: a console failure leaves the file line intact.
  EXPECT_NE(fileText().find("console lost"), std::string::npos);
}

TEST_F(LogOutput, ThreadsWriteWholeLinesAndOpenTheFileOnce) {
  startFresh();
  constexpr int kThreads = 8;
  constexpr int kLines = 1500;
  const std::string wide(5000, 'w');  // some lines span two pages
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it. wide can be shared by reference, as the
    // threads are joined while it still exists.
    threads.emplace_back([t, &wide] {
      for (int i = 0; i < kLines; ++i) {
        // Gives 15 wide lines per thread, 120 among the 12000.
        if (i % 100 == 0) {
          LOG_INFO(topics::taskThreadpool, "worker line", "t", t, "i", i, "pad", wide);
        } else {
          LOG_INFO(topics::taskThreadpool, "worker line", "t", t, "i", i);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();

  const fs::path file = dir / defaultLogFilePath();
  // All threads may race to make the first accepted statement. A second, leaked open of the same
  // file would make this 2.
  EXPECT_EQ(openDescriptorsOn(file), 1);
  // RE2 reads each line once, in time linear in its length (the wide lines are long).
  const RE2 shape(
      "INF \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z worker line {31} "
      "topics=\"task-threadpool\" tid=\\d+ file=log_output_test\\.cpp:\\d+ t=(\\d) i=(\\d+)"
      "(?: pad=(w+))?");
  // In the pattern " {31}" means 31 spaces: the 11 characters of "worker line" are filled up to
  // 42, and one more space separates the properties. A single digit is enough for t, which stays
  // below 8.
  ASSERT_TRUE(shape.ok()) << shape.error();
  for (const std::string& text : {logtest::readFile(file), consoleText()}) {
    const auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), size_t{kThreads} * kLines);
    std::set<std::pair<int, int>> seen;
    for (const std::string& line : lines) {
      int t = 0;
      int i = 0;
      std::string pad;
      // FullMatch must cover the whole line, so text from another thread in the middle or at the
      // end fails it. The message is cut to 200 characters because of the wide lines.
      ASSERT_TRUE(RE2::FullMatch(line, shape, &t, &i, &pad)) << line.substr(0, 200);
      ASSERT_EQ(pad.size(), i % 100 == 0 ? wide.size() : 0u) << line.substr(0, 200);
      seen.emplace(t, i);
    }
    // The set merges repeated pairs. With the line count also at 12000, an equal size means that
    // no pair came twice.
    EXPECT_EQ(seen.size(), size_t{kThreads} * kLines);
  }
  EXPECT_EQ(failureText(), "");
}

TEST_F(LogOutput, ReplacingTheFileWhileThreadsLogLosesNoLine) {
  constexpr int kThreads = 4;
  constexpr int kLines = 2000;
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&go, t] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kLines; ++i) LOG_INFO(noTopic, "moving", "t", t, "i", i);
    });
  }
  // The file in use at the start belongs to the list, since lines written before the first
  // replacement land there.
  std::vector<fs::path> files{logPath};
  go = true;
  for (int n = 0; n < 20; ++n) {
    files.push_back(dir / ("run" + std::to_string(n) + ".log"));
    ASSERT_TRUE(setLogFile(files.back().string()));
  }
  for (auto& thread : threads) thread.join();
  size_t total = 0;
  for (const fs::path& file : files) {
    for (const std::string& line : linesOf(logtest::readFile(file))) {
      EXPECT_NE(line.find(" moving "), std::string::npos) << line;
      ++total;
    }
  }
  // The 4 x 2000 lines may be spread in any way over the 21 files; only their sum is fixed at
  // 8000.
  EXPECT_EQ(total, size_t{kThreads} * kLines);
  EXPECT_EQ(failureText(), "");
}

TEST(ColourSupport, OnlyOnATerminalWithoutNoColor) {
  int master = -1;
  int slave = -1;
  // A pseudo terminal gives isatty a real terminal to recognise, even when the tests run with
  // redirected output.
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // fdopen hands the descriptor to the FILE, whose fclose closes it. That is why only master and
  // the read end of the pipe are closed by hand at the end.
  std::FILE* terminal = ::fdopen(slave, "w");
  ASSERT_NE(terminal, nullptr);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::FILE* pipe = ::fdopen(pipeEnds[1], "w");
  std::FILE* regular = std::tmpfile();

  // An empty NO_COLOR counts as unset; a non-empty value turns colours off, whatever it says.
  const struct {
    const char* noColor;  // null: unset
    bool terminal;
  } cases[] = {{nullptr, true}, {"", true}, {"1", false}, {"anything", false}};
  for (const auto& c : cases) {
    if (c.noColor == nullptr) {
      ::unsetenv("NO_COLOR");
    } else {
      ::setenv("NO_COLOR", c.noColor, 1);
    }
    EXPECT_EQ(detectColourSupport(terminal), c.terminal) << (c.noColor ? c.noColor : "unset");
    // A pipe and a regular file get no colours under any of the four settings.
    EXPECT_FALSE(detectColourSupport(pipe));
    EXPECT_FALSE(detectColourSupport(regular));
  }
  ::unsetenv("NO_COLOR");
  std::fclose(terminal);
  std::fclose(pipe);
  std::fclose(regular);
  ::close(master);
  ::close(pipeEnds[0]);
}

TEST(ColourSupport, StartUpDecidesFromStandardOutput) {
  initLogging();
  // The expected value is computed, not fixed, so the test holds both on a terminal and with
  // redirected output.
  EXPECT_EQ(consoleColours(), detectColourSupport(stdout));
  if (!::isatty(STDOUT_FILENO)) {
    EXPECT_FALSE(consoleColours());
  }
}

}  // namespace
