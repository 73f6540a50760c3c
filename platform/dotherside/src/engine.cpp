// The QML engine, its root context, URLs, the application window's activity, and the
// network access for QML with its disk cache and the local image server's certificate.

#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlNetworkAccessManagerFactory>
#include <QSslCertificate>
#include <QSslError>
#include <QUrl>
#include <QWindow>
#include <mutex>

#include "internal.h"

namespace dos {

namespace {

QQmlApplicationEngine* toEngine(void* handle) {
  return handle != nullptr ? qobject_cast<QQmlApplicationEngine*>(toObject(handle)) : nullptr;
}

QList<QWindow*> windowsOf(void* handle) {
  QList<QWindow*> windows;
  if (QQmlApplicationEngine* engine = toEngine(handle)) {
    for (QObject* root : engine->rootObjects()) {
      if (auto* window = qobject_cast<QWindow*>(root)) windows.push_back(window);
    }
  }
  return windows;
}

// Certificates trusted for connections to this machine only (the backend's local image
// server). They are never added to the general trust store.
std::mutex trustedMutex;
QList<QSslCertificate>& trustedCertificates() {
  static QList<QSslCertificate> certificates;
  return certificates;
}
// Their PEM texts as handed over, until the first TLS error needs them: parsing starts Qt's TLS
// backend and OpenSSL, which nothing else at start needs.
QList<QByteArray>& pendingCertificates() {
  static QList<QByteArray> texts;
  return texts;
}

// Called with trustedMutex held.
void adoptPendingCertificates() {
  for (const QByteArray& text : pendingCertificates()) {
    for (const QSslCertificate& certificate : QSslCertificate::fromData(text, QSsl::Pem)) {
      if (!certificate.isNull() && !trustedCertificates().contains(certificate)) {
        trustedCertificates().push_back(certificate);
      }
    }
  }
  pendingCertificates().clear();
}

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

bool isTrustedLocal(QNetworkReply* reply, const QList<QSslError>& errors) {
  if (!isLoopbackHost(reply->url().host())) return false;
  const QSslCertificate peer = reply->sslConfiguration().peerCertificate();
  if (peer.isNull()) return false;
  {
    std::lock_guard lock(trustedMutex);
    adoptPendingCertificates();
    if (!trustedCertificates().contains(peer)) return false;
  }
  for (const QSslError& error : errors) {
    switch (error.error()) {
      case QSslError::SelfSignedCertificate:
      case QSslError::SelfSignedCertificateInChain:
      case QSslError::UnableToGetLocalIssuerCertificate:
      case QSslError::UnableToVerifyFirstCertificate:
      case QSslError::CertificateUntrusted:
      case QSslError::HostNameMismatch:
        break;
      default:
        return false;  // expired, revoked, ... stay errors
    }
  }
  return true;
}

class NetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
 public:
  explicit NetworkAccessFactory(QString cacheDirectory)
      : cacheDirectory_(std::move(cacheDirectory)) {}

  QNetworkAccessManager* create(QObject* parent) override {
    auto* manager = new QNetworkAccessManager(parent);
    if (!cacheDirectory_.isEmpty()) {
      auto* cache = new QNetworkDiskCache(manager);
      cache->setCacheDirectory(cacheDirectory_);
      manager->setCache(cache);
    }
    QObject::connect(manager, &QNetworkAccessManager::sslErrors, manager,
                     [](QNetworkReply* reply, const QList<QSslError>& errors) {
                       if (isTrustedLocal(reply, errors)) reply->ignoreSslErrors(errors);
                     });
    return manager;
  }

 private:
  QString cacheDirectory_;
};

}  // namespace

}  // namespace dos

using namespace dos;

extern "C" {

DosQQmlApplicationEngine* dos_qqmlapplicationengine_create(void) {
  ensureSignalDispatcher();
  // The engine starts its QML loader thread and moves objects over to it.
  QtLockedScope loaderThread;
  return toHandle(new QQmlApplicationEngine());
}

void dos_qqmlapplicationengine_delete(DosQQmlApplicationEngine* engine) {
  QQmlApplicationEngine* gone = toEngine(engine);
  // The engine stops its loader thread and waits for it, then frees what the thread made. The
  // scope covers Qt's teardown only: a program slot that a QML handler calls meanwhile
  // (Component.onDestruction) runs in a ProgramCallScope, seen by the tool.
  QtLockedScope loaderThread;
  delete gone;
}

// Loading reads Qt's type registry, which Qt's own threads fill under Qt's locks (the session
// bus thread registers its D-Bus types there); the program's slots, properties and message
// handler that the QML calls meanwhile run in a ProgramCallScope, seen by the tool.
void dos_qqmlapplicationengine_load_url(DosQQmlApplicationEngine* engine, DosQUrl* url) {
  if (QQmlApplicationEngine* e = toEngine(engine); e != nullptr && url != nullptr) {
    awaitFontSetUp();
    QtLockedScope typeRegistry;
    e->load(*static_cast<QUrl*>(url));
  }
}

void dos_qqmlapplicationengine_load_data(DosQQmlApplicationEngine* engine, const char* qml) {
  if (QQmlApplicationEngine* e = toEngine(engine)) {
    awaitFontSetUp();
    QtLockedScope typeRegistry;
    e->loadData(QByteArray(qml != nullptr ? qml : ""));
  }
}

void dos_qqmlapplicationengine_add_import_path(DosQQmlApplicationEngine* engine, const char* path) {
  if (QQmlApplicationEngine* e = toEngine(engine)) e->addImportPath(fromUtf8(path));
}

DosQQmlContext* dos_qqmlapplicationengine_context(DosQQmlApplicationEngine* engine) {
  QQmlApplicationEngine* e = toEngine(engine);
  return e != nullptr ? toHandle(e->rootContext()) : nullptr;
}

void dos_qqmlapplicationengine_setNetworkAccessManagerFactory(
    DosQQmlApplicationEngine* engine, DosQQmlNetworkAccessManagerFactory* factory) {
  if (QQmlApplicationEngine* e = toEngine(engine)) {
    e->setNetworkAccessManagerFactory(static_cast<QQmlNetworkAccessManagerFactory*>(factory));
  }
}

DosQQmlNetworkAccessManagerFactory* dos_qqmlnetworkaccessmanagerfactory_create(
    const char* cacheDirectory) {
  // The engine does not take the factory over; it lives as long as the process.
  static auto* factories = new QList<QQmlNetworkAccessManagerFactory*>;  // never destroyed
  QQmlNetworkAccessManagerFactory* factory = new NetworkAccessFactory(fromUtf8(cacheDirectory));
  factories->push_back(factory);
  return factory;
}

void dos_qqmlcontext_setcontextproperty(DosQQmlContext* context, const char* name,
                                        DosQVariant* value) {
  auto* c = context != nullptr ? qobject_cast<QQmlContext*>(toObject(context)) : nullptr;
  if (c == nullptr || name == nullptr) return;
  const QVariant v = value != nullptr ? *toVariant(value) : QVariant();
  if (QObject* object = v.value<QObject*>()) keepOwnedByProgram(object);
  c->setContextProperty(QString::fromUtf8(name), v);
}

DosQUrl* dos_qurl_create(const char* url, int32_t parsingMode) {
  return new QUrl(fromUtf8(url), parsingMode == 1 ? QUrl::StrictMode : QUrl::TolerantMode);
}

void dos_qurl_delete(DosQUrl* url) {
  delete static_cast<QUrl*>(url);
}

char* dos_qurl_to_string(const DosQUrl* url) {
  return newText(url != nullptr ? static_cast<const QUrl*>(url)->toString() : QString());
}

bool dos_app_is_active(DosQQmlApplicationEngine* engine) {
  const QList<QWindow*> windows = windowsOf(engine);
  if (windows.isEmpty()) return QGuiApplication::applicationState() == Qt::ApplicationActive;
  for (QWindow* window : windows) {
    if (window->isActive()) return true;
  }
  return false;
}

void dos_app_make_it_active(DosQQmlApplicationEngine* engine) {
  for (QWindow* window : windowsOf(engine)) {
    if (window->windowStates() & Qt::WindowMinimized) {
      window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->requestActivate();
  }
}

void dos_add_self_signed_certificate(const char* pemCertificate) {
  if (pemCertificate == nullptr || pemCertificate[0] == '\0') return;
  std::lock_guard lock(trustedMutex);
  pendingCertificates().push_back(QByteArray(pemCertificate));
}

}  // extern "C"
