#pragma once

// The backend library's exports that are not JSON-RPC methods: a fresh
// recovery phrase, a password's strength score, a message hash, validating a
// recovery phrase and logging the profile out. All synchronous.

#include <string>
#include <string_view>
#include <vector>

#include "backend/rpc.h"

namespace backend {

// `result`: the phrase as a JSON string; or `error` (code -1) when the library
// answered with an error object. Never raises.
RpcResponse getRandomMnemonic();
// Sends {"password", "userInputs"}; `result` is the reply read as JSON.
RpcResponse getPasswordStrengthScore(std::string_view password,
                                     const std::vector<std::string>& userInputs);
// The reply's "result" text, or empty. Never raises.
std::string hashMessage(std::string_view message);
// Sends the phrase without surrounding whitespace; `result` is the reply.
RpcResponse validateMnemonic(std::string_view mnemonic);
RpcResponse logout();

// The text without leading and trailing space, tab, LF, VT, FF and CR.
std::string_view trimWhitespace(std::string_view text);

}  // namespace backend
