#pragma once

// The stand-in backend around one test: reset before and after, the signals it delivers from its
// own thread collected, and fresh data folders removed at the end. Header only, so that the
// stand-in's own tests can use it without the client library.

#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "libmirvok.h"
#include "support/signal_collector.h"

namespace test_support {

// What the stand-in's call recorder keeps in place of a secret text.
inline std::string secretFingerprint(const std::string& secret) {
  char* text = standin_secret_fingerprint(secret.c_str());
  std::string out = text != nullptr ? text : "";
  std::free(text);
  return out;
}

class StandinSession {
 public:
  // Resets the stand-in, turns its call recorder on and starts collecting its signals.
  void start() {
    standin_reset();
    standin_record_calls(1);
    Signals::take();
    SetSignalEventCallback(Signals::onSignal);
  }

  // Lets the library's thread finish, stops collecting, resets the stand-in and removes the
  // folders made.
  void stop() {
    standin_wait_idle();
    SetSignalEventCallback(nullptr);
    standin_reset();
    for (const auto& folder : folders_) std::filesystem::remove_all(folder);
    folders_.clear();
  }

  // Waits for the library's thread; the signals it delivered since last asked, parsed.
  std::vector<nlohmann::ordered_json> takeSignals() {
    standin_wait_idle();
    std::vector<nlohmann::ordered_json> out;
    for (const auto& text : Signals::take()) out.push_back(nlohmann::ordered_json::parse(text));
    return out;
  }

  // "<temp>/<prefix>XXXXXX/data": the folder made fresh, its "data" child left to the caller.
  std::filesystem::path makeDataFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folders_.emplace_back(pattern);
    return folders_.back() / "data";
  }

 private:
  using Signals = SignalCollector<StandinSession>;

  std::vector<std::filesystem::path> folders_;
};

}  // namespace test_support
