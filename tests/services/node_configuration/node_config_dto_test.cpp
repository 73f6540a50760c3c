// The node configuration record: its tolerant reading (a value of another kind never fails the
// reading, it leaves its field's default) and its field tables.
#include <gtest/gtest.h>

#include <functional>

#include "services/node_configuration/dto/node_config.h"
#include "support/json_round_trip.h"

namespace services::node_configuration {
namespace {

using core::json::JsonNode;

// Turns a whole record into text, so two records can be compared in one check that covers every
// encoded field. Texts are comparable only when made with the same flag, which is why the round
// trip below encodes its sample with false too.
std::string plain(const NodeConfigDto& dto) {
  return core::json::encode(dto, false);
}

// Each case pairs a JSON text with a check on the record read from it. A misfit costs only the
// value it stands in: fields beside it are still read, and no case may throw.
TEST(NodeConfigDto, ValuesThatDoNotFitLeaveTheirDefaults) {
  // The reference for cases where nothing usable was given. The lambdas capture it by reference,
  // which holds because they are run before this test returns.
  const NodeConfigDto defaults;
  // Numbers are not converted between kinds. An HTTPPort of 18446744073709551615, which is 2^64 -
  // 1, does not fit and gives 0 instead of wrapping. MinimumPoW takes 0.002 and 2e-3, but the
  // integer 1 leaves it at 0.0.
  const struct {
    const char* json;
    std::function<void(const NodeConfigDto&)> check;
  } cases[] = {
      {"[1,2]", [&](const auto& d) { EXPECT_EQ(plain(d), plain(defaults)); }},
      {R"("text")", [&](const auto& d) { EXPECT_EQ(plain(d), plain(defaults)); }},
      {"null", [&](const auto& d) { EXPECT_EQ(plain(d), plain(defaults)); }},
      {R"({"LogMaxBackups":"5","HTTPEnabled":1,"NetworkId":1.5,"Name":true})",
       [](const auto& d) {
         // Nothing is coerced: the text "5" does not become a number, 1 does not become true, 1.5
         // is not cut to 1, and true does not become text.
         EXPECT_EQ(d.LogMaxBackups, 0);
         EXPECT_FALSE(d.HTTPEnabled);
         EXPECT_EQ(d.NetworkId, 0);
         EXPECT_EQ(d.Name, "");
       }},
      {R"({"LogMaxBackups":5,"HTTPEnabled":true,"NetworkId":-3,"Name":"n"})",
       [](const auto& d) {
         // The same four keys with fitting values, so the defaults in the case before come from
         // the kind of value and not from a key that is never read. The -3 shows that negative
         // numbers pass.
         EXPECT_EQ(d.LogMaxBackups, 5);
         EXPECT_TRUE(d.HTTPEnabled);
         EXPECT_EQ(d.NetworkId, -3);
         EXPECT_EQ(d.Name, "n");
       }},
      {R"({"HTTPPort":18446744073709551615})", [](const auto& d) { EXPECT_EQ(d.HTTPPort, 0); }},
      {R"({"TevuConfig":{"MinimumPoW":0.002}})",
       [](const auto& d) { EXPECT_DOUBLE_EQ(d.TevuConfig.MinimumPoW, 0.002); }},
      {R"({"TevuConfig":{"MinimumPoW":1}})",
       [](const auto& d) { EXPECT_EQ(d.TevuConfig.MinimumPoW, 0.0); }},
      {R"({"TevuConfig":{"MinimumPoW":2e-3}})",
       [](const auto& d) { EXPECT_DOUBLE_EQ(d.TevuConfig.MinimumPoW, 0.002); }},
      {R"({"ClusterConfig":{"BootNodes":["a",7,"b"]}})",
       [](const auto& d) {
         // An element of the wrong kind keeps its place as an empty string. Dropping the 7 would
         // shift "b" from index 2 to index 1.
         EXPECT_EQ(d.ClusterConfig.BootNodes, (std::vector<std::string>{"a", "", "b"}));
       }},
      {R"({"ClusterConfig":{"BootNodes":"a"},"RegisterTopics":{"x":1}})",
       [](const auto& d) {
         // A single text is not wrapped into a list of one, and an object is not taken for a list;
         // both fields stay empty.
         EXPECT_TRUE(d.ClusterConfig.BootNodes.empty());
         EXPECT_TRUE(d.RegisterTopics.empty());
       }},
      {R"({"Networks":[3,{"chainId":1,"chainName":5}]})",
       [](const auto& d) {
         // An ASSERT, since the indexing below needs two entries. The bare 3 becomes a network
         // with all defaults instead of being dropped, and the second entry keeps its chainId of 1
         // although its chainName is unusable.
         ASSERT_EQ(d.Networks.size(), 2u);
         EXPECT_EQ(d.Networks[0].chainId, 0);
         EXPECT_EQ(d.Networks[0].chainName, "");
         EXPECT_EQ(d.Networks[1].chainId, 1);
         EXPECT_EQ(d.Networks[1].chainName, "");
       }},
      {R"({"TevuConfig":{"DatabaseConfig":{"PgConfig":{"Enabled":true}}}})",
       [](const auto& d) { EXPECT_FALSE(d.TevuConfig.DatabaseConfig.PgConfig.Enabled); }},
      {R"({"TevuConfig":{"DatabaseConfig":{"PGConfig":{"Enabled":true,"URI":"pg://x"}}}})",
       [](const auto& d) {
         // Keys are matched with their exact case, and the JSON key "PGConfig" differs from the
         // member PgConfig. The case before spells the key like the member, and so its Enabled is
         // not read.
         EXPECT_TRUE(d.TevuConfig.DatabaseConfig.PgConfig.Enabled);
         EXPECT_EQ(d.TevuConfig.DatabaseConfig.PgConfig.URI, "pg://x");
       }},
      {R"({"RequireTopics":{"whisper":{"Min":2,"Max":5},"other":{"Min":9}}})",
       [](const auto& d) {
         // Only "whisper" has a member to go to; the limits under "other" are ignored and must not
         // overwrite these.
         EXPECT_EQ(d.RequireTopics.whisper.Min, 2);
         EXPECT_EQ(d.RequireTopics.whisper.Max, 5);
       }},
      {R"({"TorrentConfig":true,"TevuV2Config":[1],"HalvexProxyConfig":{"Enabled":true,"x":1}})",
       [](const auto& d) {
         // A section that is not an object, here true and [1], stays at its defaults without
         // stopping the sections after it. The unknown key "x" inside HalvexProxyConfig is ignored
         // and does not spoil Enabled.
         EXPECT_FALSE(d.TorrentConfig.Enabled);
         EXPECT_FALSE(d.TevuV2Config.Enabled);
         EXPECT_TRUE(d.HalvexProxyConfig.Enabled);
       }},
      {R"({"Name":null,"LogMaxBackups":null,"UpstreamConfig":null,"Networks":null})",
       [&](const auto& d) { EXPECT_EQ(plain(d), plain(defaults)); }},
  };
  for (const auto& c : cases) {
    // The checks are lambdas, so a failure would point to a line without naming its input; the
    // trace adds the JSON text of the case.
    SCOPED_TRACE(c.json);
    // The text must be valid JSON, since the tolerance tested here lies in toNodeConfigDto() and
    // not in the parser. A failed ASSERT inside a check leaves only that lambda, so the remaining
    // cases still run.
    c.check(toNodeConfigDto(JsonNode::parse(c.json)));
  }
}

// Complements the test above, which tries only some of the keys: this one goes through the
// complete record, nested sections included.
TEST(NodeConfigDto, EveryKeyIsReadFromItsOwnPlace) {
  // A record with a distinct value in every field, written with its keys, reads back the same.
  int seed = 0;
  // Distinct values are what give the test its force. If two text fields were read from each
  // other's keys, equal samples would hide it, while different ones change the encoded text.
  const auto sample = test_support::sampleValue<NodeConfigDto>(seed);
  const std::string text = core::json::encode(sample, false);
  // The path is record, text, JSON tree, record, text. A key that the reading misses leaves a
  // default behind, and the second text then differs from the first.
  EXPECT_EQ(plain(toNodeConfigDto(JsonNode::parse(text))), text);
  // Guards against a field missing from the encoding, which the comparison above could not notice
  // because both texts would lack it. The 52 keys are those listed for NodeConfigDto in
  // FieldTablesRoundTrip without "$type", so a new top-level field means changing the number and
  // that list together.
  EXPECT_EQ(test_support::topLevelKeys(text).size(), 52u);
}

// Covers the field tables of the record and its section types, one case per type, where the test
// above goes through toNodeConfigDto().
TEST(NodeConfigDto, FieldTablesRoundTrip) {
  using test_support::roundTripCase;
  // Each list names the keys expected of one type, "$type" included. A nested section appears in
  // its parent's list by its own key only, as "DatabaseConfig" does under TevuConfig, and its
  // inner keys are listed in its own case. These are the JSON spellings, hence "PGConfig" for the
  // member PgConfig. A key renamed in a field table has to be renamed here as well.
  const std::vector<test_support::RoundTripCase> cases = {
      roundTripCase<EnabledSection>({"$type", "Enabled"}),
      roundTripCase<UpstreamConfig>({"$type", "Enabled", "URL"}),
      roundTripCase<NodeNetworkConfig>(
          {"$type", "chainId", "chainName", "rpcUrl", "blockExplorerUrl", "nativeCurrencyName",
           "nativeCurrencySymbol", "nativeCurrencyDecimals", "isTest", "layer", "enabled"}),
      roundTripCase<ClusterConfig>({"$type", "Enabled", "Fleet", "StaticNodes", "BootNodes",
                                    "TrustedMailServers", "PushNotificationsServers",
                                    "RendezvousNodes", "TevuNodes", "DiscV5BootstrapNodes",
                                    "ClusterID"}),
      roundTripCase<LightEthConfig>(
          {"$type", "Enabled", "DatabaseCache", "TrustedNodes", "MinTrustedFraction"}),
      roundTripCase<PGConfig>({"$type", "Enabled", "URI"}),
      roundTripCase<DatabaseConfig>({"$type", "PGConfig"}),
      roundTripCase<TevuConfig>({"$type",
                                 "Enabled",
                                 "LightClient",
                                 "FullNode",
                                 "EnableMailServer",
                                 "DataDir",
                                 "MinimumPoW",
                                 "MailServerPassword",
                                 "MailServerRateLimit",
                                 "MailServerDataRetention",
                                 "TTL",
                                 "MaxMessageSize",
                                 "DatabaseConfig",
                                 "EnableRateLimiter",
                                 "PacketRateLimitIP",
                                 "PacketRateLimitPeerID",
                                 "BytesRateLimitIP",
                                 "BytesRateLimitPeerID",
                                 "RateLimitTolerance",
                                 "BloomFilterMode",
                                 "SoftBlacklistedPeerIDs",
                                 "EnableConfirmations",
                                 "DiscoveryLimit",
                                 "Rendezvous"}),
      roundTripCase<TevuV2Config>({"$type",
                                   "Enabled",
                                   "Rendezvous",
                                   "Host",
                                   "Port",
                                   "KeepAliveInterval",
                                   "LightClient",
                                   "FullNode",
                                   "DiscoveryLimit",
                                   "PersistPeers",
                                   "DataDir",
                                   "MaxMessageSize",
                                   "EnableConfirmations",
                                   "PeerExchange",
                                   "EnableDiscV5",
                                   "UDPPort",
                                   "AutoUpdate",
                                   "EnableStore",
                                   "StoreCapacity",
                                   "StoreSeconds",
                                   "EnableFilterFullNode",
                                   "UseShardAsDefaultTopic"}),
      roundTripCase<ShhextConfig>({"$type",
                                   "PFSEnabled",
                                   "BackupDisabledDataDir",
                                   "InstallationID",
                                   "MailServerConfirmations",
                                   "EnableConnectionManager",
                                   "EnableLastUsedMonitor",
                                   "ConnectionTarget",
                                   "RequestsDelay",
                                   "MaxServerFailures",
                                   "MaxMessageDeliveryAttempts",
                                   "WhisperCacheDir",
                                   "DisableGenericDiscoveryTopic",
                                   "SendV1Messages",
                                   "DataSyncEnabled",
                                   "VerifyTransactionURL",
                                   "VerifyENSURL",
                                   "VerifyENSContractAddress",
                                   "VerifyTransactionChainID",
                                   "DefaultPushNotificationsServers",
                                   "AnonMetricsSendID",
                                   "AnonMetricsServerEnabled",
                                   "AnonMetricsServerPostgresURI",
                                   "BandwidthStatsEnabled"}),
      roundTripCase<TopicLimits>({"$type", "Min", "Max"}),
      roundTripCase<RequireTopics>({"$type", "whisper"}),
      roundTripCase<PushNotificationServerConfig>({"$type", "Enabled", "GorushURL"}),
      roundTripCase<NodeConfigDto>({"$type",
                                    "NetworkId",
                                    "DataDir",
                                    "KeyStoreDir",
                                    "NodeKey",
                                    "NoDiscovery",
                                    "Rendezvous",
                                    "ListenAddr",
                                    "AdvertiseAddr",
                                    "Name",
                                    "Version",
                                    "APIModules",
                                    "HTTPEnabled",
                                    "HTTPHost",
                                    "HTTPPort",
                                    "IPCEnabled",
                                    "IPCFile",
                                    "TLSEnabled",
                                    "MaxPeers",
                                    "MaxPendingPeers",
                                    "LogEnabled",
                                    "LogMobileSystem",
                                    "LogDir",
                                    "LogFile",
                                    "LogLevel",
                                    "LogMaxBackups",
                                    "LogMaxSize",
                                    "LogCompressRotated",
                                    "LogToStderr",
                                    "EnableMirvokService",
                                    "EnableNTPSync",
                                    "UpstreamConfig",
                                    "Networks",
                                    "ClusterConfig",
                                    "LightEthConfig",
                                    "TevuConfig",
                                    "TevuV2Config",
                                    "TorrentConfig",
                                    "BridgeConfig",
                                    "ShhextConfig",
                                    "WalletConfig",
                                    "LocalNotificationsConfig",
                                    "BrowsersConfig",
                                    "PermissionsConfig",
                                    "MailserversConfig",
                                    "Web3ProviderConfig",
                                    "EnsConfig",
                                    "SwarmConfig",
                                    "RegisterTopics",
                                    "RequireTopics",
                                    "MailServerRegistryAddress",
                                    "PushNotificationServerConfig",
                                    "HalvexProxyConfig"}),
  };
  for (const auto& c : cases) {
    // All types share the one check() call below, so the trace is what tells which type a failure
    // belongs to.
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace
}  // namespace services::node_configuration
