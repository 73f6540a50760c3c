#pragma once

// The file and line of a caller, taken as a default argument by helpers that log on their
// caller's behalf. std::source_location would do, but clang 14 with libstdc++ 12 (the sanitize
// and fuzz builds) gives it no definition; the builtins below exist in both compilers.

namespace core::logging {

struct CallSite {
  const char* file = "";
  int lineNumber = 0;

  static constexpr CallSite current(const char* file = __builtin_FILE(),
                                    int line = __builtin_LINE()) {
    return {file, line};
  }
  constexpr const char* file_name() const { return file; }
  constexpr int line() const { return lineNumber; }
};

}  // namespace core::logging
