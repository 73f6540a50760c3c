// The URL-scheme event object: turns the application's file-open events (links the
// system hands to the application) into "urlActivated(QString)".

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QPointer>

#include "internal.h"

namespace dos {

class UrlSchemeEvent : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 signals:
  void urlActivated(QString url);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FileOpen) {
      auto* open = static_cast<QFileOpenEvent*>(event);
      const QString url = open->url().isEmpty() ? open->file() : open->url().toString();
      if (!url.isEmpty()) emit urlActivated(url);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

namespace {
QPointer<UrlSchemeEvent> currentInstance;
}

}  // namespace dos

using namespace dos;

extern "C" {

DosEvent* dos_event_create_urlSchemeEvent(void) {
  // Goes with the application unless the program deletes it first.
  return toHandle(new UrlSchemeEvent(QCoreApplication::instance()));
}

void dos_event_set_urlSchemeEvent_instance(DosEvent* event) {
  currentInstance = event != nullptr ? qobject_cast<UrlSchemeEvent*>(toObject(event)) : nullptr;
}

void dos_event_delete(DosEvent* event) {
  if (event != nullptr) delete toObject(event);
}

}  // extern "C"

#include "url_event.moc"
