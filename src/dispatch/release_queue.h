#pragma once

// Objects handed to QML and replaced by a newer one on a later read. QML may still be inside
// the call that asked for the successor, so a replaced object is released on the next turn of
// the event loop: the queue posts itself one queued slot call and releases everything retired
// until then. Releasing the queue releases what it still holds. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "dispatch/qobject_base.h"

namespace dispatch {

class ReleaseQueue : public QObjectBase {
  MIRVOK_QOBJECT

 public:
  ReleaseQueue() = default;
  void release() override;

  // Released on the next turn; none is passed over.
  void retire(std::shared_ptr<QObjectBase> object);
  // Slot "releaseRetired": the queued turn has come (its text is not read).
  void releaseRetired(const std::string& payload);

  std::size_t pending() const { return retired_.size(); }

 private:
  std::vector<std::shared_ptr<QObjectBase>> retired_;
  bool posted_ = false;
};

// Retires `object` into the owner's queue, made on first use; released at once when the owner is
// released already (its queue went with it).
void retireLater(std::shared_ptr<ReleaseQueue>& queue, bool ownerAlive,
                 std::shared_ptr<QObjectBase> object);

}  // namespace dispatch
