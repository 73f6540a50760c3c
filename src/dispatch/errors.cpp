#include "dispatch/errors.h"

#include <string>

namespace dispatch {

void raiseIndexDefect(std::int64_t index, std::int64_t lastValid) {
  throw core::IndexDefect("index " + std::to_string(index) + " not in 0 .. " +
                          std::to_string(lastValid));
}

}  // namespace dispatch
