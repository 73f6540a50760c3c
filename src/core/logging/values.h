#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Logging sits below the program's JSON code: it names the JSON library's document type, which
// is the program's JsonNode.
#include <nlohmann/json.hpp>

#include "core/logging/date_time.h"
#include "core/logging/levels.h"
#include "core/streams/outputs.h"

namespace core::logging {

// Writes one property value into every sink stream of a statement. A type
// becomes loggable by declaring, beside it, an ADL-found
//   void writeLogValue(core::logging::ValueWriter&, const T&);
// and an enumeration by declaring `std::string_view enumName(E)`.
class ValueWriter {
 public:
  ValueWriter(streams::OutputStream* const* streams, int count) : count_(count) {
    for (int i = 0; i < count; ++i) streams_[i] = streams[i];
  }

  // The bytes as they are.
  void raw(std::string_view bytes);
  // Text by the quoting rule: bare; in double quotes when it holds a space or
  // "="; in double quotes with escapes when it holds control, quote, backslash
  // or non-ASCII bytes.
  void text(std::string_view value);
  // The escapes of the quoting rule, without quotes.
  void escaped(std::string_view value);
  void signedInt(int64_t value);
  void unsignedInt(uint64_t value);
  void boolean(bool value);
  void floating(double value);
  void duration(std::chrono::nanoseconds value);
  void dateTime(const DateTime& value);
  void stringList(const std::vector<std::string>& value);
  // A JSON value in its parenthesised form, in double quotes.
  void json(const nlohmann::ordered_json& value);

 private:
  streams::OutputStream* streams_[2] = {nullptr, nullptr};
  int count_ = 0;
};

// The names of the JSON node kinds: "JNull", "JBool", "JInt", "JFloat",
// "JString", "JObject", "JArray".
std::string_view jsonKindName(nlohmann::ordered_json::value_t kind);

std::string_view enumName(LogLevel level);

// Text forms, also used outside log lines.
std::string durationText(std::chrono::nanoseconds value);
std::string dateTimeText(const DateTime& value);
std::string floatText(double value);

namespace detail {

template <class T>
struct IsDuration : std::false_type {};
template <class R, class P>
struct IsDuration<std::chrono::duration<R, P>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace detail

template <class T>
void writeValue(ValueWriter& w, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    w.boolean(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    w.signedInt(static_cast<int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    w.unsignedInt(static_cast<uint64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    w.floating(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
    w.json(value);
  } else if constexpr (nlohmann::detail::is_basic_json<T>::value) {
    w.json(nlohmann::ordered_json(value));
  } else if constexpr (std::is_same_v<T, nlohmann::ordered_json::value_t>) {
    w.raw(jsonKindName(value));
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(
        requires { enumName(value); },
        "declare std::string_view enumName(E) beside the enumeration");
    w.raw(std::string_view(enumName(value)));
  } else if constexpr (detail::IsDuration<T>::value) {
    w.duration(std::chrono::duration_cast<std::chrono::nanoseconds>(value));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    w.dateTime(value);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (value != nullptr) w.text(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    w.text(std::string_view(value));
  } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
    w.text(value.native());
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    w.stringList(value);
  } else if constexpr (detail::IsOptional<T>::value) {
    if (value.has_value()) {
      writeValue(w, *value);
    } else {
      w.raw("nil");
    }
  } else {
    static_assert(
        requires { writeLogValue(w, value); },
        "declare void writeLogValue(core::logging::ValueWriter&, const T&) beside the type");
    writeLogValue(w, value);
  }
}

}  // namespace core::logging
