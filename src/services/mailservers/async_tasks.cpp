#include "services/mailservers/async_tasks.h"

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "services/mailservers/task_args.h"
#include "services/settings/fill_gaps.h"

namespace services::mailservers {

namespace topics = core::logging::topics;

void fillGapsTask(std::string_view argEncoded) {
  const auto arg = decodeFillGapsTaskArg(argEncoded);
  if (!arg) return;
  backend::guarded(
      [&] {
        LOG_INFO(topics::mailserversService, "Requesting fill gaps", "chatId", arg->chatId,
                 "messageIds", arg->messageIds);
        settings::fillGaps(arg->chatId, arg->messageIds);
      },
      [](const std::string& text) {
        LOG_WARN(topics::mailserversService, "Could not fill gaps due to error", "errDescription",
                 text);
      });
}

}  // namespace services::mailservers
