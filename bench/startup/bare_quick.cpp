// The peer of the start-up benchmark: a bare Qt Quick program that shows one window with one
// rectangle and writes the client's own last line before its event loop, so that both are
// timed alike.
//
// With --like-stub it shows instead what the client's stub window shows (a list of seventeen
// lines of text), and ends its event loop on SIGTERM and returns as the client does, so that
// the client can also be set beside a program that pays for the same window and the same end.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr const char* kRectangle =
    "import QtQuick\n"
    "Window { width: 640; height: 480; visible: true\n"
    "  Rectangle { anchors.fill: parent; anchors.margins: 20; color: \"steelblue\" } }\n";

// The names are as long as the context properties the stub lists.
constexpr const char* kLikeStub =
    "import QtQuick\n"
    "Window { id: root; width: 480; height: 640; visible: true; title: \"Peer\"\n"
    "  property var present: [\"uiScaleFilePath\", \"singleInstance\", \"isExperimental\",\n"
    "    \"fleetSelectionEnabled\", \"signals\", \"production\",\n"
    "    \"featureFlagsRootContextProperty\", \"quenletChannelModule\", \"onboardingModule\",\n"
    "    \"localAppSettings\", \"localAccountSettings\", \"globalUtils\",\n"
    "    \"skipOnboardingContextProperty\", \"localAccountSensitiveSettings\", \"userProfile\",\n"
    "    \"appSettings\", \"mainModule\"]\n"
    "  ListView { anchors.fill: parent; anchors.margins: 12; model: root.present\n"
    "    delegate: Text { text: modelData; font.pixelSize: 16 } } }\n";

}  // namespace

int main(int argc, char* argv[]) {
  const bool likeStub = argc > 1 && std::strcmp(argv[1], "--like-stub") == 0;
  int stopFd = -1;
  if (likeStub) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    stopFd = signalfd(-1, &stop, SFD_CLOEXEC);
  }
  QGuiApplication app(argc, argv);
  std::optional<QSocketNotifier> stopped;
  if (stopFd >= 0) {
    stopped.emplace(stopFd, QSocketNotifier::Read);
    QObject::connect(&*stopped, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  }
  QQmlApplicationEngine engine;
  engine.loadData(likeStub ? kLikeStub : kRectangle);
  if (engine.rootObjects().isEmpty()) return 1;
  std::printf("starting application...\n");
  std::fflush(stdout);
  const int result = app.exec();
  stopped.reset();
  if (stopFd >= 0) close(stopFd);
  return result;
}
