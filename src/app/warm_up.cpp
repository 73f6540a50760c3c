#include "app/warm_up.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "app/class_list.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/qobject_base.h"
#include "global/curl_library.h"

namespace app {

namespace {

// Meta-objects built per turn.
constexpr std::size_t kClassesPerTurn = 40;
// The UI thread's heap is grown by this much, a block per turn, and its pages touched: a
// login of a thousand chats grows it by more, page by page, on its own path otherwise.
constexpr std::size_t kHeapBytes = std::size_t{32} << 20;
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
// The bounds glibc's own sliding thresholds reach after the first large block is freed: set at
// once, a block up to this size comes from the heap, and freed memory stays in the heap (up to
// the trim bound) to serve the next block instead of going back to the system.
constexpr int kMmapThreshold = 32 << 20;
constexpr int kTrimThreshold = 64 << 20;

// The steps, one per turn of the event loop, then it lets its timer and bridge object go.
class WarmUp : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  void setup() override {
    QObjectBase::setup();
    const auto& api = dispatch::dosApi();
    if (vptr() == nullptr) return;
    timer_ = api.dos_qtimer_create();
    if (timer_ == nullptr) return;
    api.dos_qtimer_set_single_shot(timer_, true);
    api.dos_qobject_connect_static(timer_, "2timeout()", vptr(), "1step()", DosQueuedConnection);
    api.dos_qtimer_set_interval(timer_, static_cast<int>(kWarmUpDelay.count()));
    api.dos_qtimer_start(timer_);
  }

  // Slot "step": one piece, then the next turn is asked for, or the warm-up ends.
  void step() {
    if (runStep()) {
      const auto& api = dispatch::dosApi();
      api.dos_qtimer_set_interval(timer_, 0);
      api.dos_qtimer_start(timer_);
      return;
    }
    // The blocks go back to the heap, which keeps them for the login.
    blocks_.clear();
    blocks_.shrink_to_fit();
    // The timeout's call is queued: the timer's emit has returned.
    dispatch::dosApi().dos_qtimer_delete(timer_);
    timer_ = nullptr;
    release();
  }

 private:
  // False when nothing is left to do.
  bool runStep() {
    const auto classes = programClasses();
    if (classesBuilt_ < classes.size()) {
      const std::size_t count = std::min(kClassesPerTurn, classes.size() - classesBuilt_);
      dispatch::buildMetaObjects(classes.subspan(classesBuilt_, count));
      classesBuilt_ += count;
      return true;
    }
    if (!curlLoaded_) {
      curlLoaded_ = true;
      try {
        (void)global::curlApi();
      } catch (...) {
        // The link check loads it again on first use and reports the failure there.
      }
      return true;
    }
    if (blocks_.empty()) {
      mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
      mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    }
    if (blocks_.size() * kBlockBytes < kHeapBytes) {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
      touchPages(blocks_.back().get());
      return blocks_.size() * kBlockBytes < kHeapBytes;
    }
    return false;
  }

  DosQTimer* timer_ = nullptr;
  std::size_t classesBuilt_ = 0;
  bool curlLoaded_ = false;
  // Written once per page, so that the system gives each page now.
  static void touchPages(char* block) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    volatile char* bytes = block;
    for (std::size_t at = 0; at < kBlockBytes; at += page) bytes[at] = 0;
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
};

}  // namespace

const dispatch::ClassInfo& WarmUp::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<WarmUp>("WarmUp").slot("step", &WarmUp::step).build();
  return info;
}

void scheduleWarmUp() {
  // Never destroyed: when the event loop ends before the last step, its bridge objects are left
  // to the process's end rather than released after the application object is gone.
  static auto* const warmUp = new std::shared_ptr<WarmUp>(dispatch::make<WarmUp>());
  (void)warmUp;
}

}  // namespace app
