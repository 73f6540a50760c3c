#pragma once

// The fungible community token of a "wallet-community-token-received" message, and the text
// that goes with the notification of any received community token.

#include <cstdint>
#include <string>
#include <string_view>

#include "services/community_tokens/event_args.h"

namespace services::community_tokens {

struct ReceivedCommunityData {
  std::string id;
  std::string name;
  std::string color;
  std::string image;
};

struct ReceivedToken {
  std::string address;  // "0x" and the address bytes in lower-case hexadecimal
  std::string name;
  std::string symbol;
  std::string image;
  std::int64_t chainId = 0;
  std::int64_t decimals = 0;
  bool verified = false;
  std::string tokenListID;
  std::string txHash;
  bool isFirst = false;
  double amount = 0;  // any JSON number
  ReceivedCommunityData communityData;
};

// The message must be a JSON object whose "address" is 20 bytes of hexadecimal text; other
// members of another kind stay empty. Raises core::ValueError otherwise.
ReceivedToken toReceivedToken(std::string_view message);

// The compact JSON text {"chainId", "txHash", "walletAddress", "isFirst", "communityId", "amount"
// (as text: 5 is "5.0"), "name", "symbol", "tokenType"[, "collectibleId"]}.
std::string receivedTokenToJson(const CommunityTokenReceivedArgs& received);

}  // namespace services::community_tokens
