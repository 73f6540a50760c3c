#include "core/config/loader.h"

#include <gtest/gtest.h>

#include "core/config/build_settings.h"
#include "fake_process.h"

namespace core::config {
namespace {

using testing::FakeProcess;

// The record with every built-in default, for HOME=/home/ann.
RuntimeConfig defaults() {
  RuntimeConfig c;
  c.infuraToken = build::infuraToken();
  c.infuraTokenSecret = build::infuraTokenSecret();
  c.poktToken = build::poktToken();
  c.mixpanelAppId = build::mixpanelAppId();
  c.mixpanelToken = build::mixpanelToken();
  c.openseaApiKey = build::openseaApiKey();
  c.raribleMainnetApiKey = build::raribleMainnetApiKey();
  c.raribleTestnetApiKey = build::raribleTestnetApiKey();
  c.alchemyApiKey = build::alchemyApiKey();
  c.tenorApiKey = build::tenorApiKey();
  c.mirvokProxyStageName = "test";
  c.marketDataProxyUser = build::marketDataProxyUser();
  c.marketDataProxyPassword = build::marketDataProxyPassword();
  c.marketDataFullRefreshInterval = "0";
  c.marketDataPricesRefreshInterval = "0";
  c.ethRpcProxyUser = build::ethRpcProxyUser();
  c.ethRpcProxyPassword = build::ethRpcProxyPassword();
  c.ethRpcProxyUsePuzzleAuth = true;
  c.nftProxyUsePuzzleAuth = true;
  c.dataDir = "/home/ann/.local/share/Mirvok";
  c.enableWallet = true;
  c.logLevel = "INFO";
  c.httpApiEnabled = true;
  c.wsApiEnabled = true;
  c.metricsAddress = "0.0.0.0:9305";
  return c;
}

struct LoaderTest : ::testing::Test {
  FakeProcess process;
  LoaderTest() { process.env["HOME"] = "/home/ann"; }
};

TEST_F(LoaderTest, NoArgumentsGiveEveryDefaultAndPrintNothing) {
  auto config = process.load({});
  ASSERT_TRUE(config);
  EXPECT_EQ(*config, defaults());
  EXPECT_EQ(process.out.str(), "");
  EXPECT_EQ(process.err.str(), "");
  EXPECT_FALSE(process.exitCode);
}

TEST_F(LoaderTest, CommandLineThenEnvironmentThenDefault) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    void (*change)(RuntimeConfig&);
  };
  const std::vector<Case> cases = {
      {{"--INFURA_TOKEN=a", "--infura-token=b"}, {}, [](RuntimeConfig& c) { c.infuraToken = "b"; }},
      {{"--LOG_LEVEL=DEBUG"},
       {{"MIRVOK_RUNTIME_LOG_LEVEL", "TRACE"}},
       [](RuntimeConfig& c) { c.logLevel = "DEBUG"; }},
      {{}, {{"MIRVOK_RUNTIME_LOG_LEVEL", "TRACE"}}, [](RuntimeConfig& c) { c.logLevel = "TRACE"; }},
      {{}, {{"MIRVOK_RUNTIME_LOG_LEVEL", ""}}, [](RuntimeConfig& c) { c.logLevel = ""; }},
      {{}, {{"MIRVOK_RUNTIME_TEST_MODE", ""}}, [](RuntimeConfig& c) { c.testMode = true; }},
      {{}, {{"MIRVOK_RUNTIME_TEST_MODE", "Yes"}}, [](RuntimeConfig& c) { c.testMode = true; }},
      {{},
       {{"MIRVOK_RUNTIME_ENABLE_WALLET", "no"}},
       [](RuntimeConfig& c) { c.enableWallet = false; }},
      {{"--TEST_MODE"}, {}, [](RuntimeConfig& c) { c.testMode = true; }},
      {{"--TEST_MODE=off"},
       {{"MIRVOK_RUNTIME_TEST_MODE", "on"}},
       [](RuntimeConfig& c) { c.testMode = false; }},
      {{"--log-level=", "DEBUG"}, {}, [](RuntimeConfig& c) { c.logLevel = "DEBUG"; }},
      {{"--LogLevel=DEBUG"}, {}, [](RuntimeConfig& c) { c.logLevel = "DEBUG"; }},
      {{"--TEVU_FLEET"}, {}, [](RuntimeConfig& c) { c.tevuFleet = ""; }},
      {{"--PROXY_STAGE_NAME"}, {}, [](RuntimeConfig& c) { c.mirvokProxyStageName = ""; }},
      {{"--mirvok-proxy-stage-name=prod"},
       {},
       [](RuntimeConfig& c) { c.mirvokProxyStageName = "prod"; }},
      {{"--open-sea-api-key=k"}, {}, [](RuntimeConfig& c) { c.openseaApiKey = "k"; }},
      {{"--opensea_api_key=k"}, {}, [](RuntimeConfig& c) { c.openseaApiKey = "k"; }},
      {{"-d=/data"}, {}, [](RuntimeConfig& c) { c.dataDir = "/data"; }},
      {{"-D:/data"}, {}, [](RuntimeConfig& c) { c.dataDir = "/data"; }},
      {{"-d"}, {}, [](RuntimeConfig& c) { c.dataDir = ""; }},
      {{"--DATADIR=/a"}, {}, [](RuntimeConfig& c) { c.dataDir = "/a"; }},
      {{"--data_dir=/a"}, {}, [](RuntimeConfig& c) { c.dataDir = "/a"; }},
      {{}, {{"MIRVOK_RUNTIME_DATADIR", "/env"}}, [](RuntimeConfig& c) { c.dataDir = "/env"; }},
      {{}, {{"MIRVOK_RUNTIME_DATA_DIR", "/env"}}, [](RuntimeConfig&) {}},
      {{}, {{"XDG_DATA_HOME", "/xdg"}}, [](RuntimeConfig& c) { c.dataDir = "/xdg/Mirvok"; }},
      {{}, {{"XDG_DATA_HOME", ""}}, [](RuntimeConfig&) {}},
      {{},
       {{"XDG_DATA_HOME", "rel/"}},
       [](RuntimeConfig& c) { c.dataDir = "/work/here/rel/Mirvok"; }},
      {{"--uri=mirvok-app://u/abc"}, {}, [](RuntimeConfig& c) { c.uri = "mirvok-app://u/abc"; }},
      {{"--DEFAULT_TORRENT_CONFIG_PORT=+12"},
       {},
       [](RuntimeConfig& c) { c.defaultTorentConfigPort = 12; }},
      {{},
       {{"MIRVOK_RUNTIME_DEFAULT_TORRENT_CONFIG_PORT", "-1"}},
       [](RuntimeConfig& c) { c.defaultTorentConfigPort = -1; }},
      {{"--METRICS", "--metrics-address=127.0.0.1:1"},
       {},
       [](RuntimeConfig& c) {
         c.metricsEnabled = true;
         c.metricsAddress = "127.0.0.1:1";
       }},
  };
  for (const Case& c : cases) {
    FakeProcess process;
    process.env = c.env;
    process.env["HOME"] = "/home/ann";
    RuntimeConfig expected = defaults();
    c.change(expected);
    auto config = process.load(c.args);
    std::string shown;
    for (const auto& a : c.args) {
      shown += "[" + a + "]";
    }
    ASSERT_TRUE(config) << shown << process.err.str();
    EXPECT_EQ(*config, expected) << shown;
    EXPECT_EQ(process.err.str(), "") << shown;
  }
}

constexpr const char* kHint = "Try client --help for more information.\r\n";

TEST_F(LoaderTest, UsageErrorsEndWithTheHintAndCodeOne) {
  const std::string boolMessage =
      "' is not a valid boolean value. Supported values are on/off, yes/no, true/false or 1/0";
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--bogus=1"}, {}, "Unrecognized option 'bogus'"},
      {{"--opensea-api-key=x"}, {}, "Unrecognized option 'opensea-api-key'"},
      {{"--proxy-stage-name=x"}, {}, "Unrecognized option 'proxy-stage-name'"},
      {{"--data-dir=/x"}, {}, "Unrecognized option 'data-dir'"},
      {{"--infura.token=x"}, {}, "Unrecognized option 'infura.token'"},
      {{"--version"}, {}, "Unrecognized option 'version'"},
      {{"-h"}, {}, "Unrecognized option 'h'"},
      {{"-x"}, {}, "Unrecognized option 'x'"},
      {{"-infura-token=x"}, {}, "Unrecognized option 'i'"},
      {{"--"}, {}, "Unrecognized option ''"},
      {{"-"}, {}, "Unrecognized option ''"},
      {{"--foo", "--help"}, {}, "Unrecognized option 'foo'"},
      {{"--TEST_MODE=maybe"},
       {},
       "Error while processing the TEST_MODE=maybe parameter: 'maybe" + boolMessage},
      {{"--test-mode=maybe"},
       {},
       "Error while processing the TEST_MODE=maybe parameter: 'maybe" + boolMessage},
      {{"--DEFAULT_TORRENT_CONFIG_PORT="},
       {},
       "Error while processing the DEFAULT_TORRENT_CONFIG_PORT= parameter: invalid integer: "},
      {{"--DEFAULT_TORRENT_CONFIG_PORT=0x10"},
       {},
       "Error while processing the DEFAULT_TORRENT_CONFIG_PORT=0x10 parameter: invalid integer: "
       "0x10"},
      {{"--default-torrent-config-port=99999999999999999999"},
       {},
       "Error while processing the DEFAULT_TORRENT_CONFIG_PORT=99999999999999999999 parameter: "
       "Parsed integer outside of valid range"},
      {{},
       {{"MIRVOK_RUNTIME_DEFAULT_TORRENT_CONFIG_PORT", ""}},
       "Error while processing the DEFAULT_TORRENT_CONFIG_PORT= parameter: invalid integer: "},
      {{},
       {{"MIRVOK_RUNTIME_TEST_MODE", "maybe"}},
       "Error while processing the TEST_MODE=maybe parameter: 'maybe" + boolMessage},
      {{"--log-level", "DEBUG"}, {}, "client does not accept arguments"},
      {{"help"}, {}, "client does not accept arguments"},
      {{"mirvok-app://u/abc"}, {}, "client does not accept arguments"},
      // The first offending token ends loading: nothing later, no environment.
      {{"--bogus", "--TEST_MODE=maybe"},
       {{"MIRVOK_RUNTIME_DEFAULT_TORRENT_CONFIG_PORT", "x"}},
       "Unrecognized option 'bogus'"},
  };
  for (const Case& c : cases) {
    FakeProcess process;
    process.env = c.env;
    std::string shown;
    for (const auto& a : c.args) {
      shown += "[" + a + "]";
    }
    EXPECT_FALSE(process.load(c.args)) << shown;
    EXPECT_EQ(process.exitCode, 1) << shown;
    EXPECT_EQ(process.err.str(), c.message + "\r\n" + kHint) << shown;
    EXPECT_EQ(process.out.str(), "") << shown;
  }
}

TEST_F(LoaderTest, ErrorsInColourAndWithoutProgramName) {
  process.colors = true;
  EXPECT_FALSE(process.load({"--TEST_MODE=1", "--ws-api=nope"}));
  EXPECT_EQ(process.err.str(),
            "Error while processing the \x1b[34mWS_API=nope\x1b[0m parameter: 'nope' is not a "
            "valid boolean value. Supported values are on/off, yes/no, true/false or 1/0\x1b[0m\r\n"
            "Try \x1b[36mclient --help\x1b[0m for more information.\r\n");

  FakeProcess nameless;
  nameless.program = "";
  EXPECT_FALSE(nameless.load({"x"}));
  EXPECT_EQ(nameless.err.str(),
            " does not accept arguments\r\nTry  --help for more information.\r\n");
}

TEST_F(LoaderTest, HelpSwitchEndsWithCodeZero) {
  ASSERT_FALSE(process.load({"--help"}));
  const std::string page = process.out.str();
  EXPECT_TRUE(page.starts_with("Usage: \r\n")) << page;
  EXPECT_EQ(process.exitCode, 0);
  for (std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{"--HELP"},
                                             {"--he_lp"},
                                             {"--help=debug"},
                                             {"--help", "--foo", "x"},
                                             {"--TEST_MODE", "--help"}}) {
    FakeProcess other;
    other.env["HOME"] = "/home/ann";
    EXPECT_FALSE(other.load(args));
    EXPECT_EQ(other.exitCode, 0) << args[0];
    EXPECT_EQ(other.out.str(), page) << args[0];
    EXPECT_EQ(other.err.str(), "");
  }
}

TEST_F(LoaderTest, CompletionRequestPrintsCandidatesAndEnds) {
  process.env["COMP_LINE"] = "client --inf";
  process.env["COMP_POINT"] = "12";
  process.env["MIRVOK_RUNTIME_TEST_MODE"] = "maybe";  // never read
  EXPECT_FALSE(process.load({"--bogus"}));
  EXPECT_EQ(process.exitCode, 0);
  EXPECT_EQ(process.out.str(), "--INFURA_TOKEN=\n--INFURA_TOKEN_SECRET=\n");
  EXPECT_EQ(process.err.str(), "");
}

TEST_F(LoaderTest, SecondarySourcesSitBetweenEnvironmentAndDefault) {
  SecondaryValues first;
  first[10] = "from-first";  // PROXY_STAGE_NAME
  SecondaryValues second;
  second[10] = "from-second";
  second[27] = "yes";  // TEST_MODE
  process.env["MIRVOK_RUNTIME_TEST_MODE"] = "no";
  RuntimeConfig config;
  loadRuntimeConfig(process.context(), {}, {first, second}, config);
  EXPECT_EQ(config.mirvokProxyStageName, "from-first");
  EXPECT_FALSE(config.testMode);
}

}  // namespace
}  // namespace core::config
