#pragma once

// The kinds of permission a dApp may hold for a wallet address, and their texts.

#include <cstdint>
#include <string_view>

namespace services::dapp_permissions {

enum class DappPermission : std::int64_t { Web3 = 0, ContactCode = 1, Unknown = 2 };

// "web3", "contact-code", "unknown".
std::string_view permissionText(DappPermission permission);
// Never fails: past the first character letter case and "_" do not count; any other text is
// `Unknown`, with a WARN naming it.
DappPermission toPermission(std::string_view text);

}  // namespace services::dapp_permissions
