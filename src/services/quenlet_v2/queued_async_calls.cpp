/*
 * Carries a card action from the service to a worker and its reply back. queueAsyncCall files the
 * callback under a fresh request id and starts asyncRequestTask, which makes the blocking call and
 * hands back reply text or error; onAsyncResponse finds the callback by that id and runs it. The
 * request map is used without a lock here, so queueing and answering must not overlap on different
 * threads.
 */
#include "services/quenlet_v2/queued_async_calls.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "mirvok_quenlet.h"
#include "services/quenlet_v2/service.h"
#include "services/quenlet_v2/task_args.h"

namespace services::quenlet_v2 {

namespace topics = core::logging::topics;

std::atomic<std::int64_t> quenletRpcId{0};

std::string libQuenletCallRPC(std::string_view request) {
  // A string_view need not end in a NUL, which the C call requires.
  const std::string text(request);
  // takeLibraryText copies the reply and hands it to Free in every case.
  return backend::takeLibraryText(QuenletCallRPC(text.c_str()));
}

std::string callQuenletRPC(std::string_view action, const JsonNode& params) {
  if (!quenletActionNamed(action))
    throw core::ValueError("the card library has no action " + std::string(action));
  JsonNode request = JsonNode::object();
  // fetch_add returns the value before the increment, so the first request carries id 1.
  request["id"] = quenletRpcId.fetch_add(1) + 1;
  request["method"] = "quenlet." + std::string(action);
  JsonNode list = JsonNode::array();
  list.push_back(params);
  request["params"] = std::move(list);
  return libQuenletCallRPC(backend::compactJson(request));
}

void asyncRequestTask(std::string_view argEncoded) {
  const std::shared_ptr<AsyncRequestArg> arg = decodeAsyncRequestArg(argEncoded);
  if (!arg) return;
  std::string error;
  // A failure becomes text instead of leaving the task, so the service still hears back and its
  // map entry can be released.
  std::string response = backend::guarded(
      [&] { return callQuenletRPC(arg->action, arg->params.value_or(JsonNode::object())); },
      [&](const std::string& text) {
        error = text;
        return std::string();
      });
  JsonNode result = JsonNode::object();
  result["requestId"] = arg->requestId;
  result["response"] = std::move(response);
  result["error"] = std::move(error);
  core::tasks::finish(*arg, result);
}

void Service::queueAsyncCall(QuenletAction action, JsonNode params, Callback callback) {
  const std::int64_t id = ++requestCounter_;
  AsyncRequestArg arg;
  arg.tptr = &asyncRequestTask;
  arg.vptr = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(vptr()));
  arg.slot = "onAsyncResponse";
  arg.requestId = id;
  arg.action = core::json::enumText(action);
  arg.params = params;
  // Filed before the task starts, so a quick reply cannot arrive for an unknown id.
  requestMap_.emplace(id, QuenletRequest{action, std::move(params), std::move(callback)});
  try {
    core::tasks::start(*threadpool_, arg);
  } catch (...) {
    // Never posted: nothing would ever answer it.
    requestMap_.erase(id);
    throw;
  }
}

void Service::onAsyncResponse(std::string response) {
  backend::guarded(
      [&] {
        const auto result =
            core::json::decode<AsyncRequestResult>(response, core::json::DecodeSetting::lenient);
        auto entry = requestMap_.find(result.requestId);
        if (entry == requestMap_.end()) throw core::ValueError("unexpected request id");
        // The entry goes before its callback runs, so it is gone however the callback ends.
        const Callback callback = std::move(entry->second.callback);
        requestMap_.erase(entry);
        if (!result.error.empty()) {
          callback(JsonNode(), result.error);
          return;
        }
        // The outer guard only logs, so a reply that is not JSON needs its own handler to reach
        // the callback.
        const auto reply = backend::guarded(
            [&]() -> std::optional<JsonNode> { return backend::readJsonValue(result.response); },
            [&](const std::string& text) -> std::optional<JsonNode> {
              // The waiting screen is told: the callback reports the reply as a failure.
              callback(JsonNode(), "invalid card reply: " + text);
              return std::nullopt;
            });
        // Runs outside the inner guard: a throw from the callback is logged by the outer one and
        // not taken for a bad reply, which would call it twice.
        if (reply) callback(*reply, std::string());
      },
      [](const std::string& text) {
        LOG_ERROR(topics::quenletV2Service, "onAsyncResponse", "err", text);
      });
}

}  // namespace services::quenlet_v2
