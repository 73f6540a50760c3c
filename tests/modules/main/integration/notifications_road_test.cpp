// Notifications end to end: the real bridge offscreen on a private session bus with a small
// notification server (tests/platform/dotherside/notification_server). After login a message
// notification for a channel of the joined community, raised while the window is hidden,
// reaches the server as one notification; its click brings the community forward. A test
// notification with preview 0 hides its texts. Then QML signs out: the event loop ends with 0,
// and the backend logout comes before the shutdown's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch/application_quit.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/build_paths.h"
#include "support/client_fixture.h"

extern char** environ;

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "notifications-road";

// A program of the test, killed and reaped when the test is over; its first output line is
// read at the start.
class Child {
 public:
  Child(const std::vector<std::string>& argv, std::string* firstLine) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::FILE* stream = fdopen(out[0], "r");
    char line[512] = {};
    if (stream != nullptr && std::fgets(line, sizeof line, stream) != nullptr && firstLine) {
      *firstLine = line;
      while (!firstLine->empty() && firstLine->back() == '\n') firstLine->pop_back();
    }
    if (stream != nullptr) std::fclose(stream);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// Ends the event loop with 99 when its timer fires: a loop that ends with 0 was ended by the
// client itself.
class TimeoutExit : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  void fire() { dispatch::dosApi().dos_qguiapplication_exit(99); }
};

const dispatch::ClassInfo& TimeoutExit::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TimeoutExit>("TimeoutExit").slot("fire", &TimeoutExit::fire).build();
  return info;
}

class NotificationsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  void SetUp() override {
    ClientTest::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("mirvok-notifications-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    record = folder / "notifications.txt";
    click = folder / "click";
    std::string address;
    bus = std::make_unique<Child>(
        std::vector<std::string>{DBUS_DAEMON, "--session", "--nofork", "--print-address=1"},
        &address);
    ASSERT_FALSE(address.empty()) << "no private bus";
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    std::string ready;
    server = std::make_unique<Child>(
        std::vector<std::string>{NOTIFICATION_SERVER, record.string(), click.string()}, &ready);
    ASSERT_EQ(ready, "ready");
  }
  void TearDown() override {
    server.reset();
    bus.reset();
    ClientTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // The notifications the server was shown: "<id>\t<summary>\t<body>".
  Lines shown() {
    Lines lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string activeSectionId() {
    return controller().mainModule()->view().activeSection().getId();
  }

  std::filesystem::path folder, record, click;
  std::unique_ptr<Child> bus, server;
};

TEST_F(NotificationsRoad, AMessageNotificationIsShownAndItsClickOpensTheCommunity) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const Json seed = {{"communities",
                      {{{"id", "0xjoined"},
                        {"name", "Community 0xjoined"},
                        {"joined", true},
                        {"isMember", true},
                        {"canJoin", true},
                        {"color", "#abcdef"}}}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  const auto& sectionsBuilt = watch("signalMainLoaded");
  ASSERT_TRUE(
      pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));
  ASSERT_TRUE(controller().notificationsManager()->notificationSetUp());

  // A hidden window: the application is not active.
  runQml("import QtQuick\nWindow { visible: false }");
  ASSERT_FALSE(dispatch::dosApi().dos_app_is_active(global::engineInstance()->vptr()));
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: mainModule.setActiveSectionById("
      "\"wallet\") }");
  ASSERT_EQ(activeSectionId(), "wallet");

  auto* settings = controller().settingsService();
  settings->setNotifSettingAllMessages("SendAlerts");
  settings->setNotificationMessagePreview(2);
  global::globalEventsInstance()->emitSignal(
      "showMessageNotification", std::string("Community 0xjoined #general"),
      std::string("Hello there"), std::string("0xjoined"), true, false,
      std::string("0xjoined00000000-0000-0000-0000-000000000001"), false, std::string("m1"), 8,
      false, false);
  ASSERT_TRUE(pumpUntil([&] { return shown().size() == 1; }, std::chrono::seconds(20)));
  const Lines first = shown();
  const auto tab = first[0].find('\t');
  const std::string id = first[0].substr(0, tab);
  EXPECT_EQ(first[0].substr(tab + 1), "Community 0xjoined #general\tHello there");

  { std::ofstream(click) << id << "\n"; }
  EXPECT_TRUE(pumpUntil([&] { return activeSectionId() == "0xjoined"; }, std::chrono::seconds(20)))
      << activeSectionId();
  EXPECT_NE(logText().find("OS notification clicked"), std::string::npos);

  settings->setNotificationMessagePreview(0);
  global::globalEventsInstance()->emitSignal("showTestNotification", std::string("Test title"),
                                             std::string("Test message"));
  ASSERT_TRUE(pumpUntil([&] { return shown().size() == 2; }, std::chrono::seconds(20)));
  const std::string second = shown()[1];
  EXPECT_EQ(second.substr(second.find('\t') + 1), "Mirvok\tYou have a new message");

  // QML signs out: the loop ends with the client's own 0, well before the fallback.
  const auto logoutsBefore = callCount("Logout");
  auto fallback = dispatch::make<TimeoutExit>();
  const auto& api = dispatch::dosApi();
  DosQTimer* timer = api.dos_qtimer_create();
  api.dos_qtimer_set_interval(timer, 30000);
  api.dos_qtimer_set_single_shot(timer, true);
  api.dos_qobject_connect_static(timer, "2timeout()", fallback->vptr(), "1fire()",
                                 DosAutoConnection);
  api.dos_qtimer_start(timer);
  runQml("import QtQml\nQtObject { Component.onCompleted: mainModule.signOutAndQuit() }");
  const int code = api.dos_qguiapplication_exec();
  api.dos_qtimer_delete(timer);
  fallback->release();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(dispatch::quitBegun.load());
  // The logout is the shutdown's, after the user's writes.
  EXPECT_EQ(callCount("Logout"), logoutsBefore);
  stopClient();
  EXPECT_EQ(callCount("Logout"), logoutsBefore + 1);
  const std::string log = logText();
  const auto signOut = log.find("signOutAndQuit: logging out and quitting");
  ASSERT_NE(signOut, std::string::npos);
  EXPECT_NE(log.find("logging out...", signOut), std::string::npos);
}

}  // namespace
