#include "backend/general.h"

#include "../calls/calls_fixture.h"

namespace backend::testing {
namespace {

using GeneralCalls = CallsTest;

// Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
std::size_t countOf(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST_F(GeneralCalls, RandomMnemonicComesAsAJsonString) {
  RpcResponse phrase = getRandomMnemonic();
  ASSERT_TRUE(phrase.result.is_string());
  // Eleven spaces between words make a twelve-word phrase.
  EXPECT_EQ(countOf(phrase.result.get<std::string>(), " "), 11u);
  EXPECT_EQ(phrase.error, nullptr);
  const std::string log = consoleText();
  EXPECT_EQ(countOf(log, "random mnemonic generated successfully"), 1u);
  EXPECT_NE(log.find("topics=\"rpc-general\""), std::string::npos) << log;
  // The phrase itself never reaches the log.
  EXPECT_EQ(log.find(phrase.result.get<std::string>()), std::string::npos);
}

TEST_F(GeneralCalls, RandomMnemonicRepliesOfOtherShapes) {
  // The expected result is the reply's own text as a string node, so a reply that is a JSON object
  // without "error", or an array, comes back unparsed and unlogged. An empty reply still counts as
  // success. An "error" that is not a string, such as 5, is still an error, but its message is
  // empty.
  struct Case {
    const char* reply;
    JsonNode result;
    const char* errorText;  // nullptr: no error
    const char* logged;     // nullptr: nothing logged
  } cases[] = {
      {"", JsonNode(""), nullptr, "random mnemonic generated successfully"},
      {R"({"error": "no entropy"})", JsonNode(), "no entropy", "error: "},
      {R"({"error": 5})", JsonNode(), "", "error: "},
      {R"({"phrase": "x"})", JsonNode(R"({"phrase": "x"})"), nullptr, nullptr},
      {"[1,2]", JsonNode("[1,2]"), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The console text keeps growing from case to case, so its length is taken first and only what
    // this case added is examined.
    const auto before = consoleText().size();
    standin_script_reply("GetRandomMnemonic", c.reply);
    RpcResponse r = getRandomMnemonic();
    EXPECT_EQ(r.result, c.result) << c.reply;
    if (c.errorText == nullptr) {
      EXPECT_EQ(r.error, nullptr) << c.reply;
    } else {
      // Must be an ASSERT, since the next lines dereference the pointer.
      ASSERT_NE(r.error, nullptr) << c.reply;
      EXPECT_EQ(r.error->code, -1);
      EXPECT_EQ(r.error->message, c.errorText);
    }
    const std::string log = consoleText().substr(before);
    if (c.logged == nullptr) {
      EXPECT_EQ(log, "") << c.reply;
    } else {
      EXPECT_NE(log.find(c.logged), std::string::npos) << c.reply << log;
    }
    if (c.errorText != nullptr) {
      EXPECT_NE(log.find("ERR"), std::string::npos) << log;
      EXPECT_NE(log.find("procName=getRandomMnemonic"), std::string::npos) << log;
      EXPECT_NE(log.find("errDesription="), std::string::npos) << log;
    }
  }
}

TEST_F(GeneralCalls, PasswordStrengthSendsPasswordAndInputsAndLogsNeither) {
  RpcResponse r = getPasswordStrengthScore("hunter2hunter2", {"alice", "0xk"});
  EXPECT_EQ(r.result, JsonNode::parse(R"({"score": 4})"));
  getPasswordStrengthScore("pw", {});
  using test_support::secretFingerprint;
  // The recorded arguments hold a fingerprint where the password was, so the expected text is
  // built with the same function, while the user inputs appear as given. The comparison is on
  // text: "password" must come before "userInputs", and an empty list must be written as [].
  EXPECT_EQ(arguments("GetPasswordStrengthScore"),
            (std::vector<std::string>{
                R"({"password":")" + secretFingerprint("hunter2hunter2") +
                    R"(","userInputs":["alice","0xk"]})",
                R"({"password":")" + secretFingerprint("pw") + R"(","userInputs":[]})"}));
  EXPECT_EQ(consoleText().find("hunter2"), std::string::npos);
  standin_script_reply("GetPasswordStrengthScore", "{not json");
  // Here a malformed reply reaches the caller as an exception, unlike in hashMessage.
  EXPECT_ANY_THROW(getPasswordStrengthScore("x", {}));
}

TEST_F(GeneralCalls, HashMessageTakesTheResultText) {
  EXPECT_EQ(hashMessage("hello").substr(0, 2), "0x");
  EXPECT_EQ(arguments("HashMessage"), std::vector<std::string>{"hello"});
  standin_script_reply("HashMessage", R"({"result": 12})");
  EXPECT_EQ(hashMessage("x"), "");
  // Checked before the malformed reply is scripted: a "result" of the wrong type, here 12, gives
  // an empty string silently, and only a parse failure is logged.
  EXPECT_EQ(consoleText(), "");
  standin_script_reply("HashMessage", "not json");
  EXPECT_EQ(hashMessage("x"), "");
  const std::string log = consoleText();
  EXPECT_NE(log.find("hashMessage: failed to parse json response"), std::string::npos) << log;
  EXPECT_NE(log.find("error="), std::string::npos) << log;
}

TEST_F(GeneralCalls, ValidateMnemonicTrimsOnlyTheEnds) {
  // The two spaces inside the phrase must survive, as the expected fingerprint is taken over
  // "abandon  ability able". The second call covers vertical tab and form feed.
  RpcResponse r = validateMnemonic("  \tabandon  ability able\r\n");
  EXPECT_TRUE(r.result.is_object());
  validateMnemonic("\v\fone two\f");
  EXPECT_EQ(arguments("ValidateMnemonic"),
            (std::vector<std::string>{test_support::secretFingerprint("abandon  ability able"),
                                      test_support::secretFingerprint("one two")}));
  EXPECT_EQ(trimWhitespace(" \n "), "");
}

TEST_F(GeneralCalls, LogoutReadsTheReplyAndRaisesOnBadJson) {
  standin_script_reply("Logout", R"({"error": ""})");
  // An "error" member that is present but empty does not turn the reply into a failure; the whole
  // parsed object is the result.
  EXPECT_EQ(logout().result, JsonNode::parse(R"({"error": ""})"));
  standin_script_reply("Logout", "{");
  EXPECT_ANY_THROW(logout());
}

}  // namespace
}  // namespace backend::testing
