// OS notifications: a desktop notification over the session bus when the session offers
// one (org.freedesktop.Notifications); a click comes back as
// "notificationClicked(QString)" with the identifier given when it was shown.
//
// Qt talks to the bus from a thread of its own; every call here that reaches the bus hands
// work to that thread under Qt's locks (QtLockedScope).

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QHash>
#include <mutex>
#include <optional>

#include "internal.h"

namespace dos {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

// The session bus. The first connection makes Qt's bus statics and starts Qt's bus thread
// (the thread the bus interface lives in), which Qt stops and frees at the process's end
// (createQtStatics).
QDBusConnection sessionBus() {
  static std::once_flag first;
  std::call_once(first, [] {
    createQtStatics([] { QDBusConnection::sessionBus(); },
                    []() -> QThread* {
                      QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
                      return bus != nullptr ? bus->thread() : nullptr;
                    });
  });
  return QDBusConnection::sessionBus();
}
}  // namespace

class OSNotification : public QObject {
  Q_OBJECT
 public:
  OSNotification() {
    QtLockedScope busThread;
    QDBusConnection bus = sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
  }

  void show(const QString& title, const QString& message, const QString& identifier) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, "Notify");
    call << QStringLiteral("Mirvok") << uint(0) << QString() << title << message
         << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << QVariantMap()
         << int(-1);
    std::optional<uint> id;
    {
      QtLockedScope busThread;
      QDBusConnection bus = sessionBus();
      if (!bus.isConnected() || bus.interface() == nullptr ||
          !bus.interface()->isServiceRegistered(service)) {
        return;  // no notification service in this session
      }
      QDBusReply<uint> reply = bus.call(call, QDBus::Block, 2000);
      if (reply.isValid()) id = reply.value();
    }
    if (id) shown_.insert(*id, identifier);
  }

  void showBadge(int count) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/mirvok"), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"));
    signal << QStringLiteral("application://mirvok.desktop")
           << QVariantMap{{QStringLiteral("count"), qlonglong(count)},
                          {QStringLiteral("count-visible"), count > 0}};
    QtLockedScope busThread;
    QDBusConnection bus = sessionBus();
    if (bus.isConnected()) bus.send(signal);
  }

 signals:
  void notificationClicked(QString identifier);

 private slots:
  void onActionInvoked(uint id, QString) {
    auto it = shown_.find(id);
    if (it == shown_.end()) return;
    emit notificationClicked(it.value());
  }
  void onClosed(uint id, uint) { shown_.remove(id); }

 private:
  QHash<uint, QString> shown_;
};

}  // namespace dos

using namespace dos;

namespace {
OSNotification* toNotification(void* handle) {
  return handle != nullptr ? qobject_cast<OSNotification*>(toObject(handle)) : nullptr;
}
}  // namespace

extern "C" {

DosOSNotification* dos_osnotification_create(void) {
  return toHandle(new OSNotification());
}

void dos_osnotification_delete(DosOSNotification* notification) {
  OSNotification* gone = toNotification(notification);
  QtLockedScope busThread;  // its bus connections go with it
  delete gone;
}

void dos_osnotification_show_notification(DosOSNotification* notification, const char* title,
                                          const char* message, const char* identifier) {
  if (OSNotification* n = toNotification(notification)) {
    n->show(fromUtf8(title), fromUtf8(message), fromUtf8(identifier));
  }
}

void dos_osnotification_show_badge_notification(DosOSNotification* notification, int32_t count) {
  if (OSNotification* n = toNotification(notification)) n->showBadge(count);
}

}  // extern "C"

#include "notification.moc"
