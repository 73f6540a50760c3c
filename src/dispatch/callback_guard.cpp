/*
 * Turns the exception being handled into one error log entry, rethrowing it locally to learn its
 * type.
 */
#include "dispatch/callback_guard.h"

#include <exception>
#include <string>

#include "core/error.h"
#include "core/logging/log.h"

namespace dispatch {

void logCallbackFailure(std::string_view callback, std::string_view className,
                        std::string_view detail) noexcept {
  // Copying the texts or logging can throw too; leaving this noexcept function that way would end
  // the process.
  try {
    std::string kind = "Exception";
    std::string message;
    try {
      // With no exception being handled, this would call std::terminate.
      throw;
    } catch (const core::Error& e) {
      kind = e.kind();
      message = e.what();
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
      message = "unknown failure";
    }
    LOG_ERROR(core::logging::noTopic, "failure at the bridge boundary", "callback", callback,
              "className", className, "detail", detail, "errName", kind, "errDescription", message);
  } catch (...) {
  }
}

}  // namespace dispatch
