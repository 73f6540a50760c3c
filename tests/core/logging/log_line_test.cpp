#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/logging/log.h"
#include "core/logging/topics_registry.h"
#include "log_fixture.h"

namespace {

using namespace core::logging;
using logtest::fixedStamp;

std::string tid() {
  return std::to_string(getThreadId());
}

class LogLine : public logtest::LogTest {};

TEST_F(LogLine, InfoWithTopicToBothSinks) {
  // clang-format off
  LOG_INFO(topics::chatService, "hello"); const int line = __LINE__;
  // clang-format on
  const std::string expected = std::string("INF ") + fixedStamp + " hello" + std::string(37, ' ') +
                               " topics=\"chat-service\" tid=" + tid() +
                               " file=log_line_test.cpp:" + std::to_string(line) + "\r\n";
  EXPECT_EQ(consoleText(), expected);
  EXPECT_EQ(fileText(), expected);
  EXPECT_EQ(failureText(), "");
}

TEST_F(LogLine, OwnPropertiesFollowTidAndFile) {
  // clang-format off
  LOG_WARN(noTopic, "saved", "count", 3, "name", "a b", "ok", true); const int line = __LINE__;
  // clang-format on
  const std::string expected = std::string("WRN ") + fixedStamp + " saved" + std::string(37, ' ') +
                               " tid=" + tid() + " file=log_line_test.cpp:" + std::to_string(line) +
                               " count=3 name=\"a b\" ok=true\r\n";
  EXPECT_EQ(fileText(), expected);
  EXPECT_EQ(consoleText(), expected);
}

TEST_F(LogLine, MessagePaddingAndLabels) {
  LOG_DEBUG(noTopic, "");
  LOG_TRACE(noTopic, "12345678901234567890123456789012345678901");
  LOG_NOTICE(noTopic, "123456789012345678901234567890123456789012");
  LOG_ERROR(noTopic, "123456789012345678901234567890123456789012345678901234567890");
  LOG_FATAL(topics::qt, "x");
  MIRVOK_LOG(LogLevel::NONE, noTopic, "none");
  std::string text = fileText();
  const std::string after = " tid=";
  std::vector<std::string> heads;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(at, end - at);
    heads.push_back(line.substr(0, line.find(after)));
    at = end + 2;
  }
  const std::string prefix = std::string(" ") + fixedStamp + " ";
  ASSERT_EQ(heads.size(), 6u);
  EXPECT_EQ(heads[0], "DBG" + prefix + std::string(42, ' '));
  EXPECT_EQ(heads[1], "TRC" + prefix + "12345678901234567890123456789012345678901 ");
  EXPECT_EQ(heads[2], "NTC" + prefix + "123456789012345678901234567890123456789012");
  EXPECT_EQ(heads[3],
            "ERR" + prefix + "123456789012345678901234567890123456789012345678901234567890");
  EXPECT_EQ(heads[4], "FAT" + prefix + "x" + std::string(41, ' ') + " topics=\"qt\"");
  EXPECT_EQ(heads[5], "TRC" + prefix + "none" + std::string(38, ' '));
}

TEST_F(LogLine, ColouredConsoleLine) {
  setConsoleOutput(console, true);
  // clang-format off
  LOG_INFO(topics::chatService, "hi", "k", "v"); const int line = __LINE__;
  // clang-format on
  const std::string file = "log_line_test.cpp:" + std::to_string(line);
  const std::string expected = std::string("\x1b[96mINF\x1b[0m ") + fixedStamp + " \x1b[1mhi" +
                               std::string(40, ' ') +
                               "\x1b[0m \x1b[96mtopics\x1b[0m=\x1b[93m\"chat-service\"\x1b[0m"
                               " \x1b[96mtid\x1b[0m=\x1b[94m" +
                               tid() + "\x1b[0m \x1b[96mfile\x1b[0m=\x1b[94m" + file +
                               "\x1b[0m \x1b[96mk\x1b[0m=\x1b[94mv\x1b[0m\r\n";
  EXPECT_EQ(consoleText(), expected);
  // The file never gets colours.
  EXPECT_EQ(fileText(), std::string("INF ") + fixedStamp + " hi" + std::string(40, ' ') +
                            " topics=\"chat-service\" tid=" + tid() + " file=" + file + " k=v\r\n");
}

TEST_F(LogLine, LevelColours) {
  setConsoleOutput(console, true);
  LOG_TRACE(noTopic, "a");
  LOG_DEBUG(noTopic, "a");
  LOG_NOTICE(noTopic, "a");
  LOG_WARN(noTopic, "a");
  LOG_ERROR(noTopic, "a");
  LOG_FATAL(noTopic, "a");
  MIRVOK_LOG(LogLevel::NONE, noTopic, "a");
  const std::string text = consoleText();
  const char* starts[] = {"\x1b[37mTRC", "\x1b[90mDBG", "\x1b[35mNTC", "\x1b[33mWRN",
                          "\x1b[91mERR", "\x1b[31mFAT", "\x1b[37mTRC"};
  size_t at = 0;
  for (const char* start : starts) {
    EXPECT_EQ(text.compare(at, std::strlen(start), start), 0) << start;
    at = text.find("\r\n", at) + 2;
  }
  EXPECT_EQ(at, text.size());
}

TEST_F(LogLine, TimeStampDigitsAndMinuteCache) {
  static core::logging::WallTime now;
  setWallClock([] { return now; });
  const struct {
    int64_t seconds, nanos;
    const char* stamp;
  } cases[] = {
      {0, 0, "1970-01-01 00:00:00.000Z"},
      {59, 999'999'999, "1970-01-01 00:00:59.999Z"},
      {60, 1'000'000, "1970-01-01 00:01:00.001Z"},
      {1709618828, 99'000'000, "2024-03-05 06:07:08.099Z"},
      {1709618879, 100'000'000, "2024-03-05 06:07:59.100Z"},
      {1709618880, 0, "2024-03-05 06:08:00.000Z"},
      {951782400, 5'000'000, "2000-02-29 00:00:00.005Z"},
  };
  for (const auto& c : cases) {
    now = {c.seconds, c.nanos};
    LOG_INFO(noTopic, "t");
    const std::string text = consoleText();
    const size_t last = text.rfind("\r\n", text.size() - 3);
    const size_t start = last == std::string::npos ? 0 : last + 2;
    EXPECT_EQ(text.substr(start + 4, 24), c.stamp);
  }
}

TEST_F(LogLine, RejectedStatementEvaluatesNothing) {
  int evaluated = 0;
  auto value = [&] { return ++evaluated; };
  setMinLevels(LogLevel::INFO, LogLevel::INFO);
  LOG_DEBUG(noTopic, "hidden", "a", value(), "b", value());
  LOG_TRACE(topics::rpc, "hidden", "a", value());
  EXPECT_EQ(evaluated, 0);
  LOG_INFO(topics::rpc, "shown", "a", value(), "b", value());
  EXPECT_EQ(evaluated, 2);
  EXPECT_EQ(consoleText().find("hidden"), std::string::npos);
}

TEST_F(LogLine, TopicWithOwnFileLevelReachesOnlyTheConsole) {
  TopicPair& pair = *topics::walletSectionModule.settings;
  const TopicPair saved = pair;
  setMinLevels(LogLevel::DEBUG, LogLevel::DEBUG);
  pair[1].logLevel = LogLevel::WARN;
  LOG_INFO(topics::walletSectionModule, "console only");
  pair = saved;
  EXPECT_NE(consoleText().find("console only"), std::string::npos);
  EXPECT_EQ(fileText(), "");
}

TEST_F(LogLine, ThrowingValueIsReportedAndTheLineDropped) {
  auto bad = []() -> int { throw core::ValueError("no value"); };
  LOG_INFO(noTopic, "broken", "v", bad());
  LOG_INFO(noTopic, "next");
  EXPECT_EQ(failureText(), "[Scrivra] Log message not delivered: brokenno value\n");
  const std::string text = fileText();
  EXPECT_EQ(text.find("broken"), std::string::npos);
  EXPECT_EQ(text.rfind("INF ", 0), 0u);
}

TEST_F(LogLine, LongLineSpansPagesWhole) {
  const std::string big(10'000, 'q');
  LOG_INFO(noTopic, "big", "v", big, "after", 1);
  const std::string text = fileText();
  EXPECT_NE(text.find(" v=" + big + " after=1\r\n"), std::string::npos);
  EXPECT_EQ(consoleText(), text);
}

struct Frame {
  static void write(LogRecord& r, const LogScopeBinding&, SinkMask mask) {
    setProperty(r, "scope", std::string_view("outer"), mask);
  }
};

TEST_F(LogLine, ScopePropertiesFollowTheStatementsOwn) {
  const LogScopeBinding binding{&Frame::write};
  const LogScopeBinding* bindings[] = {&binding};
  const LogScopeFrame frame{nullptr, bindings, 1};
  threadLogScope() = &frame;
  LOG_INFO(noTopic, "scoped", "own", 1);
  threadLogScope() = nullptr;
  EXPECT_NE(fileText().find(" own=1 scope=outer\r\n"), std::string::npos);
}

}  // namespace
