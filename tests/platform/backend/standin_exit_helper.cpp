// A program that uses the stand-in as the client does and returns from main while the library is
// at work: during a login, or right after a community token mint was sent, whose chain job waits
// on the library's thread. The exit test runs it at a table of delays and reads how it ended.
//
// Usage: standin_exit_helper <data folder> <key uid> login <microseconds>
//        standin_exit_helper <data folder> <key uid> mint <microseconds> <route request JSON>
// Exit code 0 when it got as far as it should; the library's own end is what the test watches.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "libmirvok.h"
#include "mirvok_quenlet.h"

namespace {

using Json = nlohmann::ordered_json;

// The signals delivered from the library's thread. A global, made before the library's own
// objects, so that it outlives whatever the library does while the program ends.
struct Received {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::string> texts;
} received;

void onSignal(const char* text) {
  try {
    {
      std::lock_guard lock(received.mutex);
      if (received.texts.size() < 1000) received.texts.emplace_back(text != nullptr ? text : "");
    }
    received.arrived.notify_all();
  } catch (...) {
  }
}

// The first signal of the type to arrive (null after 60 s without one).
Json waitFor(const std::string& type) {
  std::unique_lock lock(received.mutex);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    while (!received.texts.empty()) {
      Json signal = Json::parse(received.texts.front(), nullptr, false);
      received.texts.pop_front();
      if (!signal.is_discarded() && signal.value("type", "") == type) return signal;
    }
    if (received.arrived.wait_until(lock, deadline) == std::cv_status::timeout) return nullptr;
  }
}

std::string take(char* text) {
  std::string copy = text != nullptr ? text : "";
  Free(text);
  return copy;
}

Json call(const std::string& method, const Json& params) {
  const Json request = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}};
  return Json::parse(take(CallPrivateRPC(request.dump().c_str())), nullptr, false);
}

// Suggests, builds and sends the route with well-formed signatures; false when a step failed.
bool sendRoute(const Json& route) {
  call("wallet_getSuggestedRoutesAsync", Json::array({route}));
  call("wallet_buildTransactionsFromRoute", Json::array({route["uuid"]}));
  const Json signing = waitFor("wallet.router.sign-transactions");
  if (signing.is_null()) return false;
  Json signatures = Json::object();
  for (const auto& hash : signing["event"]["signingDetails"]["hashes"])
    signatures[hash.get<std::string>()] = {
        {"r", std::string(64, '1')}, {"s", std::string(64, '2')}, {"v", "01"}};
  const Json sent = call("wallet_sendRouterTransactionsWithSignatures",
                         {{{"uuid", route["uuid"]}, {"signatures", signatures}}});
  return !signatures.empty() && !sent.contains("error");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("usage: standin_exit_helper <data folder> <key uid> login|mint <us> [route]\n",
               stderr);
    return 2;
  }
  const std::string mode = argv[3];
  const auto delay = std::chrono::microseconds(std::atoll(argv[4]));
  SetSignalEventCallback(onSignal);
  take(InitializeApplication(Json{{"dataDir", argv[1]}}.dump().c_str()));
  const Json login = {{"password", "0xpw"}, {"keyUid", argv[2]}, {"kdfIterations", 256000}};
  take(LoginAccount(login.dump().c_str()));
  if (mode == "mint") {
    if (argc < 6 || waitFor("node.login").is_null()) return 3;
    if (!sendRoute(Json::parse(argv[5]))) return 4;
  }
  std::this_thread::sleep_for(delay);
  return 0;
}
