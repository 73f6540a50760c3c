#pragma once

#include <re2/re2.h>

#include <string_view>

namespace backend {

// "0x" followed by one or more hexadecimal digits, nothing else.
const re2::RE2& makeHexRegex();

// A base64 data URL: data:<anything without a comma>;base64,<base64 characters>; the words
// "data" and "base" in any case.
const re2::RE2& makeBase64DataUrlRegex();

bool isHexFormat(std::string_view text);
bool isBase64DataUrl(std::string_view text);

// An uncompressed chat key: "0x" and 130 hexadecimal digits. (Compressed keys are recognised
// by the global utilities.)
bool isUncompressedChatKey(std::string_view text);

}  // namespace backend
