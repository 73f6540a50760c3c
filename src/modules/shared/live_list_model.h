#pragma once

// The list models that copy no row: each reads its rows through its owner's data at every
// request, so only the owner knows when they changed and tells QML through the model. A model
// that QML counts declares `count` (read by getCount, notified by countChanged) in its own
// descriptor; countChanged follows a change only when the count is not the one QML was told
// last. UI thread only.

#include <cstddef>

#include "dispatch/list_model_base.h"

namespace modules::shared {

class LiveListModel : public dispatch::QAbstractListModelBase {
 public:
  int getCount() const { return static_cast<int>(rowCount()); }

  // An empty reset, so QML reads every row afresh; then countChanged when the count moved.
  void announceReset() {
    beginResetModel();
    endResetModel();
    announceCount();
  }

 protected:
  // The count as QML sees it from now on, unannounced: for a model QML has not read yet.
  void countAsAnnounced() { announcedCount_ = rowCount(); }
  // countChanged when the count is not the one announced last.
  void announceCount() {
    const std::size_t count = rowCount();
    if (count == announcedCount_) return;
    announcedCount_ = count;
    emitSignal("countChanged");
  }

 private:
  std::size_t announcedCount_ = 0;
};

}  // namespace modules::shared
