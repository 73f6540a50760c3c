#include "services/privacy/async_tasks.h"

#include <exception>

#include "backend/privacy.h"
#include "core/tasks/finish.h"
#include "services/privacy/task_args.h"

namespace services::privacy {

using core::json::JsonNode;

void changeDatabasePasswordTask(std::string_view argEncoded) {
  const auto arg = decodeChangeDatabasePasswordTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"error", ""}, {"result", ""}};
  try {
    result["result"] =
        backend::changeDatabasePassword(arg->accountId, arg->currentPassword, arg->newPassword)
            .result;
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    result["error"] = backend::failureText(error);
  }
  core::tasks::finish(*arg, result);
}

}  // namespace services::privacy
