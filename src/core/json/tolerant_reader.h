#pragma once

// Reads a record out of a JSON tree already parsed, through the record's field table, without
// ever refusing the input: a member whose value has another JSON kind than its field needs (null
// included) leaves the field at its default, and so does a member that is absent. For replies
// whose shape the backend owns and the client only holds (the node configuration, installations).
//
// The kinds each field takes:
//   bool                      JSON true or false
//   signed integers           a JSON integer that fits (no fraction, no exponent)
//   std::string               a JSON string
//   double                    a JSON number written with a fraction or an exponent
//   std::vector<std::string>  an array; an element that is not a string gives the empty text
//   std::vector<Record>       an array; each element read by these rules (a non-object: defaults)
//   Record                    an object, read by these rules; anything else keeps the defaults

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/json_node.h"

namespace core::json {

template <Record T>
void readTolerant(const JsonNode& node, T& record);

namespace detail {

template <class M>
struct IsRecordList : std::false_type {};
template <Record R, class A>
struct IsRecordList<std::vector<R, A>> : std::true_type {};

template <class M>
void readTolerantValue(const JsonNode& value, M& member) {
  if constexpr (std::is_same_v<M, bool>) {
    if (value.is_boolean()) member = value.get<bool>();
  } else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<M>::max()))
        member = static_cast<M>(v);
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if (v >= std::numeric_limits<M>::min() && v <= std::numeric_limits<M>::max())
        member = static_cast<M>(v);
    }
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (value.is_string()) member = value.get<std::string>();
  } else if constexpr (std::is_floating_point_v<M>) {
    if (value.is_number_float()) member = value.get<M>();
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    if (!value.is_array()) return;
    for (const JsonNode& element : value)
      member.push_back(element.is_string() ? element.get<std::string>() : std::string());
  } else if constexpr (IsRecordList<M>::value) {
    if (!value.is_array()) return;
    for (const JsonNode& element : value) readTolerant(element, member.emplace_back());
  } else if constexpr (Record<M>) {
    if (value.is_object()) readTolerant(value, member);
  } else {
    unsupportedKind<M>();
  }
}

}  // namespace detail

// Resets `record` to its defaults, then takes each member of its table from `node` by the rules
// above. A `node` that is not an object leaves every default.
template <Record T>
void readTolerant(const JsonNode& node, T& record) {
  record = T{};
  if (!node.is_object()) return;
  std::apply(
      [&](const auto&... entry) {
        (
            [&] {
              const auto found = node.find(std::string(entry.key));
              if (found != node.end()) detail::readTolerantValue(*found, record.*entry.member);
            }(),
            ...);
      },
      RecordInfo<T>::entries);
}

template <Record T>
T readTolerant(const JsonNode& node) {
  T record{};
  readTolerant(node, record);
  return record;
}

}  // namespace core::json
