#pragma once

// The whole client in this process, for end-to-end tests: the real bridge offscreen, a fresh
// data folder, the stand-in backend and card library, and the application controller built and
// started as the program does it. Nothing waits on the clock: the event loop runs only inside
// `pumpUntil`, until a condition holds (or a generous timeout passes).
//
//   class Login : public test_support::ClientTest {};
//   TEST_F(Login, Works) {
//     startClient();                                     // built and started on the folder
//     const auto& started = watch("messengerStartedSignal");
//     controller().accountsService()->createAccountAndLogin("pw", {}, false);
//     ASSERT_TRUE(pumpUntil([&] { return !started.empty(); }));
//     restartClient();                                   // same folder, the stand-in restarted
//   }
//
// Also: `rootContextHas` and `rootContextText` (ask QML), `runQml` and `consoleLines` (what QML
// printed), `logText` (the log at every level), `standinCalls` and `callCount` (the stand-in's
// recorder), `deliveredSignals` (each backend signal with the thread that delivered it). One
// client at a time; the Qt application lives for the whole binary, and so does the QML it loads:
// the product's stub, or the tests' own documents (tests/support/qml) for a fixture that asks for
// them with `qmlDocuments`.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_controller.h"
#include "app/shutdown.h"
#include "backend/app_foundation.h"
#include "backend/args.h"

namespace test_support {

// A backend signal as the client's callback received it, with the thread that called it.
struct DeliveredSignal {
  std::string type;
  pid_t thread = 0;
};

// The QML a test binary's client loads as "qrc:///main.qml".
enum class QmlDocuments {
  Stub,  // the product's stub window (resources/main.qml)
  Test,  // a quiet root document, with the probes under "qrc:///probes/" (tests/support/qml)
};

class ClientTest : public ::testing::Test {
 protected:
  // One choice per binary.
  virtual QmlDocuments qmlDocuments() const { return QmlDocuments::Stub; }
  // Processors the client's pool is sized for. Two (the UI thread and one worker) keeps a
  // test's tasks in one line; a benchmark that stands for the program asks for the machine's.
  virtual int poolProcessors() const { return 2; }

  void SetUp() override;
  void TearDown() override;

  // Configures the folder (plus `args`), builds the foundation and the controller, connects the
  // backend's signals and starts the controller.
  void startClient(const std::vector<std::string>& args = {});
  // Runs the program's own shutdown (the application itself stays, for the next client); a pool
  // whose worker is held at the bound is stopped once the held calls are let go. The quitting
  // flag and mark it leaves are cleared again at the end.
  void stopClient();
  // How the last stop's wait for the user's writes ended.
  std::optional<app::WriteDrain> lastDrain() const { return lastDrain_; }
  // A new run on the same folder: the client stops, the stand-in forgets its login and its
  // folder (as the library would across a restart; its recorder starts empty), the client starts.
  void restartClient(const std::vector<std::string>& args = {});
  // A new run on the same folder whose backend still holds the profile's login, as when the
  // client restarts beside a running backend: the start finds a remembered login.
  void restartClientLoggedIn(const std::string& keyUid, const std::string& hashedPassword,
                             const std::vector<std::string>& args = {});

  // Logs in through the controller, a new profile (`create`) or the one profile listed, with
  // `password`, and runs the event loop until `loadedEvent` is emitted (a test failure when it is
  // not, or when the profiles are not as expected).
  void logInAndWaitFor(std::string_view loadedEvent, bool create, const std::string& password);
  // Starts the client, logs a new profile in with `password` and runs the event loop until the
  // messenger started and the main module loaded (a test failure when either does not come).
  void startWithNewProfile(const std::string& password);
  // Runs the event loop until `condition` holds; false when `timeout` passed first.
  bool pumpUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30));

  app::AppController& controller() { return *controller_; }
  const backend::AppFoundation& foundation() const { return foundation_; }
  // Every emit of `event` on the running client's bus from now on (cleared when it stops); asked
  // again in the same run, the same record.
  const std::vector<backend::ArgsPtr>& watch(std::string_view event);
  // What QML sees of a root context property, as JavaScript's String() writes it ("undefined"
  // when it is not set).
  std::string rootContextText(std::string_view name);
  bool rootContextHas(std::string_view name) { return rootContextText(name) != "undefined"; }
  // Loads a QML document beside the root one (a "qrc:" URL, or else the document's text) and
  // answers the console lines it printed while it loaded.
  std::vector<std::string> runQml(std::string_view document);
  // Every console line QML (and Qt) printed since the test began, in order.
  std::vector<std::string> consoleLines();
  // The console lines that hold `marker`, each from the marker on.
  std::vector<std::string> consoleLinesFrom(std::string_view marker);
  // The lines a document printed while it loaded (as `runQml`) that hold `marker`, each from
  // the marker on.
  std::vector<std::string> qmlLinesFrom(std::string_view document, std::string_view marker);
  // Runs the event loop until QML printed `count` lines that hold `marker` since the test began
  // (a failure of the test when the timeout passes first); those lines, each from the marker on.
  std::vector<std::string> waitForConsoleLines(std::string_view marker, std::size_t count = 1);
  // What a QML expression gives, as the text QML prints of it; "<nothing>" when it printed none.
  std::string qmlValue(std::string_view expression);
  // Runs QML statements in a document of their own.
  void runQmlStatements(std::string_view statements);

  std::string logText();
  nlohmann::ordered_json standinCalls();
  // Calls of an export or of a JSON-RPC method.
  std::size_t callCount(std::string_view exportOrMethod);
  // The "params" of every call of a JSON-RPC method so far, in order.
  std::vector<nlohmann::ordered_json> paramsOf(std::string_view method);
  std::vector<DeliveredSignal> deliveredSignals();
  pid_t uiThread() const { return uiThread_; }

  std::filesystem::path dataDirectory;

 private:
  backend::AppFoundation foundation_;
  std::unique_ptr<app::AppController> controller_;
  std::map<std::string, std::vector<backend::ArgsPtr>, std::less<>> watched_;
  std::set<std::string, std::less<>> liveWatches_;  // the events watched in this run
  std::vector<backend::Uuid> watchIds_;
  backend::Lifetime lifetime_;  // the watches' owner
  std::FILE* console_ = nullptr;
  pid_t uiThread_ = 0;
  std::optional<app::WriteDrain> lastDrain_;
};

}  // namespace test_support
