#pragma once

// The card stand-in around one test: reset before and after, the signals it delivers from its
// own thread collected, a fresh folder for the pairings file removed at the end. Header only, so
// that the stand-in's own tests can use it without the client library.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "mirvok_quenlet.h"
#include "support/library_text.h"
#include "support/signal_collector.h"

namespace test_support {

class CardSession {
 public:
  using Json = nlohmann::ordered_json;

  // Resets the stand-in, starts collecting its signals and makes the folder.
  void start(bool collectSignals = true) {
    standin_card_reset();
    Signals::take();
    if (collectSignals) QuenletSetSignalEventCallback(Signals::onSignal);
    std::string pattern = (std::filesystem::temp_directory_path() / "mirvok-card-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
  }

  // Ends waiting actions, stops collecting, resets the stand-in and removes the folder.
  void stop() {
    standin_card_reset();
    standin_card_wait_idle();
    QuenletSetSignalEventCallback(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // "<folder>/quenlet/pairings.json", as the client names it; the file is not made.
  std::string pairingsFile() const { return (folder_ / "quenlet" / "pairings.json").string(); }
  const std::filesystem::path& folder() const { return folder_; }

  // Waits for the library's thread; the signals it delivered since last asked, parsed.
  std::vector<Json> takeSignals() {
    standin_card_wait_idle();
    std::vector<Json> out;
    for (const auto& text : Signals::take()) out.push_back(Json::parse(text));
    return out;
  }

  // The states of the status signals among `signals`, in order.
  static std::vector<std::string> statesOf(const std::vector<Json>& signals) {
    std::vector<std::string> out;
    for (const auto& signal : signals)
      if (signal["type"] == "status-changed") out.push_back(signal["event"]["state"]);
    return out;
  }

  // Waits (at most ten seconds) until `count` actions wait for a card.
  static bool waitUntilWaiting(int count) {
    for (int i = 0; i < 2000; ++i) {
      if (standin_card_waiting() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  static Json status() { return takeJson(standin_card_status()); }

 private:
  using Signals = SignalCollector<CardSession>;

  std::filesystem::path folder_;
};

}  // namespace test_support
