#pragma once

#include <string>

namespace core {

// Overwrites a secret text's whole buffer with zeros (the compiler may not drop it) and empties
// it, so that the memory it held no longer carries the secret.
void wipeText(std::string& text) noexcept;

}  // namespace core
