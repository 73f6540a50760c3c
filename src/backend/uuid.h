#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// Reads the usual text form: five non-empty groups of hexadecimal digits joined by "-", of at
// most 8, 4, 4, 4 and 12 digits (a short group stands for its value, as if zero-padded).
// Fails with a ValueError that quotes the text.
Uuid parseUuid(std::string_view text);

}  // namespace backend

template <>
struct std::hash<backend::Uuid> {
  std::size_t operator()(const backend::Uuid& id) const noexcept {
    return std::hash<std::uint64_t>{}(id.hi ^ (id.lo * 0x9e3779b97f4a7c15ULL));
  }
};
