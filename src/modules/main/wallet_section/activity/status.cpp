/*
 * Holds the progress state of an activity list and signals writes to it so that bound views read
 * it again. One group of setters signals on every call, even for an equal value; the other goes
 * through assignNotifying. Running collectible loads are counted rather than flagged, so
 * overlapping loads can be told from none.
 */
#include "modules/main/wallet_section/activity/status.h"

#include <ctime>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::activity {

const dispatch::ClassInfo& Status::staticClassInfo() {
  // filterChainsChanged and loadingCollectiblesChanged belong to no property here, so listeners
  // get just the signal.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Status>("Status")
          .signal("filterChainsChanged")
          .signal("loadingDataChanged")
          .signal("loadingRecipientsChanged")
          .signal("loadingCollectiblesChanged")
          .signal("loadingStartTimestampChanged")
          .signal("errorCodeChanged")
          .signal("startTimestampChanged")
          .signal("newDataAvailableChanged")
          .signal("isFilterDirtyChanged")
          .property("loadingData", &Status::getLoadingData, "loadingDataChanged")
          .property("errorCode", &Status::getErrorCode, "errorCodeChanged")
          .property("loadingRecipients", &Status::getLoadingRecipients, "loadingRecipientsChanged")
          .property("loadingStartTimestamp", &Status::getLoadingStartTimestamp,
                    "loadingStartTimestampChanged")
          .property("startTimestamp", &Status::getStartTimestamp, "startTimestampChanged")
          .property("newDataAvailable", &Status::getNewDataAvailable, "newDataAvailableChanged")
          .property("isFilterDirty", &Status::getIsFilterDirty, "isFilterDirtyChanged")
          .build();
  return info;
}

std::int64_t localStartOf2000() {
  std::tm start{};
  // tm_year counts from 1900, so 100 is the year 2000.
  start.tm_year = 100;
  start.tm_mon = 0;
  start.tm_mday = 1;
  // A negative value lets mktime work out daylight saving for that date; the zero left by the
  // initialiser would claim standard time.
  start.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&start));
}

// The initial 0 therefore reads as the start of 2000, while storedStartTimestamp() still returns
// the raw 0.
std::int64_t Status::getStartTimestamp() const {
  return startTimestamp_ >= 1 ? startTimestamp_ : localStartOf2000();
}

void Status::setLoadingData(bool value) {
  loadingData_ = value;
  emitSignal("loadingDataChanged");
}

void Status::setErrorCode(ErrorCode code) {
  errorCode_ = code;
  emitSignal("errorCodeChanged");
}

void Status::setStartTimestamp(std::int64_t value) {
  startTimestamp_ = value;
  emitSignal("startTimestampChanged");
}

void Status::setNewDataAvailable(bool value) {
  newDataAvailable_ = value;
  emitSignal("newDataAvailableChanged");
}

void Status::setLoadingRecipients(bool value) {
  dispatch::assignNotifying(*this, loadingRecipients_, value, "loadingRecipientsChanged");
}

void Status::setLoadingStartTimestamp(bool value) {
  dispatch::assignNotifying(*this, loadingStartTimestamp_, value, "loadingStartTimestampChanged");
}

void Status::setIsFilterDirty(bool value) {
  dispatch::assignNotifying(*this, isFilterDirty_, value, "isFilterDirtyChanged");
}

void Status::incLoadingCollectibles() {
  loadingCollectibles_.fetch_add(1);
  emitSignal("loadingCollectiblesChanged");
}

// Each call must pair with an earlier incLoadingCollectibles, as nothing here holds the count at
// 0.
void Status::decLoadingCollectibles() {
  loadingCollectibles_.fetch_sub(1);
  emitSignal("loadingCollectiblesChanged");
}

void Status::clearLoadingCollectibles() {
  // The exchange reads the old count and stores 0 in one step, so no increment can slip between
  // the test and the reset.
  if (loadingCollectibles_.exchange(0) != 0) emitSignal("loadingCollectiblesChanged");
}

}  // namespace modules::main::wallet_section::activity
