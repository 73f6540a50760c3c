#pragma once

// Names of the Ethereum Name Service as the contacts service resolves them. Stateless; any
// thread (the lookup task and the ENS usernames service call them on workers).

#include <cstdint>
#include <string>
#include <string_view>

namespace services::contacts {

// The maker's subdomain: "alice" is registered as "alice.mirvok.eth".
inline constexpr std::string_view kEnsDomain = ".mirvok.eth";

// A name ending in ".eth" (in any letter case) as it is typed; any other (the empty one too)
// with the subdomain appended.
std::string addDomain(std::string_view username);

// The full name an availability check or a details lookup asks about: under the subdomain a
// label always gets the suffix, also one that ends in ".eth" itself ("famous.eth" is asked as
// "famous.eth.mirvok.eth"); any other name stays as it is.
std::string subdomainName(std::string_view label, bool isMirvok);

// Whether a name may go to the backend as an ENS name: valid UTF-8, each of its labels (the
// texts between dots) neither empty nor longer than 255 bytes, and no blank, no control
// character (NUL included), no U+FFFD (what a NUL typed in QML arrives as) and none of
// !"#%&()*+,/:;<=>?@[\]^`{|}~ anywhere, except the keycaps "#" and "*" followed by U+20E3
// (with or without U+FE0F between). Everything else ("$", "'", "_", letters of any script and
// case) is the backend's to normalise.
bool isAcceptableEnsName(std::string_view name);

// The chat key and the wallet address registered for a name ("ens_publicKeyOf",
// "ens_addressOf" with the chain id and the full name); empty on any failure, which the RPC
// core has logged, and without a call for a name that is no acceptable ENS name.
std::string publicKeyOf(std::int64_t chainId, std::string_view ensName);
std::string addressOf(std::int64_t chainId, std::string_view ensName);

}  // namespace services::contacts
