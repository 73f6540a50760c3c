#pragma once

#include <cstdint>
#include <string>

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

}  // namespace services::chat
