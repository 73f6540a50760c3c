#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "keys.h"
#include "text.h"

namespace standin {

// The stored form of a new profile, built from its keys and the request.
Json newAccount(const KeyMaterial& keys, const Json& request);
Json newSettings(const KeyMaterial& keys, const Json& account, const Json& request);
// The identity members of a profile's settings, as newSettings gives them, made again from the
// public record of its key pair (keepProfileKeypair) and the name the profile list gives it;
// nothing when the record lacks the chat key, the master address or the extended public key.
std::optional<Json> identitySettings(std::string_view keyUid, std::string_view name,
                                     const Json& keypair);

// {"type":"node.login","event":{...}} for a login that worked or failed.
std::string loginSignal(const Json& account, const Json& settings);
std::string loginFailedSignal(std::string_view error);

}  // namespace standin
