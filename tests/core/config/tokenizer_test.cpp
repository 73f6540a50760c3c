#include "core/config/tokenizer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace core::config {
namespace {

struct Token {
  TokenKind kind;
  std::string key;
  std::string val;
  bool operator==(const Token&) const = default;
};

void PrintTo(const Token& t, std::ostream* os) {
  *os << "{" << static_cast<int>(t.kind) << ", '" << t.key << "', '" << t.val << "'}";
}

std::vector<Token> tokenize(const std::vector<std::string>& args) {
  CommandLineTokenizer tokenizer(args, {}, {}, true);
  std::vector<Token> tokens;
  while (tokenizer.idx() < tokenizer.argCount()) {
    tokenizer.nextToken();
    if (tokenizer.kind() == TokenKind::cmdEnd) {
      break;
    }
    tokens.push_back({tokenizer.kind(), tokenizer.key(), tokenizer.val()});
  }
  return tokens;
}

constexpr auto Long = TokenKind::cmdLongOption;
constexpr auto Short = TokenKind::cmdShortOption;
constexpr auto Arg = TokenKind::cmdArgument;

struct Case {
  std::vector<std::string> args;
  std::vector<Token> tokens;
};

TEST(CommandLineTokenizer, LoaderSettings) {
  const std::vector<Case> cases = {
      {{}, {}},
      {{"--name=value"}, {{Long, "name", "value"}}},
      {{"--name:value"}, {{Long, "name", "value"}}},
      {{"--name= value"}, {{Long, "name", "value"}}},
      {{"--name=", "value"}, {{Long, "name", "value"}}},
      {{"--name=", "-x"}, {{Long, "name", ""}, {Short, "x", ""}}},
      {{"--name", "value"}, {{Long, "name", ""}, {Arg, "value", ""}}},
      {{"--"}, {{Long, "", ""}}},
      {{"-d=path"}, {{Short, "d", "path"}}},
      {{"-d:path"}, {{Short, "d", "path"}}},
      {{"-d: path"}, {{Short, "d", "path"}}},
      {{"-dpath"},
       {{Short, "d", ""}, {Short, "p", ""}, {Short, "a", ""}, {Short, "t", ""}, {Short, "h", ""}}},
      {{"-ab"}, {{Short, "a", ""}, {Short, "b", ""}}},
      {{"-a b"}, {{Short, "a", ""}, {Arg, "-a b", ""}}},
      {{"x"}, {{Arg, "x", ""}}},
      {{"-d=", "x"}, {{Short, "d", ""}, {Arg, "x", ""}}},
      {{"--name="}, {{Long, "name", ""}}},
      {{"--name=", ""}, {{Long, "name", ""}}},
      {{"--\"a b\"=c"}, {{Long, "a b", "c"}}},
      {{"--\"a b=c"}, {{Long, "a b=c", ""}}},
      {{"--name x=1"}, {{Long, "name", ""}}},
      {{"-"}, {{Short, "", ""}}},
      {{"--name=a=b"}, {{Long, "name", "a=b"}}},
      {{"--name=:x"}, {{Long, "name", ":x"}}},
      {{" --name=1"}, {{Long, "name", "1"}}},
      {{" x"}, {{Arg, " x", ""}}},
      {{""}, {{Arg, "", ""}}},
      {{"--log-level", "DEBUG"}, {{Long, "log-level", ""}, {Arg, "DEBUG", ""}}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) {
      shown += "[" + a + "]";
    }
    EXPECT_EQ(tokenize(c.args), c.tokens) << shown;
  }
}

TEST(CommandLineTokenizer, NoValueSets) {
  std::bitset<256> shortNoVal;
  shortNoVal.set('v');
  // Keys outside the sets take a value: short ones from the rest of the
  // argument, long ones from the next argument.
  CommandLineTokenizer tokenizer({"-vxpath", "--name", "-value", "--flag", "y"}, shortNoVal,
                                 {"flag"}, false);
  std::vector<Token> tokens;
  while (tokenizer.idx() < tokenizer.argCount()) {
    tokenizer.nextToken();
    tokens.push_back({tokenizer.kind(), tokenizer.key(), tokenizer.val()});
  }
  const std::vector<Token> expected = {{Short, "v", ""},
                                       {Short, "x", "path"},
                                       {Long, "name", "-value"},
                                       {Long, "flag", ""},
                                       {Arg, "y", ""}};
  EXPECT_EQ(tokens, expected);
}

}  // namespace
}  // namespace core::config
