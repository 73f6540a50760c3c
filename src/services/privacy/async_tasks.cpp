#include "services/privacy/async_tasks.h"

#include "backend/guarded.h"
#include "backend/privacy.h"
#include "core/tasks/finish.h"
#include "services/privacy/task_args.h"

namespace services::privacy {

using core::json::JsonNode;

void changeDatabasePasswordTask(std::string_view argEncoded) {
  const auto arg = decodeChangeDatabasePasswordTaskArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(
      *arg,
      [&] {
        return JsonNode{{"error", ""},
                        {"result", backend::changeDatabasePassword(
                                       arg->accountId, arg->currentPassword, arg->newPassword)
                                       .result}};
      },
      [](const std::string& text) {
        return JsonNode{{"error", text}, {"result", ""}};
      });
}

}  // namespace services::privacy
