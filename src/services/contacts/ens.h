#pragma once

// Names of the Ethereum Name Service as the contacts service resolves them. Stateless; any
// thread (the lookup task and the ENS usernames service call them on workers).

#include <cstdint>
#include <string>
#include <string_view>

namespace services::contacts {

// The maker's subdomain: "alice" is registered as "alice.mirvok.eth".
inline constexpr std::string_view kEnsDomain = ".mirvok.eth";

// A name ending in ".eth" as it is; any other (the empty one too) with the subdomain appended.
std::string addDomain(std::string_view username);

// The chat key and the wallet address registered for a name ("ens_publicKeyOf",
// "ens_addressOf" with the chain id and the full name); empty on any failure, which the RPC
// core has logged.
std::string publicKeyOf(std::int64_t chainId, std::string_view ensName);
std::string addressOf(std::int64_t chainId, std::string_view ensName);

}  // namespace services::contacts
