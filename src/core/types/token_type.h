#pragma once

#include <cstdint>

namespace core::types {

// The common kinds of token.
enum class TokenType : std::uint8_t {
  Native,
  ERC20,
  ERC721,
  ERC1155,
  Unknown,
  ENS,
};

}  // namespace core::types
