#pragma once

// The dApp connector's requests that the test hooks file (connector_methods.cpp). Each emits
// its "connector." signal from the library's thread and answers the new request's id, or 0
// when refused.

#include <cstdint>
#include <string_view>

#include "text.h"

namespace standin {

// A request of an active WalletConnect session of the logged-in profile.
std::int64_t fileSessionRequest(std::string_view topic, std::string_view requestJson);
// A dApp's "accounts", "transaction" or "sign" request.
std::int64_t fileDappRequest(std::string_view kind, const Json& request);

}  // namespace standin
