#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/json/typed_reader.h"

namespace core::json {

// Enumerations that travel as their member's text. The owner of an enumeration
// declares its texts once, beside it, through an ADL-found function:
//
//   constexpr auto describeEnum(core::json::EnumTag<RpcProviderType>) {
//     return core::json::enumTexts<RpcProviderType>(
//         "RpcProviderType", {{RpcProviderType::EmbeddedEthRpcProxy, "embedded-eth-rpc-proxy"},
//                             {RpcProviderType::EmbeddedDirect, "embedded-direct"},
//                             {RpcProviderType::User, "user"}});
//   }
template <class E>
struct EnumTag {};

template <class E, std::size_t N>
struct EnumTexts {
  std::string_view name;
  std::array<std::pair<E, std::string_view>, N> members;
};

template <class E, std::size_t N>
constexpr EnumTexts<E, N> enumTexts(std::string_view name,
                                    const std::pair<E, std::string_view> (&members)[N]) {
  EnumTexts<E, N> texts{name, {}};
  for (std::size_t i = 0; i < N; ++i) texts.members[i] = members[i];
  return texts;
}

template <class E>
concept TextEnum = std::is_enum_v<E> && requires {
  describeEnum(EnumTag<E>{});
};

template <TextEnum E>
inline constexpr auto kEnumTexts = describeEnum(EnumTag<E>{});

// The member's text; a value outside the enumeration gives "<n> (invalid data!)".
template <TextEnum E>
std::string enumText(E value) {
  for (const auto& [member, text] : kEnumTexts<E>.members) {
    if (member == value) return std::string(text);
  }
  return std::to_string(static_cast<long long>(value)) + " (invalid data!)";
}

// Reads one JSON string and finds the member whose text equals it byte for byte.
template <TextEnum E>
E parseStringEnum(JsonReader& r) {
  std::string scratch;
  const std::string_view text = readStringView(r, scratch);
  for (const auto& [member, memberText] : kEnumTexts<E>.members) {
    if (memberText == text) return member;
  }
  raiseUnexpectedValue(r, "Invalid value for '" + std::string(kEnumTexts<E>.name) + "'");
}

// An enumeration field: a string read by its text, any other kind refused.
template <TextEnum E>
E readEnumValue(JsonReader& r) {
  const JsonValueKind kind = peekValueKind(r);
  if (kind != JsonValueKind::String) {
    raiseUnexpectedToken(r, kind, ExpectedTokenKind::enumString);
  }
  return parseStringEnum<E>(r);
}

}  // namespace core::json
