#pragma once

// The addresses QML asks the profile to prove it owns: a JSON array of address texts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modules::main::wallet_section {

// Each element's text in order ("" for an element that is no text); none for text that is no
// JSON array, and then `failure` holds why.
std::optional<std::vector<std::string>> ownershipAddresses(std::string_view json,
                                                           std::string& failure);

}  // namespace modules::main::wallet_section
