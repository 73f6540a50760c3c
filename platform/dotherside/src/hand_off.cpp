// Memory handed from one thread to another inside Qt. Qt is not built with ThreadSanitizer,
// so its own locks (the posted-event queue, the QML loader thread's wait conditions) are
// invisible to the tool, and memory that crosses them looks raced. Where our bridge calls into
// such a hand-off it says so to the tool; in a build without the tool all of this is nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <cstdlib>

#include "internal.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace dos {

namespace {
// How many QtLockedScopes are open on this thread (and not suspended).
thread_local int lockedScopes = 0;
}  // namespace

QtLockedScope::QtLockedScope() {
  ++lockedScopes;
#if defined(__SANITIZE_THREAD__)
  __tsan_ignore_thread_begin();
#endif
}

QtLockedScope::~QtLockedScope() {
#if defined(__SANITIZE_THREAD__)
  __tsan_ignore_thread_end();
#endif
  --lockedScopes;
}

ProgramCallScope::ProgramCallScope() : suspended_(lockedScopes) {
#if defined(__SANITIZE_THREAD__)
  for (int i = 0; i < suspended_; ++i) __tsan_ignore_thread_end();
#endif
  lockedScopes = 0;
}

ProgramCallScope::~ProgramCallScope() {
#if defined(__SANITIZE_THREAD__)
  for (int i = 0; i < suspended_; ++i) __tsan_ignore_thread_begin();
#endif
  lockedScopes = suspended_;
}

void postAcrossThreads(QObject* receiver, QEvent* event) {
#if defined(__SANITIZE_THREAD__)
  // Everything this thread did before, the event's making included, happens before the
  // event is read on the other side (acceptHandOff).
  __tsan_release(event);
#endif
  // Qt's queue itself is guarded by Qt's lock.
  QtLockedScope queue;
  QCoreApplication::postEvent(receiver, event);
}

void createQtStatics(const std::function<void()>& create,
                     const std::function<QThread*()>& threadOf) {
#if defined(__SANITIZE_THREAD__)
  // Exit handlers run in the reverse order of their registration: these two bracket the
  // destruction of whatever Qt registers while `create` runs. The thread's last act (its
  // "finished", emitted on it) happens before whatever the process destroys after the bracket.
  static char threadEnded = 0;
  std::atexit([] {
    __tsan_acquire(&threadEnded);
    __tsan_ignore_thread_end();
  });
  create();
  if (QThread* thread = threadOf()) {
    QObject::connect(
        thread, &QThread::finished, thread, [] { __tsan_release(&threadEnded); },
        Qt::DirectConnection);
  }
  std::atexit([] { __tsan_ignore_thread_begin(); });
#else
  create();
  (void)threadOf;
#endif
}

void acceptHandOff(const QEvent* event) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(const_cast<QEvent*>(event));
#else
  (void)event;
#endif
}

}  // namespace dos
