#pragma once

// The backend node's configuration as `GetNodeConfig` reports it. The client reads it and never
// writes it back; the advanced settings show a few fields and the setters mirror the ones they
// change, everything else is held as the node reported it. Field names are the JSON keys (the
// PostgreSQL section's key is "PGConfig").

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/json_node.h"

namespace services::node_configuration {

// A section whose one key is "Enabled".
struct EnabledSection {
  bool Enabled = false;
};

struct UpstreamConfig {
  bool Enabled = false;
  std::string URL;
};

struct NodeNetworkConfig {
  std::int64_t chainId = 0;
  std::string chainName;
  std::string rpcUrl;
  std::string blockExplorerUrl;
  std::string nativeCurrencyName;
  std::string nativeCurrencySymbol;
  std::int64_t nativeCurrencyDecimals = 0;
  bool isTest = false;
  std::int64_t layer = 0;
  bool enabled = false;
};

struct ClusterConfig {
  bool Enabled = false;
  std::string Fleet;
  std::vector<std::string> StaticNodes;
  std::vector<std::string> BootNodes;
  std::vector<std::string> TrustedMailServers;
  std::vector<std::string> PushNotificationsServers;
  std::vector<std::string> RendezvousNodes;
  std::vector<std::string> TevuNodes;
  std::vector<std::string> DiscV5BootstrapNodes;
  std::int64_t ClusterID = 0;
};

struct LightEthConfig {
  bool Enabled = false;
  std::int64_t DatabaseCache = 0;
  std::vector<std::string> TrustedNodes;
  std::int64_t MinTrustedFraction = 0;
};

struct PGConfig {
  bool Enabled = false;
  std::string URI;
};

struct DatabaseConfig {
  ::services::node_configuration::PGConfig PgConfig;
};

struct TevuConfig {
  bool Enabled = false;
  bool LightClient = false;
  bool FullNode = false;
  bool EnableMailServer = false;
  std::string DataDir;
  double MinimumPoW = 0.0;
  std::string MailServerPassword;
  std::int64_t MailServerRateLimit = 0;
  std::int64_t MailServerDataRetention = 0;
  std::int64_t TTL = 0;
  std::int64_t MaxMessageSize = 0;
  ::services::node_configuration::DatabaseConfig DatabaseConfig;
  bool EnableRateLimiter = false;
  std::int64_t PacketRateLimitIP = 0;
  std::int64_t PacketRateLimitPeerID = 0;
  std::int64_t BytesRateLimitIP = 0;
  std::int64_t BytesRateLimitPeerID = 0;
  std::int64_t RateLimitTolerance = 0;
  bool BloomFilterMode = false;
  std::vector<std::string> SoftBlacklistedPeerIDs;
  bool EnableConfirmations = false;
  std::int64_t DiscoveryLimit = 0;
  bool Rendezvous = false;
};

struct TevuV2Config {
  bool Enabled = false;
  bool Rendezvous = false;
  std::string Host;
  std::int64_t Port = 0;
  std::int64_t KeepAliveInterval = 0;
  bool LightClient = false;
  bool FullNode = false;
  std::int64_t DiscoveryLimit = 0;
  bool PersistPeers = false;
  std::string DataDir;
  std::int64_t MaxMessageSize = 0;
  bool EnableConfirmations = false;
  bool PeerExchange = false;
  bool EnableDiscV5 = false;
  std::int64_t UDPPort = 0;
  bool AutoUpdate = false;
  bool EnableStore = false;
  std::int64_t StoreCapacity = 0;
  std::int64_t StoreSeconds = 0;
  bool EnableFilterFullNode = false;
  bool UseShardAsDefaultTopic = false;
};

struct ShhextConfig {
  bool PFSEnabled = false;
  std::string BackupDisabledDataDir;
  std::string InstallationID;
  bool MailServerConfirmations = false;
  bool EnableConnectionManager = false;
  bool EnableLastUsedMonitor = false;
  std::int64_t ConnectionTarget = 0;
  std::int64_t RequestsDelay = 0;
  std::int64_t MaxServerFailures = 0;
  std::int64_t MaxMessageDeliveryAttempts = 0;
  std::string WhisperCacheDir;
  bool DisableGenericDiscoveryTopic = false;
  bool SendV1Messages = false;
  bool DataSyncEnabled = false;
  std::string VerifyTransactionURL;
  std::string VerifyENSURL;
  std::string VerifyENSContractAddress;
  std::int64_t VerifyTransactionChainID = 0;
  std::vector<std::string> DefaultPushNotificationsServers;
  std::string AnonMetricsSendID;
  bool AnonMetricsServerEnabled = false;
  std::string AnonMetricsServerPostgresURI;
  bool BandwidthStatsEnabled = false;
};

struct TopicLimits {
  std::int64_t Min = 0;
  std::int64_t Max = 0;
};

struct RequireTopics {
  TopicLimits whisper;
};

struct PushNotificationServerConfig {
  bool Enabled = false;
  std::string GorushURL;
};

struct NodeConfigDto {
  std::int64_t NetworkId = 0;
  std::string DataDir;
  std::string KeyStoreDir;
  std::string NodeKey;
  bool NoDiscovery = false;
  bool Rendezvous = false;
  std::string ListenAddr;
  std::string AdvertiseAddr;
  std::string Name;
  std::string Version;
  std::string APIModules;
  bool HTTPEnabled = false;
  std::string HTTPHost;
  std::int64_t HTTPPort = 0;
  bool IPCEnabled = false;
  std::string IPCFile;
  bool TLSEnabled = false;
  std::int64_t MaxPeers = 0;
  std::int64_t MaxPendingPeers = 0;
  bool LogEnabled = false;
  bool LogMobileSystem = false;
  std::string LogDir;
  std::string LogFile;
  std::string LogLevel;
  std::int64_t LogMaxBackups = 0;
  std::int64_t LogMaxSize = 0;
  bool LogCompressRotated = false;
  bool LogToStderr = false;
  bool EnableMirvokService = false;
  bool EnableNTPSync = false;
  ::services::node_configuration::UpstreamConfig UpstreamConfig;
  std::vector<NodeNetworkConfig> Networks;
  ::services::node_configuration::ClusterConfig ClusterConfig;
  ::services::node_configuration::LightEthConfig LightEthConfig;
  ::services::node_configuration::TevuConfig TevuConfig;
  ::services::node_configuration::TevuV2Config TevuV2Config;
  EnabledSection TorrentConfig;
  EnabledSection BridgeConfig;
  ::services::node_configuration::ShhextConfig ShhextConfig;
  EnabledSection WalletConfig;
  EnabledSection LocalNotificationsConfig;
  EnabledSection BrowsersConfig;
  EnabledSection PermissionsConfig;
  EnabledSection MailserversConfig;
  EnabledSection Web3ProviderConfig;
  EnabledSection EnsConfig;
  EnabledSection SwarmConfig;
  std::vector<std::string> RegisterTopics;
  ::services::node_configuration::RequireTopics RequireTopics;
  std::string MailServerRegistryAddress;
  ::services::node_configuration::PushNotificationServerConfig PushNotificationServerConfig;
  EnabledSection HalvexProxyConfig;
};

// Read with the backend's rules (lenient kinds): a value of another JSON kind, or null, leaves
// its field's default; a `node` that is not an object gives a record of defaults.
NodeConfigDto toNodeConfigDto(const core::json::JsonNode& node);

// `MinimumPoW`: a JSON number written with a fraction or an exponent; any other value, an
// integral number included, gives 0.0.
void readFractionOrZero(core::json::JsonReader& r, double& value);

// Field tables (their keys are the node's JSON keys, in its order).
constexpr auto describeRecord(core::json::RecordTag<EnabledSection>) {
  using core::json::field;
  using R = EnabledSection;
  return core::json::record<R>("EnabledSection", field("Enabled", &R::Enabled));
}

constexpr auto describeRecord(core::json::RecordTag<UpstreamConfig>) {
  using core::json::field;
  using R = UpstreamConfig;
  return core::json::record<R>("UpstreamConfig", field("Enabled", &R::Enabled),
                               field("URL", &R::URL));
}

constexpr auto describeRecord(core::json::RecordTag<NodeNetworkConfig>) {
  using core::json::field;
  using R = NodeNetworkConfig;
  return core::json::record<R>(
      "NodeNetworkConfig", field("chainId", &R::chainId), field("chainName", &R::chainName),
      field("rpcUrl", &R::rpcUrl), field("blockExplorerUrl", &R::blockExplorerUrl),
      field("nativeCurrencyName", &R::nativeCurrencyName),
      field("nativeCurrencySymbol", &R::nativeCurrencySymbol),
      field("nativeCurrencyDecimals", &R::nativeCurrencyDecimals), field("isTest", &R::isTest),
      field("layer", &R::layer), field("enabled", &R::enabled));
}

constexpr auto describeRecord(core::json::RecordTag<ClusterConfig>) {
  using core::json::field;
  using R = ClusterConfig;
  return core::json::record<R>(
      "ClusterConfig", field("Enabled", &R::Enabled), field("Fleet", &R::Fleet),
      field("StaticNodes", &R::StaticNodes), field("BootNodes", &R::BootNodes),
      field("TrustedMailServers", &R::TrustedMailServers),
      field("PushNotificationsServers", &R::PushNotificationsServers),
      field("RendezvousNodes", &R::RendezvousNodes), field("TevuNodes", &R::TevuNodes),
      field("DiscV5BootstrapNodes", &R::DiscV5BootstrapNodes), field("ClusterID", &R::ClusterID));
}

constexpr auto describeRecord(core::json::RecordTag<LightEthConfig>) {
  using core::json::field;
  using R = LightEthConfig;
  return core::json::record<R>(
      "LightEthConfig", field("Enabled", &R::Enabled), field("DatabaseCache", &R::DatabaseCache),
      field("TrustedNodes", &R::TrustedNodes), field("MinTrustedFraction", &R::MinTrustedFraction));
}

constexpr auto describeRecord(core::json::RecordTag<PGConfig>) {
  using core::json::field;
  using R = PGConfig;
  return core::json::record<R>("PGConfig", field("Enabled", &R::Enabled), field("URI", &R::URI));
}

constexpr auto describeRecord(core::json::RecordTag<DatabaseConfig>) {
  using core::json::field;
  using R = DatabaseConfig;
  return core::json::record<R>("DatabaseConfig", field("PGConfig", &R::PgConfig));
}

constexpr auto describeRecord(core::json::RecordTag<TevuConfig>) {
  using core::json::field;
  using R = TevuConfig;
  return core::json::record<R>(
      "TevuConfig", field("Enabled", &R::Enabled), field("LightClient", &R::LightClient),
      field("FullNode", &R::FullNode), field("EnableMailServer", &R::EnableMailServer),
      field("DataDir", &R::DataDir), field("MinimumPoW", &R::MinimumPoW, readFractionOrZero),
      field("MailServerPassword", &R::MailServerPassword),
      field("MailServerRateLimit", &R::MailServerRateLimit),
      field("MailServerDataRetention", &R::MailServerDataRetention), field("TTL", &R::TTL),
      field("MaxMessageSize", &R::MaxMessageSize), field("DatabaseConfig", &R::DatabaseConfig),
      field("EnableRateLimiter", &R::EnableRateLimiter),
      field("PacketRateLimitIP", &R::PacketRateLimitIP),
      field("PacketRateLimitPeerID", &R::PacketRateLimitPeerID),
      field("BytesRateLimitIP", &R::BytesRateLimitIP),
      field("BytesRateLimitPeerID", &R::BytesRateLimitPeerID),
      field("RateLimitTolerance", &R::RateLimitTolerance),
      field("BloomFilterMode", &R::BloomFilterMode),
      field("SoftBlacklistedPeerIDs", &R::SoftBlacklistedPeerIDs),
      field("EnableConfirmations", &R::EnableConfirmations),
      field("DiscoveryLimit", &R::DiscoveryLimit), field("Rendezvous", &R::Rendezvous));
}

constexpr auto describeRecord(core::json::RecordTag<TevuV2Config>) {
  using core::json::field;
  using R = TevuV2Config;
  return core::json::record<R>(
      "TevuV2Config", field("Enabled", &R::Enabled), field("Rendezvous", &R::Rendezvous),
      field("Host", &R::Host), field("Port", &R::Port),
      field("KeepAliveInterval", &R::KeepAliveInterval), field("LightClient", &R::LightClient),
      field("FullNode", &R::FullNode), field("DiscoveryLimit", &R::DiscoveryLimit),
      field("PersistPeers", &R::PersistPeers), field("DataDir", &R::DataDir),
      field("MaxMessageSize", &R::MaxMessageSize),
      field("EnableConfirmations", &R::EnableConfirmations),
      field("PeerExchange", &R::PeerExchange), field("EnableDiscV5", &R::EnableDiscV5),
      field("UDPPort", &R::UDPPort), field("AutoUpdate", &R::AutoUpdate),
      field("EnableStore", &R::EnableStore), field("StoreCapacity", &R::StoreCapacity),
      field("StoreSeconds", &R::StoreSeconds),
      field("EnableFilterFullNode", &R::EnableFilterFullNode),
      field("UseShardAsDefaultTopic", &R::UseShardAsDefaultTopic));
}

constexpr auto describeRecord(core::json::RecordTag<ShhextConfig>) {
  using core::json::field;
  using R = ShhextConfig;
  return core::json::record<R>(
      "ShhextConfig", field("PFSEnabled", &R::PFSEnabled),
      field("BackupDisabledDataDir", &R::BackupDisabledDataDir),
      field("InstallationID", &R::InstallationID),
      field("MailServerConfirmations", &R::MailServerConfirmations),
      field("EnableConnectionManager", &R::EnableConnectionManager),
      field("EnableLastUsedMonitor", &R::EnableLastUsedMonitor),
      field("ConnectionTarget", &R::ConnectionTarget), field("RequestsDelay", &R::RequestsDelay),
      field("MaxServerFailures", &R::MaxServerFailures),
      field("MaxMessageDeliveryAttempts", &R::MaxMessageDeliveryAttempts),
      field("WhisperCacheDir", &R::WhisperCacheDir),
      field("DisableGenericDiscoveryTopic", &R::DisableGenericDiscoveryTopic),
      field("SendV1Messages", &R::SendV1Messages), field("DataSyncEnabled", &R::DataSyncEnabled),
      field("VerifyTransactionURL", &R::VerifyTransactionURL),
      field("VerifyENSURL", &R::VerifyENSURL),
      field("VerifyENSContractAddress", &R::VerifyENSContractAddress),
      field("VerifyTransactionChainID", &R::VerifyTransactionChainID),
      field("DefaultPushNotificationsServers", &R::DefaultPushNotificationsServers),
      field("AnonMetricsSendID", &R::AnonMetricsSendID),
      field("AnonMetricsServerEnabled", &R::AnonMetricsServerEnabled),
      field("AnonMetricsServerPostgresURI", &R::AnonMetricsServerPostgresURI),
      field("BandwidthStatsEnabled", &R::BandwidthStatsEnabled));
}

constexpr auto describeRecord(core::json::RecordTag<TopicLimits>) {
  using core::json::field;
  using R = TopicLimits;
  return core::json::record<R>("TopicLimits", field("Min", &R::Min), field("Max", &R::Max));
}

constexpr auto describeRecord(core::json::RecordTag<RequireTopics>) {
  using core::json::field;
  using R = RequireTopics;
  return core::json::record<R>("RequireTopics", field("whisper", &R::whisper));
}

constexpr auto describeRecord(core::json::RecordTag<PushNotificationServerConfig>) {
  using core::json::field;
  using R = PushNotificationServerConfig;
  return core::json::record<R>("PushNotificationServerConfig", field("Enabled", &R::Enabled),
                               field("GorushURL", &R::GorushURL));
}

constexpr auto describeRecord(core::json::RecordTag<NodeConfigDto>) {
  using core::json::field;
  using R = NodeConfigDto;
  return core::json::record<R>(
      "NodeConfigDto", field("NetworkId", &R::NetworkId), field("DataDir", &R::DataDir),
      field("KeyStoreDir", &R::KeyStoreDir), field("NodeKey", &R::NodeKey),
      field("NoDiscovery", &R::NoDiscovery), field("Rendezvous", &R::Rendezvous),
      field("ListenAddr", &R::ListenAddr), field("AdvertiseAddr", &R::AdvertiseAddr),
      field("Name", &R::Name), field("Version", &R::Version), field("APIModules", &R::APIModules),
      field("HTTPEnabled", &R::HTTPEnabled), field("HTTPHost", &R::HTTPHost),
      field("HTTPPort", &R::HTTPPort), field("IPCEnabled", &R::IPCEnabled),
      field("IPCFile", &R::IPCFile), field("TLSEnabled", &R::TLSEnabled),
      field("MaxPeers", &R::MaxPeers), field("MaxPendingPeers", &R::MaxPendingPeers),
      field("LogEnabled", &R::LogEnabled), field("LogMobileSystem", &R::LogMobileSystem),
      field("LogDir", &R::LogDir), field("LogFile", &R::LogFile), field("LogLevel", &R::LogLevel),
      field("LogMaxBackups", &R::LogMaxBackups), field("LogMaxSize", &R::LogMaxSize),
      field("LogCompressRotated", &R::LogCompressRotated), field("LogToStderr", &R::LogToStderr),
      field("EnableMirvokService", &R::EnableMirvokService),
      field("EnableNTPSync", &R::EnableNTPSync), field("UpstreamConfig", &R::UpstreamConfig),
      field("Networks", &R::Networks), field("ClusterConfig", &R::ClusterConfig),
      field("LightEthConfig", &R::LightEthConfig), field("TevuConfig", &R::TevuConfig),
      field("TevuV2Config", &R::TevuV2Config), field("TorrentConfig", &R::TorrentConfig),
      field("BridgeConfig", &R::BridgeConfig), field("ShhextConfig", &R::ShhextConfig),
      field("WalletConfig", &R::WalletConfig),
      field("LocalNotificationsConfig", &R::LocalNotificationsConfig),
      field("BrowsersConfig", &R::BrowsersConfig),
      field("PermissionsConfig", &R::PermissionsConfig),
      field("MailserversConfig", &R::MailserversConfig),
      field("Web3ProviderConfig", &R::Web3ProviderConfig), field("EnsConfig", &R::EnsConfig),
      field("SwarmConfig", &R::SwarmConfig), field("RegisterTopics", &R::RegisterTopics),
      field("RequireTopics", &R::RequireTopics),
      field("MailServerRegistryAddress", &R::MailServerRegistryAddress),
      field("PushNotificationServerConfig", &R::PushNotificationServerConfig),
      field("HalvexProxyConfig", &R::HalvexProxyConfig));
}

}  // namespace services::node_configuration
