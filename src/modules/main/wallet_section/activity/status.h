#pragma once

// What an activity controller shows QML of its progress ("Status"): the loading flags, the last
// page's error code, the oldest activity time, whether new entries wait on top and whether the
// filter changed under the shown list. The controller sets it; QML reads it. UI thread only.

#include <atomic>
#include <cstdint>

#include "backend/activity/activity_records.h"
#include "dispatch/qobject_base.h"

namespace modules::main::wallet_section::activity {

using backend::activity::ErrorCode;

class Status : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  bool getLoadingData() const { return loadingData_; }
  int getErrorCode() const { return static_cast<int>(errorCode_); }
  bool getLoadingRecipients() const { return loadingRecipients_; }
  bool getLoadingStartTimestamp() const { return loadingStartTimestamp_; }
  // Below 1: the local start of 2000-01-01.
  std::int64_t getStartTimestamp() const;
  bool getNewDataAvailable() const { return newDataAvailable_; }
  bool getIsFilterDirty() const { return isFilterDirty_; }
  std::int64_t loadingCollectibles() const { return loadingCollectibles_.load(); }
  std::int64_t storedStartTimestamp() const { return startTimestamp_; }

  // Announced on every set.
  void setLoadingData(bool value);
  void setErrorCode(ErrorCode code);
  void setStartTimestamp(std::int64_t value);
  void setNewDataAvailable(bool value);
  // Announced only on a change.
  void setLoadingRecipients(bool value);
  void setLoadingStartTimestamp(bool value);
  void setIsFilterDirty(bool value);
  void incLoadingCollectibles();
  void decLoadingCollectibles();
  // Back to 0 at once, announced when it was not.
  void clearLoadingCollectibles();
  void emitFilterChainsChanged() { emitSignal("filterChainsChanged"); }

 private:
  bool loadingData_ = false;
  ErrorCode errorCode_ = ErrorCode::ErrorCodeSuccess;
  std::atomic<std::int64_t> loadingCollectibles_ = 0;
  bool loadingRecipients_ = false;
  bool loadingStartTimestamp_ = false;
  std::int64_t startTimestamp_ = 0;
  bool newDataAvailable_ = false;
  bool isFilterDirty_ = false;
};

// Unix seconds of the local midnight that starts 2000-01-01.
std::int64_t localStartOf2000();

}  // namespace modules::main::wallet_section::activity
