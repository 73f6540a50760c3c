#pragma once

#include <cstdlib>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

using Json = nlohmann::ordered_json;

// A copy of `text` in a malloc'd buffer, as every export returns; null when
// memory ran out.
inline char* toCText(std::string_view text) noexcept {
  auto* buffer = static_cast<char*>(std::malloc(text.size() + 1));
  if (buffer == nullptr) return nullptr;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return buffer;
}

inline std::string arg(const char* text) {
  return text == nullptr ? std::string() : std::string(text);
}

// The JSON text of a value whose texts may hold bytes that are not UTF-8 (a caller's raw text
// echoed in an error, say): each such byte is written as U+FFFD instead of failing the answer.
inline std::string jsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

inline std::string errorObject(std::string_view message) {
  return jsonText(Json{{"error", std::string(message)}});
}

// A failure that an export answers as {"error": message}.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses an argument that must be a JSON object.
inline Json parseObject(std::string_view text) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    throw Failure("invalid request: a JSON object expected");
  return parsed;
}

inline std::string stringMember(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

// The texts of an array member; anything else (and each element that is not
// a text) is left out.
inline std::vector<std::string> stringListMember(const Json& object, const char* key) {
  std::vector<std::string> out;
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return out;
  for (const auto& value : *it)
    if (value.is_string()) out.push_back(value.get<std::string>());
  return out;
}

}  // namespace standin
