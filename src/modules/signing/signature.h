#pragma once

// One signature text out of its parts, for both signing paths: "0x", r and s (64 hex digits
// each, in the case they came in), then v as two lower-case hex digits of 27 or more: 132
// characters in all. A part of another length or that is not hex gives "" and an error line.

#include <string>
#include <string_view>

namespace modules::signing {

std::string buildSignature(std::string_view r, std::string_view s, std::string_view v);

}  // namespace modules::signing
