// The tokens backend against the stand-in: params as sent, "no result", and failures that
// come back as error texts with a warning, never raised.
#include "backend/tokens.h"

#include "calls_fixture.h"

namespace backend::testing {
namespace {

using TokenCalls = CallsTest;

// Each wrapper, its method and its warning.
struct Wrapper {
  const char* method;
  const char* warning;
  std::string (*call)(JsonNode&);
};

const Wrapper kWrappers[] = {
    {"wallet_getTokensByKeys", "error getting tokens by keys",
     [](JsonNode& out) {
       return getTokensByKeys({"1-0xa", "10-0xb"}, out);
     }},
    {"wallet_getTokensByChain", "error getting tokens by chain id",
     [](JsonNode& out) { return getTokensByChain(10, out); }},
    {"wallet_getAllTokens", "error getting all tokens",
     [](JsonNode& out) { return getAllTokens(out); }},
    {"wallet_getTokensOfInterestForActiveNetworksMode",
     "error getting all tokens of interest for the active networks mode",
     [](JsonNode& out) { return getTokensOfInterestForActiveNetworksMode(out); }},
    {"wallet_getMandatoryTokenKeys", "error getting all mandatory token keys",
     [](JsonNode& out) { return getMandatoryTokenKeys(out); }},
    {"wallet_getAllTokenLists", "error getting all token lists",
     [](JsonNode& out) { return getAllTokenLists(out); }},
    {"wallet_getTokensForActiveNetworksMode", "error getting all tokens",
     [](JsonNode& out) { return getTokensForActiveNetworksMode(out); }},
    {"wallet_isChainSupportedForSwapViaParaswap",
     "error checking if chain is supported for swap via Paraswap",
     [](JsonNode& out) { return isChainSupportedForSwapViaParaswap(42161, out); }},
};

TEST_F(TokenCalls, ParamsAsSent) {
  JsonNode out;
  for (const auto& wrapper : kWrappers) {
    standin_script_reply(wrapper.method, R"({"jsonrpc":"2.0","id":1,"result":[]})");
    EXPECT_EQ(wrapper.call(out), "") << wrapper.method;
    EXPECT_EQ(out, JsonNode::array()) << wrapper.method;
  }
  const auto requests = rpcRequests();
  ASSERT_EQ(requests.size(), std::size(kWrappers));
  EXPECT_EQ(requests[0]["params"].dump(), R"([["1-0xa","10-0xb"]])");
  EXPECT_EQ(requests[1]["params"].dump(), "[10]");
  for (std::size_t i = 2; i < 7; ++i) EXPECT_EQ(requests[i]["params"].dump(), "[]");
  EXPECT_EQ(requests[7]["params"].dump(), "[42161]");
  EXPECT_TRUE(consoleLinesWith("WRN").empty());
}

TEST_F(TokenCalls, NoResultAndFailuresAreErrorTexts) {
  for (const auto& wrapper : kWrappers) {
    SCOPED_TRACE(wrapper.method);
    JsonNode out = "untouched";
    standin_script_reply(wrapper.method, R"({"jsonrpc":"2.0","id":1})");
    EXPECT_EQ(wrapper.call(out), "no result");
    EXPECT_EQ(out, "untouched");

    standin_script_error(wrapper.method, -32000, "chain down");
    const std::string error = wrapper.call(out);
    EXPECT_NE(error.find("chain down"), std::string::npos) << error;
    EXPECT_EQ(out, "untouched");
    const auto warnings = consoleLinesWith(std::string(wrapper.warning) + " ");
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(warnings.back().starts_with("WRN")) << warnings.back();
    EXPECT_EQ(warnings.back().find("topics="), std::string::npos) << warnings.back();
    EXPECT_NE(warnings.back().find("chain down"), std::string::npos) << warnings.back();

    standin_script_reply(wrapper.method, "not json");
    EXPECT_FALSE(wrapper.call(out).empty());
  }
}

}  // namespace
}  // namespace backend::testing
