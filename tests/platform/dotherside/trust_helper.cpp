// A start-up as the client makes it, with the local image server's certificate handed over before
// the application exists, then QML requests to three HTTPS servers on this machine: the one whose
// certificate came before the application, one whose certificate came after it, and one never
// named. Prints which of them were answered.

#include <cstdio>
#include <string>

#include "dispatch/dos_api.h"
#include "http_test_server.h"
#include "support/build_paths.h"

namespace {

std::string request(const std::string& url) {
  return "get(\"" + url + "/image\");";
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  global_test::HttpTestServer before(true);
  global_test::HttpTestServer after(true);
  global_test::HttpTestServer unnamed(true);
  for (auto* server : {&before, &after, &unnamed}) {
    server->respond("/image", "HTTP/1.1 200 OK\r\nContent-Length: 0");
  }

  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
  const auto& api = dispatch::dosApi();
  api.dos_qtwebview_initialize();
  api.dos_add_self_signed_certificate(before.certificatePem().c_str());
  api.dos_qguiapplication_create();
  api.dos_add_self_signed_certificate(after.certificatePem().c_str());

  void* engine = api.dos_qqmlapplicationengine_create();
  void* factory = api.dos_qqmlnetworkaccessmanagerfactory_create("");
  api.dos_qqmlapplicationengine_setNetworkAccessManagerFactory(engine, factory);
  const std::string qml =
      "import QtQml\n"
      "QtObject {\n"
      "  property int left: 3\n"
      "  function get(url) {\n"
      "    const r = new XMLHttpRequest();\n"
      "    r.onreadystatechange = function() {\n"
      "      if (r.readyState === XMLHttpRequest.DONE && --left === 0) Qt.quit();\n"
      "    };\n"
      "    r.open(\"GET\", url);\n"
      "    r.send();\n"
      "  }\n"
      "  property Timer guard: Timer { interval: 20000; running: true; onTriggered: Qt.quit() }\n"
      "  Component.onCompleted: {" +
      request(before.origin()) + request(after.origin()) + request(unnamed.origin()) +
      "}\n"
      "}\n";
  api.dos_qqmlapplicationengine_load_data(engine, qml.c_str());
  api.dos_qguiapplication_exec();

  // The servers' threads finish their side of each connection after the client gave up on it.
  for (auto* server : {&before, &after, &unnamed}) server->waitForConnections(1);
  const auto answered = [](const global_test::HttpTestServer& server) {
    return server.requests().empty() ? "no" : "yes";
  };
  std::printf("trusted before the application: %s\n", answered(before));
  std::printf("trusted after the application: %s\n", answered(after));
  std::printf("never trusted: %s\n", answered(unnamed));
  std::printf("never trusted, handshake broken off: %s\n",
              unnamed.failedHandshakes() > 0 ? "yes" : "no");
  std::fflush(stdout);
  api.dos_qqmlapplicationengine_delete(engine);
  api.dos_qguiapplication_delete();
  return 0;
}
