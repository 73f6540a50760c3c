// End to end over the real bridge, offscreen: the stand-in backend emits a signal from its own
// thread, the signal callback hands the text to dos_signal, "receiveSignal" runs on the UI
// thread and a bus listener receives the decoded record.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/callbacks.h"
#include "app/class_list.h"
#include "backend/signals/message_signal.h"
#include "backend/signals_manager.h"
#include "core/logging/log.h"
#include "dispatch/dos_api.h"
#include "libmirvok.h"
#include "support/build_paths.h"

namespace {

TEST(SignalsEndToEnd, StandInSignalReachesABusListenerOnTheUiThread) {
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
  const dispatch::DosApi& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  app::buildMetaObjects();
  {
    auto bus = std::make_shared<backend::EventEmitter>();
    auto manager = backend::newSignalsManager(bus);
    const auto uiThread = std::this_thread::get_id();

    std::vector<std::string> ids;
    bool onUiThread = false;
    backend::Lifetime lifetime;
    bus->on("signal:messages.new", backend::newUuid(), lifetime, [&](const backend::ArgsPtr& args) {
      auto record = backend::argsAs<backend::signals::MessageSignal>(args);
      ASSERT_TRUE(record);
      for (const auto& message : record->messages) ids.push_back(message.id);
      onUiThread = std::this_thread::get_id() == uiThread;
      api.dos_qguiapplication_exit(0);
    });

    app::setSignalReceivers(manager->vptr(), nullptr);
    SetSignalEventCallback(app::signalCallback);
    standin_emit_signal(
        R"({"type":"messages.new","event":{"messages":[{"id":"0xm1"},{"id":"0xm2"}]}})");
    standin_wait_idle();  // the text is queued for the UI thread by now
    EXPECT_TRUE(ids.empty());

    // Ends the loop should the signal never arrive (the bridge's exit may be called from any
    // thread).
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
      std::unique_lock lock(mutex);
      if (!done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }))
        api.dos_qguiapplication_exit(1);
    });
    int code = api.dos_qguiapplication_exec();
    {
      std::lock_guard lock(mutex);
      finished = true;
    }
    done.notify_one();
    watchdog.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ids, (std::vector<std::string>{"0xm1", "0xm2"}));
    EXPECT_TRUE(onUiThread);

    app::clearSignalReceivers();
    SetSignalEventCallback(nullptr);
  }
  api.dos_qguiapplication_delete();
}

}  // namespace
