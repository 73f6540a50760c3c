#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the stand-in's share links are made of: the base every link starts with and the
// unpadded base64url text that carries a link's data.
namespace standin {

inline constexpr std::string_view kShareLinkBase = "https://mirvok.app/";

std::string base64Url(std::string_view data);
// The bytes of an unpadded base64url text; none for a text with any other character or a
// length no encoding gives.
std::optional<std::string> fromBase64Url(std::string_view text);

}  // namespace standin
