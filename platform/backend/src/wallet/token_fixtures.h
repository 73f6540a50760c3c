#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text.h"

namespace standin {

// Every token the stand-in knows, the same for every profile: the native coin of each chain
// ("eth-native"), the app token on 1 and 11155111, one asset on 1 and 10 under one cross-chain
// id, and a community token on 1. Token objects as the backend sends them.
const std::vector<Json>& tokenFixtures();
// The chain id, "-" and the address lower-cased.
std::string tokenKeyOf(const Json& token);
// The tokens of the chains of the profile's networks mode (main or test).
Json tokensOfActiveMode();
// The fixtures with one of these keys (letter case ignored), in fixture order.
Json tokensWithKeys(const std::vector<std::string>& keys);
// The keys named by a params member: an array of texts, else a failure.
std::vector<std::string> keysParam(const Json& value);

}  // namespace standin
