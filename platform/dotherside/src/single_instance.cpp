// The single-instance guard: a local socket at the path the client gave. The first
// process listens on it; a later one connects, sends its link and knows it is not the
// first. The first emits "eventReceived(QString)" with each link it receives. Without a
// path there is no guard and every process is the first.

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "internal.h"

namespace dos {

namespace {

constexpr qint64 maxMessage = 64 * 1024;

// Where the guards listen; empty: no guard. Set by the client, which chose a folder that
// only its user can reach (UI thread).
QString& socketPath() {
  static QString path;
  return path;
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
    setObjectName(key);
    const QString name = socketPath();
    if (name.isEmpty()) {
      first_ = true;
      return;
    }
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

void dos_singleinstance_set_socket_path(const char* path) {
  socketPath() = fromUtf8(path);
}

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
