#pragma once

// The records behind the JSON the client hands the backend to create, restore
// and log into a profile, their writers, and the local API settings.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/runtime_config.h"
#include "core/json/field_table.h"
#include "core/json/json_node.h"

namespace backend {

using core::json::JsonNode;

struct ImageCropRectangle {
  std::int64_t ax = 0;
  std::int64_t ay = 0;
  std::int64_t bx = 0;
  std::int64_t by = 0;
};

// The wallet providers' credentials, copied from the options.
struct WalletSecretsConfig {
  std::string poktToken;
  std::string infuraToken;
  std::string infuraSecret;
  std::string openseaApiKey;
  std::string raribleMainnetApiKey;
  std::string raribleTestnetApiKey;
  std::string alchemyApiKey;
  std::string mirvokProxyStageName;
  std::string marketDataProxyUrl;
  std::string marketDataProxyUser;
  std::string marketDataProxyPassword;
  std::string ethRpcProxyUser;
  std::string ethRpcProxyPassword;
  std::string ethRpcProxyUrl;
  bool ethRpcProxyUsePuzzleAuth = false;
  std::string nftProxyUrl;
  std::string nftProxyStageName;
  std::string nftProxyUser;
  std::string nftProxyPassword;
  bool nftProxyUsePuzzleAuth = false;
};

struct WalletConfig {
  std::int64_t tokensListsAutoRefreshInterval = 0;
  std::int64_t tokensListsAutoRefreshCheckInterval = 0;
  std::int64_t marketDataFullDataRefreshInterval = 0;
  std::int64_t marketDataPriceRefreshInterval = 0;
};

// The local API servers the backend is asked to open.
struct ApiConfig {
  std::string apiModules;
  bool connectorEnabled = false;
  bool httpEnabled = false;
  std::string httpHost;
  std::int64_t httpPort = 0;
  bool wsEnabled = false;
  std::string wsHost;
  std::int64_t wsPort = 0;
};

struct CreateAccountRequest {
  std::string rootDataDir;
  std::int64_t kdfIterations = 0;
  std::string deviceName;
  std::string displayName;
  std::string password;
  std::string imagePath;
  ImageCropRectangle imageCropRectangle;
  std::string customizationColor;
  std::string emoji;
  std::string tevuV2Fleet;
  std::optional<std::string> tevuV2Nameserver;
  bool tevuV2LightClient = false;
  bool tevuV2EnableStoreConfirmationForMessagesSent = false;
  bool tevuV2EnableMissingMessageVerification = false;
  std::optional<std::string> logLevel;
  std::string logFilePath;
  bool logEnabled = false;
  bool previewPrivacy = false;
  bool autoRefreshTokensEnabled = false;
  std::optional<std::string> verifyTransactionURL;
  std::optional<std::string> verifyENSURL;
  std::optional<std::string> verifyENSContractAddress;
  std::optional<std::int64_t> verifyTransactionChainID;
  std::string upstreamConfig;
  std::optional<std::uint64_t> networkID;
  WalletSecretsConfig walletSecretsConfig;
  WalletConfig walletConfig;
  std::optional<bool> torrentConfigEnabled;
  std::optional<std::int64_t> torrentConfigPort;
  std::string quenletInstanceUID;
  std::string quenletPairingDataFile;
  bool thirdpartyServicesEnabled = false;
  ApiConfig apiConfig;
};

// Field tables of the request records, in declared order: the typed writer gives the form a local
// pairing hands the backend (optional fields absent as null, the nested records as objects).
constexpr auto describeRecord(core::json::RecordTag<ImageCropRectangle>) {
  using core::json::field;
  using R = ImageCropRectangle;
  return core::json::record<R>("ImageCropRectangle", field("ax", &R::ax), field("ay", &R::ay),
                               field("bx", &R::bx), field("by", &R::by));
}

constexpr auto describeRecord(core::json::RecordTag<WalletSecretsConfig>) {
  using core::json::field;
  using R = WalletSecretsConfig;
  return core::json::record<R>(
      "WalletSecretsConfig", field("poktToken", &R::poktToken),
      field("infuraToken", &R::infuraToken), field("infuraSecret", &R::infuraSecret),
      field("openseaApiKey", &R::openseaApiKey),
      field("raribleMainnetApiKey", &R::raribleMainnetApiKey),
      field("raribleTestnetApiKey", &R::raribleTestnetApiKey),
      field("alchemyApiKey", &R::alchemyApiKey),
      field("mirvokProxyStageName", &R::mirvokProxyStageName),
      field("marketDataProxyUrl", &R::marketDataProxyUrl),
      field("marketDataProxyUser", &R::marketDataProxyUser),
      field("marketDataProxyPassword", &R::marketDataProxyPassword),
      field("ethRpcProxyUser", &R::ethRpcProxyUser),
      field("ethRpcProxyPassword", &R::ethRpcProxyPassword),
      field("ethRpcProxyUrl", &R::ethRpcProxyUrl),
      field("ethRpcProxyUsePuzzleAuth", &R::ethRpcProxyUsePuzzleAuth),
      field("nftProxyUrl", &R::nftProxyUrl), field("nftProxyStageName", &R::nftProxyStageName),
      field("nftProxyUser", &R::nftProxyUser), field("nftProxyPassword", &R::nftProxyPassword),
      field("nftProxyUsePuzzleAuth", &R::nftProxyUsePuzzleAuth));
}

constexpr auto describeRecord(core::json::RecordTag<WalletConfig>) {
  using core::json::field;
  using R = WalletConfig;
  return core::json::record<R>(
      "WalletConfig", field("tokensListsAutoRefreshInterval", &R::tokensListsAutoRefreshInterval),
      field("tokensListsAutoRefreshCheckInterval", &R::tokensListsAutoRefreshCheckInterval),
      field("marketDataFullDataRefreshInterval", &R::marketDataFullDataRefreshInterval),
      field("marketDataPriceRefreshInterval", &R::marketDataPriceRefreshInterval));
}

constexpr auto describeRecord(core::json::RecordTag<ApiConfig>) {
  using core::json::field;
  using R = ApiConfig;
  return core::json::record<R>(
      "ApiConfig", field("apiModules", &R::apiModules),
      field("connectorEnabled", &R::connectorEnabled), field("httpEnabled", &R::httpEnabled),
      field("httpHost", &R::httpHost), field("httpPort", &R::httpPort),
      field("wsEnabled", &R::wsEnabled), field("wsHost", &R::wsHost), field("wsPort", &R::wsPort));
}

constexpr auto describeRecord(core::json::RecordTag<CreateAccountRequest>) {
  using core::json::field;
  using R = CreateAccountRequest;
  return core::json::record<R>(
      "CreateAccountRequest", field("rootDataDir", &R::rootDataDir),
      field("kdfIterations", &R::kdfIterations), field("deviceName", &R::deviceName),
      field("displayName", &R::displayName), field("password", &R::password),
      field("imagePath", &R::imagePath), field("imageCropRectangle", &R::imageCropRectangle),
      field("customizationColor", &R::customizationColor), field("emoji", &R::emoji),
      field("tevuV2Fleet", &R::tevuV2Fleet), field("tevuV2Nameserver", &R::tevuV2Nameserver),
      field("tevuV2LightClient", &R::tevuV2LightClient),
      field("tevuV2EnableStoreConfirmationForMessagesSent",
            &R::tevuV2EnableStoreConfirmationForMessagesSent),
      field("tevuV2EnableMissingMessageVerification", &R::tevuV2EnableMissingMessageVerification),
      field("logLevel", &R::logLevel), field("logFilePath", &R::logFilePath),
      field("logEnabled", &R::logEnabled), field("previewPrivacy", &R::previewPrivacy),
      field("autoRefreshTokensEnabled", &R::autoRefreshTokensEnabled),
      field("verifyTransactionURL", &R::verifyTransactionURL),
      field("verifyENSURL", &R::verifyENSURL),
      field("verifyENSContractAddress", &R::verifyENSContractAddress),
      field("verifyTransactionChainID", &R::verifyTransactionChainID),
      field("upstreamConfig", &R::upstreamConfig), field("networkID", &R::networkID),
      field("walletSecretsConfig", &R::walletSecretsConfig),
      field("walletConfig", &R::walletConfig),
      field("torrentConfigEnabled", &R::torrentConfigEnabled),
      field("torrentConfigPort", &R::torrentConfigPort),
      field("quenletInstanceUID", &R::quenletInstanceUID),
      field("quenletPairingDataFile", &R::quenletPairingDataFile),
      field("thirdpartyServicesEnabled", &R::thirdpartyServicesEnabled),
      field("apiConfig", &R::apiConfig));
}

// The key data of a profile whose keys live on the smart card.
struct QuenletAccountData {
  std::string keyUID;
  std::string address;
  std::string whisperPrivateKey;
  std::string whisperPublicKey;
  std::string whisperAddress;
  std::string walletPublicKey;
  std::string walletAddress;
  std::string walletRootAddress;
  std::string eip1581Address;
  std::string encryptionPublicKey;
  std::string walletXPub;
  std::string coldWallet;
};

struct RestoreAccountRequest {
  std::string mnemonic;
  std::shared_ptr<QuenletAccountData> quenlet;  // none for a restore without a card
  CreateAccountRequest createAccountRequest;
};

struct LoginAccountRequest {
  std::string password;
  std::string keyUid;
  std::int64_t kdfIterations = 0;
  std::string runtimeLogLevel;
  std::string tevuV2Nameserver;
  bool bandwidthStatsEnabled = false;
  std::string quenletWhisperPrivateKey;
  std::string mnemonic;
  WalletSecretsConfig walletSecretsConfig;
  WalletConfig walletConfig;
  ApiConfig apiConfig;
  std::string walletConnectProjectID;
};

inline constexpr std::int64_t defaultHttpApiPort = 8545;
inline constexpr std::int64_t defaultWsApiPort = 8586;

JsonNode cropRectangleToJson(const ImageCropRectangle& rectangle);
JsonNode apiConfigToJson(const ApiConfig& config);
JsonNode walletSecretsConfigToJson(const WalletSecretsConfig& config);
JsonNode walletConfigToJson(const WalletConfig& config);
JsonNode createAccountRequestToJson(const CreateAccountRequest& request);
JsonNode restoreAccountRequestToJson(const RestoreAccountRequest& request);
JsonNode loginAccountRequestToJson(const LoginAccountRequest& request);

// The log level handed to the backend: exactly "TRACE" becomes "DEBUG".
std::string backendLogLevel(std::string_view level);
// The login's "runtimeLogLevel": the backend log level when the user chose
// one (published configuration), else empty.
std::string runtimeLogLevel();

// The credentials and intervals of the requests, from the options. A
// market-data interval whose text is not a decimal integer gives 0; the two
// token-list intervals are always 0.
WalletSecretsConfig walletSecretsConfigFromOptions(const core::config::RuntimeConfig& options);
WalletConfig walletConfigFromOptions(const core::config::RuntimeConfig& options);

// The local API settings: the connector always; HTTP and WebSocket on
// 127.0.0.1 only when their option is on and nothing listens on the port
// (the port is not probed when the option is off).
void defaultApiConfig(ApiConfig& config, std::int64_t httpPort = defaultHttpApiPort,
                      std::int64_t wsPort = defaultWsApiPort);

// True when something on the local host accepts a TCP connection on `port`.
// Raises core::OSError when no socket can be created.
bool isPortInUse(std::int64_t port);

}  // namespace backend
