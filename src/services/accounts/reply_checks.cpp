/*
 * Reads the error member out of backend replies for the account service and logs replies that lack
 * it.
 */
#include "services/accounts/reply_checks.h"

#include <vector>

#include "core/error.h"
#include "core/logging/log.h"

namespace services::accounts {

std::optional<std::string> replyError(const core::json::JsonNode& reply) {
  if (!reply.is_object()) throw core::ValueError("the reply is not a JSON object");
  auto error = reply.find("error");
  if (error == reply.end()) return std::nullopt;
  if (error->is_string()) return error->get<std::string>();
  if (error->is_null()) return std::string();
  // For example, an error of false becomes the text "false", which is not empty and so counts as a
  // failure.
  return error->dump();
}

void logInvalidReply(const core::json::JsonNode& reply) {
  std::vector<std::string> names;
  // A reply that is not an object logs an empty list.
  if (reply.is_object())
    for (const auto& [name, value] : reply.items()) names.push_back(name);
  LOG_ERROR(core::logging::topics::accountsService, "invalid mirvok-core response", "response",
            names);
}

}  // namespace services::accounts
