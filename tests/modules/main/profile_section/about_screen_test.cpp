// The about page over the stand-in and the recording fake bridge: the check at login answered
// unasked, the fetching state around an asked check, a failed check leaving the page fetching,
// and the build's texts read without a backend call.
#include <gtest/gtest.h>

#include "core/config/build_info.h"
#include "libmirvok.h"
#include "modules/main/profile_section/about/module.h"
#include "screens_fixture.h"
#include "services/about/event_args.h"

namespace profile_screens_test {
namespace {

using modules::main::profile_section::about::Module;

class AboutScreen : public ScreenTest<Module> {
 protected:
  bool loads() const override { return false; }
};

TEST_F(AboutScreen, TheCheckAtLoginIsAnsweredWithoutBeingAsked) {
  module->publishView();
  const auto published = fake().callsTo("dos_qqmlcontext_setcontextproperty");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(std::get<std::string>(published[0].args.at(1)), "aboutModule");
  module->load();
  EXPECT_EQ(section.loaded, Lines{"about"});
  standin_set_update(1, "3.0.0", "https://mirvok.app/release");
  aboutService->init();
  feedBackendSignals();
  EXPECT_EQ(viewSignals(),
            (Lines{"fetchingChanged",
                   R"(appVersionFetched(true, "3.0.0", "https://mirvok.app/release"))"}));
  // Two signals, two answers; each ends the fetching state.
  fake().clearCalls();
  for (int i = 0; i < 2; ++i)
    standin_emit_signal(
        R"({"type":"update.available","event":{"available":false,"version":"1","url":"ftp://x"}})");
  feedBackendSignals();
  EXPECT_EQ(viewSignals(), (Lines{"fetchingChanged", R"(appVersionFetched(false, "1", ""))",
                                  "fetchingChanged", R"(appVersionFetched(false, "1", ""))"}));
}

TEST_F(AboutScreen, AnAnswerBeforeTheLoadIsNotSeen) {
  aboutService->init();
  feedBackendSignals();
  module->load();
  EXPECT_TRUE(viewSignals().empty());
}

TEST_F(AboutScreen, AnAskedCheckFetchesUntilTheAnswer) {
  module->load();
  aboutService->init();
  feedBackendSignals();
  fake().clearCalls();
  mark();
  // The checks the backend had seen when QML heard of the fetching.
  std::vector<std::size_t> checksAtFetching;
  const std::size_t checksBefore = countOf("updates_check");
  fake().onCall("dos_qobject_signal_emit", [&](const test_support::DosCall& c) {
    if (std::get<std::string>(c.args.at(1)) == "fetchingChanged")
      checksAtFetching.push_back(countOf("updates_check"));
  });
  standin_set_update(1, "4.0", "https://example.org/4");
  record({services::about::versionFetched});
  call("checkForUpdates");
  EXPECT_EQ(checksAtFetching, std::vector<std::size_t>{checksBefore});
  EXPECT_EQ(countOf("updates_check"), checksBefore + 1);
  EXPECT_EQ(call("getFetching"), test_support::FakeValue(true));
  EXPECT_TRUE(eventNames().empty());
  feedBackendSignals();
  EXPECT_EQ(viewSignals(), (Lines{"fetchingChanged", "fetchingChanged",
                                  R"(appVersionFetched(true, "4.0", "https://example.org/4"))"}));
  EXPECT_EQ(call("getFetching"), test_support::FakeValue(false));
}

TEST_F(AboutScreen, AFailedCheckLeavesThePageFetching) {
  module->load();
  aboutService->init();
  feedBackendSignals();
  fake().clearCalls();
  standin_script_error("updates_check", -32000, "feed unreachable");
  call("checkForUpdates");
  feedBackendSignals();
  EXPECT_EQ(viewSignals(), Lines{"fetchingChanged"});
  EXPECT_EQ(call("getFetching"), test_support::FakeValue(true));
  EXPECT_EQ(errorLines("Error checking for updates").size(), 1u);
}

TEST_F(AboutScreen, TheVersionTexts) {
  module->load();
  // The three build texts, the same every time, without a backend call.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(call("getCurrentVersion"),
              test_support::FakeValue(std::string(core::config::buildVersion())));
    EXPECT_EQ(call("getGitCommit"),
              test_support::FakeValue(std::string(core::config::buildCommit())));
    EXPECT_EQ(call("getMirvokCoreVersion"),
              test_support::FakeValue(std::string(core::config::backendVersion())));
  }
  EXPECT_TRUE(methods().empty());
  EXPECT_EQ(call("nodeVersion"),
            test_support::FakeValue(std::string("MirvokStandIn/v0.1.0-standin")));
  // A failed or non-text answer gives empty text.
  standin_script_error("web3_clientVersion", -32000, "down");
  EXPECT_EQ(call("nodeVersion"), test_support::FakeValue(std::string()));
  standin_script_reply("web3_clientVersion", R"({"jsonrpc":"2.0","id":1,"result":{"v":1}})");
  EXPECT_EQ(call("nodeVersion"), test_support::FakeValue(std::string()));
}

TEST_F(AboutScreen, NoAnswerReachesAReleasedPage) {
  module->load();
  module->release();
  fake().clearCalls();
  standin_emit_signal(
      R"({"type":"update.available","event":{"available":true,"version":"5","url":""}})");
  feedBackendSignals();
  EXPECT_TRUE(fake().callsTo("dos_qobject_signal_emit").empty());
}

}  // namespace
}  // namespace profile_screens_test
