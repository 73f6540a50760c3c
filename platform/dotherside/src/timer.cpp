// Timers: QObjects whose "timeout()" the program connects by signature text.

#include <QTimer>

#include "internal.h"

namespace {

// A null handle, or one whose object is not a QTimer, gives null. Each function below relies on
// this: it then does nothing or returns 0 or false.
QTimer* toTimer(void* handle) {
  return handle != nullptr ? qobject_cast<QTimer*>(dos::toObject(handle)) : nullptr;
}

}  // namespace

extern "C" {

DosQTimer* dos_qtimer_create(void) {
  return dos::toHandle(new QTimer());
}

void dos_qtimer_delete(DosQTimer* timer) {
  delete toTimer(timer);
}

void dos_qtimer_set_interval(DosQTimer* timer, int32_t milliseconds) {
  // A negative interval is stored as 0, so -5 reads back as 0; such a timer fires as soon as the
  // event loop has handled its waiting events.
  if (QTimer* t = toTimer(timer)) t->setInterval(milliseconds < 0 ? 0 : milliseconds);
}

int32_t dos_qtimer_interval(DosQTimer* timer) {
  QTimer* t = toTimer(timer);
  return t != nullptr ? t->interval() : 0;
}

void dos_qtimer_set_single_shot(DosQTimer* timer, bool singleShot) {
  if (QTimer* t = toTimer(timer)) t->setSingleShot(singleShot);
}

bool dos_qtimer_is_single_shot(DosQTimer* timer) {
  QTimer* t = toTimer(timer);
  return t != nullptr && t->isSingleShot();
}

void dos_qtimer_start(DosQTimer* timer) {
  // Starting a timer that is already running restarts its interval.
  if (QTimer* t = toTimer(timer)) t->start();
}

void dos_qtimer_stop(DosQTimer* timer) {
  if (QTimer* t = toTimer(timer)) t->stop();
}

bool dos_qtimer_is_active(DosQTimer* timer) {
  QTimer* t = toTimer(timer);
  return t != nullptr && t->isActive();
}

}  // extern "C"
