/*
 * Builds the index error's text and narrows counts for the bridge.
 */
#include "dispatch/errors.h"

#include <limits>
#include <string>

namespace dispatch {

void raiseIndexDefect(std::int64_t index, std::int64_t lastValid) {
  throw core::IndexDefect("index " + std::to_string(index) + " not in 0 .. " +
                          std::to_string(lastValid));
}

int count32(std::size_t count) {
  // The comparison is made in size_t, before narrowing: 2147483647 passes, 2147483648 throws.
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw RangeDefect("value out of range: " + std::to_string(count));
  }
  return static_cast<int>(count);
}

}  // namespace dispatch
