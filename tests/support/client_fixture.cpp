/*
 * Runs the application inside a test binary: the Qt bridge is set up once, then each test builds,
 * drives and takes apart a client over a temporary folder. Callbacks from Qt and the backend
 * append to one record behind a mutex, which the QML and signal helpers read back. The event loop
 * runs in `pumpUntil`, where a timer polls the caller's condition. `SetUp` has to come before
 * `startClient`, which needs the bridge and the folder, and `stopClient` takes the client apart
 * before `TearDown` removes that folder.
 */
#include "support/client_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <exception>
#include <mutex>
#include <stdexcept>

#include "app/callbacks.h"
#include "app/class_list.h"
#include "app/shutdown.h"
#include "app/warm_up.h"
#include "backend/signals_manager.h"
#include "backend/urls_manager.h"
#include "core/config/fake_process.h"
#include "core/config/feature_flags.h"
#include "core/config/runtime_values.h"
#include "core/logging/log_output.h"
#include "core/logging/sink_filter.h"
#include "core/tasks/app_closing.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/application_quit.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "global/global_singleton.h"
#include "global/local_account_sensitive_settings.h"
#include "global/local_account_settings.h"
#include "global/local_app_settings.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "libmirvok.h"
#include "mirvok_quenlet.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/build_paths.h"

namespace test_support {
namespace {

// What the bridge's threads and the stand-in's thread hand over.
struct Shared {
  // Guards both vectors. It is not recursive, so QML that may print has to be loaded while it is
  // free: the message handler takes it too.
  std::mutex mutex;
  std::vector<std::string> qtMessages;
  std::vector<DeliveredSignal> signals;
};

// Built on the first call, which C++ makes safe across threads, so a callback on whatever thread
// finds it constructed.
Shared& shared() {
  static Shared instance;
  return instance;
}

// The bridge calls this through a C interface, so no exception may leave it; a message that cannot
// be stored is dropped.
extern "C" void collectQtMessage(int32_t, const char* message, const char*, const char*,
                                 const char*, int32_t) {
  try {
    std::lock_guard lock(shared().mutex);
    // A null message still adds a line, as empty text.
    shared().qtMessages.emplace_back(message != nullptr ? message : "");
  } catch (...) {
  }
}

// The backend's callback: notes the signal's type and thread, then hands it on as the program
// does. Nothing may leave it.
extern "C" void forwardSignal(const char* signalJson) {
  try {
    // With exceptions switched off, malformed or null input parses to a discarded value. That is
    // no object, so the signal is still recorded, with an empty type.
    auto parsed = nlohmann::json::parse(signalJson != nullptr ? signalJson : "", nullptr, false);
    std::string type = parsed.is_object() && parsed.contains("type") && parsed["type"].is_string()
                           ? parsed["type"].get<std::string>()
                           : std::string();
    std::lock_guard lock(shared().mutex);
    // The thread noted is the one the backend calls on, for tests to compare with `uiThread`.
    shared().signals.push_back({std::move(type), gettid()});
  } catch (...) {
  }
  // The lock ended with the try block, so the program's callback runs without it, and it runs even
  // when recording failed.
  app::signalCallback(signalJson);
}

// Ends the event loop from a timer tick once the condition holds or the time is up.
class PumpTicker : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::function<bool()> condition;
  // The steady clock keeps a change of the system time from stretching or cutting the wait.
  std::chrono::steady_clock::time_point deadline;
  bool met = false;

  // Runs on each timeout of the timer `pumpUntil` starts. Ticks that arrive between the request to
  // exit and the loop's end do nothing.
  void tick() {
    if (exitAsked) return;
    // The condition is tested before the time, so one that comes true on the last tick still
    // counts as met.
    met = condition();
    // The exit is queued: asked once, so that no second one ends the next pump at once.
    if (met || std::chrono::steady_clock::now() >= deadline) {
      exitAsked = true;
      dispatch::dosApi().dos_qguiapplication_exit(0);
    }
  }

 private:
  bool exitAsked = false;
};

}  // namespace

// The slot's name has to match the "1tick()" that `pumpUntil` connects the timer to.
const dispatch::ClassInfo& PumpTicker::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<PumpTicker>("PumpTicker").slot("tick", &PumpTicker::tick).build();
  return info;
}

namespace {

// The bridge, the Qt application and the meta-objects, once per binary; the application is
// deleted when the tests end.
class BridgeEnvironment : public ::testing::Environment {
 public:
  // Both statics are set on the first call, so the first choice of documents holds for the whole
  // process and later calls just compare with it.
  static void ensure(QmlDocuments documents) {
    static const QmlDocuments registered = documents;
    static bool ready = [] {
      // The entry points have to be installed before `dosApi` hands them out on the next line.
      dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
      const auto& api = dispatch::dosApi();
      core::config::initFeatureFlags();
      api.dos_qguiapplication_create();
      // Tells `TearDown` that there is an application to delete.
      created() = true;
      app::buildMetaObjects();
      // The ticker is local to this source file, so `buildMetaObjects` cannot know it and its
      // meta-object is built here.
      PumpTicker::staticClassInfo().build();
      api.dos_qresource_register(registered == QmlDocuments::Test ? MIRVOK_TEST_RESOURCES_PATH
                                                                  : MIRVOK_RESOURCES_PATH);
      api.dos_installMessageHandler(collectQtMessage);
      return true;
    }();
    (void)ready;
    // Qt keeps the first resource that holds a file: a second choice would not be seen.
    if (documents != registered) ADD_FAILURE() << "one choice of QML documents per test binary";
  }

  // GoogleTest calls this once the tests have ended; without an application there is nothing to
  // delete.
  void TearDown() override {
    if (created()) dispatch::dosApi().dos_qguiapplication_delete();
    created() = false;
  }

 private:
  static bool& created() {
    static bool value = false;
    return value;
  }
};

// Registered during static initialisation, so before the tests run; GoogleTest takes ownership of
// the object.
[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new BridgeEnvironment);

// The process-wide objects start afresh for each run, over its folder.
void resetGlobalObjects() {
  // `startClient` clears these slots after configuring and before building, `stopClient` after the
  // shutdown, so no run sees an object of the one before.
  global::instanceSlot<dispatch::QmlApplicationEngine>().reset();
  global::instanceSlot<global::GlobalEvents>().reset();
  global::instanceSlot<global::LoaderDeactivator>().reset();
  global::instanceSlot<global::LocalAppSettings>().reset();
  global::instanceSlot<global::LocalAccountSettings>().reset();
  global::instanceSlot<global::LocalAccountSensitiveSettings>().reset();
  global::instanceSlot<global::UserProfile>().reset();
  global::instanceSlot<global::Utils>().reset();
}

}  // namespace

void ClientTest::SetUp() {
  BridgeEnvironment::ensure(qmlDocuments());
  // The test's own thread, which is also the one that runs the event loop in `pumpUntil`.
  uiThread_ = gettid();
  // `mkdtemp` replaces the six X in place, so the text has to be writable and holds the real path
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "mirvok-client-XXXXXX").string();
  // A failure leaves `SetUp` here; `TearDown` still runs then, with `console_` null.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dataDirectory = pattern;
  // The temporary file vanishes when it is closed; `logText` reads it back before that.
  console_ = std::tmpfile();
  core::logging::setConsoleOutput(console_, false);
  core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  standin_reset();
  standin_record_calls(1);
  standin_card_reset();
  std::lock_guard lock(shared().mutex);
  shared().qtMessages.clear();
  shared().signals.clear();
}

// The client stops first because it still uses the backend, the log file and the folder, which are
// let go after it in that order.
void ClientTest::TearDown() {
  stopClient();
  SetSignalEventCallback(nullptr);
  QuenletSetSignalEventCallback(nullptr);
  standin_reset();
  standin_card_reset();
  // The logger has to let go of the file before it is closed.
  core::logging::setConsoleOutput(nullptr, false);
  if (console_ != nullptr) std::fclose(console_);
  console_ = nullptr;
  // With an error code, a folder that cannot be removed does not throw out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(dataDirectory, ignored);
}

void ClientTest::startClient(const std::vector<std::string>& args) {
  ASSERT_EQ(controller_, nullptr) << "one client at a time";
  // The local API servers stay off, so that no port is probed.
  std::vector<std::string> all = {"--dataDir=" + dataDirectory.string(), "--HTTP_API=false",
                                  "--WS_API=false"};
  all.insert(all.end(), args.begin(), args.end());
  core::config::testing::FakeProcess process;
  core::config::initRuntimeConfig(process.context(all));
  resetGlobalObjects();

  // The emitter comes first because both managers are built on it, and the controller takes the
  // finished foundation.
  foundation_.events = std::make_shared<backend::EventEmitter>();
  foundation_.threadpool = core::tasks::newThreadPool(poolProcessors());
  foundation_.signalsManager = backend::newSignalsManager(foundation_.events);
  foundation_.urlsManager = backend::newUrlsManager(foundation_.events);
  controller_ = app::newAppController(foundation_);
  // The receivers are set before the callbacks are registered, and both before `start`, so a
  // signal raised during the start finds its receiver.
  app::setSignalReceivers(foundation_.signalsManager->vptr(),
                          controller_->quenletServiceV2()->vptr());
  SetSignalEventCallback(forwardSignal);
  QuenletSetSignalEventCallback(app::quenletSignalCallback);
  controller_->start();
  app::scheduleWarmUp();
}

// Does nothing without a client, so `TearDown` may call it after a test that already stopped its
// own.
void ClientTest::stopClient() {
  if (!controller_) return;
  standin_wait_idle();
  // Handlers go before the shutdown, so events it emits do not land in the watch records.
  for (const auto& id : watchIds_) foundation_.events->disconnect(id);
  watchIds_.clear();
  // The vectors are emptied but their map entries stay, so a reference from `watch` remains valid
  // across a restart. It fills again once the event is watched in the new run.
  for (auto& [name, seen] : watched_) seen.clear();
  liveWatches_.clear();
  app::RunningClient running;
  // The move leaves `controller_` null, which `startClient` asserts.
  running.controller = std::move(controller_);
  running.signalsManager = foundation_.signalsManager;
  running.urlsManager = foundation_.urlsManager;
  running.threadpool = foundation_.threadpool;
  const app::ShutdownOutcome outcome = app::shutDown(running, app::kWriteDrainBound);
  // Kept before a failure can be rethrown, so `lastDrain` answers in that case too.
  lastDrain_ = outcome.drain;
  if (!outcome.poolStopped) {
    // The program ends here without waiting for the held worker; a test binary goes on, so the
    // held calls are let go and the pool stopped.
    standin_release_held();
    core::tasks::teardown(*foundation_.threadpool);
  }
  foundation_ = {};
  resetGlobalObjects();
  // The flag and the mark are the process's; the next run in this binary starts without them.
  core::tasks::appClosing.store(false);
  dispatch::quitBegun.store(false);
  // Rethrown last, when the fixture is already fit to start another client.
  if (outcome.failure) std::rethrow_exception(outcome.failure);
}

// The Qt messages are not cleared here, so `consoleLines` spans both runs.
void ClientTest::restartClient(const std::vector<std::string>& args) {
  stopClient();
  standin_reset();
  standin_record_calls(1);
  startClient(args);
}

// Calls the backend's exports directly between two runs. The configuration it reads was published
// by an earlier `startClient`, so a client has to have been started before.
void ClientTest::restartClientLoggedIn(const std::string& keyUid, const std::string& hashedPassword,
                                       const std::vector<std::string>& args) {
  stopClient();
  standin_reset();
  // The folder the client gives the backend, as this run's configuration names it.
  const nlohmann::json init = {{"dataDir", core::config::published().backendDataDir}};
  // The answer is the caller's to free.
  std::free(InitializeApplication(init.dump().c_str()));
  const nlohmann::json login = {{"keyUid", keyUid}, {"password", hashedPassword}};
  std::free(LoginAccount(login.dump().c_str()));
  // The node's login reaches no client: none runs yet. The recorder starts with the new run.
  standin_wait_idle();
  standin_record_calls(1);
  startClient(args);
}

// A condition that already holds returns at once without running the loop, so queued events stay
// queued.
bool ClientTest::pumpUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
  if (condition()) return true;
  const auto& api = dispatch::dosApi();
  auto ticker = dispatch::make<PumpTicker>();
  ticker->condition = condition;
  ticker->deadline = std::chrono::steady_clock::now() + timeout;
  DosQTimer* timer = api.dos_qtimer_create();
  // The condition is polled every 5 ms, up to about 6000 times in the default 30 seconds, so it
  // should be cheap.
  api.dos_qtimer_set_interval(timer, 5);
  // The leading 2 and 1 are the codes Qt's SIGNAL and SLOT macros put before a signature.
  api.dos_qobject_connect_static(timer, "2timeout()", ticker->vptr(), "1tick()", DosAutoConnection);
  api.dos_qtimer_start(timer);
  // Blocks until a tick's exit takes effect; the client's queued work on this thread runs
  // meanwhile.
  api.dos_qguiapplication_exec();
  // The timer goes before the ticker, so no timeout reaches a released object.
  api.dos_qtimer_delete(timer);
  const bool met = ticker->met;
  ticker->release();
  return met;
}

void ClientTest::logInAndWaitFor(std::string_view loadedEvent, bool create,
                                 const std::string& password) {
  const auto& loaded = watch(loadedEvent);
  // Counted before the login, so an earlier emit is not taken for this one: with two recorded
  // already, the wait is for a third.
  const std::size_t before = loaded.size();
  auto& accounts = *controller().accountsService();
  if (create) {
    ASSERT_EQ(accounts.createAccountAndLogin(password, {}, false), "");
  } else {
    const auto listed = accounts.openedAccounts();
    ASSERT_EQ(listed.size(), 1u);
    // Logging in takes the hashed password, while creating a profile takes the plain one.
    accounts.login(listed[0], global::hashPassword(password));
  }
  ASSERT_TRUE(pumpUntil([&] { return loaded.size() > before; })) << loadedEvent << " never came";
}

void ClientTest::startWithNewProfile(const std::string& password) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, password);
  // A failed ASSERT returns just from the function it stands in, so the caller has to check and
  // stop as well.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }))
      << "the main module never loaded";
}

// The reference and the handler's pointer stay good because a `std::map` does not move its entries
// when others are added.
const std::vector<backend::ArgsPtr>& ClientTest::watch(std::string_view event) {
  if (!foundation_.events) throw std::logic_error("watch: the client is not running");
  auto found = watched_.find(event);
  // The 0 is the new vector's size.
  if (found == watched_.end()) found = watched_.emplace(std::string(event), 0).first;
  std::vector<backend::ArgsPtr>* seen = &found->second;
  // Watched already in this run: the same record, not a second handler counting each emit twice.
  if (!liveWatches_.insert(found->first).second) return *seen;
  // The id is what `stopClient` disconnects the handler by.
  watchIds_.push_back(backend::newUuid());
  foundation_.events->on(event, watchIds_.back(), lifetime_,
                         [seen](const backend::ArgsPtr& args) { seen->push_back(args); });
  return *seen;
}

// Has QML print the property behind a marker and cuts the value out of the message. The `typeof`
// test keeps an unset name from raising a ReferenceError, so it prints "undefined".
std::string ClientTest::rootContextText(std::string_view name) {
  const std::string marker = "mirvok-probe " + std::string(name) + ": ";
  const std::string qml = "import QtQml\nQtObject { Component.onCompleted: console.info(\"" +
                          marker + "\" + String(typeof " + std::string(name) +
                          " === \"undefined\" ? undefined : " + std::string(name) + ")) }";
  global::engineInstance()->loadData(qml);
  std::lock_guard lock(shared().mutex);
  // Searched from the newest message back, so a repeated probe of one name reads its latest
  // answer.
  for (auto it = shared().qtMessages.rbegin(); it != shared().qtMessages.rend(); ++it) {
    const std::size_t at = it->find(marker);
    if (at != std::string::npos) return it->substr(at + marker.size());
  }
  ADD_FAILURE() << "the QML probe of " << name << " said nothing";
  return "undefined";
}

// Notes how many messages there are, loads the document and returns the rest. A message from
// another source in between is included.
std::vector<std::string> ClientTest::runQml(std::string_view document) {
  std::size_t seen = 0;
  {
    std::lock_guard lock(shared().mutex);
    seen = shared().qtMessages.size();
  }
  auto engine = global::engineInstance();
  if (document.starts_with("qrc:")) {
    engine->load(document);
  } else {
    engine->loadData(document);
  }
  std::lock_guard lock(shared().mutex);
  return {shared().qtMessages.begin() + static_cast<std::ptrdiff_t>(seen),
          shared().qtMessages.end()};
}

std::vector<std::string> ClientTest::consoleLines() {
  std::lock_guard lock(shared().mutex);
  return shared().qtMessages;
}

namespace {

// Cuts what stands before the marker: with the marker "b: ", the line "a b: 7" becomes "b: 7".
std::vector<std::string> linesFrom(const std::vector<std::string>& lines, std::string_view marker) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    const auto at = line.find(marker);
    if (at != std::string::npos) out.push_back(line.substr(at));
  }
  return out;
}

}  // namespace

std::vector<std::string> ClientTest::consoleLinesFrom(std::string_view marker) {
  return linesFrom(consoleLines(), marker);
}

std::vector<std::string> ClientTest::qmlLinesFrom(std::string_view document,
                                                  std::string_view marker) {
  return linesFrom(runQml(document), marker);
}

std::vector<std::string> ClientTest::waitForConsoleLines(std::string_view marker,
                                                         std::size_t count) {
  // Refilled on each poll, so after a timeout the caller still gets the lines that did come. Lines
  // printed before the call count too.
  std::vector<std::string> lines;
  EXPECT_TRUE(pumpUntil([&] {
    lines = consoleLinesFrom(marker);
    return lines.size() >= count;
  })) << marker;
  return lines;
}

// The parentheses keep the expression apart from the text: "1 + 2" prints "qml value: 3" and
// answers "3", where without them it would be joined as "12".
std::string ClientTest::qmlValue(std::string_view expression) {
  constexpr std::string_view tag = "qml value: ";
  const auto lines =
      qmlLinesFrom("import QtQml\nQtObject { Component.onCompleted: console.info(\"" +
                       std::string(tag) + "\" + (" + std::string(expression) + ")) }",
                   tag);
  return lines.empty() ? "<nothing>" : lines.front().substr(tag.size());
}

void ClientTest::runQmlStatements(std::string_view statements) {
  runQml("import QtQml\nQtObject { Component.onCompleted: { " + std::string(statements) + " } }");
}

// Reading to the end leaves the file position there, so later log lines are appended.
std::string ClientTest::logText() {
  std::fflush(console_);
  std::rewind(console_);
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, console_)) > 0) text.append(buffer, n);
  return text;
}

// The text belongs to the caller and is freed here; null is read as an empty list.
nlohmann::ordered_json ClientTest::standinCalls() {
  char* text = standin_calls();
  auto calls = nlohmann::ordered_json::parse(text != nullptr ? text : "[]");
  std::free(text);
  return calls;
}

// The first argument of such a call is the JSON-RPC request as text, so it is parsed a second time
// to reach its "params".
std::vector<nlohmann::ordered_json> ClientTest::paramsOf(std::string_view method) {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& call : standinCalls())
    if (call["method"] == method)
      out.push_back(nlohmann::ordered_json::parse(call["args"][0].get<std::string>())["params"]);
  return out;
}

std::size_t ClientTest::callCount(std::string_view exportOrMethod) {
  std::size_t count = 0;
  for (const auto& call : standinCalls())
    if (call["export"] == exportOrMethod || call["method"] == exportOrMethod) ++count;
  return count;
}

// A copy, so the caller can walk it while signals still arrive.
std::vector<DeliveredSignal> ClientTest::deliveredSignals() {
  std::lock_guard lock(shared().mutex);
  return shared().signals;
}

}  // namespace test_support
