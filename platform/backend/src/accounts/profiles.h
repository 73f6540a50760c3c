#pragma once

#include <string>
#include <string_view>

#include "keys.h"
#include "text.h"

namespace standin {

// The stored form of a new profile, built from its keys and the request.
Json newAccount(const KeyMaterial& keys, const Json& request);
Json newSettings(const KeyMaterial& keys, const Json& account, const Json& request);

// {"type":"node.login","event":{...}} for a login that worked or failed.
std::string loginSignal(const Json& account, const Json& settings);
std::string loginFailedSignal(std::string_view error);

}  // namespace standin
