/*
 * Runs a scripted HTTP or HTTPS server on one background thread that takes connections one after
 * another. The test thread fills the response table and reads back the recorded requests, and both
 * sides go through the same mutex. A connection is read up to the blank line, recorded, answered
 * from the table and closed. Blocking waits also watch a stop pipe, which lets the destructor end
 * the thread even while a client is silent.
 */
#include "http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace global_test {

namespace {
// Stored in the response table in place of a head. It starts with a control character, so it can't
// be mistaken for a status line.
const std::string quiet = "\x01quiet";

// Waits until `fd` is readable or the stop pipe fires; false on stop.
bool waitReadable(int fd, int wakeFd) {
  // The timeout of -1 waits without limit, so the stop pipe is what ends a wait on a client that
  // sends nothing.
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  while (::poll(fds, 2, -1) < 0) {
  }
  // Stop wins when both descriptors are ready, so pending input doesn't delay shutdown.
  return (fds[1].revents & POLLIN) == 0;
}
}  // namespace

struct HttpTestServer::Tls {
  SSL_CTX* ctx = nullptr;
  std::string pem;

  Tls() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (key == nullptr || cert == nullptr) throw std::runtime_error("key generation failed");
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extension added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from one hour before now to one hour after, which tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name and the certificate is signed with its own key, which
    // makes it self-signed.
    X509_set_issuer_name(cert, name);
    // The name matches; only the trust is missing.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name,
                                              const_cast<char*>("IP:127.0.0.1"));
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    X509_sign(cert, key, EVP_sha256());
    ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    BIO* out = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(out, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    // Copied before BIO_free, because data points into the memory BIO's own buffer.
    pem.assign(data, static_cast<std::size_t>(size));
    BIO_free(out);
    // The context holds its own references to the certificate and key, so the local ones can be
    // dropped here.
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  ~Tls() { SSL_CTX_free(ctx); }
};

HttpTestServer::HttpTestServer(bool tls) {
  if (tls) tls_ = std::make_unique<Tls>();
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port. The number is read back with getsockname after the
  // bind.
  address.sin_port = 0;
  if (listenFd_ < 0 ||
      ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::pipe2(wakeFds_, O_CLOEXEC) != 0) {
    throw std::runtime_error("test server cannot listen");
  }
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, since serve() uses the listening socket, the pipe and the TLS context at once.
  thread_ = std::thread([this] { serve(); });
}

HttpTestServer::~HttpTestServer() {
  stopping_ = true;
  // The byte is never read back, so the pipe stays readable and ends the current wait and later
  // ones too. The descriptors are closed only after the join, when the thread no longer polls
  // them.
  const char byte = 0;
  (void)!::write(wakeFds_[1], &byte, 1);
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

std::string HttpTestServer::origin() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string HttpTestServer::certificatePem() const {
  return tls_ ? tls_->pem : std::string();
}

void HttpTestServer::respond(const std::string& target, const std::string& head) {
  std::lock_guard lock(mutex_);
  responses_[target] = head;
}

void HttpTestServer::stayQuiet(const std::string& target) {
  respond(target, quiet);
}

void HttpTestServer::waitForConnections(int count) {
  std::unique_lock lock(mutex_);
  // Returns silently on timeout, so callers have to check the outcome themselves.
  handled_.wait_for(lock, std::chrono::seconds(5), [&] { return connections_ >= count; });
}

std::vector<ReceivedRequest> HttpTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HttpTestServer::serve() {
  while (!stopping_) {
    if (!waitReadable(listenFd_, wakeFds_[0])) return;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    handle(fd);
    ::close(fd);
    {
      std::lock_guard lock(mutex_);
      // Counted after handle() has finished, so once waitForConnections sees the number, the
      // request or failed handshake of that connection is already recorded.
      ++connections_;
    }
    handled_.notify_all();
  }
}

void HttpTestServer::handle(int fd) {
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(tls_->ctx);
    SSL_set_fd(ssl, fd);
    // A client that rejects the certificate ends up here. The error queue is cleared so that stale
    // entries don't confuse later OpenSSL calls on this thread, and serve() still closes fd.
    if (SSL_accept(ssl) != 1) {
      ++failedHandshakes_;
      ERR_clear_error();
      SSL_free(ssl);
      return;
    }
  }
  auto receive = [&](char* buffer, int size) -> int {
    if (!waitReadable(fd, wakeFds_[0])) return -1;
    return ssl ? SSL_read(ssl, buffer, size) : static_cast<int>(::recv(fd, buffer, size, 0));
  };
  auto sendAll = [&](const std::string& text) {
    if (ssl) {
      SSL_write(ssl, text.data(), static_cast<int>(text.size()));
    } else {
      (void)!::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }
  };

  std::string head;
  char buffer[4096];
  // A head may arrive in several pieces. If the client closes or the server stops before the blank
  // line, nothing is recorded or answered.
  while (head.find("\r\n\r\n") == std::string::npos) {
    const int n = receive(buffer, sizeof buffer);
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  if (head.find("\r\n\r\n") != std::string::npos) {
    ReceivedRequest request;
    request.head = head.substr(0, head.find("\r\n\r\n"));
    const auto space = head.find(' ');
    request.method = head.substr(0, space);
    // For "HEAD /a?b HTTP/1.1" the spaces are at 4 and 9, so the target is the 9 - 4 - 1 = 4
    // characters from index 5: "/a?b".
    request.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    std::string response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0";
    {
      std::lock_guard lock(mutex_);
      // Recorded before the answer goes out, so a client that has its response can rely on
      // requests() containing the request.
      requests_.push_back(request);
      const auto it = responses_.find(request.target);
      if (it != responses_.end()) response = it->second;
    }
    if (response == quiet) {
      // Holds the connection open until the client hangs up or the server stops. Other clients
      // wait in the listen queue meanwhile.
      while (receive(buffer, sizeof buffer) > 0) {
      }
    } else {
      // Scripted heads have no final line break, so this ends their last line, adds one header and
      // closes the head with the blank line.
      sendAll(response + "\r\nConnection: close\r\n\r\n");
    }
  }
  if (ssl) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
}

}  // namespace global_test
