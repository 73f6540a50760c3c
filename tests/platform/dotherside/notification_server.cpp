// A desktop notification service for tests, on the session bus the environment names:
//
//   notification_server <record file> <click file>
//
// It owns "org.freedesktop.Notifications", answers Notify with a fresh id and appends one line
// "<id>\t<summary>\t<body>" per call to the record file. When the click file appears it holds an
// id: the server sends ActionInvoked(id, "default") for it, as a user's click would, and removes
// the file. It prints "ready" once it owns the name, and runs until it is killed.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

class Server : public QDBusVirtualObject {
 public:
  explicit Server(QString recordPath) : recordPath_(std::move(recordPath)) {}

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kService) return false;
    QDBusMessage reply;
    if (message.member() == QLatin1String("Notify") && message.arguments().size() >= 5) {
      const uint id = ++lastId_;
      const QList<QVariant> args = message.arguments();
      QFile record(recordPath_);
      if (record.open(QIODevice::Append | QIODevice::Text)) {
        record.write(QString("%1\t%2\t%3\n")
                         .arg(id)
                         .arg(args.at(3).toString(), args.at(4).toString())
                         .toUtf8());
      }
      reply = message.createReply(QVariant::fromValue(id));
    } else if (message.member() == QLatin1String("GetCapabilities")) {
      reply = message.createReply(QVariant(QStringList{QStringLiteral("actions")}));
    } else if (message.member() == QLatin1String("CloseNotification")) {
      reply = message.createReply();
    } else {
      return false;
    }
    connection.send(reply);
    return true;
  }

 private:
  QString recordPath_;
  uint lastId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: notification_server <record file> <click file>\n");
    return 2;
  }
  const QString clickPath = QString::fromLocal8Bit(argv[2]);
  QDBusConnection bus = QDBusConnection::sessionBus();
  Server server(QString::fromLocal8Bit(argv[1]));
  if (!bus.isConnected() || !bus.registerVirtualObject(kPath, &server) ||
      !bus.registerService(kService)) {
    std::fprintf(stderr, "notification_server: no session bus or name taken\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QFile click(clickPath);
    if (!click.exists() || !click.open(QIODevice::ReadOnly)) return;
    bool ok = false;
    const uint id = QString::fromUtf8(click.readAll()).trimmed().toUInt(&ok);
    click.close();
    click.remove();
    if (!ok) return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, "ActionInvoked");
    signal << id << QStringLiteral("default");
    bus.send(signal);
  });
  poll.start(20);
  return app.exec();
}
