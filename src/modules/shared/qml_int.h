#pragma once

// QML hands every integer to a slot as 64 bits; the modules take ints. An out-of-range value is
// held at the nearer end of int rather than wrapped, so 2^32 + 7 never turns into 7.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace modules::shared {

inline int qmlInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace modules::shared
