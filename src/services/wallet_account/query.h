#pragma once

// How the wallet account service meets a failure: one ERROR record "error: " with `procName`,
// `errName` and `errDesription`, and the operation's fixed result. Program faults pass.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"

namespace services::wallet_account {

inline void logFailure(std::string_view procName, const std::string& kind,
                       const std::string& text) {
  backend::logSlotFailure(core::logging::topics::walletAccountService, procName, kind, text);
}

// Runs `body`; a failure is logged under `procName` and gives `fallback`.
template <class Result, class Body>
Result orLogged(std::string_view procName, Result fallback, Body&& body) {
  return backend::guarded(std::forward<Body>(body),
                          [&](const std::string& kind, const std::string& text) -> Result {
                            logFailure(procName, kind, text);
                            return std::move(fallback);
                          });
}

// A scalar result: a text, an integer or a bool of that JSON kind; any other kind (null too)
// gives the empty text, 0 or false.
template <class T>
T resultAs(const core::json::JsonNode& result) {
  if constexpr (std::is_same_v<T, std::string>) {
    return result.is_string() ? result.get<std::string>() : std::string();
  } else if constexpr (std::is_same_v<T, bool>) {
    return result.is_boolean() && result.get<bool>();
  } else {
    static_assert(std::is_same_v<T, std::int64_t>);
    return result.is_number_integer() ? result.get<std::int64_t>() : 0;
  }
}

// One backend call whose scalar result is the answer; a failure gives T's empty value.
template <class T>
T query(std::string_view procName, std::string_view method, const core::json::JsonNode& params) {
  return orLogged<T>(procName, T{},
                     [&] { return resultAs<T>(backend::callPrivateRPC(method, params).result); });
}

// The params array of one text.
inline core::json::JsonNode textParams(std::string_view text) {
  return core::json::JsonNode::array({std::string(text)});
}

}  // namespace services::wallet_account
