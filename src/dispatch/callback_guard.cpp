#include "dispatch/callback_guard.h"

#include <cstdio>
#include <exception>
#include <string>

#include "core/error.h"

namespace dispatch {

void logCallbackFailure(std::string_view callback, std::string_view className,
                        std::string_view detail) noexcept {
  try {
    std::string kind = "unknown";
    std::string message;
    try {
      throw;
    } catch (const core::Error& e) {
      kind = e.kind();
      message = e.what();
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "%.*s failed class=%.*s detail=%.*s errName=%s errDescription=%s\n",
                 static_cast<int>(callback.size()), callback.data(),
                 static_cast<int>(className.size()), className.data(),
                 static_cast<int>(detail.size()), detail.data(), kind.c_str(), message.c_str());
  } catch (...) {
  }
}

}  // namespace dispatch
