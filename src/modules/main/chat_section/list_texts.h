#pragma once

// The lists QML hands the chat section's slots as text: a JSON array of texts (public keys,
// channel ids), or channel ids joined by commas.

#include <string>
#include <string_view>
#include <vector>

namespace modules::main::chat_section {

// Each element's text in order (empty for one that is no text); any other JSON value gives an
// empty list, and so does text that is no JSON, with a WARN.
std::vector<std::string> jsonTextList(std::string_view json);

// Split at every comma, nothing trimmed or dropped: "" gives one empty id.
std::vector<std::string> splitAtCommas(std::string_view text);

}  // namespace modules::main::chat_section
