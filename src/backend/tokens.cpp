/*
 * Wraps the token-related backend methods, each function supplying a method name, its parameters
 * and a warning text. All of them go through callForResult, which makes the call, turns a missing
 * result into an error text and hands a good one to the caller.
 */
#include "backend/tokens.h"

#include <optional>

#include "backend/wallet.h"

namespace backend {

namespace {

// `Result` is deduced from `out`, so the type of the caller's variable decides how the reply is
// decoded.
template <class Result>
std::string callForResult(std::string_view warning, std::string_view method, const JsonNode& params,
                          Result& out) {
  // The lambda's text is the outcome: empty means success, anything else is a failure for
  // warnOnFailure to report.
  return warnOnFailure(warning, [&]() -> std::string {
    auto response = callPrivateRPC<std::optional<Result>>(method, params);
    // Returns before `out` is touched, so the caller's earlier value survives a reply without a
    // result.
    if (!response.result) return "no result";
    out = std::move(*response.result);
    return {};
  });
}

}  // namespace

std::string getTokensByKeys(const std::vector<std::string>& keys, TokenArray& out) {
  // Starting from an explicit array makes empty `keys` travel as [[]].
  JsonNode list = JsonNode::array();
  for (const auto& key : keys) list.push_back(key);
  return callForResult("error getting tokens by keys", "wallet_getTokensByKeys",
                       JsonNode::array({std::move(list)}), out);
}

std::string getTokensByChain(std::int64_t chainId, TokenArray& out) {
  return callForResult("error getting tokens by chain id", "wallet_getTokensByChain",
                       JsonNode::array({chainId}), out);
}

std::string getAllTokens(TokenArray& out) {
  return callForResult("error getting all tokens", "wallet_getAllTokens", JsonNode::array(), out);
}

std::string getTokensOfInterestForActiveNetworksMode(TokenArray& out) {
  return callForResult("error getting all tokens of interest for the active networks mode",
                       "wallet_getTokensOfInterestForActiveNetworksMode", JsonNode::array(), out);
}

std::string getMandatoryTokenKeys(TextArray& out) {
  return callForResult("error getting all mandatory token keys", "wallet_getMandatoryTokenKeys",
                       JsonNode::array(), out);
}

std::string getAllTokenLists(TokenListArray& out) {
  return callForResult("error getting all token lists", "wallet_getAllTokenLists",
                       JsonNode::array(), out);
}

std::string getTokensForActiveNetworksMode(TokenArray& out) {
  return callForResult("error getting all tokens", "wallet_getTokensForActiveNetworksMode",
                       JsonNode::array(), out);
}

// The result stays a plain JSON node, so the caller has to check that it is a boolean before using
// it as one.
std::string isChainSupportedForSwapViaParaswap(std::int64_t chainId, JsonNode& out) {
  return callForResult("error checking if chain is supported for swap via Paraswap",
                       "wallet_isChainSupportedForSwapViaParaswap", JsonNode::array({chainId}),
                       out);
}

}  // namespace backend
