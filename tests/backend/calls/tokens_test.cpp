// The tokens backend against the stand-in: params as sent, "no result", and failures that
// come back as error texts with a warning, never raised.
#include "backend/tokens.h"

#include "calls_fixture.h"

namespace backend::testing {
namespace {

using TokenCalls = CallsTest;

// Each wrapper, its method and its warning; `call` answers the wrapper's error text and whether
// it stored a result (an empty array for the lists, the JSON value for the swap check).
struct Wrapper {
  // The JSON-RPC method the wrapper is expected to call. Replies are scripted under this name, so
  // a wrapper calling another method would miss its reply.
  const char* method;
  const char* warning;
  // A lambda without captures converts to this plain function pointer, so wrappers with different
  // arguments and output types fit one table. The error text is returned and the stored flag goes
  // out through the reference.
  std::string (*call)(bool& stored);
};

// Adapts a wrapper whose sole parameter is its output array. The array type is named at the call,
// as in listCall<TextArray>, and must match the wrapper's parameter.
template <class Array>
std::string listCall(std::string (*wrapper)(Array&), bool& stored) {
  Array out;
  // Cleared first, so a true flag afterwards can have come from nowhere but the wrapper.
  out.isArray = false;
  std::string error = wrapper(out);
  stored = out.isArray;
  return error;
}

// The row order matters: ParamsAsSent looks requests up by row index. Rows 0, 1 and 7 send
// arguments and rows 2 to 6 send none, so a row inserted in between shifts those expectations.
const Wrapper kWrappers[] = {
    {"wallet_getTokensByKeys", "error getting tokens by keys",
     [](bool& stored) {
       TokenArray out;
       std::string error = getTokensByKeys({"1-0xa", "10-0xb"}, out);
       stored = out.isArray;
       return error;
     }},
    {"wallet_getTokensByChain", "error getting tokens by chain id",
     [](bool& stored) {
       TokenArray out;
       std::string error = getTokensByChain(10, out);
       stored = out.isArray;
       return error;
     }},
    {"wallet_getAllTokens", "error getting all tokens",
     [](bool& stored) { return listCall<TokenArray>(&getAllTokens, stored); }},
    {"wallet_getTokensOfInterestForActiveNetworksMode",
     "error getting all tokens of interest for the active networks mode",
     [](bool& stored) {
       return listCall<TokenArray>(&getTokensOfInterestForActiveNetworksMode, stored);
     }},
    {"wallet_getMandatoryTokenKeys", "error getting all mandatory token keys",
     [](bool& stored) { return listCall<TextArray>(&getMandatoryTokenKeys, stored); }},
    {"wallet_getAllTokenLists", "error getting all token lists",
     [](bool& stored) { return listCall<TokenListArray>(&getAllTokenLists, stored); }},
    {"wallet_getTokensForActiveNetworksMode", "error getting all tokens",
     [](bool& stored) { return listCall<TokenArray>(&getTokensForActiveNetworksMode, stored); }},
    {"wallet_isChainSupportedForSwapViaParaswap",
     "error checking if chain is supported for swap via Paraswap",
     [](bool& stored) {
       // The swap check has no isArray flag, so a marker value stands for "not written". The
       // scripted [] differs from it and counts as stored, while a failure has to leave the marker
       // in place.
       JsonNode out = "untouched";
       std::string error = isChainSupportedForSwapViaParaswap(42161, out);
       stored = out != "untouched";
       return error;
     }},
};

// Runs the whole table against one recorder, then compares the recorded params row by row.
TEST_F(TokenCalls, ParamsAsSent) {
  for (const auto& wrapper : kWrappers) {
    // An empty array suits both kinds of output: an empty list is still a list, and the swap check
    // takes it as a plain JSON value.
    standin_script_reply(wrapper.method, R"({"jsonrpc":"2.0","id":1,"result":[]})");
    bool stored = false;
    EXPECT_EQ(wrapper.call(stored), "") << wrapper.method;
    EXPECT_TRUE(stored) << wrapper.method;
  }
  const auto requests = rpcRequests();
  // One request per row, neither skipped nor repeated. This has to hold before the fixed indices
  // below are used, hence ASSERT.
  ASSERT_EQ(requests.size(), std::size(kWrappers));
  // The keys form one argument that is itself an array, which gives the double brackets; the chain
  // id below is a bare number in the params.
  EXPECT_EQ(requests[0]["params"].dump(), R"([["1-0xa","10-0xb"]])");
  EXPECT_EQ(requests[1]["params"].dump(), "[10]");
  for (std::size_t i = 2; i < 7; ++i) EXPECT_EQ(requests[i]["params"].dump(), "[]");
  EXPECT_EQ(requests[7]["params"].dump(), "[42161]");
  EXPECT_TRUE(consoleLinesWith("WRN").empty());
}

TEST_F(TokenCalls, ListsAreReadInOnePassAndAnythingElseIsNoList) {
  standin_script_reply(
      "wallet_getAllTokens",
      R"({"jsonrpc":"2.0","id":1,"result":[{"chainId":10,"address":"0xB","custom":true,"x":[1]}]})");
  TokenArray tokens;
  EXPECT_EQ(getAllTokens(tokens), "");
  ASSERT_TRUE(tokens.isArray);
  ASSERT_EQ(tokens.items.size(), 1u);
  EXPECT_EQ(tokens.items[0].chainId, 10);
  EXPECT_TRUE(tokens.items[0].customToken);
  // The same array is passed again while it still holds the token from before. An object as result
  // is no error, but the flag has to drop back to false.
  standin_script_reply("wallet_getAllTokens", R"({"jsonrpc":"2.0","id":1,"result":{"a":1}})");
  EXPECT_EQ(getAllTokens(tokens), "");
  EXPECT_FALSE(tokens.isArray);
  // A token whose community is null fails the whole list, as the reader says.
  standin_script_reply(
      "wallet_getAllTokens",
      R"({"jsonrpc":"2.0","id":1,"result":[{"chainId":1,"address":"0xA","communityData":null}]})");
  // The text comes from reading the token itself: null stands where the community object should
  // open.
  EXPECT_NE(getAllTokens(tokens).find("'{' expected"), std::string::npos);
}

// Takes each row through four replies: result absent, result null, an error from the backend, and
// text that is not JSON.
TEST_F(TokenCalls, NoResultAndFailuresAreErrorTexts) {
  for (const auto& wrapper : kWrappers) {
    SCOPED_TRACE(wrapper.method);
    // Starts as true, so the false expected below shows that the call wrote it.
    bool stored = true;
    standin_script_reply(wrapper.method, R"({"jsonrpc":"2.0","id":1})");
    EXPECT_EQ(wrapper.call(stored), "no result");
    EXPECT_FALSE(stored);
    standin_script_reply(wrapper.method, R"({"jsonrpc":"2.0","id":1,"result":null})");
    EXPECT_EQ(wrapper.call(stored), "no result");

    standin_script_error(wrapper.method, -32000, "chain down");
    const std::string error = wrapper.call(stored);
    EXPECT_NE(error.find("chain down"), std::string::npos) << error;
    EXPECT_FALSE(stored);
    // Lines of earlier rows can match as well: two rows share "error getting all tokens" and a
    // third row's warning begins with it. That is why the last matching line is the one examined.
    const auto warnings = consoleLinesWith(std::string(wrapper.warning) + " ");
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(warnings.back().starts_with("WRN")) << warnings.back();
    EXPECT_EQ(warnings.back().find("topics="), std::string::npos) << warnings.back();
    EXPECT_NE(warnings.back().find("chain down"), std::string::npos) << warnings.back();

    // Just a non-empty text is asked for here, because the wording depends on the JSON reader.
    standin_script_reply(wrapper.method, "not json");
    EXPECT_FALSE(wrapper.call(stored).empty());
  }
}

}  // namespace
}  // namespace backend::testing
