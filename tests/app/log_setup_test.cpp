// The run's log file name, the LOG_LEVEL text, the clean-up of Qt's messages and the records
// the Qt message handler writes.
#include "app/log_setup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/startup_values.h"
#include "core/error.h"
#include "core/logging/log_output.h"
#include "core/logging/sink_filter.h"

namespace {

using core::logging::LogLevel;

TEST(LogFileName, LocalStartTimeWithTwoDigitFields) {
  const char* previous = std::getenv("TZ");
  // Copied before setenv runs, since changing the environment may invalidate the pointer getenv
  // returned. Afterwards the pointer is only compared with null, to tell an unset variable from an
  // empty one.
  const std::string saved = previous == nullptr ? "" : previous;
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    std::time_t seconds;
    const char* name;
  } cases[] = {
      {1738338302, "app_20250131_154502.log"},  // 2025-01-31 15:45:02
      {946684800, "app_20000101_000000.log"},
      {1704067199, "app_20231231_235959.log"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::logFileName(std::chrono::system_clock::from_time_t(c.seconds)), c.name);
  // POSIX zone names carry the opposite sign, so "GMT-2" lies ahead of UTC: the same instant that
  // gave 154502 above now gives 174502.
  setenv("TZ", "Etc/GMT-2", 1);  // two hours east of UTC
  tzset();
  EXPECT_EQ(app::logFileName(std::chrono::system_clock::from_time_t(1738338302)),
            "app_20250131_174502.log");
  // The zone belongs to the whole process, so it is put back for later tests; tzset makes the C
  // library read it again.
  if (previous == nullptr)
    unsetenv("TZ");
  else
    setenv("TZ", saved.c_str(), 1);
  tzset();
}

TEST(StartupLogLevel, NamesMatchByFirstLetterThenWithoutCaseAndUnderscores) {
  // The first letter must match in case, the rest need not: "Debug" and "DE_BUG" both give DEBUG,
  // but "debug" fails on its "d" and falls back to INFO, as an unknown word such as "verbose"
  // does.
  struct Case {
    const char* text;
    LogLevel level;
  } cases[] = {
      {"DEBUG", LogLevel::DEBUG}, {"DE_BUG", LogLevel::DEBUG}, {"Debug", LogLevel::DEBUG},
      {"debug", LogLevel::INFO},  {"verbose", LogLevel::INFO}, {"", LogLevel::INFO},
      {"TRACE", LogLevel::TRACE}, {"None", LogLevel::NONE},    {"WARN", LogLevel::WARN},
      {"FATAL", LogLevel::FATAL}, {"Error", LogLevel::ERROR},  {"NOTICE", LogLevel::NOTICE},
  };
  for (const auto& c : cases) EXPECT_EQ(app::startupLogLevel(c.text), c.level) << c.text;
}

TEST(CleanQtMessage, SourcePositionsAreCutOnlyAfterTheFilePrefix) {
  // Once the file prefix has matched, position-like text is cut anywhere in the rest, not just at
  // the start: in the third case both ":3: " and "10:30: " go, leaving "Started at ok". With an
  // empty or different file name the message stays whole. With no position after the prefix, only
  // the prefix goes and the space behind it remains.
  struct Case {
    const char* message;
    const char* file;
    const char* expected;
  } cases[] = {
      {"qrc:/main.qml:12:5: Unable to assign", "qrc:/main.qml", "Unable to assign"},
      {"qrc:/main.qml:12:5: Unable to assign", "", "qrc:/main.qml:12:5: Unable to assign"},
      {"qrc:/main.qml:3: Started at 10:30: ok", "qrc:/main.qml", "Started at ok"},
      {"other.qml:1: text", "qrc:/main.qml", "other.qml:1: text"},
      {"qrc:/main.qml", "qrc:/main.qml", ""},
      {"qrc:/main.qml plain words", "qrc:/main.qml", " plain words"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::cleanQtMessage(c.message, c.file), c.expected) << c.message;
}

// Sends console records to a temporary file that the tests read back. The console minimum is TRACE
// so that debug records get through, and the other output is set to NONE.
class QtMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_ = std::tmpfile();
    core::logging::setConsoleOutput(console_, false);
    core::logging::setMinLevels(LogLevel::TRACE, LogLevel::NONE);
  }
  void TearDown() override {
    // The logger must let go of the file before it is closed, or a later record would be written
    // to a closed stream.
    core::logging::setConsoleOutput(nullptr, false);
    core::logging::setMinLevels(LogLevel::INFO, LogLevel::INFO);
    std::fclose(console_);
  }
  // Returns everything logged since SetUp, not just the newest record. The flush and rewind are
  // needed to switch the stream from writing to reading; the loop reads up to the end of the file,
  // so later records are appended after the old ones.
  std::string text() {
    std::fflush(console_);
    std::rewind(console_);
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, console_)) > 0) out.append(buffer, n);
    return out;
  }
  std::FILE* console_ = nullptr;
};

TEST_F(QtMessageTest, EachTypeHasItsLevelAndRecordMessage) {
  struct Case {
    int type;
    const char* label;
    const char* message;
  } cases[] = {
      {0, "DBG", "qt message"}, {1, "WRN", "qt warning"},
      {2, "ERR", "qt error"},   {3, "FAT", "qt fatal error"},
      {4, "INF", "qt message"}, {7, "WRN", "qt message of unknown type"},
  };
  for (const auto& c : cases) {
    // The offset before the call marks where the new record begins, so cutting the whole text
    // there leaves this case's output alone.
    const long start = std::ftell(console_);
    app::handleQtMessage(c.type, "hello", "qml", "qrc:/x.qml", "fn", 9);
    const std::string line = text().substr(static_cast<std::size_t>(start));
    EXPECT_TRUE(line.starts_with(std::string(c.label) + " ")) << line;
    EXPECT_NE(line.find(std::string(c.message) + " "), std::string::npos) << line;
    EXPECT_NE(line.find("topics=\"qt\""), std::string::npos) << line;
    EXPECT_NE(line.find("category=qml file=qrc:/x.qml:9 text=hello"), std::string::npos) << line;
    // The raw type number is logged only for a type without a mapping of its own, here 7, which is
    // reported as a warning.
    EXPECT_EQ(line.find("messageType=") != std::string::npos, c.type == 7) << line;
    std::fseek(console_, 0, SEEK_END);
  }
  EXPECT_NE(text().find("messageType=7 category=qml"), std::string::npos);
}

TEST_F(QtMessageTest, MissingTextsAndAPositionOnlyMessage) {
  // Null texts are accepted and treated as empty, so the file and line field shrinks to ":0".
  app::handleQtMessage(1, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_NE(text().find(" file=:0 "), std::string::npos) << text();
  app::handleQtMessage(1, "qrc:/a.qml:4:2: Unable to assign", "qml", "qrc:/a.qml", nullptr, 4);
  // A value containing spaces is written in quotes, unlike the single word in text=hello above.
  EXPECT_NE(text().find("text=\"Unable to assign\""), std::string::npos) << text();
}

TEST_F(QtMessageTest, ANodeLevelOtherThanDebugSwitchesBothOutputsToInfo) {
  // DEBUG leaves the levels from SetUp in place, so the debug record is still written. TRACE,
  // though more detailed, moves the minimum to INFO and the next debug record is dropped. TearDown
  // resets both levels for the tests that follow.
  app::onNodeLogLevelUpdated(LogLevel::DEBUG);
  app::handleQtMessage(0, "seen", "qml", "", nullptr, 1);
  EXPECT_NE(text().find("text=seen"), std::string::npos);
  app::onNodeLogLevelUpdated(LogLevel::TRACE);
  app::handleQtMessage(0, "hidden", "qml", "", nullptr, 1);
  EXPECT_EQ(text().find("text=hidden"), std::string::npos);
}

TEST(ExperimentalFlag, OnlyTheExactTextOneGivesOne) {
  // No trimming or number parsing takes place: "01" and "1 " both give "0", and so does a null
  // pointer, which stands for an unset variable.
  struct Case {
    const char* value;
    const char* text;
  } cases[] = {
      {"1", "1"}, {"true", "0"}, {"01", "0"}, {"1 ", "0"}, {"", "0"}, {nullptr, "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::experimentalFlagText(c.value), c.text) << (c.value ? c.value : "(unset)");
}

TEST(SingleInstanceKey, UpperCaseHexOfTheFirstSixteenKeccakBytesOverThePathAsGiven) {
  // Keccak-256 (not SHA3-256) of the empty text starts c5d2460186f7233c927e7db2dcc703c0.
  EXPECT_EQ(app::singleInstanceKey(""), "C5D2460186F7233C927E7DB2DCC703C0");
  const std::string lower = app::singleInstanceKey("/home/u/.local/share/Mirvok/");
  // Sixteen bytes at two hex digits each make 32 characters. The path is not normalised first, so
  // a change of letter case or a missing trailing slash yields a different key.
  EXPECT_EQ(lower.size(), 32u);
  EXPECT_NE(lower, app::singleInstanceKey("/home/u/.local/share/mirvok/"));
  EXPECT_NE(lower, app::singleInstanceKey("/home/u/.local/share/Mirvok"));
}

TEST(CreateFolder, MakesParentsSkipsEmptyAndRefusesAFile) {
  char pattern[] = "/tmp/mirvok-folder-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  EXPECT_NO_THROW(app::createFolder(""));
  EXPECT_NO_THROW(app::createFolder(root + "/a/b/c/"));
  // Repeating the call on an existing folder is not an error, so start-up can run it every time.
  EXPECT_NO_THROW(app::createFolder(root + "/a/b/c/"));
  // A plain file blocks the path both as the last element and as a parent of the folder asked for.
  std::FILE* file = std::fopen((root + "/file").c_str(), "w");
  std::fclose(file);
  EXPECT_THROW(app::createFolder(root + "/file"), core::OSError);
  EXPECT_THROW(app::createFolder(root + "/file/sub"), core::OSError);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

}  // namespace
