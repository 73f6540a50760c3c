#pragma once

#include <cstdint>

namespace global {

// The common kinds of token.
enum class TokenType : std::uint8_t {
  Native,
  ERC20,
  ERC721,
  ERC1155,
  Unknown,
  ENS,
};

}  // namespace global
