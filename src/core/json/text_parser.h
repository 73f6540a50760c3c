#pragma once

// JSON text from outside (backend signals and replies, texts the interface hands over) read
// into a tree in linear time: JsonNode::parse looks every new member up linearly in its
// ordered map, so a wide object costs the square of its members.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_node.h"

namespace core::json {

// Nesting deeper than this is refused.
inline constexpr std::size_t kMaxTextDepth = 512;

// Parses strict JSON (UTF-8). Objects keep their member order; a repeated member name keeps
// its first place and takes the last value. nullopt when the text is not JSON; then `failure`,
// when given, receives the parser's message.
std::optional<JsonNode> parseJsonText(std::string_view text, std::string* failure = nullptr);

}  // namespace core::json
