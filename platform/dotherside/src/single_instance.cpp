// The single-instance guard: a per-user local socket named after the key. The first
// process listens on it; a later one connects, sends its link and knows it is not the
// first. The first emits "eventReceived(QString)" with each link it receives.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "internal.h"

namespace dos {

namespace {

constexpr qint64 maxMessage = 64 * 1024;

// A folder only this user can use: the session's runtime folder, else a per-user
// folder in the temporary folder that we create (0700) and check we own.
QString socketFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
  const QString folder = QDir::tempPath() + QStringLiteral("/mirvok-%1").arg(::getuid());
  const QByteArray path = QFile::encodeName(folder);
  ::mkdir(path.constData(), 0700);
  struct stat info {};
  if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
      (info.st_mode & 077) == 0) {
    return folder;
  }
  return {};
}

QString socketName(const QString& key) {
  QString safe;
  for (QChar c : key) safe += (c.isLetterOrNumber() || c == '-' || c == '_') ? c : QChar('_');
  const QString folder = socketFolder();
  // Without a private folder Qt's own location is used, still with user-only access.
  return folder.isEmpty() ? QStringLiteral("mirvok-si-") + safe
                          : folder + QStringLiteral("/mirvok-si-") + safe;
}

bool sendToFirst(const QString& name, const QByteArray& message) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(1000)) return false;
  socket.write(message);
  socket.flush();
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) {
  }
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
  return true;
}

}  // namespace

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  SingleInstance(const QString& key, const QByteArray& eventText) {
    const QString name = socketName(key);
    if (sendToFirst(name, eventText)) return;  // another instance answered
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
      // Nobody answered, so the name is left over from a process that is gone.
      QLocalServer::removeServer(name);
      if (!server_->listen(name)) {
        first_ = !sendToFirst(name, eventText);  // lost a race, or cannot listen at all
        return;
      }
    }
    first_ = true;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
  }

  bool isFirst() const { return first_; }

 signals:
  void eventReceived(QString event);

 private:
  void onConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      auto received = std::make_shared<QByteArray>();
      connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
        received->append(socket->readAll());
        if (received->size() > maxMessage) socket->abort();
      });
      connect(socket, &QLocalSocket::disconnected, this, [this, socket, received] {
        received->append(socket->readAll());
        const QString text =
            received->size() <= maxMessage ? QString::fromUtf8(*received) : QString();
        socket->deleteLater();
        if (!text.isEmpty()) emit eventReceived(text);
      });
    }
  }

  QLocalServer* server_ = nullptr;
  bool first_ = false;
};

}  // namespace dos

using namespace dos;

extern "C" {

DosSingleInstance* dos_singleinstance_create(const char* uniqueName, const char* eventText) {
  return toHandle(
      new SingleInstance(fromUtf8(uniqueName), QByteArray(eventText != nullptr ? eventText : "")));
}

void dos_singleinstance_delete(DosSingleInstance* instance) {
  if (instance != nullptr) delete toObject(instance);
}

bool dos_singleinstance_isfirst(DosSingleInstance* instance) {
  auto* guard = instance != nullptr ? qobject_cast<SingleInstance*>(toObject(instance)) : nullptr;
  return guard != nullptr && guard->isFirst();
}

}  // extern "C"

#include "single_instance.moc"
