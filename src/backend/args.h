#pragma once

#include <memory>

namespace backend {

// Base of every event argument record. Each event defines its own record derived from it;
// the bus hands the same record, by shared reference, to every handler of one emit.
struct Args {
  virtual ~Args() = default;
};

using ArgsPtr = std::shared_ptr<Args>;

// Narrows an event's argument to the record type its event carries; empty when it is another
// type (a handler registered on the wrong event, or an emit without a record).
template <class T>
std::shared_ptr<T> argsAs(const ArgsPtr& args) {
  return std::dynamic_pointer_cast<T>(args);
}

}  // namespace backend
