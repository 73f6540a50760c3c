#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace backend {

// A 128-bit id held as two 64-bit words: event-handler ids and request ids.
struct Uuid {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;

  friend bool operator==(const Uuid&, const Uuid&) = default;
  friend auto operator<=>(const Uuid&, const Uuid&) = default;
};

// A fresh random version 4 UUID.
Uuid newUuid();

// The 8-4-4-4-12 lower-case hexadecimal form.
std::string toString(const Uuid& id);

}  // namespace backend

template <>
struct std::hash<backend::Uuid> {
  std::size_t operator()(const backend::Uuid& id) const noexcept {
    return std::hash<std::uint64_t>{}(id.hi ^ (id.lo * 0x9e3779b97f4a7c15ULL));
  }
};
