#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"

namespace services::chat {

// A request, inside a message, to be paid an amount of a token.
struct PaymentRequest {
  std::string receiver;
  std::string amount;  // decimal text
  std::string tokenKey;
  std::string symbol;
  std::string logoUri;
  std::int64_t chainId = 0;
};

// The composer's form: chain id 0.
PaymentRequest initPaymentRequest(std::string_view receiver, std::string_view amount,
                                  std::string_view tokenKey, std::string_view symbol,
                                  std::string_view logoUri);

// The form sent to the backend: "receiver", "amount", "tokenKey", "symbol",
// "logoUri" per request (no "chainId"); an empty list gives an empty array.
core::json::JsonNode paymentRequestToJson(const std::vector<PaymentRequest>& requests);

}  // namespace services::chat
