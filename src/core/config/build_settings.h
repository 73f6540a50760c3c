#pragma once

#include <string_view>

namespace core::config::build {

// Values the build supplies (CMake cache variables of the same names with the
// MIRVOK_ prefix). Keys and passwords default to empty: none is kept in the source.
std::string_view infuraToken();
std::string_view infuraTokenSecret();
std::string_view poktToken();
std::string_view mixpanelAppId();
std::string_view mixpanelToken();
std::string_view openseaApiKey();
std::string_view raribleMainnetApiKey();
std::string_view raribleTestnetApiKey();
std::string_view alchemyApiKey();
std::string_view tenorApiKey();
std::string_view marketDataProxyUser();
std::string_view marketDataProxyPassword();
std::string_view ethRpcProxyUser();
std::string_view ethRpcProxyPassword();

// The WalletConnect project identifier.
std::string_view walletConnectProjectId();
// The base of the web share links, "https://mirvok.app/" by default.
std::string_view shareLinkBase();
// The HTTPS gateway that stands for "ipfs://" in token and token-list logos (it ends in
// "/ipfs/"), "https://ipfs.io/ipfs/" by default.
std::string_view ipfsGatewayPrefix();

}  // namespace core::config::build
