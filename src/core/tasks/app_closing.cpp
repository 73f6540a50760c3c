/*
 * Holds the quitting flag; the exchange tells the first caller from later ones.
 */
#include "core/tasks/app_closing.h"

namespace core::tasks {

std::atomic<bool> appClosing{false};

bool setAppClosing() {
  return appClosing.exchange(true, std::memory_order_acq_rel);
}

}  // namespace core::tasks
