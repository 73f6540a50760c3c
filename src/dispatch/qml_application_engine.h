#pragma once

#include <string_view>

#include "dispatch/qvariant.h"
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

  void load(std::string_view url);
  void loadData(std::string_view qml);
  void addImportPath(std::string_view path);
  // What QML sees under `name`; an invalid QVariant removes it.
  void setRootContextProperty(std::string_view name, const QVariant& value);

  // Deletes the bridge engine; the record stays, with a null handle.
  void release();

 private:
  DosQQmlApplicationEngine* vptr_ = nullptr;
};

}  // namespace dispatch
