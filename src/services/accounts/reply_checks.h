#pragma once

#include <optional>
#include <string>

#include "core/json/json_node.h"

// The checks of the replies of the backend's profile exports, which answer with a plain JSON
// object whose "error" member is empty on success.
namespace services::accounts {

// The reply's "error" as text (null gives "", another kind its JSON text, so that it never reads
// as success); nullopt when the member is absent. Raises core::ValueError when the reply is not
// a JSON object.
std::optional<std::string> replyError(const core::json::JsonNode& reply);

// ERROR "invalid mirvok-core response" with the reply's member names (never their values: a
// reply may carry keys).
void logInvalidReply(const core::json::JsonNode& reply);

}  // namespace services::accounts
