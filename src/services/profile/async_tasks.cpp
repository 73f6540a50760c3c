/*
 * Does the blocking showcase calls on pool workers, so the UI thread never waits for them. Each
 * task decodes its argument, makes one RPC call and wraps the answer, all inside finishGuarded,
 * which also takes the argument.
 */
#include "services/profile/async_tasks.h"

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/tasks/task_arg.h"
#include "global/text_helpers.h"
#include "services/profile/task_args.h"

namespace services::profile {

using core::json::JsonNode;

namespace {

// The empty "error" marks success: the service's slots treat a non-empty text there as a failure.
JsonNode successResult(const backend::RpcResponse& response) {
  return {{"response", backend::rpcResponseToJson(response)}, {"error", ""}};
}

}  // namespace

void getProfileShowcasePreferencesTask(std::string_view argEncoded) {
  const auto arg = core::tasks::decodeQObjectTaskArg(argEncoded);
  // The receiver is named in the argument, so without one there is nobody to answer.
  if (!arg) return;
  backend::finishGuarded(*arg, [] {
    return successResult(
        backend::callPrivateRPC(global::tevuextMethod("getProfileShowcasePreferences")));
  });
}

void saveProfileShowcasePreferencesTask(std::string_view argEncoded) {
  const auto arg = decodeSaveProfileShowcasePreferencesTaskArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(*arg, [&] {
    // An argument without preferences saves an empty showcase, as an empty record would.
    const ProfileShowcasePreferencesDto none;
    const JsonNode preferences = toJsonNode(arg->preferences ? *arg->preferences : none);
    return successResult(backend::callPrivateRPC(
        global::tevuextMethod("setProfileShowcasePreferences"), JsonNode::array({preferences})));
  });
}

}  // namespace services::profile
