#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "crypto.h"
#include "text.h"

// What the call recorder keeps of a secret: passwords (hashed or not), recovery phrases, private
// keys and the providers' credentials are replaced by their fingerprint (crypto.h), so that a
// test can tell which value was sent without the recorder holding it.
namespace standin {

// Argument `index` of a call of `exportName` (a JSON-RPC call also names `method`) as the
// recorder keeps it.
Json recordedArgument(std::string_view exportName, std::string_view method, std::size_t index,
                      const char* text);

}  // namespace standin
