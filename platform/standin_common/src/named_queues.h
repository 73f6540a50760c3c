#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

// A scripted reply: the text, or a null pointer when `isNull`.
struct Scripted {
  bool isNull = false;
  std::string text;
  bool takeRequestId = false;  // a JSON-RPC reply whose "id" is the request's
};

// What tests queue for a stand-in by name (the next replies of a method, the
// next delays of an action), taken in order. Bounded: beyond `maxNames` names
// or `maxPerName` entries of one name, a new entry is dropped. Safe to use
// from several threads.
template <class T>
class NamedQueues {
 public:
  static constexpr std::size_t maxNames = 256;
  static constexpr std::size_t maxPerName = 64;

  void push(std::string_view name, T value) {
    std::lock_guard lock(mutex_);
    auto it = queues_.find(name);
    if (it == queues_.end()) {
      if (queues_.size() >= maxNames) return;
      it = queues_.emplace(std::string(name), std::deque<T>()).first;
    }
    if (it->second.size() < maxPerName) it->second.push_back(std::move(value));
  }

  std::optional<T> take(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = queues_.find(name);
    if (it == queues_.end()) return std::nullopt;
    T value = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) queues_.erase(it);
    return value;
  }

  void clear() {
    std::lock_guard lock(mutex_);
    queues_.clear();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::deque<T>, std::less<>> queues_;
};

}  // namespace standin
