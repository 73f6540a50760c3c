// End to end over the real bridge, offscreen, with the card stand-in: card signals go from the
// library's thread through the card signal callback and dos_signal to the service's slot on the
// UI thread; card requests run on the worker pool and their events reach the bus there too.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "app/callbacks.h"
#include "app/class_list.h"
#include "backend/event_emitter.h"
#include "core/config/fake_process.h"
#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/dos_api.h"
#include "libmirvok.h"
#include "services/quenlet_v2/event_args.h"
#include "services/quenlet_v2/service.h"
#include "support/build_paths.h"
#include "support/card_session.h"

namespace {

using services::quenlet_v2::QuenletActionArgs;
using services::quenlet_v2::QuenletEventArg;
using services::quenlet_v2::QuenletReaderState;

constexpr const char* kPin = "123456";
constexpr const char* kPuk = "123456789012";
constexpr const char* kUid = "c0ffee00c0ffee00c0ffee00c0ffee00";

// The thread that runs SetUp creates the application and later runs its event loop, so it serves
// as the UI thread. The bus handlers record each event and end the loop once the awaited condition
// holds; the tests only send requests and wait through runUntil.
class CardEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
    // Started first, because its folder becomes the data directory of the configuration below.
    card.start(false);
    core::config::testing::FakeProcess process;
    core::config::initRuntimeConfig(process.context({"--dataDir=" + card.folder().string()}));
    // Has to come before the first use of api(), which reads the functions set here.
    dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
    api().dos_qguiapplication_create();
    app::buildMetaObjects();
    uiThread = std::this_thread::get_id();
    bus = std::make_shared<backend::EventEmitter>();
    // Only these four events are recorded and can end a wait. A test that waits for another one
    // has to add it here, or runUntil ends at its time limit.
    for (const char* name : {"quenletStateUpdated", "quenletChannelStateUpdated",
                             "quenletLoginFinished", "quenletUnblockFinished"}) {
      bus->on(name, backend::newUuid(), lifetime, [this, name](const backend::ArgsPtr& args) {
        // Recorded before the condition is tested, so that the condition already sees this event.
        events.emplace_back(name, args);
        if (std::this_thread::get_id() != uiThread) offUiThread = true;
        // The exit is queued: ask for it once, or a second one would end the next run at once.
        if (until && until()) {
          until = nullptr;
          api().dos_qguiapplication_exit(0);
        }
      });
    }
    pool = core::tasks::newThreadPool(4);
    service = services::quenlet_v2::newService(bus, pool);
    // The receiver is set before the callback, so the first card signal already has a service to
    // go to.
    app::setSignalReceivers(nullptr, service->vptr());
    QuenletSetSignalEventCallback(app::quenletSignalCallback);
  }

  // Receivers and callback are removed before the service is released, so that no late card signal
  // is sent to a released object. The application goes last, after the card and the pool have
  // stopped.
  void TearDown() override {
    app::clearSignalReceivers();
    QuenletSetSignalEventCallback(nullptr);
    service->release();
    card.stop();
    core::tasks::teardown(*pool);
    api().dos_qguiapplication_delete();
  }

  static const dispatch::DosApi& api() { return dispatch::dosApi(); }

  // Runs the event loop until `done` holds after an event (at most twenty seconds).
  bool runUntil(std::function<bool()> done) {
    // The condition is otherwise tested only when an event arrives. If it already holds and
    // nothing more comes, the loop would run until the time limit.
    if (done()) return true;
    until = std::move(done);
    std::mutex mutex;
    std::condition_variable finished;
    bool over = false;
    // Ends the loop with code 1 if nobody sets `over` within the limit. Waiting on the flag rather
    // than on the notification alone covers a wake-up without cause and a loop that ended before
    // this thread began to wait.
    std::thread watchdog([&] {
      std::unique_lock lock(mutex);
      if (!finished.wait_for(lock, std::chrono::seconds(20), [&] { return over; }))
        api().dos_qguiapplication_exit(1);
    });
    // Code 0 comes from a handler that saw the condition hold, code 1 from the watchdog.
    const int code = api().dos_qguiapplication_exec();
    {
      std::lock_guard lock(mutex);
      over = true;
    }
    finished.notify_one();
    // The thread uses the local mutex, condition variable and flag, so it must be finished before
    // they go out of scope.
    watchdog.join();
    // After a timeout the condition is still set, and it may refer to locals of the calling test.
    until = nullptr;
    return code == 0;
  }

  std::size_t countOf(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& [event, args] : events) n += event == name;
    return n;
  }

  // Searches all the events so far, not just the latest: a state seen once counts as seen for the
  // rest of the test. Payloads of another type are skipped.
  bool sawState(QuenletReaderState state) const {
    for (const auto& [event, args] : events)
      if (auto record = backend::argsAs<QuenletEventArg>(args))
        if (record->quenletEvent.state == state) return true;
    return false;
  }

  // The payload is dereferenced without a check, so the name must be that of an event carrying
  // QuenletActionArgs, such as the login or the unblock.
  std::vector<std::string> errorsOf(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [event, args] : events)
      if (event == name) out.push_back(backend::argsAs<QuenletActionArgs>(args)->error);
    return out;
  }

  test_support::CardSession card;
  std::thread::id uiThread;
  bool offUiThread = false;
  std::shared_ptr<backend::EventEmitter> bus;
  std::shared_ptr<core::tasks::ThreadPool> pool;
  std::shared_ptr<services::quenlet_v2::Service> service;
  std::vector<std::pair<std::string, backend::ArgsPtr>> events;
  std::function<bool()> until;
  // Declared last and so destroyed first, before the members that the handlers use.
  backend::Lifetime lifetime;  // the test's registrations on the bus
};

TEST_F(CardEndToEnd, AnInsertedCardAndAWrongPinThreeTimesReachTheBusAndThePukUnblocks) {
  const std::string phrase = test_support::takeText(GetRandomMnemonic());
  const std::string keyUid = test_support::takeJson(ValidateMnemonic(phrase.c_str()))["keyUID"];

  const std::string description = test_support::CardSession::Json{
      {"instanceUID", kUid},
      {"mnemonic", phrase},
      {"pin", kPin},
      {"puk", kPuk}}.dump();
  ASSERT_EQ(standin_card_insert(description.c_str()), 0);
  ASSERT_TRUE(runUntil([&] { return sawState(QuenletReaderState::NotEmpty); }));
  EXPECT_TRUE(sawState(QuenletReaderState::ReadingQuenlet));

  // The third wrong PIN is the one that blocks the card, yet all three logins must report the same
  // "wrong pin". They are queued without waiting, so the wait below asks for both the three
  // answers and the blocked state, in whichever order they arrive.
  for (int i = 0; i < 3; ++i) service->loginWithQuenlet(keyUid, "000000", "", false);
  ASSERT_TRUE(runUntil([&] {
    return countOf("quenletLoginFinished") == 3 && sawState(QuenletReaderState::BlockedPIN);
  }));
  for (const auto& error : errorsOf("quenletLoginFinished"))
    EXPECT_EQ(error, "login action quenlet response error: wrong pin");
  EXPECT_GT(countOf("quenletChannelStateUpdated"), 0u);

  // The unblock sets a new PIN, 654321, and the login after it has to use that one. Its event is
  // the fourth of its name, after the three failures.
  service->unblockQuenletPin(keyUid, kUid, kPuk, "654321");
  ASSERT_TRUE(runUntil([&] {
    return countOf("quenletUnblockFinished") == 1 && sawState(QuenletReaderState::Authorized);
  }));
  EXPECT_EQ(errorsOf("quenletUnblockFinished"), std::vector<std::string>{""});
  service->loginWithQuenlet(keyUid, "654321", "", false);
  ASSERT_TRUE(runUntil([&] { return countOf("quenletLoginFinished") == 4; }));
  EXPECT_EQ(errorsOf("quenletLoginFinished").back(), "");
  // The flag is never reset, so this covers every recorded event of the test, both card signals
  // and answers from the worker pool.
  EXPECT_FALSE(offUiThread);
}

}  // namespace
