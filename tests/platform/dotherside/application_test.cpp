// The application around the objects: message handler, single-instance guard,
// termination signals, exit, and the small platform services.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "bridge_test_support.h"
#include "support/build_paths.h"

extern char** environ;

// clang says so only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIDGE_TEST_ASAN 1
#endif
#endif
#ifndef BRIDGE_TEST_ASAN
#define BRIDGE_TEST_ASAN 0
#endif

namespace {

using namespace bridge_test;

struct Message {
  int type;
  std::string text, category, file;
  int line;
};
std::mutex messagesMutex;
std::vector<Message> messages;

void collect(int32_t type, const char* message, const char* category, const char* file, const char*,
             int32_t line) {
  std::lock_guard lock(messagesMutex);
  messages.push_back({type, message, category, file, line});
}

TEST(MessageHandler, QmlConsoleReachesTheHandlerWithTypeTextFileAndLine) {
  api().dos_installMessageHandler(&collect);
  void* engine = loadQml("console.qml", {});
  api().dos_installMessageHandler(nullptr);
  api().dos_qqmlapplicationengine_delete(engine);

  std::lock_guard lock(messagesMutex);
  const Message* log = nullptr;
  const Message* warn = nullptr;
  for (const auto& m : messages) {
    if (m.text == "hello from qml") log = &m;
    if (m.text == "careful") warn = &m;
  }
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->type, DosMessageDebug);
  EXPECT_EQ(log->file, qmlUrl("console.qml"));
  EXPECT_EQ(log->line, 5);
  EXPECT_EQ(log->category, "qml");
  ASSERT_NE(warn, nullptr);
  EXPECT_EQ(warn->type, DosMessageWarning);
  EXPECT_EQ(warn->line, 6);
}

std::string uniqueKey() {
  std::random_device random;
  return "dos-test-" + std::to_string(::getpid()) + "-" + std::to_string(random());
}

// A private folder of this test process for the guards' sockets (mkdtemp makes it 0700),
// removed when the process ends.
const std::string& socketFolder() {
  struct Folder {
    Folder() {
      std::string pattern = "/tmp/dos-si-XXXXXX";
      if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
  };
  static const Folder folder;
  return folder.path;
}

// Points the next guards at a socket of their own, named after the key.
std::string useSocketFor(const std::string& key) {
  const std::string path = socketFolder() + "/" + key;
  api().dos_singleinstance_set_socket_path(path.c_str());
  return path;
}

void* guardMeta() {
  static void* meta =
      buildMeta(api().dos_qobject_qmetaobject(), "UrlsManager", {},
                {{"onUrlActivated", DosMetaTypeVoid, {{"url", DosMetaTypeQString}}}});
  return meta;
}

TEST(SingleInstance, SecondProcessIsNotFirstAndItsLinkReachesTheFirst) {
  const std::string key = uniqueKey();
  const std::string socket = useSocketFor(key);
  void* guard = api().dos_singleinstance_create(key.c_str(), "");
  ASSERT_TRUE(api().dos_singleinstance_isfirst(guard));
  Probe urls(guardMeta());
  ASSERT_TRUE(api().dos_qobject_connect_static(guard, "2eventReceived(QString)", urls.handle(),
                                               "1onUrlActivated(QString)", DosAutoConnection));

  const std::string link = "mirvok-app://u/zQ3shExample";
  std::vector<char*> args{const_cast<char*>(SINGLE_INSTANCE_HELPER),
                          const_cast<char*>(socket.c_str()), const_cast<char*>(key.c_str()),
                          const_cast<char*>(link.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, SINGLE_INSTANCE_HELPER, nullptr, nullptr, args.data(), environ), 0);
  int status = 0;
  bool exited = false;
  EXPECT_TRUE(pumpUntil(
      [&] {
        if (!exited && ::waitpid(child, &status, WNOHANG) == child) exited = true;
        return exited && !urls.calls().empty();
      },
      20000));
  if (!exited) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 20) << "the second process must not be first";
  ASSERT_EQ(urls.calls().size(), 1u);
  EXPECT_EQ(urls.calls()[0].args.at(0), link);
  api().dos_singleinstance_delete(guard);

  // With the first gone, the next one is first again.
  void* next = api().dos_singleinstance_create(key.c_str(), "");
  EXPECT_TRUE(api().dos_singleinstance_isfirst(next));
  api().dos_singleinstance_delete(next);
}

TEST(SingleInstance, EmptyLinkSendsNoEvent) {
  const std::string key = uniqueKey();
  useSocketFor(key);
  void* first = api().dos_singleinstance_create(key.c_str(), "");
  Probe urls(guardMeta());
  api().dos_qobject_connect_static(first, "2eventReceived(QString)", urls.handle(),
                                   "1onUrlActivated(QString)", DosAutoConnection);
  void* second = api().dos_singleinstance_create(key.c_str(), "");
  EXPECT_TRUE(api().dos_singleinstance_isfirst(first));
  EXPECT_FALSE(api().dos_singleinstance_isfirst(second));
  pumpFor(100);
  EXPECT_TRUE(urls.calls().empty());
  api().dos_singleinstance_delete(second);
  api().dos_singleinstance_delete(first);
}

// Two processes that claim one guard at the same moment: exactly one is first, every time.
TEST(SingleInstance, OfTwoSimultaneousClaimsExactlyOneIsFirst) {
  constexpr int kPairs = 40;
  constexpr int kAtOnce = 10;
  for (int batch = 0; batch < kPairs / kAtOnce; ++batch) {
    int gate[2];
    ASSERT_EQ(::pipe2(gate, O_CLOEXEC), 0);
    // Each helper writes "ready", claims the guard when the gate closes, then writes
    // "first" or "second" and holds the guard until it is ended.
    std::vector<std::unique_ptr<HelperProcess>> racers;
    for (int k = 0; k < kAtOnce; ++k) {
      const std::string key = uniqueKey();
      const std::vector<std::string> args{SINGLE_INSTANCE_HELPER, "--race",
                                          socketFolder() + "/" + key, key, "mirvok-app://u/" + key};
      racers.push_back(std::make_unique<HelperProcess>(args, gate[0]));
      racers.push_back(std::make_unique<HelperProcess>(args, gate[0]));
    }
    for (auto& racer : racers) ASSERT_EQ(racer->nextLine(), "ready");
    ::close(gate[0]);
    ::close(gate[1]);  // every racer claims now
    for (int k = 0; k < kAtOnce; ++k) {
      const std::string a = racers[2 * k]->nextLine();
      const std::string b = racers[2 * k + 1]->nextLine();
      EXPECT_EQ((a == "first") + (b == "first"), 1)
          << "pair " << batch * kAtOnce + k << ": " << a << " and " << b;
      EXPECT_EQ((a == "second") + (b == "second"), 1);
    }
  }
}

TEST(SingleInstance, WithoutASocketPathThereIsNoGuardAndEveryProcessIsFirst) {
  const std::string key = uniqueKey();
  api().dos_singleinstance_set_socket_path("");
  void* first = api().dos_singleinstance_create(key.c_str(), "");
  void* second = api().dos_singleinstance_create(key.c_str(), "mirvok-app://u/lost");
  EXPECT_TRUE(api().dos_singleinstance_isfirst(first));
  EXPECT_TRUE(api().dos_singleinstance_isfirst(second));
  api().dos_singleinstance_delete(second);
  api().dos_singleinstance_delete(first);
}

TEST(Application, TerminationSignalEndsTheEventLoop) {
  for (int sig : {SIGTERM, SIGINT}) {
    const auto start = std::chrono::steady_clock::now();
    std::thread sender([sig] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ::kill(::getpid(), sig);
    });
    pumpUntil([] { return false; }, 10000);
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << sig;
  }
}

TEST(Application, ExitAskedBeforeTheLoopRunsStillEndsIt) {
  const auto start = std::chrono::steady_clock::now();
  api().dos_qguiapplication_exit(0);
  pumpUntil([] { return false; }, 10000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A session whose bus address is set but empty has no bus: the bridge never starts Qt's bus
// thread for its notifications. Without an address Qt looks for the bus as usual. Each in a
// process of its own, since the thread lives as long as the process.
TEST(Application, AnEmptyBusAddressStartsNoBusThread) {
  struct Case {
    const char* address;
    const char* seen;
  } cases[] = {{"empty", "no bus thread"}, {"none", "bus thread"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    HelperProcess run({BUS_THREAD_HELPER, c.address});
    EXPECT_EQ(run.nextLine(), c.seen);
    EXPECT_EQ(run.wait(), 0);
  }
}

// A sanitizer option added to the environment a helper starts with, for as long as it lives.
class AddedOption {
 public:
  AddedOption(const char* variable, const std::string& option) : variable_(variable) {
    const char* own = std::getenv(variable);
    if (own != nullptr) kept_ = own;
    ::setenv(variable, (kept_ ? *kept_ + ":" : std::string()).append(option).c_str(), 1);
  }
  ~AddedOption() {
    if (kept_)
      ::setenv(variable_, kept_->c_str(), 1);
    else
      ::unsetenv(variable_);
  }
  AddedOption(const AddedOption&) = delete;
  AddedOption& operator=(const AddedOption&) = delete;

 private:
  const char* variable_;
  std::optional<std::string> kept_;
};

// The local image server's certificate, handed over before the application exists (as start-up
// does) or after it, lets QML reach that server over HTTPS; a server on this machine whose
// certificate was never handed over is refused at the handshake.
TEST(Application, QmlTrustsTheLocalServersWhoseCertificatesWereHandedOver) {
  std::unique_ptr<AddedOption> option;
#if defined(__SANITIZE_THREAD__)
  // Qt's HTTP thread and the main thread share replies, errors and certificates through Qt's
  // queued signals and OpenSSL's locks, none of which the tool sees (both built without it): in
  // this helper only, accesses made by those libraries are left out; ours are still watched.
  option = std::make_unique<AddedOption>("TSAN_OPTIONS", "ignore_noninstrumented_modules=1");
#elif defined(__SANITIZE_ADDRESS__) || BRIDGE_TEST_ASAN
  // A leak report at this helper's exit once ended in libcrypto, which has no frame pointers:
  // the slow unwinder names the functions that allocated, should one come again.
  option = std::make_unique<AddedOption>("ASAN_OPTIONS", "fast_unwind_on_malloc=0");
#endif
  HelperProcess run({TRUST_HELPER});
  option.reset();
  for (const char* line :
       {"trusted before the application: yes", "trusted after the application: yes",
        "never trusted: no", "never trusted, handshake broken off: yes"}) {
    EXPECT_EQ(run.nextLine(), line);
  }
  EXPECT_EQ(run.wait(), 0);
}

// The web engine is not loaded at start; it comes with the web view module, which a QML import
// brings with the first web view, and it then finds the shared context already made.
TEST(Application, TheWebEngineWaitsForTheFirstWebViewAndSharesTheContext) {
  HelperProcess run({WEB_VIEW_HELPER});
  for (const char* line : {"engine: no", "shared context: yes", "opengl: yes",
                           "web view module: yes", "engine: yes", "same shared context: yes"}) {
    EXPECT_EQ(run.nextLine(), line);
  }
  EXPECT_EQ(run.wait(), 0);
}

TEST(Application, SmallServices) {
  const std::string dir = take(api().dos_qguiapplication_application_dir_path());
  EXPECT_EQ(dir, std::string(SINGLE_INSTANCE_HELPER).substr(0, dir.size()));
  api().dos_qguiapplication_icon(dir.c_str());

  void* engine = api().dos_qqmlapplicationengine_create();
  api().dos_qqmlapplicationengine_add_import_path(engine, "qrc:/");
  const std::string cache = makeTempDir();
  void* factory = api().dos_qqmlnetworkaccessmanagerfactory_create((cache + "/netcache").c_str());
  api().dos_qqmlapplicationengine_setNetworkAccessManagerFactory(engine, factory);
  EXPECT_FALSE(api().dos_app_is_active(engine));  // offscreen, no window
  api().dos_app_make_it_active(engine);
  api().dos_qqmlapplicationengine_delete(engine);

  void* notification = api().dos_osnotification_create();
  api().dos_osnotification_show_notification(notification, "Mirvok", "You have a new message",
                                             "{\"notificationType\":1}");
  api().dos_osnotification_show_badge_notification(notification, 3);
  api().dos_osnotification_delete(notification);

  void* event = api().dos_event_create_urlSchemeEvent();
  api().dos_event_set_urlSchemeEvent_instance(event);
  api().dos_qguiapplication_installEventFilter(event);
  api().dos_event_delete(event);

  api().dos_add_self_signed_certificate("not a certificate");
  api().dos_add_self_signed_certificate("");
}

}  // namespace
