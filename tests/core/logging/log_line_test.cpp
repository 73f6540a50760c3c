#include <gtest/gtest.h>

#include <string>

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

}  // namespace
