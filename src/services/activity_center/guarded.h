#pragma once

#include <exception>
#include <string_view>

#include "backend/rpc.h"
#include "core/logging/log.h"

namespace services::activity_center {

// Runs `work`; an ordinary failure is logged with `message` and its text as "msg". False then.
template <class Work>
bool guarded(std::string_view message, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    LOG_ERROR(core::logging::topics::activityCenterService, message, "msg",
              backend::failureText(error));
    return false;
  }
}

}  // namespace services::activity_center
