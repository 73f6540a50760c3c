// Preloaded into both programs of the start-up bench (LD_PRELOAD): when the first Qt Quick
// window swaps its first frame, writes the monotonic clock's reading in nanoseconds, as one
// line, to the descriptor that MIRVOK_FIRST_FRAME_FD names. Neither program knows of it.
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> written{false};

void writeFrameTime() {
  if (written.exchange(true)) return;
  const char* fdText = std::getenv("MIRVOK_FIRST_FRAME_FD");
  if (fdText == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%lld\n",
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  if (length > 0) (void)!write(std::atoi(fdText), line, static_cast<std::size_t>(length));
}

// Sees every event of the UI thread; the first Qt Quick window that gets one is watched.
class WindowWatch : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    (void)event;
    if (!watching_) {
      if (auto* window = qobject_cast<QQuickWindow*>(receiver)) {
        watching_ = true;
        // The render thread swaps: record there, at once.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, writeFrameTime,
                         Qt::DirectConnection);
      }
    }
    return false;
  }

 private:
  bool watching_ = false;
};

void installWatch() {
  auto* watch = new WindowWatch;  // lives as long as the application, which owns it
  watch->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatch)
