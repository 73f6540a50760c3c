#pragma once

// A member record that most records leave at its defaults (a quoted message, a Discord
// import, a bridge): kept on the heap once it holds anything, so that the record carrying it
// stays small and a list of thousands of them fits the caches. An empty box reads as T{};
// copies are deep, so it behaves as a plain T member. The field table engine reads and writes
// it as T.

#include <memory>
#include <utility>

namespace core::json {

template <class T>
class Boxed {
 public:
  using value_type = T;

  Boxed() = default;
  // Implicit, as a plain T member takes a T.
  Boxed(T value) : held_(std::make_unique<T>(std::move(value))) {}
  Boxed(const Boxed& other) : held_(other.held_ ? std::make_unique<T>(*other.held_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) held_ = other.held_ ? std::make_unique<T>(*other.held_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  ~Boxed() = default;

  const T& operator*() const { return held_ ? *held_ : none(); }
  const T* operator->() const { return &**this; }
  // The value to change, made when the box is empty.
  T& edit() {
    if (!held_) held_ = std::make_unique<T>();
    return *held_;
  }
  // Back to T{}.
  void reset() noexcept { held_.reset(); }
  bool empty() const noexcept { return !held_; }

 private:
  static const T& none() {
    static const T none{};
    return none;
  }

  std::unique_ptr<T> held_;
};

}  // namespace core::json
