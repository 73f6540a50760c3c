/*
 * Exposes settings fixed at compile time as functions. Each value goes from a compiler definition
 * through its macro to one accessor, and the fallback counts only when the build defines nothing.
 * Changing a value therefore means recompiling this file, while callers depend only on the
 * declarations. A new setting needs a fallback, an accessor and a declaration in the header.
 */
#include "core/config/build_settings.h"

// src/CMakeLists.txt defines these for this file; the fallbacks keep other
// builds (tools, analysers) compiling.
#ifndef MIRVOK_INFURA_TOKEN
#define MIRVOK_INFURA_TOKEN ""
#endif
#ifndef MIRVOK_INFURA_TOKEN_SECRET
#define MIRVOK_INFURA_TOKEN_SECRET ""
#endif
#ifndef MIRVOK_POKT_TOKEN
#define MIRVOK_POKT_TOKEN ""
#endif
#ifndef MIRVOK_MIXPANEL_APP_ID
#define MIRVOK_MIXPANEL_APP_ID ""
#endif
#ifndef MIRVOK_MIXPANEL_TOKEN
#define MIRVOK_MIXPANEL_TOKEN ""
#endif
#ifndef MIRVOK_OPENSEA_API_KEY
#define MIRVOK_OPENSEA_API_KEY ""
#endif
#ifndef MIRVOK_RARIBLE_MAINNET_API_KEY
#define MIRVOK_RARIBLE_MAINNET_API_KEY ""
#endif
#ifndef MIRVOK_RARIBLE_TESTNET_API_KEY
#define MIRVOK_RARIBLE_TESTNET_API_KEY ""
#endif
#ifndef MIRVOK_ALCHEMY_API_KEY
#define MIRVOK_ALCHEMY_API_KEY ""
#endif
#ifndef MIRVOK_TENOR_API_KEY
#define MIRVOK_TENOR_API_KEY ""
#endif
#ifndef MIRVOK_MARKET_DATA_PROXY_USER
#define MIRVOK_MARKET_DATA_PROXY_USER ""
#endif
#ifndef MIRVOK_MARKET_DATA_PROXY_PASSWORD
// User and password have separate fallbacks, so a build can define one without the other.
#define MIRVOK_MARKET_DATA_PROXY_PASSWORD ""
#endif
#ifndef MIRVOK_ETH_RPC_PROXY_USER
#define MIRVOK_ETH_RPC_PROXY_USER ""
#endif
#ifndef MIRVOK_ETH_RPC_PROXY_PASSWORD
#define MIRVOK_ETH_RPC_PROXY_PASSWORD ""
#endif
#ifndef MIRVOK_WALLET_CONNECT_PROJECT_ID
#define MIRVOK_WALLET_CONNECT_PROJECT_ID ""
#endif
#ifndef MIRVOK_SHARE_LINK_BASE
// The closing slash matters: convertDeepLink puts the rest of the link directly after this base,
// so "u/1" would otherwise run into the host name. A value given by the build needs the slash too.
#define MIRVOK_SHARE_LINK_BASE "https://mirvok.app/"
#endif
#ifndef MIRVOK_IPFS_GATEWAY_PREFIX
#define MIRVOK_IPFS_GATEWAY_PREFIX "https://ipfs.io/ipfs/"
#endif

namespace core::config::build {

// As with the other accessors, the macro must expand to a quoted string. The view then points at a
// literal, which lives as long as the program, so callers may keep it without copying.
std::string_view infuraToken() {
  return MIRVOK_INFURA_TOKEN;
}
std::string_view infuraTokenSecret() {
  return MIRVOK_INFURA_TOKEN_SECRET;
}
std::string_view poktToken() {
  return MIRVOK_POKT_TOKEN;
}
std::string_view mixpanelAppId() {
  return MIRVOK_MIXPANEL_APP_ID;
}
std::string_view mixpanelToken() {
  return MIRVOK_MIXPANEL_TOKEN;
}
std::string_view openseaApiKey() {
  return MIRVOK_OPENSEA_API_KEY;
}
std::string_view raribleMainnetApiKey() {
  return MIRVOK_RARIBLE_MAINNET_API_KEY;
}
std::string_view raribleTestnetApiKey() {
  return MIRVOK_RARIBLE_TESTNET_API_KEY;
}
std::string_view alchemyApiKey() {
  return MIRVOK_ALCHEMY_API_KEY;
}
std::string_view tenorApiKey() {
  return MIRVOK_TENOR_API_KEY;
}
std::string_view marketDataProxyUser() {
  return MIRVOK_MARKET_DATA_PROXY_USER;
}
std::string_view marketDataProxyPassword() {
  return MIRVOK_MARKET_DATA_PROXY_PASSWORD;
}
std::string_view ethRpcProxyUser() {
  return MIRVOK_ETH_RPC_PROXY_USER;
}
std::string_view ethRpcProxyPassword() {
  return MIRVOK_ETH_RPC_PROXY_PASSWORD;
}
std::string_view walletConnectProjectId() {
  return MIRVOK_WALLET_CONNECT_PROJECT_ID;
}
std::string_view shareLinkBase() {
  return MIRVOK_SHARE_LINK_BASE;
}
std::string_view ipfsGatewayPrefix() {
  return MIRVOK_IPFS_GATEWAY_PREFIX;
}

}  // namespace core::config::build
