#include "core/config/runtime_values.h"

#include <gtest/gtest.h>

#include "core/config/build_settings.h"
#include "core/config/paths.h"
#include "fake_process.h"

namespace core::config {
namespace {

using testing::FakeProcess;

// Runs the start-up step; false when it ended the process.
bool init(FakeProcess& process, std::vector<std::string> args) {
  try {
    initRuntimeConfig(process.context(std::move(args)));
  } catch (const ProcessEnded&) {
    return false;
  }
  return true;
}

TEST(RuntimeValues, DerivedPathsOfTheDefaultDataDirectory) {
  FakeProcess process;
  process.env["HOME"] = "/home/ann";
  ASSERT_TRUE(init(process, {}));
  const PublishedConfig& p = published();
  const std::string d = "/home/ann/.local/share/Mirvok";
  EXPECT_EQ(p.dataDir, d);
  EXPECT_EQ(p.dataDirectory, d);
  EXPECT_EQ(p.dataDirectoryPrefix, d + "/");
  EXPECT_EQ(p.backendDataDir, d + "/data/");
  EXPECT_EQ(p.keystoreDir, d + "/data/keystore");
  EXPECT_EQ(p.backupsDir, d + "/data/backups/");
  EXPECT_EQ(p.tmpDir, d + "/tmp/");
  EXPECT_EQ(p.logsDir, d + "/logs/");
  EXPECT_EQ(p.quenletDir, d + "/data/quenlet");
  EXPECT_EQ(p.quenletLogFile, d + "/data/quenlet/quenlet.log");
  EXPECT_EQ(p.quenletPairingsFile, d + "/data/quenlet/pairings.json");
  EXPECT_EQ(p.walletConnectProjectId, build::walletConnectProjectId());
  EXPECT_EQ(p.crashReportAddress, "");
  EXPECT_EQ(p.logLevel, "INFO");
  EXPECT_TRUE(p.enableWallet);
  EXPECT_EQ(process.out.str(), "");
}

TEST(RuntimeValues, DataDirectoryIsExpandedAndMadeAbsolute) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> home;
    std::string dataDirectory;
  };
  const std::vector<Case> cases = {
      {{"--dataDir=~"}, "/home/ann", "/home/ann/"},
      {{"--dataDir=~/demo"}, "/home/ann", "/home/ann/demo"},
      {{"--dataDir=~/demo/../x//y/"}, "/home/ann", "/home/ann/x/y/"},
      {{"--dataDir=~/x"}, std::nullopt, "/x"},
      {{"--dataDir=~demo"}, "/home/ann", "/work/here/~demo"},
      {{"--dataDir=relative/dir"}, "/home/ann", "/work/here/relative/dir"},
      {{"--dataDir=./a/../b"}, "/home/ann", "/work/here/b"},
      {{"--dataDir=/abs//x/"}, "/home/ann", "/abs//x/"},
      {{"-d"}, "/home/ann", "/work/here"},
      {{}, std::nullopt, "/.local/share/Mirvok"},
  };
  for (const Case& c : cases) {
    FakeProcess process;
    if (c.home) {
      process.env["HOME"] = *c.home;
    }
    ASSERT_TRUE(init(process, c.args)) << process.err.str();
    EXPECT_EQ(published().dataDirectory, c.dataDirectory) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(published().dataDirectoryPrefix, c.dataDirectory + "/");
  }
}

TEST(RuntimeValues, DefaultDataDirectory) {
  FakeProcess process;
  process.env["HOME"] = "/home/ann";
  EXPECT_EQ(getDefaultDataDir(process.context()), "/home/ann/.local/share/Mirvok");
  process.env["XDG_DATA_HOME"] = "/data/./xdg/";
  EXPECT_EQ(getDefaultDataDir(process.context()), "/data/xdg/Mirvok");
  process.env["XDG_DATA_HOME"] = "";
  EXPECT_EQ(getDefaultDataDir(process.context()), "/home/ann/.local/share/Mirvok");
  process.env["XDG_DATA_HOME"] = "rel";
  EXPECT_EQ(getDefaultDataDir(process.context()), "/work/here/rel/Mirvok");
  process.cwd.reset();
  EXPECT_EQ(getDefaultDataDir(process.context()), "");
  EXPECT_EQ(process.out.str(), "Error: Unable to determine home directory.\r\n");
}

TEST(RuntimeValues, LogLevelSetByUser) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> variable;
    bool setByUser;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt, false},
      {{}, "", true},
      {{}, "DEBUG", true},
      {{"--log-level=DEBUG"}, std::nullopt, true},
      {{"--LOG_LEVEL=TRACE"}, std::nullopt, true},
      {{"--LOG_LEVELX"}, std::nullopt, true},  // counts although loading refuses it
      {{"--LogLevel=DEBUG"}, std::nullopt, false},
      {{"-log-level=DEBUG"}, std::nullopt, false},
      {{"--TEST_MODE"}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    FakeProcess process;
    if (c.variable) {
      process.env["MIRVOK_RUNTIME_LOG_LEVEL"] = *c.variable;
    }
    init(process, c.args);
    EXPECT_EQ(isLogLevelSetByUser(), c.setByUser) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(savedArguments(), c.args);
  }
}

TEST(RuntimeValues, HelpPublishesNothing) {
  FakeProcess first;
  first.env["HOME"] = "/home/ann";
  ASSERT_TRUE(init(first, {"--dataDir=/kept"}));
  FakeProcess second;
  EXPECT_FALSE(init(second, {"--dataDir=/other", "--help"}));
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(published().dataDirectory, "/kept");
}

}  // namespace
}  // namespace core::config
