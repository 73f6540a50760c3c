#pragma once

// The tokens backend: one thin call per backend method the token service reads tokens, token
// lists and swap support through. Each returns an error text, empty on success, and writes the
// reply's result into the caller's value only then; none of them raises (a failure is a warning
// without topic, "err" its text). Safe on any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/rpc.h"

namespace backend {

// [[key, ...]]: the keys travel as one array inside the params.
std::string getTokensByKeys(const std::vector<std::string>& keys, JsonNode& out);
std::string getTokensByChain(std::int64_t chainId, JsonNode& out);
std::string getAllTokens(JsonNode& out);
std::string getTokensOfInterestForActiveNetworksMode(JsonNode& out);
std::string getMandatoryTokenKeys(JsonNode& out);
std::string getAllTokenLists(JsonNode& out);
std::string getTokensForActiveNetworksMode(JsonNode& out);
// The result is a boolean when the backend answers as it should.
std::string isChainSupportedForSwapViaParaswap(std::int64_t chainId, JsonNode& out);

}  // namespace backend
