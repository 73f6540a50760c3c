#pragma once

// The key list QML hands the browser section's purge, as JSON text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modules::main::browser_section {

// The keys of a JSON array, in order: its strings that are not blank; other elements are
// passed over. The empty text and the empty array give no keys (the whole category goes);
// text that is not JSON, another kind of value, or an array in which no key is left give
// nullopt: nothing is purged.
std::optional<std::vector<std::string>> validKeysOf(std::string_view validKeysJson);

}  // namespace modules::main::browser_section
