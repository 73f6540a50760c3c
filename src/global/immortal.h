#pragma once

#include <utility>

namespace global {

// Holds a process-wide object that is never destroyed: the singletons outlive
// the bridge, so running their destructors at exit would call into a library
// that is already gone.
template <class T>
class Immortal {
 public:
  template <class... A>
  explicit Immortal(A&&... args) : value_(std::forward<A>(args)...) {}
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;
  ~Immortal() {}

  T& get() { return value_; }

 private:
  union {
    T value_;
  };
};

}  // namespace global
