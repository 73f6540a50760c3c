/*
 * Drives the bridge's QML engine through one owned handle. Once release has run, the loading and
 * context calls return without effect, and the destructor finds nothing left to delete.
 */
#include "dispatch/qml_application_engine.h"

#include <string>

#include "dispatch/dos_api.h"

namespace dispatch {

QmlApplicationEngine::QmlApplicationEngine() : vptr_(dosApi().dos_qqmlapplicationengine_create()) {}

QmlApplicationEngine::~QmlApplicationEngine() {
  release();
}

void QmlApplicationEngine::load(std::string_view url) {
  if (vptr_ == nullptr) return;
  // The view need not end in NUL, which the bridge's C string requires.
  std::string text(url);
  DosQUrl* qurl = dosApi().dos_qurl_create(text.c_str(), 0);
  dosApi().dos_qqmlapplicationengine_load_url(vptr_, qurl);
  // The URL object is ours and is needed only for the load call.
  dosApi().dos_qurl_delete(qurl);
}

void QmlApplicationEngine::loadData(std::string_view qml) {
  if (vptr_ == nullptr) return;
  std::string text(qml);
  dosApi().dos_qqmlapplicationengine_load_data(vptr_, text.c_str());
}

void QmlApplicationEngine::addImportPath(std::string_view path) {
  if (vptr_ == nullptr) return;
  std::string text(path);
  dosApi().dos_qqmlapplicationengine_add_import_path(vptr_, text.c_str());
}

void QmlApplicationEngine::setRootContextProperty(std::string_view name, const QVariant& value) {
  if (vptr_ == nullptr) return;
  std::string text(name);
  // The context is borrowed from the engine, so it is not deleted here.
  DosQQmlContext* context = dosApi().dos_qqmlapplicationengine_context(vptr_);
  dosApi().dos_qqmlcontext_setcontextproperty(context, text.c_str(), value.vptr());
}

void QmlApplicationEngine::release() {
  if (vptr_ != nullptr) {
    dosApi().dos_qqmlapplicationengine_delete(vptr_);
    vptr_ = nullptr;
  }
}

}  // namespace dispatch
