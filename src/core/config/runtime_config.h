#pragma once

#include <cstdint>
#include <string>

namespace core::config {

// The client's runtime configuration, one field per option, in option order.
// A fresh record has every text empty, every truth value false and the integer 0.
struct RuntimeConfig {
  std::string infuraToken;
  std::string infuraTokenSecret;
  std::string poktToken;
  std::string mixpanelAppId;
  std::string mixpanelToken;
  std::string openseaApiKey;
  std::string raribleMainnetApiKey;
  std::string raribleTestnetApiKey;
  std::string alchemyApiKey;
  std::string tenorApiKey;
  std::string mirvokProxyStageName;
  std::string marketDataProxyUrl;
  std::string marketDataProxyUser;
  std::string marketDataProxyPassword;
  std::string marketDataFullRefreshInterval;
  std::string marketDataPricesRefreshInterval;
  std::string ethRpcProxyUser;
  std::string ethRpcProxyPassword;
  std::string ethRpcProxyUrl;
  bool ethRpcProxyUsePuzzleAuth = false;
  std::string nftProxyUrl;
  std::string nftProxyStageName;
  std::string nftProxyUser;
  std::string nftProxyPassword;
  bool nftProxyUsePuzzleAuth = false;
  std::string dataDir;
  std::string uri;
  bool testMode = false;
  bool enableWallet = false;
  std::int64_t defaultTorentConfigPort = 0;
  std::string logLevel;
  bool enableFleetSelection = false;
  std::string tevuFleet;
  std::string tevuFleetsConfig;
  bool httpApiEnabled = false;
  bool wsApiEnabled = false;
  bool apiLogging = false;
  bool metricsEnabled = false;
  std::string metricsAddress;

  bool operator==(const RuntimeConfig&) const = default;
};

}  // namespace core::config
