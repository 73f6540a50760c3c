#pragma once

// The visual identity the backend gives a chat key: its emoji hash and colour
// id. Both block the calling thread for the backend call and never raise.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace global {

// The emoji of the key's hash, in order; empty after a failure (logged).
std::vector<std::string> emojiHashOf(std::string_view publicKey);
// The emoji of the key's hash as text: "[", each emoji as a JSON string, ", "
// between them, "]"; "[]" after a failure.
std::string emojiHashText(std::string_view publicKey);
// The key's colour id; 0 after a failure (logged).
std::int64_t colorIdOf(std::string_view publicKey);

}  // namespace global
