#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/signals/reading.h"

// The least of the router records that the wallet signal needs; the wallet's network, token and
// router records grow them to their full form.
namespace backend::router {

struct SendDetailsDto {
  std::string uuid;
  std::int64_t sendType = 0;
};

struct RouterSentTransaction {
  std::string fromAddress;
  std::string toAddress;
  std::int64_t fromChain = 0;
  std::int64_t toChain = 0;
  std::string fromToken;
  std::string toToken;
  std::string amount;
  std::string amountIn;
  std::string amountOut;
  std::string hash;
  bool approvalTx = false;
};

struct TransactionPathDtoV2 {
  std::string processorName;
  std::int64_t fromChainId = 0;
  std::int64_t toChainId = 0;
};

inline std::shared_ptr<SendDetailsDto> toSendDetailsDto(const core::json::JsonNode& json) {
  using namespace backend::signals;
  auto out = std::make_shared<SendDetailsDto>();
  out->uuid = optText(json, "uuid");
  out->sendType = optInt(json, "sendType");
  return out;
}

inline RouterSentTransaction toRouterSentTransaction(const core::json::JsonNode& json) {
  using namespace backend::signals;
  RouterSentTransaction out;
  out.fromAddress = optText(json, "fromAddress");
  out.toAddress = optText(json, "toAddress");
  out.fromChain = optInt(json, "fromChain");
  out.toChain = optInt(json, "toChain");
  out.fromToken = optText(json, "fromToken");
  out.toToken = optText(json, "toToken");
  out.amount = optText(json, "amount");
  out.amountIn = optText(json, "amountIn");
  out.amountOut = optText(json, "amountOut");
  out.hash = optText(json, "hash");
  out.approvalTx = optBool(json, "approvalTx");
  return out;
}

// Route members are in upper camel case.
inline TransactionPathDtoV2 toTransactionPathDtoV2(const core::json::JsonNode& json) {
  using namespace backend::signals;
  TransactionPathDtoV2 out;
  objectOf(json, "Route");
  out.processorName = optText(json, "ProcessorName");
  if (const auto* chain = member(json, "FromChain")) out.fromChainId = optInt(*chain, "chainId");
  if (const auto* chain = member(json, "ToChain")) out.toChainId = optInt(*chain, "chainId");
  return out;
}

}  // namespace backend::router
