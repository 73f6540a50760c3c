#pragma once

#include <exception>
#include <string>

namespace test_support {

// The message of what `read` raises, or "no error".
template <class F>
std::string failureOf(F&& read) {
  try {
    read();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace test_support
