#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text.h"

// What the call recorder keeps of a secret: passwords (hashed or not), recovery phrases, private
// keys and the providers' credentials are replaced by a fingerprint, "sha256:" and the digest of
// the text, so that a test can tell which value was sent without the recorder holding it.
namespace standin {

std::string secretFingerprint(std::string_view secret);

// Argument `index` of a call of `exportName` (a JSON-RPC call also names `method`) as the
// recorder keeps it.
Json recordedArgument(std::string_view exportName, std::string_view method, std::size_t index,
                      const char* text);

}  // namespace standin
