// The node: its configuration (GetNodeConfig) with the five settings the
// client changes kept per profile in nodeconfig/<key uid>.json, and the RPC
// call statistics (counted from the call recorder).
#include <array>
#include <string>
#include <string_view>

#include "hooks/hooks.h"
#include "libmirvok.h"
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

// Holds only the members the setters changed, never a whole configuration, so a new default
// reaches the profiles that did not override it.
constexpr std::string_view kNodeConfig = "nodeconfig";

// Every key the node reports, with its sections, as a fresh node has them.
constexpr const char* kDefaultConfig = R"({
  "NetworkId": 1, "DataDir": "", "KeyStoreDir": "", "NodeKey": "", "NoDiscovery": false,
  "Rendezvous": false, "ListenAddr": ":0", "AdvertiseAddr": "", "Name": "MirvokStandIn",
  "Version": "0.1.0-standin", "APIModules": "eth,net,web3,peer,wallet", "HTTPEnabled": false,
  "HTTPHost": "localhost", "HTTPPort": 8545, "IPCEnabled": false, "IPCFile": "",
  "TLSEnabled": false, "MaxPeers": 20, "MaxPendingPeers": 20, "LogEnabled": true,
  "LogMobileSystem": false, "LogDir": "", "LogFile": "geth.log", "LogLevel": "INFO",
  "LogMaxBackups": 1, "LogMaxSize": 100, "LogCompressRotated": true, "LogToStderr": false,
  "EnableMirvokService": true, "EnableNTPSync": true,
  "UpstreamConfig": {"Enabled": false, "URL": ""},
  "Networks": [{"chainId": 1, "chainName": "Mainnet", "rpcUrl": "", "blockExplorerUrl": "",
                "nativeCurrencyName": "Ether", "nativeCurrencySymbol": "ETH",
                "nativeCurrencyDecimals": 18, "isTest": false, "layer": 1, "enabled": true}],
  "ClusterConfig": {"Enabled": true, "Fleet": "tevu.standin", "StaticNodes": [], "BootNodes": [],
                    "TrustedMailServers": [], "PushNotificationsServers": [],
                    "RendezvousNodes": [], "TevuNodes": [], "DiscV5BootstrapNodes": [],
                    "ClusterID": 16},
  "LightEthConfig": {"Enabled": false, "DatabaseCache": 0, "TrustedNodes": [],
                     "MinTrustedFraction": 0},
  "TevuConfig": {"Enabled": false, "LightClient": false, "FullNode": false,
                 "EnableMailServer": false, "DataDir": "", "MinimumPoW": 0.001,
                 "MailServerPassword": "", "MailServerRateLimit": 0,
                 "MailServerDataRetention": 0, "TTL": 120, "MaxMessageSize": 0,
                 "DatabaseConfig": {"PGConfig": {"Enabled": false, "URI": ""}},
                 "EnableRateLimiter": false, "PacketRateLimitIP": 0, "PacketRateLimitPeerID": 0,
                 "BytesRateLimitIP": 0, "BytesRateLimitPeerID": 0, "RateLimitTolerance": 0,
                 "BloomFilterMode": false, "SoftBlacklistedPeerIDs": [],
                 "EnableConfirmations": false, "DiscoveryLimit": 0, "Rendezvous": false},
  "TevuV2Config": {"Enabled": true, "Rendezvous": false, "Host": "0.0.0.0", "Port": 0,
                   "KeepAliveInterval": 10, "LightClient": false, "FullNode": false,
                   "DiscoveryLimit": 20, "PersistPeers": false, "DataDir": "",
                   "MaxMessageSize": 1024, "EnableConfirmations": false, "PeerExchange": true,
                   "EnableDiscV5": true, "UDPPort": 0, "AutoUpdate": true, "EnableStore": false,
                   "StoreCapacity": 0, "StoreSeconds": 0, "EnableFilterFullNode": false,
                   "UseShardAsDefaultTopic": false},
  "TorrentConfig": {"Enabled": false},
  "BridgeConfig": {"Enabled": false},
  "ShhextConfig": {"PFSEnabled": true, "BackupDisabledDataDir": "", "InstallationID": "",
                   "MailServerConfirmations": true, "EnableConnectionManager": true,
                   "EnableLastUsedMonitor": true, "ConnectionTarget": 1, "RequestsDelay": 0,
                   "MaxServerFailures": 2, "MaxMessageDeliveryAttempts": 6,
                   "WhisperCacheDir": "", "DisableGenericDiscoveryTopic": true,
                   "SendV1Messages": true, "DataSyncEnabled": true, "VerifyTransactionURL": "",
                   "VerifyENSURL": "", "VerifyENSContractAddress": "",
                   "VerifyTransactionChainID": 1, "DefaultPushNotificationsServers": [],
                   "AnonMetricsSendID": "", "AnonMetricsServerEnabled": false,
                   "AnonMetricsServerPostgresURI": "", "BandwidthStatsEnabled": true},
  "WalletConfig": {"Enabled": true},
  "LocalNotificationsConfig": {"Enabled": true},
  "BrowsersConfig": {"Enabled": true},
  "PermissionsConfig": {"Enabled": true},
  "MailserversConfig": {"Enabled": true},
  "Web3ProviderConfig": {"Enabled": true},
  "EnsConfig": {"Enabled": true},
  "SwarmConfig": {"Enabled": false},
  "RegisterTopics": [],
  "RequireTopics": {"whisper": {"Min": 2, "Max": 2}},
  "MailServerRegistryAddress": "",
  "PushNotificationServerConfig": {"Enabled": false, "GorushURL": ""},
  "HalvexProxyConfig": {"Enabled": false}
})";

// The logged-in profile's configuration: the defaults, its own folders, and what its setters
// changed. Without a login, the defaults.
Json nodeConfig() {
  // Parsed once, on the first call, and never freed, so it remains usable while the process shuts
  // down.
  static const Json& defaults = *new Json(Json::parse(kDefaultConfig));
  // A copy for each call: the folders and patches written below must not leak into the shared
  // defaults.
  Json config = defaults;
  const std::string folder = dataFolder().string();
  // The folders are filled in on each call because the data folder can change while the library
  // runs, as when a pairing sets a new one.
  config["DataDir"] = folder;
  config["KeyStoreDir"] = folder + "/keystore";
  config["LogDir"] = folder;
  config["ShhextConfig"]["BackupDisabledDataDir"] = folder;
  if (auto keyUid = activeKeyUid()) {
    config["ShhextConfig"]["InstallationID"] =
        stringMember(storedSettings(*keyUid), "installation-id");
    // Merged last so that the profile's own changes win. A merge patch goes member by member: a
    // stored {"TevuV2Config": {"LightClient": true}} changes that one flag and keeps "Port",
    // "Host" and the rest of the section.
    config.merge_patch(storedProfileObject(kNodeConfig, *keyUid));
  }
  return config;
}

// The one object of a setter's params, with its member of the right kind.
const Json& settingValue(const Json& params, const char* key, Json::value_t kind) {
  const Json& object = param(params, 0);
  // Integers need their own test because the JSON library gives a parsed 5 the type
  // number_unsigned and -5 number_integer. Comparing types would refuse every non-negative number,
  // while is_number_integer takes both.
  const bool ok = object.is_object() && object.contains(key) &&
                  (kind == Json::value_t::number_integer ? object[key].is_number_integer()
                                                         : object[key].type() == kind);
  if (!ok) throw RpcFailure(-32602, std::string("invalid params: ") + key + " expected");
  return object[key];
}

// Merges into what is already stored, so the setters don't undo each other: after a light client
// change, a new log level is kept beside it. The patch must have the same nesting as the full
// configuration, since nodeConfig lays it over the defaults.
void storeSetting(const Json& patch) {
  updateProfileObject(kNodeConfig, loggedInKeyUid(),
                      [&](Json& object) { object.merge_patch(patch); });
}

// Names must match exactly, so "info" or an empty text is refused.
bool isLevelName(std::string_view level) {
  constexpr std::array<std::string_view, 7> levels = {"TRACE", "DEBUG", "INFO", "NOTICE",
                                                      "WARN",  "ERROR", "FATAL"};
  for (auto name : levels)
    if (name == level) return true;
  return false;
}

// {"total": calls since the last reset, "methods": {method: calls}}.
Json rpcStats() {
  // The total is summed from the same copy of the counts that is answered, so the two agree even
  // if calls are recorded meanwhile. Counts of 3 and 2 give a total of 5; no calls give 0 and no
  // methods.
  const Json methods = rpcCallCounts();
  std::int64_t total = 0;
  for (const auto& [method, count] : methods.items()) total += count.get<std::int64_t>();
  return Json{{"total", total}, {"methods", methods}};
}

}  // namespace

// The setters check their value first and store it afterwards, so a refused request leaves the
// configuration as it was. They only store: the new value shows when nodeConfig next builds the
// configuration.
void addNodeMethods(MethodTable& table) {
  table["tevuext_setLightClient"] = [](const Json& params) {
    // The JSON library reads nested pairs in braces as objects, so this is {"TevuV2Config":
    // {"LightClient": true}}. Taking away a pair of braces can turn an object into an array, which
    // would then replace the whole section.
    storeSetting({{"TevuV2Config",
                   {{"LightClient", settingValue(params, "enabled", Json::value_t::boolean)}}}});
    return Json();
  };
  table["tevuext_setLogLevel"] = [](const Json& params) {
    const Json& level = settingValue(params, "logLevel", Json::value_t::string);
    // The kind was checked above, so the text can be taken out here without a type error.
    if (!isLevelName(level.get<std::string>()))
      throw RpcFailure(-32602, "invalid params: unknown log level");
    storeSetting({{"LogLevel", level}});
    return Json();
  };
  table["tevuext_setMaxLogBackups"] = [](const Json& params) {
    const Json& count = settingValue(params, "maxLogBackups", Json::value_t::number_integer);
    // Zero is accepted; only counts below it are refused.
    if (count.get<std::int64_t>() < 0) throw RpcFailure(-32602, "invalid params: negative count");
    storeSetting({{"LogMaxBackups", count}});
    return Json();
  };
  // Takes no parameters and shares one flag with the disable method, so the last of the two calls
  // wins.
  table["tevuext_enableCommunityHistoryArchiveProtocol"] = [](const Json&) {
    storeSetting({{"TorrentConfig", {{"Enabled", true}}}});
    return Json();
  };
  table["tevuext_disableCommunityHistoryArchiveProtocol"] = [](const Json&) {
    // Stores an explicit false. A null would instead remove the member from the stored patch and
    // bring back the default.
    storeSetting({{"TorrentConfig", {{"Enabled", false}}}});
    return Json();
  };
  table["rpcstats_getStats"] = [](const Json&) { return rpcStats(); };
  table["rpcstats_reset"] = [](const Json&) {
    resetRpcCallCounts();
    return Json();
  };
}

}  // namespace standin

// Builds the configuration anew each time, so a login or a changed setting shows in the next
// answer.
extern "C" MIRVOK_EXPORT char* GetNodeConfig(void) {
  return standin::answer("GetNodeConfig", {}, [] { return standin::nodeConfig().dump(); });
}
