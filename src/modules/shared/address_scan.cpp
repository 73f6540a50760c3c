/*
 * Numbers address scans from one process-wide atomic counter and returns each number as decimal
 * text.
 */
#include "modules/shared/address_scan.h"

#include <atomic>
#include <cstdint>

namespace modules::shared {

namespace {

std::atomic<std::uint64_t> lastAddressScanId{0};

}  // namespace

std::string newAddressScanId() {
  // fetch_add returns the old value, so the first id is 1.
  return std::to_string(lastAddressScanId.fetch_add(1, std::memory_order_relaxed) + 1);
}

}  // namespace modules::shared
