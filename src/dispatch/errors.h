#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error.h"

namespace dispatch {

// A null object reached a dispatcher (a program error).
MIRVOK_DECLARE_ERROR(NilAccessDefect, core::Error);

// A count or number outside what the bridge can take (a program error).
MIRVOK_DECLARE_ERROR(RangeDefect, core::Error);

// Any other program error found at run time.
MIRVOK_DECLARE_ERROR(Defect, core::Error);

// "index 3 not in 0 .. 2": the failure of reading a slot argument the call does not carry.
[[noreturn]] void raiseIndexDefect(std::int64_t index, std::int64_t lastValid);

// Checks that a count fits the bridge's 32-bit counts.
int count32(std::size_t count);

}  // namespace dispatch
