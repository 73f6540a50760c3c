// The application controller over the real bridge, offscreen, with the stand-in backend
// reporting a logged-in account: the onboarding screen is skipped and the loading after login
// runs.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_controller.h"
#include "app/class_list.h"
#include "app/integration/client_process.h"
#include "backend/signals_manager.h"
#include "backend/urls_manager.h"
#include "core/config/fake_process.h"
#include "core/config/feature_flags.h"
#include "core/config/runtime_values.h"
#include "core/logging/sink_filter.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/dos_api.h"
#include "libmirvok.h"

namespace {

std::mutex qmlMutex;
std::vector<std::string> qmlLines;

extern "C" void collectQtMessage(int32_t, const char* message, const char*, const char*,
                                 const char*, int32_t) {
  std::lock_guard lock(qmlMutex);
  const std::string text = message == nullptr ? "" : message;
  qmlLines.push_back(text);
  if (text.find("context properties seen:") != std::string::npos)
    dispatch::dosApi().dos_qguiapplication_exit(0);
}

bool seen(const std::string& text) {
  std::lock_guard lock(qmlMutex);
  for (const auto& line : qmlLines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

backend::AppFoundation makeFoundation() {
  backend::AppFoundation foundation;
  foundation.events = std::make_shared<backend::EventEmitter>();
  foundation.threadpool = core::tasks::newThreadPool(2);
  foundation.signalsManager = backend::newSignalsManager(foundation.events);
  foundation.urlsManager = backend::newUrlsManager(foundation.events);
  return foundation;
}

TEST(RememberedLogin, SkipsTheOnboardingScreenAndLoadsTheMainModule) {
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  app_test::TempDir data;
  core::config::testing::FakeProcess process;
  core::config::initRuntimeConfig(process.context({"--dataDir=" + data.path()}));
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
  const dispatch::DosApi& api = dispatch::dosApi();
  core::config::initFeatureFlags();
  api.dos_qguiapplication_create();
  app::buildMetaObjects();
  ASSERT_TRUE(api.dos_qresource_register(MIRVOK_BINARY_DIR "/resources/resources.rcc"));
  api.dos_installMessageHandler(collectQtMessage);

  backend::AppFoundation foundation = makeFoundation();
  {
    // A name without a key uid is no remembered login.
    standin_script_reply("GetActiveAccount", R"({"name":"Alice","key-uid":""})");
    auto halfKnown = app::newAppController(foundation);
    EXPECT_FALSE(halfKnown->resumeLogin());
  }

  standin_script_reply("GetActiveAccount", R"({"name":"Alice","key-uid":"0xa11ce"})");
  auto controller = app::newAppController(foundation);
  ASSERT_TRUE(controller->resumeLogin());
  EXPECT_EQ(controller->accountsService()->loggedInAccount().keyUid, "0xa11ce");
  controller->start();
  EXPECT_EQ(controller->onboardingModule(), nullptr);
  EXPECT_TRUE(controller->mainModule()->isLoaded());
  // The loading after login read the profile's settings through the settings service.
  ASSERT_NE(controller->settingsService(), nullptr);
  char* calls = standin_calls();
  const std::string callsText = calls != nullptr ? calls : "";
  std::free(calls);
  EXPECT_NE(callsText.find("settings_getSettings"), std::string::npos);

  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }))
      api.dos_qguiapplication_exit(1);
  });
  const int code = api.dos_qguiapplication_exec();
  {
    std::lock_guard lock(mutex);
    finished = true;
  }
  done.notify_one();
  watchdog.join();
  EXPECT_EQ(code, 0);

  EXPECT_TRUE(seen("context property: skipOnboardingContextProperty"));
  EXPECT_TRUE(seen("skipOnboardingContextProperty: true"));
  EXPECT_FALSE(seen("context property: onboardingModule"));
  EXPECT_TRUE(seen("context property: appSettings"));
  EXPECT_TRUE(seen("context property: userProfile"));
  EXPECT_TRUE(seen("context property: globalUtils"));

  controller->release();
  controller.reset();
  foundation.signalsManager->release();
  foundation.urlsManager->release();
  core::tasks::teardown(*foundation.threadpool);
  api.dos_qguiapplication_delete();
}

}  // namespace
