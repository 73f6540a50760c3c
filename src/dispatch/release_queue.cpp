/*
 * Delays the release of replaced objects to a later event-loop turn. retire collects them and
 * posts one slot call, and releaseRetired then releases the whole batch.
 */
#include "dispatch/release_queue.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"

namespace dispatch {

const ClassInfo& ReleaseQueue::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<ReleaseQueue>("ReleaseQueue")
          .slot("releaseRetired", &ReleaseQueue::releaseRetired, {"payload"})
          .build();
  return info;
}

void ReleaseQueue::retire(std::shared_ptr<QObjectBase> object) {
  if (!object) return;
  if (vptr_ == nullptr) {
    // Nothing will call back: the queue itself is gone.
    object->release();
    return;
  }
  retired_.push_back(std::move(object));
  // One posted call serves everything retired before it runs.
  if (posted_) return;
  posted_ = true;
  dosApi().dos_signal(vptr_, "", "releaseRetired");
}

void ReleaseQueue::releaseRetired(const std::string&) {
  // Cleared before the releases, so an object retired during them posts a new turn.
  posted_ = false;
  std::vector<std::shared_ptr<QObjectBase>> retired;
  // Iterates over a separate vector, since a release may call retire and grow retired_.
  retired.swap(retired_);
  for (const auto& object : retired) object->release();
  // The buffer serves the next turn, unless a release retired more meanwhile.
  retired.clear();
  if (retired_.empty()) retired_.swap(retired);
}

void ReleaseQueue::release() {
  // Held objects go first, while the queue's bridge object still exists.
  releaseRetired("");
  QObjectBase::release();
}

void retireLater(std::shared_ptr<ReleaseQueue>& queue, bool ownerAlive,
                 std::shared_ptr<QObjectBase> object) {
  if (!object) return;
  if (!ownerAlive) {
    object->release();
    return;
  }
  if (!queue) queue = make<ReleaseQueue>();
  queue->retire(std::move(object));
}

}  // namespace dispatch
