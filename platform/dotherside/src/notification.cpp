// OS notifications: a desktop notification over the session bus when the session offers
// one (org.freedesktop.Notifications); a click comes back as
// "notificationClicked(QString)" with the identifier given when it was shown.
//
// Qt talks to the bus from a thread of its own; every call here that reaches the bus hands
// work to that thread under Qt's locks (QtLockedScope), and what it shares with that thread (a
// message, its texts and arguments) is made, read and dropped inside that scope.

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

// The first connection makes Qt's bus statics and starts Qt's bus thread (the thread the bus
// interface lives in), which Qt stops and frees at the process's end (createQtStatics). No code
// of ours runs on that thread: what it receives reaches our objects as queued calls.
void startSessionBusThread() {
  createQtStatics([] { QDBusConnection::sessionBus(); },
                  []() -> QThread* {
                    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
                    return bus != nullptr ? bus->thread() : nullptr;
                  });
}

// A session whose bus address is set but empty has no bus (libdbus could not connect to it
// either): Qt's bus thread is never started for it. The tsan run's tests say so (README).
bool sessionHasNoBus() {
  return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") &&
         qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// The session bus, its thread started on the first call; a connection that is not connected
// when the session has none. Called inside a QtLockedScope.
QDBusConnection sessionBus() {
  if (sessionHasNoBus()) return QDBusConnection(QString());
  static std::once_flag first;
  std::call_once(first, startSessionBusThread);
  return QDBusConnection::sessionBus();
}

// The notification id a signal of the service carries first. The message's data belongs to the
// bus thread as much as to us: it is read, and its copies dropped, inside the scope.
std::optional<uint> notificationIdOf(const QDBusMessage& message) {
  QtLockedScope busThread;
  const QList<QVariant> arguments = message.arguments();
  if (arguments.isEmpty() || !arguments.first().canConvert<uint>()) return std::nullopt;
  return arguments.first().toUInt();
}
}  // namespace

class OSNotification : public QObject {
  Q_OBJECT
 public:
  OSNotification() {
    QtLockedScope busThread;
    QDBusConnection bus = sessionBus();
    if (!bus.isConnected()) return;
    // The slots take the whole message (no argument copies of ours share its data).
    bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(QDBusMessage)));
    bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(QDBusMessage)));
  }

  // The message, its texts and the reply are shared with the bus thread, which frees its part
  // of them whenever it is done: they are made and dropped inside the scope.
  void show(const char* title, const char* message, const QString& identifier) {
    std::optional<uint> id;
    {
      QtLockedScope busThread;
      QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, "Notify");
      call << QStringLiteral("Mirvok") << uint(0) << QString() << fromUtf8(title)
           << fromUtf8(message) << QStringList{QStringLiteral("default"), QStringLiteral("Open")}
           << QVariantMap() << int(-1);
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
    QtLockedScope busThread;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/mirvok"), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"));
    signal << QStringLiteral("application://mirvok.desktop")
           << QVariantMap{{QStringLiteral("count"), qlonglong(count)},
                          {QStringLiteral("count-visible"), count > 0}};
    QDBusConnection bus = sessionBus();
    if (bus.isConnected()) bus.send(signal);
  }

 signals:
  void notificationClicked(QString identifier);

 private slots:
  void onActionInvoked(const QDBusMessage& message) {
    const std::optional<uint> id = notificationIdOf(message);
    if (!id) return;
    auto it = shown_.find(*id);
    if (it == shown_.end()) return;
    emit notificationClicked(it.value());
  }
  void onClosed(const QDBusMessage& message) {
    if (const std::optional<uint> id = notificationIdOf(message)) shown_.remove(*id);
  }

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
  if (OSNotification* n = toNotification(notification))
    n->show(title, message, fromUtf8(identifier));
}

void dos_osnotification_show_badge_notification(DosOSNotification* notification, int32_t count) {
  if (OSNotification* n = toNotification(notification)) n->showBadge(count);
}

}  // extern "C"

#include "notification.moc"
