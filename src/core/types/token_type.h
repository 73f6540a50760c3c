/*
 * Defines the token kinds and the compile-time table that pairs each with its text for the JSON
 * code.
 */
#pragma once

#include <cstdint>

#include "core/json/string_enum.h"

namespace core::types {

// The common kinds of token; the text of each is its name.
enum class TokenType : std::uint8_t {
  Native,
  ERC20,
  ERC721,
  ERC1155,
  Unknown,
  ENS,
};

// Being in the enum's namespace lets argument-dependent lookup find this through
// EnumTag<TokenType>. A new enumerator needs its own row here.
constexpr auto describeEnum(json::EnumTag<TokenType>) {
  return json::enumTexts<TokenType>("TokenType", {{TokenType::Native, "Native"},
                                                  {TokenType::ERC20, "ERC20"},
                                                  {TokenType::ERC721, "ERC721"},
                                                  {TokenType::ERC1155, "ERC1155"},
                                                  {TokenType::Unknown, "Unknown"},
                                                  {TokenType::ENS, "ENS"}});
}

}  // namespace core::types
