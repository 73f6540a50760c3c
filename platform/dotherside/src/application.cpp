// The application object and what is set up around it: web view, scaling, render loop,
// message handler, resources, termination signals.

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QResource>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <memory>
#include <mutex>

#include "internal.h"

namespace dos {

namespace {

int appArgc = 1;
char appName[] = "mirvok";
char* appArgv[] = {appName, nullptr};

// Asks the event loop to return with the code; posted by dos_qguiapplication_exit.
class ExitEvent : public QEvent {
 public:
  static QEvent::Type eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  explicit ExitEvent(int32_t returnCode) : QEvent(eventType()), code(returnCode) {}
  const int32_t code;
};

// The application: every event it delivers is first accepted as a hand-off (hand_off.cpp).
class Application : public QGuiApplication {
 public:
  using QGuiApplication::QGuiApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    acceptHandOff(event);
    return QGuiApplication::notify(receiver, event);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != ExitEvent::eventType()) return QGuiApplication::event(event);
    QCoreApplication::exit(static_cast<ExitEvent*>(event)->code);
    return true;
  }
};

// Any thread may ask for the exit (the stop-signal watcher does): the lock keeps the
// application from being deleted under a post, and publishes it, made whole, to that thread.
std::mutex applicationMutex;
// The event loops running now (the application's exec); read by any thread.
std::atomic<int> loopsRunning{0};
// Deleted by dos_qguiapplication_delete only, never by the exit handlers: a program that
// ends without deleting it leaves it to the process's end.
Application* application = nullptr;  // guarded by applicationMutex

// SIGINT and SIGTERM make the event loop return, so the program still shuts down in
// order. The handler only writes a byte to a socket pair; the UI thread does the rest.
int signalSockets[2] = {-1, -1};
QSocketNotifier* signalNotifier = nullptr;
struct sigaction previousInt {};
struct sigaction previousTerm {};

void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(signalSockets[0], &byte, 1);
}

void installTerminationHandlers() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
  signalNotifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read);
  QObject::connect(signalNotifier, &QSocketNotifier::activated, [] {
    char byte = 0;
    [[maybe_unused]] ssize_t got = ::read(signalSockets[1], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

void removeTerminationHandlers() {
  if (signalSockets[0] < 0) return;
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
  delete signalNotifier;
  signalNotifier = nullptr;
  ::close(signalSockets[0]);
  ::close(signalSockets[1]);
  signalSockets[0] = signalSockets[1] = -1;
}

std::atomic<DosMessageHandler> messageHandler{nullptr};

// Resource files registered while the application lives; released with it.
QStringList& registeredResources() {
  static QStringList files;
  return files;
}

void forwardMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  DosMessageHandler handler = messageHandler.load();
  if (handler == nullptr) return;
  const QByteArray text = message.toUtf8();
  const ProgramCallScope program;
  handler(static_cast<int32_t>(type), text.constData(),
          context.category != nullptr ? context.category : "",
          context.file != nullptr ? context.file : "",
          context.function != nullptr ? context.function : "", context.line);
}

}  // namespace

bool eventLoopRunning() {
  return loopsRunning.load(std::memory_order_relaxed) > 0;
}

}  // namespace dos

using namespace dos;

extern "C" {

void dos_qtwebview_initialize(void) {
  // What the web view's engine needs before the application exists, and nothing more: Qt Quick
  // on OpenGL, and one OpenGL context that every other shares (the application makes it when
  // the attribute is set). The engine itself (its plugin and some 40 libraries, 17 MiB) loads
  // when the first web view is made: the QML import of QtWebView brings it in then, and it
  // takes the shared context the application already holds. The bridge does not link QtWebView,
  // whose start-up hook would load the engine with the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
}

void dos_qguiapplication_enable_hdpi(const char* uiScaleFilePath) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  if (uiScaleFilePath == nullptr || qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  QFile file(QString::fromUtf8(uiScaleFilePath));
  if (!file.open(QIODevice::ReadOnly)) return;
  bool ok = false;
  const double scale = QString::fromUtf8(file.read(64)).trimmed().toDouble(&ok);
  if (ok && scale >= 0.25 && scale <= 8.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

void dos_qguiapplication_try_enable_threaded_renderer(void) {
  if (qEnvironmentVariableIsSet("QSG_RENDER_LOOP")) return;
  // Platforms without a real window system render in software on the UI thread.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return;
  qputenv("QSG_RENDER_LOOP", "threaded");
}

void dos_qguiapplication_create(void) {
  if (QCoreApplication::instance() != nullptr) return;
  // The web view's engine shares its OpenGL contexts with Qt Quick's; it asks for this
  // before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  startFontSetUp();
  auto created = std::make_unique<Application>(appArgc, appArgv);
  ensureSignalDispatcher();
  installTerminationHandlers();
  std::lock_guard lock(applicationMutex);
  application = created.release();
}

void dos_qguiapplication_delete(void) {
  // Objects whose deletion waited for the end of a call of their own go first.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  removeTerminationHandlers();
  awaitFontSetUp(false);
  for (const QString& file : registeredResources()) QResource::unregisterResource(file);
  registeredResources().clear();
  std::unique_ptr<Application> gone;
  {
    std::lock_guard lock(applicationMutex);
    gone.reset(application);
    application = nullptr;
  }
  gone.reset();
  endFontSetUp();
  removeSavedImages();
}

int32_t dos_qguiapplication_exec(void) {
  struct Running {
    Running() { loopsRunning.fetch_add(1, std::memory_order_relaxed); }
    ~Running() { loopsRunning.fetch_sub(1, std::memory_order_relaxed); }
  } running;
  return QGuiApplication::exec();
}

void dos_qguiapplication_exit(int32_t returnCode) {
  // Queued, so that an exit asked for before the loop runs still ends it, and so that
  // any thread may ask.
  std::lock_guard lock(applicationMutex);
  if (application != nullptr) {
    postAcrossThreads(application, std::make_unique<ExitEvent>(returnCode).release());
  }
}

char* dos_qguiapplication_application_dir_path(void) {
  if (QCoreApplication::instance() != nullptr) {
    return newText(QCoreApplication::applicationDirPath());
  }
  return newText(
      QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2));
}

void dos_qguiapplication_icon(const char* applicationDirPath) {
  const QString dir = fromUtf8(applicationDirPath);
  for (const QString& candidate :
       {dir + "/../resources/mirvok.png", dir + "/../resources/icon.png", dir + "/mirvok.png"}) {
    if (QFileInfo::exists(candidate)) {
      QGuiApplication::setWindowIcon(QIcon(candidate));
      return;
    }
  }
}

void dos_qguiapplication_installEventFilter(DosEvent* filter) {
  if (QCoreApplication* app = QCoreApplication::instance(); app != nullptr && filter != nullptr) {
    app->installEventFilter(toObject(filter));
  }
}

void dos_installMessageHandler(DosMessageHandler handler) {
  messageHandler.store(handler);
  qInstallMessageHandler(handler != nullptr ? forwardMessage : nullptr);
}

bool dos_qresource_register(const char* rccFilePath) {
  const QString file = fromUtf8(rccFilePath);
  if (!QResource::registerResource(file)) return false;
  registeredResources().push_back(file);
  return true;
}

}  // extern "C"
