/*
 * Gives slot arguments by index and raises a defect for an index the call does not carry.
 */
#include "dispatch/slot_args.h"

#include <cstdint>

#include "dispatch/errors.h"

namespace dispatch {

QVariant& SlotArgs::at(std::size_t index) const {
  if (index >= args_.size()) {
    // The limit reported is the highest valid index; converting to signed first makes it -1 for an
    // empty call.
    raiseIndexDefect(static_cast<std::int64_t>(index), static_cast<std::int64_t>(args_.size()) - 1);
  }
  return args_[index];
}

}  // namespace dispatch
