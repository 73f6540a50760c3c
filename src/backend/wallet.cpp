/*
 * Sends wallet requests and reduces their replies to an error text plus a result. A request goes
 * out through callPrivateRPC or a library binding, takeResult sorts the reply, and warnOnFailure
 * turns an exception from any step into text. Only such exceptions are logged there; an error
 * carried by the reply is returned without a warning. The route request stands apart: it returns
 * the whole RpcResponse and lets exceptions through.
 */
#include "backend/wallet.h"

#include "backend/lib_bindings.h"
#include "core/json/conversions.h"
#include "core/logging/log.h"

namespace backend {

namespace {

// The parameters are positional, so the order of `values` is the order in the request.
JsonNode params(std::initializer_list<JsonNode> values) {
  JsonNode out = JsonNode::array();
  for (const auto& value : values) out.push_back(value);
  return out;
}

}  // namespace

// The error is looked at before the result, and `out` is assigned only on the last path, so a
// caller's earlier value survives a failure. An error with code 5 and no message gives "rpc error,
// code: 5".
std::string takeResult(const RpcResponse& response, JsonNode& out) {
  if (response.error) {
    // An error without message must still read as a failure.
    if (response.error->message.empty())
      return "rpc error, code: " + std::to_string(response.error->code);
    return response.error->message;
  }
  if (response.result.is_null()) return "no result";
  out = response.result;
  return {};
}

std::string hashTypedData(std::string_view typedData, JsonNode& out) {
  return warnOnFailure("error hashing data", [&] {
    // The binding returns the reply as undecoded text, so it is decoded here before the common
    // handling.
    return takeResult(decodeRpcResponse(libHashTypedData(typedData)), out);
  });
}

std::string hashTypedDataV4(std::string_view typedData, JsonNode& out) {
  return warnOnFailure("error hashing data v4", [&] {
    return takeResult(decodeRpcResponse(libHashTypedDataV4(typedData)), out);
  });
}

std::string buildTransaction(std::int64_t chainId, std::string_view txArgs, JsonNode& out) {
  return warnOnFailure("error building transaction", [&] {
    return takeResult(
        callPrivateRPC("wallet_buildTransaction", params({chainId, std::string(txArgs)})), out);
  });
}

std::string buildRawTransaction(std::int64_t chainId, std::string_view txArgs,
                                std::string_view signature, JsonNode& out) {
  return warnOnFailure("error building raw transaction", [&] {
    return takeResult(
        callPrivateRPC("wallet_buildRawTransaction",
                       params({chainId, std::string(txArgs), std::string(signature)})),
        out);
  });
}

// The second parameter is the fixed type text "WalletConnectTransfer", spelled as the
// PendingTransactionTypeDto member, so this call suits that kind of transaction only.
std::string sendTransactionWithSignature(std::int64_t chainId, std::string_view txArgs,
                                         std::string_view signature, JsonNode& out) {
  return warnOnFailure("error sending transaction", [&] {
    return takeResult(callPrivateRPC("wallet_sendTransactionWithSignature",
                                     params({chainId, "WalletConnectTransfer", std::string(txArgs),
                                             std::string(signature)})),
                      out);
  });
}

std::string signMessage(std::string_view data, std::string_view address,
                        std::string_view hashedPassword, JsonNode& out) {
  return warnOnFailure("error signing message", [&] {
    return takeResult(
        callPrivateRPC("wallet_signMessage", params({std::string(data), std::string(address),
                                                     std::string(hashedPassword)})),
        out);
  });
}

// Amounts stay text as given, and the gas fee mode is always 0.
JsonNode toRouteInputParamsJson(const RouteInputParams& input) {
  JsonNode request = JsonNode::object();
  request["uuid"] = input.uuid;
  request["sendType"] = input.sendType;
  request["addrFrom"] = input.addrFrom;
  request["addrTo"] = input.addrTo;
  request["amountIn"] = input.amountIn;
  request["amountOut"] = input.amountOut;
  request["tokenKey"] = input.tokenKey;
  request["tokenIDIsOwnerToken"] = input.tokenIDIsOwnerToken;
  request["toTokenKey"] = input.toTokenKey;
  request["fromChainID"] = input.fromChainID;
  request["toChainID"] = input.toChainID;
  request["gasFeeMode"] = 0;
  request["slippagePercentage"] = core::json::floatToJson(input.slippagePercentage);
  request["communityRouteInputParams"] = input.communityRouteInputParams;
  for (const auto& [key, value] : input.extraParams) {
    // One key outside these three rejects the whole request, not just its entry. Accepted entries
    // become top-level fields, so ("packID", "7") adds "packID": "7", and a repeated key keeps its
    // last value.
    if (key != "username" && key != "publicKey" && key != "packID") return nullptr;
    request[key] = value;
  }
  JsonNode out = JsonNode::array();
  out.push_back(std::move(request));
  return out;
}

RpcResponse suggestedRoutesAsync(const RouteInputParams& params) {
  JsonNode payload = toRouteInputParamsJson(params);
  // Checked before the call, so a rejected request never reaches the backend.
  if (payload.is_null()) throw RpcException("Invalid key in extraParamsTable");
  return callPrivateRPC("wallet_getSuggestedRoutesAsync", payload);
}

}  // namespace backend
