#pragma once

// How often a fuzz target's services emit the events a check is about.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"

namespace fuzz {

class EventCounter {
 public:
  EventCounter(backend::EventEmitter& bus, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      counts_[std::string(name)] = 0;
      bus.on(name, backend::newUuid(), lifetime_,
             [this, key = std::string(name)](const backend::ArgsPtr& args) {
               ++counts_[key];
               last_[key] = args;
             });
    }
  }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;

  // The emits of `name` since the last call, and the argument record of the latest.
  int take(std::string_view name) {
    const std::string key(name);
    const int count = counts_[key];
    counts_[key] = 0;
    return count;
  }
  backend::ArgsPtr last(std::string_view name) const {
    const auto found = last_.find(std::string(name));
    return found == last_.end() ? nullptr : found->second;
  }

 private:
  backend::Lifetime lifetime_;
  std::map<std::string, int> counts_;
  std::map<std::string, backend::ArgsPtr> last_;
};

}  // namespace fuzz
