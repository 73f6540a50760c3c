#include "core/logging/topics_registry.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include "core/logging/topics.h"
#include "core/streams/defect.h"

namespace core::logging {
namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<std::string, TopicPair*> table;
};

// Never destroyed: registration may run from other static initialisers.
Registry& registry() {
  alignas(Registry) static unsigned char storage[sizeof(Registry)];
  static Registry* const r = new (storage) Registry();
  return *r;
}

// The start-up thread: taken on first use, and during static initialisation at
// the latest, so it is the thread that runs the program's start-up.
int64_t startupThreadId() {
  static const int64_t id = getThreadId();
  return id;
}
[[maybe_unused]] const int64_t takenAtStartUp = startupThreadId();

}  // namespace

int64_t getThreadId() {
  thread_local const int64_t id = static_cast<int64_t>(::syscall(SYS_gettid));
  return id;
}

int64_t mainThreadId() {
  return startupThreadId();
}

TopicPair* registerLogTopic(std::string_view name, TopicPair& settings) {
  if (getThreadId() != startupThreadId()) {
    streams::assertionFailed("topics_registry(116, 5) `getThreadId() == mainThreadId`");
  }
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.table.insert_or_assign(std::string(name), &settings);
  return &settings;
}

void registerLogTopics() {
  for (const Topic& topic : topics::all) registerLogTopic(topic.name, *topic.settings);
}

TopicPair* registeredLogTopic(std::string_view name) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  const auto it = r.table.find(std::string(name));
  return it == r.table.end() ? nullptr : it->second;
}

size_t registeredLogTopicCount() {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  return r.table.size();
}

}  // namespace core::logging
