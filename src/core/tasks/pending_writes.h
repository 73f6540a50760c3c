#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace core::tasks {

// What a posted task does to the backend's store. The shutdown carries out every write still
// queued or running before it logs out; a read is dropped or left to end on its own.
enum class TaskKind { Read, Write };

// The writes posted and not yet done (run, or dropped unrun), by their argument's record name.
// Posted on the UI thread, done on any thread.
class PendingWrites {
 public:
  // `name` lives as long as the program (a record's name).
  void posted(std::string_view name);
  void done(std::string_view name);

  std::int64_t count() const { return count_.load(std::memory_order_acquire); }
  // "Name (count), ..." in name order; empty when none is left.
  std::string describe() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string_view, std::int64_t> byName_;
  std::atomic<std::int64_t> count_{0};
};

}  // namespace core::tasks
