#pragma once

// The texts a library's signal callback hands over, collected from whichever thread calls it.
// One collector per `Library` tag, so each library's signals stay apart.

#include <mutex>
#include <string>
#include <vector>

namespace test_support {

template <class Library>
class SignalCollector {
 public:
  // The callback to register with the library: nothing may leave it.
  static void onSignal(const char* text) {
    try {
      std::lock_guard lock(state().mutex);
      state().texts.emplace_back(text != nullptr ? text : "");
    } catch (...) {
    }
  }

  // The texts collected since the last take, and forgets them.
  static std::vector<std::string> take() {
    std::lock_guard lock(state().mutex);
    std::vector<std::string> out;
    out.swap(state().texts);
    return out;
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::string> texts;
  };

  static State& state() {
    static State instance;
    return instance;
  }
};

}  // namespace test_support
