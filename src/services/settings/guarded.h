#pragma once

#include <exception>
#include <string>

#include "backend/rpc.h"
#include "core/json/json_node.h"
#include "core/tasks/finish.h"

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

// The end of a task procedure: finishes with what `work` gives, or, when it raises an ordinary
// failure, with {"error": the failure's text}. Program faults are not caught.
template <class Arg, class Work>
void finishGuarded(const Arg& arg, Work&& work) {
  core::json::JsonNode result;
  try {
    result = work();
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    result = {{"error", backend::failureText(error)}};
  }
  core::tasks::finish(arg, result);
}

}  // namespace services::settings
