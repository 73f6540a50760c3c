#include "core/json/text_parser.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace core::json {
namespace {

TEST(TextParser, WideObjectsKeepTheirOrderAndTheLastOfARepeatedName) {
  std::string text = "{";
  for (int i = 0; i < 3000; ++i)
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k7":"late","error":"e"})";
  const auto tree = parseJsonText(text);
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->size(), 3001u);
  EXPECT_EQ(tree->begin().key(), "k0");
  EXPECT_EQ((*tree)["k7"], "late");
  EXPECT_EQ(std::prev(tree->end()).key(), "error");
}

TEST(TextParser, WhatIsNotJsonGivesTheParsersMessage) {
  std::string failure;
  EXPECT_FALSE(parseJsonText("{} x", &failure));
  EXPECT_NE(failure.find("parse error"), std::string::npos) << failure;
  const std::string deep(kMaxTextDepth + 1, '[');
  EXPECT_FALSE(parseJsonText(deep + std::string(kMaxTextDepth + 1, ']'), &failure));
  EXPECT_EQ(failure, "JSON nested too deeply");
  EXPECT_TRUE(parseJsonText(std::string(kMaxTextDepth, '[') + std::string(kMaxTextDepth, ']')));
}

}  // namespace
}  // namespace core::json
