#include "core/config/option_table.h"

#include <utility>

#include "core/config/build_settings.h"
#include "core/config/option_values.h"
#include "core/config/paths.h"

namespace core::config {

namespace {

enum class ValueType { String, Bool, Int };

struct OptionRow {
  std::string_view name;
  std::string_view abbr;
  std::string_view desc;
  ValueType type;
  std::string RuntimeConfig::*text = nullptr;
  bool RuntimeConfig::*flag = nullptr;
  std::int64_t RuntimeConfig::*number = nullptr;
  std::string_view defaultValue;
  // A default supplied by the build instead of `defaultValue`.
  std::string_view (*buildDefault)() = nullptr;
  bool credential = false;
  bool isDataDir = false;
  std::string_view longDesc;
};

constexpr OptionRow row(std::string_view name, std::string_view abbr, std::string_view desc,
                        ValueType type, std::string_view defaultValue) {
  OptionRow r{};
  r.name = name;
  r.abbr = abbr;
  r.desc = desc;
  r.type = type;
  r.defaultValue = defaultValue;
  return r;
}

constexpr OptionRow secret(std::string_view name, std::string_view abbr, std::string_view desc,
                           std::string RuntimeConfig::*field,
                           std::string_view (*buildDefault)() = nullptr) {
  OptionRow r = row(name, abbr, desc, ValueType::String, "");
  r.text = field;
  r.buildDefault = buildDefault;
  r.credential = true;
  return r;
}

constexpr OptionRow text(std::string_view name, std::string_view abbr, std::string_view desc,
                         std::string RuntimeConfig::*field, std::string_view defaultValue = "") {
  OptionRow r = row(name, abbr, desc, ValueType::String, defaultValue);
  r.text = field;
  return r;
}

constexpr OptionRow truth(std::string_view name, std::string_view abbr, std::string_view desc,
                          bool RuntimeConfig::*field, bool defaultValue) {
  OptionRow r = row(name, abbr, desc, ValueType::Bool, defaultValue ? "true" : "false");
  r.flag = field;
  return r;
}

constexpr OptionRow integer(std::string_view name, std::string_view abbr, std::string_view desc,
                            std::int64_t RuntimeConfig::*field) {
  OptionRow r = row(name, abbr, desc, ValueType::Int, "0");
  r.number = field;
  return r;
}

constexpr std::string_view kLogLevelLongDesc =
    "Can be one of: \"ERROR\", \"WARN\", \"INFO\", \"DEBUG\", \"TRACE\". \"INFO\" in production "
    "build, otherwise \"DEBUG\"";

using C = RuntimeConfig;

const std::array<OptionRow, kOptionCount> kRows = [] {
  std::array<OptionRow, kOptionCount> rows = {
      secret("INFURA_TOKEN", "infura-token", "Sets infura token", &C::infuraToken,
             build::infuraToken),
      secret("INFURA_TOKEN_SECRET", "infura-token-secret", "Sets infura token secret",
             &C::infuraTokenSecret, build::infuraTokenSecret),
      secret("POKT_TOKEN", "pokt-token", "Sets pokt token", &C::poktToken, build::poktToken),
      secret("MIXPANEL_APP_ID", "mixpanel-app-id", "Sets mixpanel app id", &C::mixpanelAppId,
             build::mixpanelAppId),
      secret("MIXPANEL_TOKEN", "mixpanel-token", "Sets mixpanel token", &C::mixpanelToken,
             build::mixpanelToken),
      secret("OPENSEA_API_KEY", "open-sea-api-key", "Sets open sea api key", &C::openseaApiKey,
             build::openseaApiKey),
      secret("RARIBLE_MAINNET_API_KEY", "rarible-mainnet-api-key", "Sets rarible mainnet api key",
             &C::raribleMainnetApiKey, build::raribleMainnetApiKey),
      secret("RARIBLE_TESTNET_API_KEY", "rarible-testnet-api-key", "Sets rarible testnet api key",
             &C::raribleTestnetApiKey, build::raribleTestnetApiKey),
      secret("ALCHEMY_API_KEY", "alchemy-api-key", "Sets alchemy api key", &C::alchemyApiKey,
             build::alchemyApiKey),
      secret("TENOR_API_KEY", "tenor-api-key", "Sets tenor api key", &C::tenorApiKey,
             build::tenorApiKey),
      text("PROXY_STAGE_NAME", "mirvok-proxy-stage-name", "Sets mirvok proxy stage name",
           &C::mirvokProxyStageName, "test"),
      text("MARKET_DATA_PROXY_URL", "market-data-proxy-url", "Sets market data proxy URL",
           &C::marketDataProxyUrl),
      secret("MARKET_DATA_PROXY_USER", "market-data-proxy-user", "Sets market data proxy user",
             &C::marketDataProxyUser, build::marketDataProxyUser),
      secret("MARKET_DATA_PROXY_PASSWORD", "market-data-proxy-password",
             "Sets market data proxy password", &C::marketDataProxyPassword,
             build::marketDataProxyPassword),
      text("MARKET_DATA_FULL_REFRESH_INTERVAL", "market-data-full-refresh-interval",
           "Sets market data full refresh interval", &C::marketDataFullRefreshInterval, "0"),
      text("MARKET_DATA_PRICES_REFRESH_INTERVAL", "market-data-prices-refresh-interval",
           "Sets market data prices refresh interval", &C::marketDataPricesRefreshInterval, "0"),
      secret("ETH_RPC_PROXY_USER", "eth-rpc-proxy-user", "Sets ETH RPC proxy username",
             &C::ethRpcProxyUser, build::ethRpcProxyUser),
      secret("ETH_RPC_PROXY_PASSWORD", "eth-rpc-proxy-password", "Sets ETH RPC proxy password",
             &C::ethRpcProxyPassword, build::ethRpcProxyPassword),
      text("ETH_RPC_PROXY_URL", "eth-rpc-proxy-url", "Sets custom ETH RPC proxy URL",
           &C::ethRpcProxyUrl),
      truth("ETH_RPC_PROXY_USE_PUZZLE_AUTH", "eth-rpc-proxy-use-puzzle-auth",
            "Enables puzzle authentication for eth-rpc smart proxy", &C::ethRpcProxyUsePuzzleAuth,
            true),
      text("NFT_PROXY_URL", "nft-proxy-url", "Sets NFT proxy URL override", &C::nftProxyUrl),
      text("NFT_PROXY_STAGE_NAME", "nft-proxy-stage-name", "Sets NFT proxy stage name",
           &C::nftProxyStageName),
      secret("NFT_PROXY_USER", "nft-proxy-user", "Sets NFT proxy username", &C::nftProxyUser),
      secret("NFT_PROXY_PASSWORD", "nft-proxy-password", "Sets NFT proxy password",
             &C::nftProxyPassword),
      truth("NFT_PROXY_USE_PUZZLE_AUTH", "nft-proxy-use-puzzle-auth",
            "Enables puzzle authentication for NFT proxy", &C::nftProxyUsePuzzleAuth, true),
      text("dataDir", "d", "Mirvok Desktop data directory", &C::dataDir),
      text("uri", "", "mirvok-app:// URI to open a chat or other", &C::uri),
      truth("TEST_MODE", "test-mode", "Determines if the app should be run in test mode",
            &C::testMode, false),
      truth("ENABLE_WALLET", "enable-wallet", "Determines if the wallet section is enabled",
            &C::enableWallet, true),
      integer("DEFAULT_TORRENT_CONFIG_PORT", "default-torrent-config-port",
              "Sets default torrent config port", &C::defaultTorentConfigPort),
      text("LOG_LEVEL", "log-level", "Sets log level", &C::logLevel, "INFO"),
      truth("ENABLE_FLEET_SELECTION", "enable-fleet-selection",
            "Determines if the fleet selection UI is enabled", &C::enableFleetSelection, false),
      text("TEVU_FLEET", "tevu-fleet", "Sets Tevu fleet name to use", &C::tevuFleet),
      text("TEVU_FLEETS_CONFIG", "tevu-fleets-config", "Sets Tevu fleets config file path",
           &C::tevuFleetsConfig),
      truth("HTTP_API", "http-api", "Enable HTTP RPC API", &C::httpApiEnabled, true),
      truth("WS_API", "ws-api", "Enable WebSocket RPC API", &C::wsApiEnabled, true),
      truth("API_LOGGING", "api-logging", "Enables mirvok-core API logging", &C::apiLogging, false),
      truth("METRICS", "metrics", "Enables metrics and starts prometheus", &C::metricsEnabled,
            false),
      text("METRICS_ADDRESS", "metrics-address", "Sets address for prometheus metrics",
           &C::metricsAddress, "0.0.0.0:9305"),
  };
  rows[25].isDataDir = true;
  rows[30].longDesc = kLogLevelLongDesc;
  return rows;
}();

std::string_view typeName(ValueType type) {
  switch (type) {
    case ValueType::Bool:
      return "bool";
    case ValueType::Int:
      return "int";
    case ValueType::String:
      break;
  }
  return "string";
}

std::string rowDefaultText(const OptionRow& row, const ProcessContext& ctx) {
  if (row.isDataDir) {
    return getDefaultDataDir(ctx);
  }
  if (row.buildDefault != nullptr) {
    return std::string(row.buildDefault());
  }
  return std::string(row.defaultValue);
}

// Converts first, then assigns, so a failed conversion leaves the field as it was.
void applyRow(const OptionRow& row, RuntimeConfig& config, std::optional<std::string_view> value,
              const ProcessContext& ctx) {
  const std::string text = value ? std::string(*value) : rowDefaultText(row, ctx);
  switch (row.type) {
    case ValueType::String:
      config.*row.text = text;
      break;
    case ValueType::Bool:
      config.*row.flag = parseBoolValue(text);
      break;
    case ValueType::Int:
      config.*row.number = parseIntValue(text);
      break;
  }
}

template <std::size_t I>
void setOption(RuntimeConfig& config, std::optional<std::string_view> value,
               const ProcessContext& ctx) {
  applyRow(kRows[I], config, value, ctx);
}

template <std::size_t I>
std::string defaultTextOf(const ProcessContext& ctx) {
  return rowDefaultText(kRows[I], ctx);
}

template <std::size_t... I>
std::array<OptionBinding, kOptionCount> makeBindings(std::index_sequence<I...>) {
  return {OptionBinding{kRows[I].name, &setOption<I>, &noCompletions,
                        kRows[I].type != ValueType::Bool, false, &defaultTextOf<I>}...};
}

}  // namespace

CommandSpec rootCommand() {
  CommandSpec command;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const OptionRow& row = kRows[i];
    OptInfo info;
    info.name = row.name;
    info.abbr = row.abbr;
    info.desc = row.desc;
    info.typename_ = typeName(row.type);
    info.longDesc = row.longDesc;
    info.idx = static_cast<std::int64_t>(i);
    command.opts.push_back(std::move(info));
  }
  return command;
}

const std::array<OptionBinding, kOptionCount>& fieldSetters() {
  static const auto bindings = makeBindings(std::make_index_sequence<kOptionCount>{});
  return bindings;
}

bool isCredentialOption(std::size_t idx) {
  return idx < kRows.size() && kRows[idx].credential;
}

}  // namespace core::config
