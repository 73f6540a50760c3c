#pragma once

// A small HTTP/1.1 server for tests: listens on 127.0.0.1 on a port the
// system picks, answers each request with the scripted response head of its
// path (or 404), records what it received, and closes the connection. With
// `tls` it speaks HTTPS with a self-signed certificate made at start.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace global_test {

struct ReceivedRequest {
  std::string method;
  std::string target;
  std::string head;  // the whole request head
};

class HttpTestServer {
 public:
  explicit HttpTestServer(bool tls = false);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https).
  std::string origin() const;
  // The server's certificate in PEM (empty without TLS).
  std::string certificatePem() const;

  // The response head for a request target ("/a?b"): status line and headers,
  // without the blank line that ends it.
  void respond(const std::string& target, const std::string& head);
  // Requests to `target` are read and never answered.
  void stayQuiet(const std::string& target);

  std::vector<ReceivedRequest> requests() const;
  // TLS handshakes the client broke off.
  int failedHandshakes() const { return failedHandshakes_; }
  // Waits (at most five seconds) until `count` connections have been handled.
  void waitForConnections(int count);

 private:
  struct Tls;
  void serve();
  void handle(int fd);

  std::unique_ptr<Tls> tls_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> failedHandshakes_{0};
  mutable std::mutex mutex_;
  std::condition_variable handled_;
  int connections_ = 0;
  std::map<std::string, std::string> responses_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

}  // namespace global_test
