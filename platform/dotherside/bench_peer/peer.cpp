/*
 * Wraps a moc-compiled QObject in C functions that pass it around as an opaque pointer. Posted
 * payloads are queued to the object's thread and counted there, and the one that brings the count
 * to the target ends the event loop.
 */
#include "peer.h"

#include <QCoreApplication>
#include <QObject>
#include <atomic>

namespace {

class MocPeer : public QObject {
  Q_OBJECT
 public:
  std::atomic<int> received{0};
  int target = 0;

 public slots:
  int add(int a, int b) { return a + b; }
  void onAsyncResult(const QString& payload) {
    length += payload.size();
    // The test is for equality, so with target 3 only the third result asks for the exit.
    if (++received == target) QCoreApplication::exit(0);
  }

 private:
  qsizetype length = 0;
};

// The handle was made from a QObject*, so the cast back must go through QObject* too.
MocPeer* toPeer(void* peer) {
  return static_cast<MocPeer*>(static_cast<QObject*>(peer));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* mocpeer_create(void) {
  return static_cast<QObject*>(new MocPeer);
}

__attribute__((visibility("default"))) void mocpeer_delete(void* peer) {
  delete toPeer(peer);
}

__attribute__((visibility("default"))) void mocpeer_expect(void* peer, int count) {
  toPeer(peer)->received = 0;
  toPeer(peer)->target = count;
}

__attribute__((visibility("default"))) int mocpeer_received(void* peer) {
  return toPeer(peer)->received;
}

__attribute__((visibility("default"))) void mocpeer_post(void* peer, const char* payload) {
  // fromUtf8 copies the text, so the caller may release payload once this returns.
  QMetaObject::invokeMethod(toPeer(peer), "onAsyncResult", Qt::QueuedConnection,
                            Q_ARG(QString, QString::fromUtf8(payload)));
}

}  // extern "C"

#include "peer.moc"
