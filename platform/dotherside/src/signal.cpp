// dos_signal: a slot call queued from any thread and run on the UI thread.
//
// The caller's thread never touches the receiver: it looks the handle up in the table
// of live program objects (under a lock) and posts an event to one dispatcher object on
// the UI thread. Events to one object are delivered in posting order, so calls arrive in
// the order they were made. On delivery the receiver is looked up again; a receiver
// deleted in the meantime (or a new object at its address) gets nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "internal.h"
#include "live_objects.h"

namespace dos {

namespace {

std::mutex liveMutex;
LiveObjectTable<QObject>& liveObjects() {
  static auto* objects = new LiveObjectTable<QObject>;
  return *objects;
}
uint64_t nextGeneration = 1;

uint64_t generationOf(const QObject* object) {
  std::lock_guard lock(liveMutex);
  return liveObjects().find(object);
}

class SlotCallEvent : public QEvent {
 public:
  static QEvent::Type eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  SlotCallEvent(QObject* receiver, uint64_t generation, QByteArray payload, QByteArray slot)
      : QEvent(eventType()),
        receiver(receiver),
        generation(generation),
        payload(std::move(payload)),
        slot(std::move(slot)) {}

  QObject* receiver;
  uint64_t generation;
  // The caller's UTF-8 as it came: decoded, if at all, when the receiver reads it.
  QByteArray payload;
  QByteArray slot;
};

// Slot calls that reached a slot, counted on the UI thread for dos_deliver_queued_slot_calls.
int64_t slotCallsDelivered = 0;

class Dispatcher : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != SlotCallEvent::eventType()) return QObject::event(event);
    auto* call = static_cast<SlotCallEvent*>(event);
    if (generationOf(call->receiver) != call->generation) return true;  // receiver gone
    DosObjectBase* target = dynamic_cast<DosObjectBase*>(call->receiver);
    if (target == nullptr) return true;
    const DosMetaObject& meta = target->dosMeta().ready();
    const auto slot = meta.slotsByName.constFind(call->slot);
    if (slot == meta.slotsByName.constEnd()) {
      qWarning("dos_signal: no slot named %s", call->slot.constData());
      return true;
    }
    QVariant args[2] = {QVariant(), QVariant(call->payload)};
    ++slotCallsDelivered;
    target->callProgram(meta.methods[static_cast<size_t>(*slot)].nameVariant, args, 2);
    return true;
  }
};

// Written under liveMutex; atomic so that a creation on the UI thread can see without the lock
// that it is already there (every program object's creation asks).
std::atomic<Dispatcher*> dispatcher = nullptr;

}  // namespace

void registerLiveObject(QObject* object) {
  std::lock_guard lock(liveMutex);
  liveObjects().put(object, nextGeneration++);
}

void prefetchLiveObject(const void* object) {
  liveObjects().prefetch(static_cast<const QObject*>(object));
}

void unregisterLiveObject(QObject* object) {
  std::lock_guard lock(liveMutex);
  liveObjects().erase(object);
}

void ensureSignalDispatcher() {
  if (dispatcher.load(std::memory_order_acquire) != nullptr) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  std::lock_guard lock(liveMutex);
  if (dispatcher != nullptr) return;
  auto* created = new Dispatcher;
  created->setParent(app);  // goes with the application
  QObject::connect(created, &QObject::destroyed, [] {
    std::lock_guard relock(liveMutex);
    dispatcher.store(nullptr, std::memory_order_release);
  });
  dispatcher.store(created, std::memory_order_release);
}

}  // namespace dos

using namespace dos;

extern "C" {

void dos_signal(DosQObject* receiver, const char* payload, const char* slotName) {
  if (receiver == nullptr) return;
  QObject* object = toObject(receiver);
  auto event =
      std::make_unique<SlotCallEvent>(object, 0, QByteArray(payload != nullptr ? payload : ""),
                                      QByteArray(slotName != nullptr ? slotName : ""));
  // Under the lock so that neither the receiver's entry nor the dispatcher can go away
  // between the look-up and the post.
  std::lock_guard lock(liveMutex);
  const uint64_t generation = liveObjects().find(object);
  if (generation == 0 || dispatcher == nullptr) return;
  event->generation = generation;
  postAcrossThreads(dispatcher.load(std::memory_order_relaxed), event.release());
}

int32_t dos_deliver_queued_slot_calls(void) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return 0;
  Dispatcher* target = nullptr;
  {
    std::lock_guard lock(liveMutex);
    target = dispatcher.load(std::memory_order_relaxed);
  }
  if (target == nullptr) return 0;
  const int64_t before = slotCallsDelivered;
  // Only the dispatcher's slot calls: no input, timer or other posted event is handled.
  QCoreApplication::sendPostedEvents(target, SlotCallEvent::eventType());
  return static_cast<int32_t>(std::min<int64_t>(slotCallsDelivered - before, INT32_MAX));
}

}  // extern "C"
