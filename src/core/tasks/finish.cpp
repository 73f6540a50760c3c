/*
 * Passes a finished text to the installed sender, which may be set on one thread while others
 * deliver.
 */
#include "core/tasks/finish.h"

#include <atomic>
#include <cstdint>

namespace core::tasks {

namespace {

std::atomic<SlotSender> installedSender{nullptr};

}  // namespace

void setSlotSender(SlotSender sender) noexcept {
  installedSender.store(sender, std::memory_order_release);
}

void deliverToSlot(const QObjectTaskArg& arg, std::string_view payload) {
  if (arg.vptr == 0) {
    return;
  }
  // Loaded once, so that the null check and the call use the same function; until one is
  // installed, texts are dropped.
  const SlotSender send = installedSender.load(std::memory_order_acquire);
  if (send == nullptr) {
    return;
  }
  // The bridge copies both texts before it returns.
  const std::string text(payload);
  send(reinterpret_cast<DosQObject*>(static_cast<uintptr_t>(arg.vptr)), text.c_str(),
       arg.slot.c_str());
}

}  // namespace core::tasks
