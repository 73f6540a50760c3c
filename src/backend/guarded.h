#pragma once

#include <exception>
#include <string>

#include "backend/rpc.h"

namespace backend {

// Runs `work`; an ordinary failure (a backend error, a reading error) goes to `onFailure` with
// its never-empty text. Program faults are not caught.
template <class Work, class OnFailure>
void catchFailure(Work&& work, OnFailure&& onFailure) {
  try {
    work();
  } catch (const std::exception& error) {
    if (isProgramFault(error)) throw;
    onFailure(failureText(error));
  }
}

}  // namespace backend
