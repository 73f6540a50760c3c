#include "core/tasks/finish.h"

#include <atomic>
#include <cstdint>

#include "core/tasks/app_closing.h"

namespace core::tasks {

namespace {

std::atomic<SlotSender> installedSender{nullptr};

// Results are compact and carry no "$type".
template <class Result>
void finishWith(const QObjectTaskArg& arg, const Result& result) {
  if (appClosing.load(std::memory_order_acquire)) {
    return;
  }
  deliverToSlot(arg, json::encode(result, false));
}

}  // namespace

void setSlotSender(SlotSender sender) noexcept {
  installedSender.store(sender, std::memory_order_release);
}

void deliverToSlot(const QObjectTaskArg& arg, std::string_view payload) {
  if (arg.vptr == 0) {
    return;
  }
  const SlotSender send = installedSender.load(std::memory_order_acquire);
  if (send == nullptr) {
    return;
  }
  // The bridge copies both texts before it returns.
  const std::string text(payload);
  send(reinterpret_cast<DosQObject*>(static_cast<uintptr_t>(arg.vptr)), text.c_str(),
       arg.slot.c_str());
}

void finish(const QObjectTaskArg& arg, const json::JsonNode& result) {
  finishWith(arg, result);
}

void finish(const QObjectTaskArg& arg, const json::records::RpcResponse& result) {
  finishWith(arg, result);
}

void finish(const QObjectTaskArg& arg, const CommunityRequestResult& result) {
  finishWith(arg, result);
}

void finish(const QObjectTaskArg& arg, const CommunityMemberResult& result) {
  finishWith(arg, result);
}

void finish(const QObjectTaskArg& arg, const json::records::StickerPacksResponse& result) {
  finishWith(arg, result);
}

void finish(const QObjectTaskArg& arg, const json::records::StickerPackInstalledResponse& result) {
  finishWith(arg, result);
}

}  // namespace core::tasks
