/*
 * Relays one raw RPC message to the backend from a pool worker and finishes the task with an
 * answer that holds the caller's request id. A backend call that throws becomes an answer too, so
 * the relay's slot hears of both outcomes.
 */
#include "services/connector/async_tasks.h"

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"

namespace services::connector {

namespace topics = core::logging::topics;
using core::json::JsonNode;

void connectorCallRPCTask(std::string_view argEncoded) {
  const auto arg = decodeConnectorCallRPCTaskArg(argEncoded);
  // finish needs the decoded argument, so an unreadable one ends here without an answer.
  if (!arg) return;
  const JsonNode answer = backend::guarded(
      [&] {
        // The message travels as text inside the params, not as a nested object.
        const std::string message = core::json::compactText(arg->message.value_or(nullptr));
        const auto response =
            backend::callPrivateRPC("connector_callRPC", JsonNode::array({message}));
        // "error" is empty text when the response holds no error; the failure answer below has no
        // "result" member.
        return JsonNode{{"requestId", arg->requestId},
                        {"result", response.result},
                        {"error", response.error ? response.error->message : std::string()}};
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::connectorService, "connectorCallRPCTask failed", "error", text);
        return JsonNode{{"requestId", arg->requestId}, {"error", text}};
      });
  core::tasks::finish(*arg, answer);
}

}  // namespace services::connector
