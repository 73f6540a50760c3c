/*
 * Worker-side bodies of the devices tasks: each decodes its argument text, makes one backend call
 * and sends the outcome to the slot bound up in that argument. The device list goes back as a
 * record of result and error, while the two pairing exports share one template and differ only in
 * the library call they pass to it.
 */
#include "services/devices/async_tasks.h"

#include <optional>

#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/devices/task_args.h"

namespace services::devices {

using core::json::JsonNode;

namespace {

// The reply text of a pairing export, delivered to the slot as it came.
template <class Export>
void inputConnectionString(std::string_view argEncoded, Export&& call) {
  const auto arg = decodeAsyncInputConnectionStringArg(argEncoded);
  // Without a decoded argument there is no slot to answer, so the task ends silently.
  if (!arg) return;
  // An empty optional means the failure handler has already answered the slot; together with the
  // check below, each run delivers one reply, not two.
  const std::optional<std::string> reply = backend::guarded(
      [&]() -> std::optional<std::string> {
        // An argument without a configuration sends an empty object, so the export still gets
        // valid JSON text.
        const JsonNode config = arg->configJSON ? *arg->configJSON : JsonNode::object();
        return call(arg->connectionString, backend::compactJson(config));
      },
      [&](const std::string& text) -> std::optional<std::string> {
        core::tasks::finish(*arg, backend::ErrorResult{}(text));
        return std::nullopt;
      });
  if (reply) core::tasks::deliverToSlot(*arg, *reply);
}

}  // namespace

void asyncLoadDevicesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncLoadDevicesTaskArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(*arg, [] {
    const backend::RpcResponse response =
        backend::callPrivateRPC(global::tevuextMethod("getOurInstallations"));
    JsonNode error = nullptr;
    // An error the backend reports in its reply travels as an object with code and message; a
    // raised failure becomes a plain text instead, and the receiving slot tells them apart by
    // that.
    if (response.error)
      error = {{"code", response.error->code}, {"message", response.error->message}};
    return JsonNode{{"response", response.result}, {"error", error}};
  });
}

void asyncInputConnectionStringForBootstrappingTask(std::string_view argEncoded) {
  inputConnectionString(
      argEncoded, [](const std::string& connectionString, const std::string& config) {
        return backend::libInputConnectionStringForBootstrapping(connectionString, config);
      });
}

void asyncInputConnectionStringForImportingKeystoreTask(std::string_view argEncoded) {
  inputConnectionString(argEncoded, [](const std::string& connectionString,
                                       const std::string& config) {
    return backend::libInputConnectionStringForImportingKeypairsKeystores(connectionString, config);
  });
}

}  // namespace services::devices
