// What the wallet asks of the chain for a dApp's transaction, played without a chain: fees fixed
// per chain, a time estimate from the fee, a gas estimate from the call's data, the EIP-191
// hash of a message, and building, finishing and sending a transaction. Hashes are Keccak-256
// of the inputs; nothing is signed or sent anywhere.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "crypto.h"
#include "methods.h"

namespace standin {
namespace {

struct ChainFees {
  std::int64_t chainId;
  bool eip1559;
  const char* low;
  const char* medium;
  const char* high;
};

// In wei; an unlisted chain takes the last row.
constexpr ChainFees kFees[] = {
    {1, true, "1500000000", "2000000000", "3000000000"},
    {10, true, "1000000", "1500000", "2000000"},
    {42161, true, "10000000", "12000000", "15000000"},
    {11155111, true, "1000000000", "1200000000", "1500000000"},
    {0, false, "5000000000", "5000000000", "5000000000"},
};

const ChainFees& feesOf(std::int64_t chainId) {
  for (const auto& row : kFees)
    if (row.chainId == chainId) return row;
  return kFees[std::size(kFees) - 1];
}

std::int64_t chainParam(const Json& params) {
  const Json& value = param(params, 0);
  if (!value.is_number_integer()) throw RpcFailure(-32602, "invalid params: a chain id expected");
  return value.get<std::int64_t>();
}

std::string hashHex(std::string_view data) {
  return "0x" + toHex(keccak256(data));
}

bool isHexDigits(std::string_view text) {
  for (const char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A signature as the wallet gives it on: r, s and v, 130 hex digits.
void checkSignature(const std::string& signature) {
  if (signature.size() != 130 || !isHexDigits(signature))
    throw RpcFailure(-32000, "invalid signature: 130 hexadecimal digits expected");
}

// The transaction arguments a dApp gave, as text: an object with "from" and "to".
Json transactionParam(const Json& params, std::size_t index) {
  const Json tx = Json::parse(textParam(params, index), nullptr, false);
  if (tx.is_discarded() || !tx.is_object() || stringMember(tx, "from").empty() ||
      !tx.contains("to"))
    throw RpcFailure(-32602, "invalid params: a transaction with \"from\" and \"to\" expected");
  return tx;
}

Json suggestedFees(const Json& params) {
  const ChainFees& fees = feesOf(chainParam(params));
  return Json{{"gasPrice", fees.medium},           {"baseFee", fees.low},
              {"maxPriorityFeePerGas", "1000000"}, {"maxFeePerGasLow", fees.low},
              {"maxFeePerGasMedium", fees.medium}, {"maxFeePerGasHigh", fees.high},
              {"eip1559Enabled", fees.eip1559}};
}

// Seconds: the higher the fee over the chain's medium one, the sooner.
Json estimatedTime(const Json& params) {
  const ChainFees& fees = feesOf(chainParam(params));
  const Json& fee = param(params, 1);
  if (!fee.is_number()) throw RpcFailure(-32602, "invalid params: a fee expected");
  const double given = fee.get<double>();
  const double medium = std::stod(fees.medium);
  if (given >= medium * 1.5) return 15;
  if (given >= medium) return 30;
  if (given >= medium / 2) return 60;
  return 180;
}

// 21,000 and 16 for each byte of data.
Json estimateGas(const Json& params) {
  chainParam(params);
  const Json& call = param(params, 1);
  if (!call.is_object() || stringMember(call, "from").empty())
    throw RpcFailure(-32602, "invalid params: a call with \"from\" expected");
  std::string data = stringMember(call, "data");
  if (data.starts_with("0x")) data.erase(0, 2);
  const std::uint64_t gas = 21000 + 16 * (data.size() / 2);
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(gas));
  return std::string(text);
}

Json hashMessage(const Json& params) {
  std::string hex = textParam(params, 0);
  if (!hex.starts_with("0x")) throw RpcFailure(-32602, "invalid params: hex text expected");
  Bytes bytes;
  if (!fromHex(std::string_view(hex).substr(2), bytes))
    throw RpcFailure(-32602, "invalid params: hex text expected");
  const std::string message(bytes.begin(), bytes.end());
  return hashHex(
      "\x19"
      "Ethereum Signed Message:\n" +
      std::to_string(message.size()) + message);
}

Json buildTransaction(const Json& params) {
  const std::int64_t chainId = chainParam(params);
  Json tx = transactionParam(params, 1);
  const ChainFees& fees = feesOf(chainId);
  Json txArgs{{"from", tx["from"]},
              {"to", tx["to"]},
              {"value", tx.contains("value") ? tx["value"] : Json("0x0")},
              {"data", tx.contains("data") ? tx["data"] : Json("0x")},
              {"gas", tx.contains("gas") ? tx["gas"] : Json("0x5208")},
              {"maxFeePerGas", fees.high},
              {"maxPriorityFeePerGas", "1000000"},
              {"nonce", "0x0"},
              {"chainId", chainId}};
  const std::string hash = hashHex(std::to_string(chainId) + txArgs.dump());
  return Json{{"txArgs", txArgs}, {"messageToSign", hash}};
}

Json buildRawTransaction(const Json& params) {
  const std::int64_t chainId = chainParam(params);
  const std::string txArgs = transactionParam(params, 1).dump();
  const std::string signature = textParam(params, 2);
  checkSignature(signature);
  return Json{{"rawTx", "0x02" + toHex(keccak256(std::to_string(chainId) + txArgs + signature))}};
}

Json sendTransactionWithSignature(const Json& params) {
  const std::int64_t chainId = chainParam(params);
  textParam(params, 1);
  const std::string txArgs = transactionParam(params, 2).dump();
  const std::string signature = textParam(params, 3);
  checkSignature(signature);
  return hashHex("sent" + std::to_string(chainId) + txArgs + signature);
}

}  // namespace

void addWalletConnectMethods(MethodTable& table) {
  table["wallet_getSuggestedFees"] = suggestedFees;
  table["wallet_getTransactionEstimatedTime"] = estimatedTime;
  table["eth_estimateGas"] = estimateGas;
  table["wallet_hashMessageEIP191"] = hashMessage;
  table["wallet_buildTransaction"] = buildTransaction;
  table["wallet_buildRawTransaction"] = buildRawTransaction;
  table["wallet_sendTransactionWithSignature"] = sendTransactionWithSignature;
}

}  // namespace standin
