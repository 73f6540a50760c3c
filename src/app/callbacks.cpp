/*
 * Carries signal texts from library threads to two QObject receivers through dos_signal. Both
 * callbacks go through forward(), which drops the text when the app is closing or when the
 * receiver or the text is null. The receivers are atomics because the UI thread sets them while
 * library threads read them.
 */
#include "app/callbacks.h"

#include <atomic>

#include "core/tasks/app_closing.h"
#include "dispatch/dos_api.h"

namespace app {

namespace {

std::atomic<DosQObject*> signalsManagerReceiver{nullptr};
std::atomic<DosQObject*> quenletServiceReceiver{nullptr};

void forward(const std::atomic<DosQObject*>& receiver, const char* signalJson,
             const char* slot) noexcept {
  if (core::tasks::appClosing.load(std::memory_order_acquire)) {
    return;
  }
  // Loaded once, so the null check and the send use the same pointer even if the receiver changes
  // in between.
  DosQObject* handle = receiver.load(std::memory_order_acquire);
  if (handle == nullptr || signalJson == nullptr) {
    return;
  }
  // dos_signal copies both texts and never raises; nothing escapes to the library.
  const auto send = dispatch::dosApi().dos_signal;
  if (send != nullptr) {
    send(handle, signalJson, slot);
  }
}

}  // namespace

void setSignalReceivers(DosQObject* signalsManager, DosQObject* quenletService) {
  signalsManagerReceiver.store(signalsManager, std::memory_order_release);
  quenletServiceReceiver.store(quenletService, std::memory_order_release);
}

void clearSignalReceivers() {
  setSignalReceivers(nullptr, nullptr);
}

extern "C" void signalCallback(const char* signalJson) {
  forward(signalsManagerReceiver, signalJson, "receiveSignal");
}

extern "C" void quenletSignalCallback(const char* signalJson) {
  forward(quenletServiceReceiver, signalJson, "receiveQuenletSignalV2");
}

}  // namespace app
