// The store files a login reads first, parsed on threads of their own while the client takes in
// the login, so that its loading calls do not wait for the parse one after another.
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "busy_time.h"
#include "messaging/messenger_store.h"
#include "messaging/store_file_cache.h"
#include "worker.h"

namespace standin::messenger {

namespace fs = std::filesystem;

namespace {

// The threads of the latest preread; a new one first waits for them, so there are never more
// than one preread's. Joined under the lock, by the next preread or at exit, after which no
// preread starts.
class Prereader {
 public:
  void start(const std::vector<std::pair<fs::path, Json::value_t>>& files) {
    std::lock_guard lock(mutex_);
    join();
    if (stopped_) return;
    for (const auto& file : files) {
      threads_.emplace_back([file] {
        try {
          const BusyScope busy;
          storeFileCache().preread(file.first, file.second);
        } catch (...) {
          // Nothing kept: the loading call reads the file as it always does.
        }
      });
    }
  }

  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    join();
  }

 private:
  void join() {
    for (auto& thread : threads_) thread.join();
    threads_.clear();
  }

  std::mutex mutex_;
  std::vector<std::thread> threads_;
  bool stopped_ = false;
};

Prereader& prereader() {
  static auto* instance = [] {
    auto* made = new Prereader;
    stopAtExit([made] { made->stop(); });
    return made;
  }();
  return *instance;
}

}  // namespace

void prereadStoreFiles(std::string_view keyUid) {
  const fs::path folder = messengerFolder(keyUid);
  prereader().start({{folder / "contacts.json", Json::value_t::array},
                     {folder / "chats.json", Json::value_t::array},
                     {folder / "communities.json", Json::value_t::object}});
}

}  // namespace standin::messenger
