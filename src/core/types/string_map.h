#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace core::types {

// Hashes every string kind alike, so a map keyed by std::string is searched with a string_view
// without making a string.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace core::types

#if defined(__GLIBCXX__)
// libstdc++ keeps no hash in a node for a hash it calls fast, so every search recomputes the hash
// of each node it passes and compares whole keys. Our keys are long (chat keys are 132
// characters) and the tables large: keeping each node's hash, as it does for std::hash of a
// string, makes a search touch only the node it finds.
template <>
struct std::__is_fast_hash<core::types::StringHash> : std::false_type {};
#endif
