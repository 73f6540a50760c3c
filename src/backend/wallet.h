#pragma once

// Thin wallet calls: hashing typed data, building, sending and signing
// transactions, and the route request of a send, bridge or swap. Each returns
// an error text, empty on success, and writes the reply's result into the
// caller's value only on success; none of them raises.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/rpc.h"
#include "core/logging/log.h"

namespace backend {

std::string hashTypedData(std::string_view typedData, JsonNode& out);
std::string hashTypedDataV4(std::string_view typedData, JsonNode& out);
std::string buildTransaction(std::int64_t chainId, std::string_view txArgs, JsonNode& out);
std::string buildRawTransaction(std::int64_t chainId, std::string_view txArgs,
                                std::string_view signature, JsonNode& out);
std::string sendTransactionWithSignature(std::int64_t chainId, std::string_view txArgs,
                                         std::string_view signature, JsonNode& out);
// The caller passes the password last, already hashed.
std::string signMessage(std::string_view data, std::string_view address,
                        std::string_view hashedPassword, JsonNode& out);

// Runs a call that gives an error text, turning a failure into its text and a warning
// without topic ("err" the text).
template <class Call>
std::string warnOnFailure(std::string_view warning, Call&& call) {
  try {
    return call();
  } catch (const std::exception& error) {
    const std::string text = failureText(error);
    LOG_WARN(core::logging::noTopic, warning, "err", text);
    return text;
  }
}

// The error text of a reply (its message, "no result", or a fixed text for
// an error without message), storing the result on success.
std::string takeResult(const RpcResponse& response, JsonNode& out);

struct RouteInputParams {
  std::string uuid;
  std::int64_t sendType = 0;
  std::string addrFrom;
  std::string addrTo;
  std::string amountIn;
  std::string amountOut;
  std::string tokenKey;
  bool tokenIDIsOwnerToken = false;
  std::string toTokenKey;
  std::int64_t fromChainID = 0;
  std::int64_t toChainID = 0;
  double slippagePercentage = 0;
  // Only "username", "publicKey" and "packID" are accepted, in this order of entries.
  std::vector<std::pair<std::string, std::string>> extraParams;
  JsonNode communityRouteInputParams;  // null when none
};

// The params of "wallet_getSuggestedRoutesAsync": a one-element array; null
// when an extra parameter has a key that is not accepted.
JsonNode toRouteInputParamsJson(const RouteInputParams& params);

// Asks the router for routes; they arrive later as "wallet.suggested.routes". Raises
// RpcException "Invalid key in extraParamsTable" for an extra parameter it does not accept,
// and as callPrivateRPC does.
RpcResponse suggestedRoutesAsync(const RouteInputParams& params);

}  // namespace backend
