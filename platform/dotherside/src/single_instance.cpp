// The single-instance guard: a local socket at the path the client gave. The first
// process listens on it; a later one connects, sends its link and knows it is not the
// first. The first emits "eventReceived(QString)" with each link it receives. Claiming
// the name happens under a lock file beside the socket, so two processes started at one
// moment never both become the first. Without a path there is no guard and every process
// is the first.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "internal.h"

namespace dos {

namespace {

constexpr qint64 maxMessage = DOS_SINGLE_INSTANCE_MAX_MESSAGE;

// Where the guards listen; empty: no guard. Set by the client, which chose a folder that
// only its user can reach (UI thread).
QString& socketPath() {
  static QString path;
  return path;
}

constexpr int connectMs = 1000;

// An exclusive lock on the lock file beside the socket, held while a process claims the
// name or gives it up, so that exactly one of several starts becomes the first. Only
// instances of this program take it (advisory); it is never held longer than one connect
// attempt and a listen.
class ClaimLock {
 public:
  explicit ClaimLock(int fd) : fd_(fd) {
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ClaimLock() { ::flock(fd_, LOCK_UN); }
  ClaimLock(const ClaimLock&) = delete;
  ClaimLock& operator=(const ClaimLock&) = delete;

 private:
  int fd_;
};

// A connection to the first instance, or null when nobody listens on the name (it is free
// or left over from a process that is gone). `busy` is set when something holds the name
// but did not answer in time: then it is not taken over.
std::unique_ptr<QLocalSocket> connectToFirst(const QString& name, bool& busy) {
  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(name);
  if (socket->waitForConnected(connectMs)) return socket;
  busy = socket->error() == QLocalSocket::SocketTimeoutError;
  return nullptr;
}

void send(QLocalSocket& socket, const QByteArray& message) {
  socket.write(message);
  socket.flush();
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(connectMs)) {
  }
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(connectMs);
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
    const QByteArray lockPath = QFile::encodeName(name + QStringLiteral(".lock"));
    lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) {
      qWarning("single instance: cannot open %s: %s", lockPath.constData(), std::strerror(errno));
      first_ = true;
      return;
    }
    std::unique_ptr<QLocalSocket> toFirst;
    bool busy = false;
    {
      const ClaimLock claim(lockFd_);
      toFirst = connectToFirst(name, busy);
      if (toFirst == nullptr && !busy) listen(name);
    }
    if (toFirst != nullptr) {
      // A text over the limit would be cut off by the first instance: nothing is sent (the
      // program says so in its own log).
      send(*toFirst, eventText.size() <= maxMessage ? eventText : QByteArray());
    } else if (busy) {
      qWarning("single instance: the first instance does not answer");
    }
  }

  ~SingleInstance() override {
    if (server_ != nullptr) {
      // Closing removes the socket; under the lock, so that no start takes the name in
      // between and then loses its socket to this removal.
      const ClaimLock claim(lockFd_);
      delete server_;
      server_ = nullptr;
    }
    if (lockFd_ >= 0) ::close(lockFd_);
  }

  bool isFirst() const { return first_; }

 signals:
  void eventReceived(QString event);

 private:
  void onConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      // Null once the message has gone over the limit: the rest is not read.
      auto received = std::make_shared<std::optional<QByteArray>>(QByteArray());
      connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
        if (!*received) return;
        (*received)->append(socket->readAll());
        if ((*received)->size() > maxMessage) {
          received->reset();
          socket->abort();
        }
      });
      connect(socket, &QLocalSocket::disconnected, this, [this, socket, received] {
        if (*received && socket->isOpen()) (*received)->append(socket->readAll());
        const QString text = *received && (*received)->size() <= maxMessage
                                 ? QString::fromUtf8(**received)
                                 : QString();
        socket->deleteLater();
        if (!text.isEmpty()) emit eventReceived(text);
      });
    }
  }

  // Under the claim lock, after nobody answered: a socket file still there is stale.
  void listen(const QString& name) {
    first_ = true;
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
      qWarning("single instance: cannot listen on %s: %s", qPrintable(name),
               qPrintable(server_->errorString()));
      delete server_;
      server_ = nullptr;
      return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
  }

  QLocalServer* server_ = nullptr;
  int lockFd_ = -1;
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
