// Start-up and shutdown over the recording fake bridge: the bridge calls come in their fixed
// order, nothing reaches the bridge after the application object is gone, a second instance
// ends before any shutdown step, and a failing controller start still shuts down in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/callbacks.h"
#include "app/class_list.h"
#include "app/run_application.h"
#include "core/config/fake_process.h"
#include "core/config/feature_flags.h"
#include "core/config/runtime_values.h"
#include "core/logging/log_output.h"
#include "core/tasks/app_closing.h"
#include "dispatch/application_quit.h"
#include "global/global_singleton.h"
#include "global/local_account_sensitive_settings.h"
#include "global/local_account_settings.h"
#include "global/local_app_settings.h"
#include "libmirvok.h"
#include "mirvok_quenlet.h"
#include "support/fake_dos_api.h"

namespace {

namespace fs = std::filesystem;
using test_support::FakeDosApi;

// The process-wide objects outlive a test, so every test here shares one fake bridge.
FakeDosApi& fake() {
  static FakeDosApi instance;
  return instance;
}

struct SecondInstanceEnded {
  int code;
};

[[noreturn]] void endProcess(int code) {
  throw SecondInstanceEnded{code};
}

class StartupOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake();
    core::config::initFeatureFlags();
    app::buildMetaObjects();
    char pattern[] = "/tmp/mirvok-startup-order-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir_ = pattern;
    core::config::testing::FakeProcess process;
    core::config::initRuntimeConfig(process.context({"--dataDir=" + dataDir_}));
    // A fresh engine and queue for this run (the previous run released theirs).
    global::instanceSlot<dispatch::QmlApplicationEngine>().reset();
    global::instanceSlot<global::LoaderDeactivator>().reset();
    global::instanceSlot<global::LocalAppSettings>().reset();
    global::instanceSlot<global::LocalAccountSettings>().reset();
    global::instanceSlot<global::LocalAccountSensitiveSettings>().reset();
    fake().setResult("dos_singleinstance_isfirst", true);
    fake().clearCalls();
    console_ = std::tmpfile();
    core::logging::setConsoleOutput(console_, false);
    options_.componentLibraryPath = dataDir_ + "/no-such-components.so";
    options_.endProcess = endProcess;
  }

  void TearDown() override {
    // The shutdown raises the process's quitting flag; the next run starts without it.
    core::tasks::appClosing.store(false);
    dispatch::quitBegun.store(false);
    SetSignalEventCallback(nullptr);
    QuenletSetSignalEventCallback(nullptr);
    app::clearSignalReceivers();
    core::logging::setConsoleOutput(nullptr, false);
    std::fclose(console_);
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
  }

  std::string consoleText() {
    std::fflush(console_);
    std::rewind(console_);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, console_)) > 0) text.append(buffer, n);
    return text;
  }

  // The calls of the named entry points only, in call order.
  std::vector<std::string> namesAmong(const std::set<std::string>& wanted) {
    std::vector<std::string> names;
    for (const auto& name : fake().callNames())
      if (wanted.contains(name)) names.push_back(name);
    return names;
  }

  std::vector<std::string> contextPropertyNames() {
    std::vector<std::string> names;
    for (const auto& call : fake().callsTo("dos_qqmlcontext_setcontextproperty"))
      names.push_back(std::get<std::string>(call.args.at(1)));
    return names;
  }

  std::string dataDir_;
  std::FILE* console_ = nullptr;
  app::RunOptions options_;
};

TEST_F(StartupOrderTest, BridgeCallsComeInTheirOrderAndNothingFollowsTheApplicationDelete) {
  app::runApplication(options_);

  const std::set<std::string> steps = {
      "dos_qtwebview_initialize",
      "dos_qguiapplication_enable_hdpi",
      "dos_qguiapplication_try_enable_threaded_renderer",
      "dos_add_self_signed_certificate",
      "dos_qguiapplication_create",
      "dos_singleinstance_create",
      "dos_event_create_urlSchemeEvent",
      "dos_event_set_urlSchemeEvent_instance",
      "dos_qqmlnetworkaccessmanagerfactory_create",
      "dos_qguiapplication_application_dir_path",
      "dos_qresource_register",
      "dos_qguiapplication_icon",
      "dos_installMessageHandler",
      "dos_qqmlapplicationengine_add_import_path",
      "dos_qqmlapplicationengine_setNetworkAccessManagerFactory",
      "dos_qguiapplication_installEventFilter",
      "dos_singleinstance_isfirst",
      "dos_qqmlapplicationengine_load_url",
      "dos_qguiapplication_exec",
      "dos_qqmlapplicationengine_delete",
      "dos_singleinstance_delete",
      "dos_qguiapplication_delete",
  };
  const std::vector<std::string> expected = {
      "dos_qtwebview_initialize",
      "dos_qguiapplication_enable_hdpi",
      "dos_qguiapplication_try_enable_threaded_renderer",
      "dos_add_self_signed_certificate",
      "dos_qguiapplication_create",
      "dos_singleinstance_create",
      "dos_event_create_urlSchemeEvent",
      "dos_event_set_urlSchemeEvent_instance",
      "dos_qqmlnetworkaccessmanagerfactory_create",
      "dos_qguiapplication_application_dir_path",
      "dos_qresource_register",
      "dos_qguiapplication_icon",
      "dos_installMessageHandler",
      "dos_qqmlapplicationengine_add_import_path",
      "dos_qqmlapplicationengine_add_import_path",
      "dos_qqmlapplicationengine_add_import_path",
      "dos_qqmlapplicationengine_setNetworkAccessManagerFactory",
      "dos_qguiapplication_installEventFilter",
      "dos_singleinstance_isfirst",
      "dos_qqmlapplicationengine_load_url",
      "dos_qguiapplication_exec",
      "dos_qqmlapplicationengine_delete",
      "dos_singleinstance_delete",
      "dos_qguiapplication_delete",
  };
  EXPECT_EQ(namesAmong(steps), expected);
  EXPECT_EQ(fake().callNames().back(), "dos_qguiapplication_delete");
  EXPECT_TRUE(fake().errors().empty());

  // The arguments that are fixed by the data folder and the executable's folder.
  const std::string prefix = dataDir_ + "/";
  auto firstText = [](const std::string& name) {
    return std::get<std::string>(fake().callsTo(name).at(0).args.at(0));
  };
  EXPECT_EQ(firstText("dos_qguiapplication_enable_hdpi"), prefix + "ui-scale");
  EXPECT_EQ(firstText("dos_qqmlnetworkaccessmanagerfactory_create"), prefix + "tmp/netcache");
  EXPECT_EQ(firstText("dos_qresource_register"), "/fake/bin/../resources/resources.rcc");
  EXPECT_EQ(firstText("dos_qguiapplication_icon"), "/fake/bin");
  std::vector<std::string> imports;
  for (const auto& call : fake().callsTo("dos_qqmlapplicationengine_add_import_path"))
    imports.push_back(std::get<std::string>(call.args.at(1)));
  EXPECT_EQ(imports, (std::vector<std::string>{"qrc:/", "qrc:/./imports", "qrc:/./app"}));
  EXPECT_EQ(std::get<std::string>(fake().callsTo("dos_singleinstance_create").at(0).args.at(1)),
            "");

  EXPECT_EQ(contextPropertyNames(),
            (std::vector<std::string>{
                // The card channel, made before the main module; the five screens the main module,
                // the wallet and settings sections publish as they are built, with the controller.
                "quenletChannelModule", "networksModule", "aboutModule", "profileSectionModule",
                "stickersModule", "networkConnectionModule", "uiScaleFilePath", "singleInstance",
                "isExperimental", "fleetSelectionEnabled", "signals", "production",
                "featureFlagsRootContextProperty", "onboardingModule", "localAppSettings",
                "localAccountSettings", "globalUtils", "skipOnboardingContextProperty"}));

  // Every QObject and QVariant the run made is released by the end.
  EXPECT_EQ(fake().liveVariantCount(), 0u);
  const std::string log = consoleText();
  const auto at = [&](const char* text) { return log.find(text); };
  EXPECT_LT(at("app info"), at("starting application controller..."));
  EXPECT_LT(at("starting application controller..."), at("starting application..."));
  EXPECT_LT(at("starting application..."), at("shutting down..."));
  EXPECT_LT(at("shutting down..."), at("logging out..."));
  EXPECT_NE(at("logging out..."), std::string::npos);
  // Nothing is delivered once the release has begun.
  EXPECT_TRUE(core::tasks::appClosing.load());
}

TEST_F(StartupOrderTest, CardSignalsReachTheCardServiceWhileTheLoopRuns) {
  // The fake keeps its hooks, so this one acts only while the flag is up.
  static bool sendCardSignal = false;
  static bool hooked = false;
  static std::vector<test_support::QueuedSignal> queued;
  if (!hooked) {
    fake().onCall("dos_qguiapplication_exec", [](const test_support::DosCall&) {
      if (!sendCardSignal) return;
      app::quenletSignalCallback(R"({"type":"status-changed","event":{}})");
      queued = fake().queuedSignals();
    });
    hooked = true;
  }
  sendCardSignal = true;
  app::runApplication(options_);
  sendCardSignal = false;

  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].slot, "receiveQuenletSignalV2");
  EXPECT_EQ(queued[0].payload, R"({"type":"status-changed","event":{}})");
  const auto receiver = fake().object(queued[0].receiver);
  ASSERT_TRUE(receiver);
  const auto meta = fake().metaObject(receiver->metaObject);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  std::vector<std::string> slots;
  for (const auto& slot : meta->slots) slots.push_back(slot.name);
  EXPECT_EQ(slots, (std::vector<std::string>{"onAsyncResponse", "receiveQuenletSignalV2"}));
  // What the loop left queued is handed over by the shutdown's wait for the user's writes, before
  // the release; nothing is left for a released receiver.
  EXPECT_TRUE(fake().queuedSignals().empty());
  EXPECT_TRUE(receiver->deleted || !fake().isLiveObject(queued[0].receiver));
  EXPECT_EQ(fake().deliverSignals(), 0u);
}

TEST_F(StartupOrderTest, SecondInstanceEndsRightAfterItsLineWithoutAnyShutdownStep) {
  fake().setResult("dos_singleinstance_isfirst", false);
  try {
    app::runApplication(options_);
    FAIL() << "a second instance must end the process";
  } catch (const SecondInstanceEnded& ended) {
    EXPECT_EQ(ended.code, 0);
  }
  fake().setResult("dos_singleinstance_isfirst", true);
  // (The test's unwinding drops the objects made so far; the process would just end.)
  for (const char* step :
       {"dos_qguiapplication_exec", "dos_qqmlapplicationengine_delete", "dos_singleinstance_delete",
        "dos_qguiapplication_delete", "dos_qqmlapplicationengine_load_url"})
    EXPECT_EQ(fake().countOf(step), 0u) << step;
  const std::string log = consoleText();
  EXPECT_NE(log.find("Terminating the app as the second instance"), std::string::npos);
  EXPECT_EQ(log.find("starting application controller..."), std::string::npos);
  EXPECT_EQ(log.find("shutting down..."), std::string::npos);
}

TEST_F(StartupOrderTest, FailingControllerStartStillShutsDownInFullThenRaises) {
  // The key-store folder cannot be made where a file stands.
  std::ofstream(dataDir_ + "/data") << "not a folder";
  EXPECT_ANY_THROW(app::runApplication(options_));
  EXPECT_EQ(fake().countOf("dos_qguiapplication_exec"), 0u);
  EXPECT_EQ(fake().countOf("dos_singleinstance_delete"), 1u);
  EXPECT_EQ(fake().callNames().back(), "dos_qguiapplication_delete");
  const std::string log = consoleText();
  EXPECT_NE(log.find("shutting down..."), std::string::npos);
  EXPECT_NE(log.find("logging out..."), std::string::npos);
}

}  // namespace
