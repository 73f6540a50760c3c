/*
 * Checks shell completion from the command line to the printed candidates. The lexer cuts the line
 * into words, readCompletionWords applies the cursor position first, and a full loader run prints
 * the matching options and ends the process with code 0.
 */
#include "core/config/completion.h"

#include <gtest/gtest.h>

#include "fake_process.h"

namespace core::config {
namespace {

using testing::FakeProcess;

std::vector<std::string> split(const std::string& text) {
  CompletionLexer lexer(text);
  std::vector<std::string> words;
  // Only an absent word ends the loop; an empty one is a result, as after a trailing blank.
  while (auto word = lexer.next()) {
    words.push_back(*word);
  }
  return words;
}

// Runs of = or : form words of their own. In both kinds of quotes a backslash escapes the quote
// but is kept before x, and an open quote runs to the end.
TEST(Completion, WordsSplitLikeTheShell) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"client", {"client"}},
      {"client ", {"client", ""}},
      {"client --name=value", {"client", "--name", "=", "value"}},
      {"=x", {"", "=", "x"}},
      {"a==b", {"a", "==", "b"}},
      {"a:b", {"a", ":", "b"}},
      {"app 'a b'", {"app", "a b"}},
      {"app x # a comment", {"app", "x", ""}},
      {"app #c\nx", {"app", "x"}},
      {"a\\ b", {"a b"}},
      {"\"a\\\"b\\x\"", {"a\"b\\x"}},
      {"'a\\'b\\x'", {"a'b\\x"}},
      {"'open", {"open"}},
      {"a\nb", {"ab"}},  // a line end inside a word does not end it
  };
  for (const auto& [text, words] : cases) {
    EXPECT_EQ(split(text), words) << text;
  }
}

// The text used includes the character at the cursor: point 8 keeps nine characters, "client --",
// and 11 or 12 keep all twelve. An unset point acts like 0 and leaves c. A point that is not a
// number, is negative or lies past the length gives no words.
TEST(Completion, RequestComesFromCompLineAndCompPoint) {
  struct Case {
    std::optional<std::string> line;
    std::optional<std::string> point;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {}},
      {"", "0", {}},
      {"client --inf", "x", {}},
      {"client --inf", "13", {}},
      {"client --inf", "-1", {}},
      {"client --inf", "12", {"client", "--inf"}},
      {"client --inf", "11", {"client", "--inf"}},
      {"client --inf", "8", {"client", "--"}},
      {"client --inf", std::nullopt, {"c"}},
  };
  for (const Case& c : cases) {
    FakeProcess process;
    if (c.line) {
      process.env["COMP_LINE"] = *c.line;
    }
    if (c.point) {
      process.env["COMP_POINT"] = *c.point;
    }
    EXPECT_EQ(readCompletionWords(process.context()), c.words)
        << c.line.value_or("(unset)") << " @ " << c.point.value_or("(unset)");
  }
}

std::string complete(const std::string& line) {
  FakeProcess process;
  process.env["COMP_LINE"] = line;
  process.env["COMP_POINT"] = std::to_string(line.size());
  EXPECT_FALSE(process.load({}));
  EXPECT_EQ(process.exitCode, 0);
  return process.out.str();
}

TEST(Completion, EveryOptionForAnEmptyWordOrADash) {
  const std::string all = complete("client ");
  EXPECT_TRUE(all.starts_with("--INFURA_TOKEN=\n-infura-token=\n--INFURA_TOKEN_SECRET=\n"));
  EXPECT_NE(all.find("\n--uri=\n--TEST_MODE\n-test-mode\n--ENABLE_WALLET\n"), std::string::npos);
  EXPECT_TRUE(all.ends_with("--METRICS_ADDRESS=\n-metrics-address=\n"));
  // Each of the 39 options has a long name and all but --uri a short one, which makes 77 lines.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 39 + 38);
  EXPECT_EQ(all.find('\r'), std::string::npos);
  EXPECT_EQ(complete("client -"), all);
  EXPECT_EQ(complete("client"), all);
}

// Two dashes match long names, ignoring case, and one dash with letters matches short names. An
// option still waiting for its value gets no candidates, while a switch such as --TEST_MODE takes
// none and lets the next word complete.
TEST(Completion, CandidatesForAPrefix) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"client --inf", "--INFURA_TOKEN=\n--INFURA_TOKEN_SECRET=\n"},
      {"client -inf", "-infura-token=\n-infura-token-secret=\n"},
      {"client --d", "--dataDir=\n--DEFAULT_TORRENT_CONFIG_PORT=\n"},
      {"client -d", "-d=\n-default-torrent-config-port=\n"},
      {"client --test_m", "--TEST_MODE\n"},
      {"client --TEST_MODE --ws", "--WS_API\n"},
      {"client --INFURA_TOKEN=", ""},
      {"client --INFURA_TOKEN ", ""},
      {"client --INFURA_TOKEN=ab", ""},
      {"client --nothing", ""},
  };
  for (const auto& [line, candidates] : cases) {
    EXPECT_EQ(complete(line), candidates) << line;
  }
}

}  // namespace
}  // namespace core::config
