#pragma once

// The typed round trip over field tables: a record filled through its own
// table with distinct values per field is encoded, its keys are compared with
// the expected list, and it is decoded back and compared by re-encoding.
// Add one line per record to a case table:
//   roundTripCase<MyRecord>({"$type", "own", "keys", "vptr", "slot"})

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/raw_value.h"
#include "core/types/uint256.h"

namespace test_support {

template <class T>
T sampleValue(int& seed);

template <class T>
void fillRecord(T& record, int& seed) {
  std::apply(
      [&](const auto&... entry) {
        ((record.*entry.member =
              sampleValue<std::remove_cvref_t<decltype(record.*entry.member)>>(seed)),
         ...);
      },
      core::json::RecordInfo<T>::entries);
}

// A value of every field kind, different for each call.
template <class T>
T sampleValue(int& seed) {
  namespace json = core::json;
  const int n = ++seed;
  if constexpr (std::is_same_v<T, core::types::UInt256>) {
    core::types::UInt256 v = core::types::UInt256::max();
    v.limbs[0] = static_cast<std::uint64_t>(n);
    return v;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "s" + std::to_string(n) + "\"\\/\xC3\xA9";
  } else if constexpr (std::is_same_v<T, bool>) {
    return true;
  } else if constexpr (json::TextEnum<T>) {
    const auto& members = json::kEnumTexts<T>.members;
    return members[static_cast<std::size_t>(n) % members.size()].first == T{}
               ? members.back().first
               : members[static_cast<std::size_t>(n) % members.size()].first;
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return static_cast<T>(-n * 1000003);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(n * 1000003u);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(n) + 0.1;
  } else if constexpr (std::is_same_v<T, json::JsonNode>) {
    return json::JsonNode{{"k", n}, {"list", {1.5, "x", nullptr}}};
  } else if constexpr (std::is_same_v<T, json::RawValue>) {
    return json::RawValue{R"({"k":)" + std::to_string(n) + R"(,"list":[1.5,"x\u00e9",null]})"};
  } else if constexpr (json::detail::IsOptional<T>::value) {
    return T(sampleValue<typename T::value_type>(seed));
  } else if constexpr (json::detail::IsSharedPtr<T>::value) {
    return std::make_shared<typename T::element_type>(sampleValue<typename T::element_type>(seed));
  } else if constexpr (json::detail::IsVector<T>::value) {
    T list;
    list.push_back(sampleValue<typename T::value_type>(seed));
    if constexpr (json::detail::IsSharedPtr<typename T::value_type>::value) {
      list.push_back(nullptr);  // lists of references hold none entries too
    }
    return list;
  } else if constexpr (json::Record<T>) {
    T record{};
    fillRecord(record, seed);
    return record;
  } else {
    static_assert(sizeof(T) == 0, "no sample for this member type");
  }
}

inline std::vector<std::string> topLevelKeys(const std::string& text) {
  std::vector<std::string> keys;
  const auto node = core::json::JsonNode::parse(text);
  for (const auto& [key, value] : node.items()) keys.push_back(key);
  return keys;
}

struct RoundTripCase {
  std::string name;
  std::function<void()> check;
};

template <class T>
RoundTripCase roundTripCase(std::vector<std::string> expectedKeys) {
  return {std::string(core::json::recordName<T>()), [expectedKeys] {
            int seed = 0;
            const T sample = sampleValue<T>(seed);
            const std::string typed = core::json::encode(sample, true);
            EXPECT_EQ(topLevelKeys(typed), expectedKeys) << typed;
            const T lenient = core::json::decode<T>(typed, core::json::DecodeSetting::lenient);
            EXPECT_EQ(core::json::encode(lenient, true), typed);
            // Without "$type" the strict keys setting reads it back too.
            const std::string plain = core::json::encode(sample, false);
            const T strict = core::json::decode<T>(plain, core::json::DecodeSetting::strictKeys);
            EXPECT_EQ(core::json::encode(strict, false), plain);
          }};
}

}  // namespace test_support
