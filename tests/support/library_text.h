#pragma once

// Texts the stand-in libraries return, taken over by a test: copied, then released with Free.

#include <nlohmann/json.hpp>
#include <string>

#include "mirvok_quenlet.h"

namespace test_support {

// The text (a null one reads empty), released.
inline std::string takeText(char* text) {
  std::string copy = text == nullptr ? std::string() : std::string(text);
  Free(text);
  return copy;
}

// The text parsed (a null one reads as JSON null), released.
inline nlohmann::ordered_json takeJson(char* text) {
  const std::string copy = takeText(text);
  return nlohmann::ordered_json::parse(copy.empty() ? std::string("null") : copy);
}

}  // namespace test_support
