#pragma once

#include <cstddef>
#include <span>

#include "dispatch/qvariant.h"

namespace dispatch {

// The arguments of one slot call: argument 0 carries the return value,
// arguments 1 and up the parameters in declaration order.
class SlotArgs {
 public:
  explicit SlotArgs(std::span<QVariant> args) : args_(args) {}

  std::size_t count() const { return args_.size(); }

  // Raises the index failure when the call carries no argument `index`.
  QVariant& at(std::size_t index) const;
  QVariant& result() const { return at(0); }

 private:
  std::span<QVariant> args_;
};

}  // namespace dispatch
