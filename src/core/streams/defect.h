#pragma once

#include <string_view>

#include "core/error.h"

namespace core::streams {

// Position arithmetic that would wrap.
MIRVOK_DECLARE_ERROR(OverflowDefect, core::Error);

// Misuse of a stream or of the topic registry is a programming error: the text
// (module, line and column, the expression in backquotes) goes to standard error
// and the program ends.
[[noreturn]] void assertionFailed(std::string_view text) noexcept;

// a + b, failing instead of wrapping.
long long checkedAdd(long long a, long long b);

}  // namespace core::streams
