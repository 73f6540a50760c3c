// The installation record's tolerant reader, and the field tables of the records a local
// pairing writes.
#include <gtest/gtest.h>

#include <functional>

#include "backend/account_requests.h"
#include "services/devices/dto/installation.h"
#include "support/json_round_trip.h"

namespace services::devices {
namespace {

using core::json::JsonNode;

TEST(InstallationDto, MembersOfAnotherKindAreLeftEmpty) {
  const struct {
    const char* json;
    std::function<void(const InstallationDto&)> check;
  } cases[] = {
      {R"({"id":"i1","identity":"0x04ab","version":2,"enabled":true,"timestamp":1700000000,
           "metadata":{"name":"Laptop","deviceType":"linux","fcmToken":"t"}})",
       [](const auto& d) {
         EXPECT_EQ(d.id, "i1");
         EXPECT_EQ(d.identity, "0x04ab");
         EXPECT_EQ(d.version, 2);
         EXPECT_TRUE(d.enabled);
         EXPECT_EQ(d.timestamp, 1700000000);
         EXPECT_EQ(d.metadata.name, "Laptop");
         EXPECT_EQ(d.metadata.deviceType, "linux");
         EXPECT_EQ(d.metadata.fcmToken, "t");
       }},
      {R"({"id":"i1","version":"2","enabled":"true","timestamp":1.5})",
       [](const auto& d) {
         EXPECT_EQ(d.id, "i1");
         EXPECT_EQ(d.version, 0);
         EXPECT_FALSE(d.enabled);
         EXPECT_EQ(d.timestamp, 0);
       }},
      {R"({"id":"i1"})",
       [](const auto& d) {
         EXPECT_EQ(d.metadata.name, "");
         EXPECT_EQ(d.metadata.deviceType, "");
         EXPECT_EQ(d.metadata.fcmToken, "");
       }},
      {R"({"id":7,"identity":null,"metadata":"Laptop"})",
       [](const auto& d) {
         EXPECT_EQ(d.id, "");
         EXPECT_EQ(d.identity, "");
         EXPECT_EQ(d.metadata.name, "");
       }},
      {R"({"metadata":{"name":5,"deviceType":"ios"}})",
       [](const auto& d) {
         EXPECT_EQ(d.metadata.name, "");
         EXPECT_EQ(d.metadata.deviceType, "ios");
       }},
      {R"(["i1"])", [](const auto& d) { EXPECT_EQ(d.id, ""); }},
      {"null", [](const auto& d) { EXPECT_EQ(d.id, ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto installation = toInstallationDto(JsonNode::parse(c.json));
    ASSERT_NE(installation, nullptr);
    c.check(*installation);
  }
}

TEST(InstallationDto, FieldTablesRoundTrip) {
  using test_support::roundTripCase;
  const std::vector<test_support::RoundTripCase> cases = {
      roundTripCase<InstallationMetadata>({"$type", "name", "deviceType", "fcmToken"}),
      roundTripCase<InstallationDto>(
          {"$type", "id", "identity", "version", "enabled", "timestamp", "metadata"}),
      roundTripCase<backend::ImageCropRectangle>({"$type", "ax", "ay", "bx", "by"}),
      roundTripCase<backend::WalletSecretsConfig>({"$type",
                                                   "poktToken",
                                                   "infuraToken",
                                                   "infuraSecret",
                                                   "openseaApiKey",
                                                   "raribleMainnetApiKey",
                                                   "raribleTestnetApiKey",
                                                   "alchemyApiKey",
                                                   "mirvokProxyStageName",
                                                   "marketDataProxyUrl",
                                                   "marketDataProxyUser",
                                                   "marketDataProxyPassword",
                                                   "ethRpcProxyUser",
                                                   "ethRpcProxyPassword",
                                                   "ethRpcProxyUrl",
                                                   "ethRpcProxyUsePuzzleAuth",
                                                   "nftProxyUrl",
                                                   "nftProxyStageName",
                                                   "nftProxyUser",
                                                   "nftProxyPassword",
                                                   "nftProxyUsePuzzleAuth"}),
      roundTripCase<backend::WalletConfig>(
          {"$type", "tokensListsAutoRefreshInterval", "tokensListsAutoRefreshCheckInterval",
           "marketDataFullDataRefreshInterval", "marketDataPriceRefreshInterval"}),
      roundTripCase<backend::ApiConfig>({"$type", "apiModules", "connectorEnabled", "httpEnabled",
                                         "httpHost", "httpPort", "wsEnabled", "wsHost", "wsPort"}),
      roundTripCase<backend::CreateAccountRequest>({"$type",
                                                    "rootDataDir",
                                                    "kdfIterations",
                                                    "deviceName",
                                                    "displayName",
                                                    "password",
                                                    "imagePath",
                                                    "imageCropRectangle",
                                                    "customizationColor",
                                                    "emoji",
                                                    "tevuV2Fleet",
                                                    "tevuV2Nameserver",
                                                    "tevuV2LightClient",
                                                    "tevuV2EnableStoreConfirmationForMessagesSent",
                                                    "tevuV2EnableMissingMessageVerification",
                                                    "logLevel",
                                                    "logFilePath",
                                                    "logEnabled",
                                                    "previewPrivacy",
                                                    "autoRefreshTokensEnabled",
                                                    "verifyTransactionURL",
                                                    "verifyENSURL",
                                                    "verifyENSContractAddress",
                                                    "verifyTransactionChainID",
                                                    "upstreamConfig",
                                                    "networkID",
                                                    "walletSecretsConfig",
                                                    "walletConfig",
                                                    "torrentConfigEnabled",
                                                    "torrentConfigPort",
                                                    "quenletInstanceUID",
                                                    "quenletPairingDataFile",
                                                    "thirdpartyServicesEnabled",
                                                    "apiConfig"}),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace
}  // namespace services::devices
