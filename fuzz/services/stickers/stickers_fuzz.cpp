// Any text as each task result the stickers service's five slots take: the market, the
// install, the send and the two loads. The slots log what they cannot read and emit only their
// own events, one per slot at most besides the packs of a market; no other exception, crash,
// hang or leak. The service's QObject is a stub bridge's handle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "fuzz/support/fuzz_check.h"
#include "services/stickers/service.h"
#include "stub_bridge.h"

namespace {

constexpr std::string_view kEvents[] = {
    "allStickerPacksLoaded",           "allStickerPacksLoadFailed", "stickerPackInstalled",
    "loadRecentStickersDone",          "loadRecentStickersFailed",  "loadInstalledStickerPacksDone",
    "loadInstalledStickerPacksFailed", "messageSendingFailed"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  const auto bus = std::make_shared<backend::EventEmitter>();
  std::size_t heard = 0;
  std::size_t packs = 0;
  backend::Lifetime lifetime;
  const auto id = backend::newUuid();
  for (const auto name : kEvents)
    bus->on(name, id, lifetime, [&](const backend::ArgsPtr&) { ++heard; });
  bus->on("stickerPackLoaded", id, lifetime, [&](const backend::ArgsPtr&) { ++packs; });
  auto service = services::stickers::newService(bus, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr);
  const auto once = [&](auto slot) {
    heard = 0;
    (service.get()->*slot)(text);
    fuzz::check(heard <= 1, "a result emits one event of its own at most");
  };
  once(&services::stickers::Service::setMarketStickerPacks);
  fuzz::check(packs == service->getMarketStickerPacks().size(), "each pack kept is announced");
  once(&services::stickers::Service::onStickerPackInstalled);
  once(&services::stickers::Service::onAsyncSendStickerDone);
  once(&services::stickers::Service::onAsyncGetRecentStickersDone);
  once(&services::stickers::Service::onAsyncGetInstalledStickerPacksDone);
  service->release();
  return 0;
}
