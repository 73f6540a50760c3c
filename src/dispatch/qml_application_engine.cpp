#include "dispatch/qml_application_engine.h"

#include "dispatch/dos_api.h"

namespace dispatch {

QmlApplicationEngine::QmlApplicationEngine() : vptr_(dosApi().dos_qqmlapplicationengine_create()) {}

QmlApplicationEngine::~QmlApplicationEngine() {
  release();
}

void QmlApplicationEngine::release() {
  if (vptr_ != nullptr) {
    dosApi().dos_qqmlapplicationengine_delete(vptr_);
    vptr_ = nullptr;
  }
}

}  // namespace dispatch
