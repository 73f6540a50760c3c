#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/json_node.h"

namespace services::chat {

// A payment request attached to a message being sent.
struct PaymentRequest {
  std::string receiver;
  std::string amount;
  std::string tokenKey;
  std::string symbol;
  std::string logoUri;
  std::int64_t chainId = 0;
};

core::json::JsonNode paymentRequestToJson(const std::vector<PaymentRequest>& requests);

}  // namespace services::chat
