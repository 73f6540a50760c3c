// The advanced screen over the stand-in and the recording fake bridge: the debug switch judged on
// the level that counts, a refused fleet that quits nothing, the proxy switch kept in memory, the
// section switches as "toggleSection" events and the log backups read back.
#include <gtest/gtest.h>

#include "backend/urls_manager.h"
#include "core/config/runtime_values.h"
#include "core/tasks/app_closing.h"
#include "libmirvok.h"
#include "modules/main/events.h"
#include "modules/main/profile_section/advanced/module.h"
#include "screens_fixture.h"

namespace profile_screens_test {
namespace {

using modules::main::profile_section::advanced::Module;

using AdvancedScreen = ScreenTest<Module>;

TEST_F(AdvancedScreen, TheDebugSwitchAsksForTheOtherLevel) {
  EXPECT_EQ(section.loaded, Lines{"advanced"});
  const struct {
    std::vector<std::string> args;
    const char* nodeLevel;
    const char* asked;
  } cases[] = {
      {{}, "TRACE", "INFO"},
      {{}, "DEBUG", "INFO"},
      {{}, "INFO", "DEBUG"},
      {{}, "", "DEBUG"},
      // The level given at start is the one judged.
      {{"--LOG_LEVEL=DEBUG"}, "INFO", "INFO"},
      {{"--LOG_LEVEL=WARN"}, "TRACE", "DEBUG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nodeLevel);
    configure(c.args);
    nodeConfigurationService->configuration.LogLevel = c.nodeLevel;
    EXPECT_EQ(call("getIsRuntimeLogLevelSet"), test_support::FakeValue(!c.args.empty()));
    mark();
    fake().clearCalls();
    call("toggleDebug");
    EXPECT_EQ(paramsOf("tevuext_setLogLevel"),
              std::vector<JsonNode>{JsonNode::array({{{"logLevel", c.asked}}})});
    EXPECT_EQ(viewSignals(), Lines{"isDebugEnabledChanged"});
    EXPECT_EQ(nodeConfigurationService->configuration.LogLevel, c.asked);
  }
  // A refused level says so and announces nothing.
  configure();
  fake().clearCalls();
  clearConsole();
  standin_script_error("tevuext_setLogLevel", -32000, "node busy");
  call("toggleDebug");
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(errorLines("an error occurred, we couldn't toggle debug level").size(), 1u);
}

TEST_F(AdvancedScreen, ARefusedFleetQuitsNothing) {
  const auto before = call("getFleet");
  standin_script_error("settings_saveSetting", -32000, "database is locked");
  call("setFleet", {std::string("tevu.test")});
  EXPECT_EQ(paramsOf("settings_saveSetting").at(0), JsonNode::array({"fleet", "tevu.test"}));
  const auto lines = errorLines("an error occurred, we couldn't set fleet");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("profile-section-advanced-module-controller"), std::string::npos);
  EXPECT_FALSE(core::tasks::appClosing.load());
  EXPECT_EQ(fake().countOf("dos_qguiapplication_exit"), 0u);
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(call("getFleet"), before);
  // Nor does a refused light client.
  standin_script_error("tevuext_setLightClient", -32000, "node busy");
  call("setTevuV2LightClientEnabled", {true});
  EXPECT_EQ(errorLines("an error occurred, we couldn't set TevuV2 light client").size(), 1u);
  EXPECT_FALSE(core::tasks::appClosing.load());
  EXPECT_EQ(call("getTevuV2LightClientEnabled"), test_support::FakeValue(false));
}

TEST_F(AdvancedScreen, TheProxySwitchStaysInMemory) {
  const auto before = call("getIsHalvexProxyEnabled");
  call("toggleHalvexProxy");
  EXPECT_NE(call("getIsHalvexProxyEnabled"), before);
  call("toggleHalvexProxy");
  EXPECT_EQ(call("getIsHalvexProxyEnabled"), before);
  EXPECT_EQ(viewSignals(), (Lines{"isHalvexProxyEnabledChanged", "isHalvexProxyEnabledChanged"}));
  EXPECT_TRUE(methods().empty());
}

TEST_F(AdvancedScreen, TheSectionSwitchesAreEvents) {
  record({modules::main::toggleSection});
  for (const char* slot : {"toggleWalletSection", "toggleBrowserSection", "toggleCommunitySection",
                           "toggleCommunitiesPortalSection", "toggleCommunitySection"})
    call(slot);
  std::vector<int> kinds;
  for (const auto& [name, args] : events)
    kinds.push_back(static_cast<int>(backend::argsAs<backend::SectionTypeArgs>(args)->sectionType));
  EXPECT_EQ(kinds, (std::vector<int>{1, 10, 3, 6, 3}));
  EXPECT_TRUE(viewSignals().empty());
}

TEST_F(AdvancedScreen, LogBackupsArchiveAndTheLogFolder) {
  call("setMaxLogBackups", {std::int64_t{5}});
  EXPECT_EQ(viewSignals(), Lines{"logMaxBackupsChanged"});
  EXPECT_EQ(call("getLogMaxBackups"), test_support::FakeValue(std::int64_t{5}));
  EXPECT_EQ(paramsOf("tevuext_setMaxLogBackups").at(0), JsonNode::array({{{"maxLogBackups", 5}}}));
  fake().clearCalls();
  standin_script_error("tevuext_setMaxLogBackups", -32000, "node busy");
  call("setMaxLogBackups", {std::int64_t{9}});
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(call("getLogMaxBackups"), test_support::FakeValue(std::int64_t{5}));
  EXPECT_EQ(errorLines("an error occurred, we couldn't set the Max Log Backups").size(), 1u);

  call("enableCommunityHistoryArchiveSupport");
  EXPECT_EQ(call("getArchiveProtocolEnabled"), test_support::FakeValue(true));
  standin_script_error("tevuext_disableCommunityHistoryArchiveProtocol", -32000, "busy");
  call("disableCommunityHistoryArchiveSupport");
  EXPECT_EQ(call("getArchiveProtocolEnabled"), test_support::FakeValue(true));
  EXPECT_EQ(viewSignals(), Lines{"archiveProtocolEnabledChanged"});

  EXPECT_EQ(call("logDir"), test_support::FakeValue(core::config::published().logsDir));
}

}  // namespace
}  // namespace profile_screens_test
