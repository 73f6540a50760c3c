#pragma once

#include "dotherside.h"

namespace dispatch {

// The QML application engine: one bridge handle, released once.
class QmlApplicationEngine {
 public:
  QmlApplicationEngine();
  QmlApplicationEngine(const QmlApplicationEngine&) = delete;
  QmlApplicationEngine& operator=(const QmlApplicationEngine&) = delete;
  ~QmlApplicationEngine();

  DosQQmlApplicationEngine* vptr() const { return vptr_; }

  // Deletes the bridge engine; the record stays, with a null handle.
  void release();

 private:
  DosQQmlApplicationEngine* vptr_ = nullptr;
};

}  // namespace dispatch
