#include "services/general/async_tasks.h"

#include <exception>

#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/general/task_args.h"

namespace services::general {

using core::json::JsonNode;

namespace {

// {"response": what the work gives, "error": ""}, or {"error": message} when it fails.
template <class Arg, class Work>
void deliverResult(const Arg& arg, Work&& work) {
  backend::finishGuarded(arg, [&] { return JsonNode{{"response", work()}, {"error", ""}}; });
}

}  // namespace

void asyncStartMessengerTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncStartMessengerTaskArg(argEncoded);
  if (!arg) return;
  deliverResult(*arg, [] {
    const backend::RpcResponse response =
        backend::callPrivateRPC(global::tevuextMethod("startMessenger"));
    JsonNode out = JsonNode::object();
    if (response.result.is_object()) {
      if (auto notifications = response.result.find("activityCenterNotifications");
          notifications != response.result.end())
        out["activityCenterNotifications"] = *notifications;
    }
    return out;
  });
}

void asyncImportLocalBackupFileTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncImportLocalBackupFileTaskArg(argEncoded);
  if (!arg) return;
  deliverResult(*arg, [&] {
    const JsonNode request = {{"filePath", arg->filePath}};
    return JsonNode(backend::libLoadLocalBackup(backend::compactJson(request)));
  });
}

}  // namespace services::general
