#pragma once

#include <cstdint>
#include <string>

#include "core/error.h"

namespace dispatch {

// A null object reached a dispatcher (a program error).
MIRVOK_DECLARE_ERROR(NilAccessDefect, core::Error);

// "index 3 not in 0 .. 2": the failure of reading a slot argument the call does not carry.
[[noreturn]] void raiseIndexDefect(std::int64_t index, std::int64_t lastValid);

}  // namespace dispatch
