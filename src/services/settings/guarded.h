#pragma once

#include <exception>
#include <string>

#include "backend/rpc.h"

namespace services::settings {

// Runs `body`; an ordinary failure (a backend error, a reading error) goes to
// `onFailure` with its kind and text, and whatever it returns becomes the result.
// Program faults are not caught.
template <class Body, class OnFailure>
auto guarded(Body&& body, OnFailure&& onFailure) -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    return onFailure(backend::failureKind(error), backend::failureText(error));
  }
}

}  // namespace services::settings
