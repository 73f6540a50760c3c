// Any text as the GIF provider's reply and as each task result the GIF service's slots take:
// the provider's reader gives result-form GIFs or fails with an ordinary error; the slots log
// what they cannot read and emit only their own events; no other exception, crash, hang or
// leak. The service's QObject is a stub bridge's handle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/error.h"
#include "fuzz/support/fuzz_check.h"
#include "services/gif/service.h"
#include "stub_bridge.h"

namespace {

// The events a slot may emit: the query answers and the two stored lists.
constexpr std::string_view kEvents[] = {"searchGifsDone",       "searchGifsError",
                                        "loadTrendingGifsDone", "loadTrendingGifsError",
                                        "loadRecentGifsDone",   "loadFavoriteGifsDone"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  try {
    const auto items = services::gif::providerItems(text);
    fuzz::check(items.is_array(), "the provider's GIFs are a list");
    for (const auto& item : items)
      fuzz::check(item.is_object() && item.size() == 6, "each GIF has the result form");
  } catch (const core::Error&) {
  }
  const auto bus = std::make_shared<backend::EventEmitter>();
  std::size_t heard = 0;
  backend::Lifetime lifetime;
  const auto id = backend::newUuid();
  for (const auto name : kEvents)
    bus->on(name, id, lifetime, [&](const backend::ArgsPtr&) { ++heard; });
  auto service = services::gif::newService(bus, nullptr, nullptr);
  service->onAsyncTenorQueryDone(text);
  fuzz::check(heard <= 1, "a query answer emits one event at most");
  service->onAsyncGetRecentGifsDone(text);
  service->onAsyncGetFavoriteGifsDone(text);
  fuzz::check(service->getRecents().size() <= text.size(), "the recent list is read from the text");
  service->release();
  return 0;
}
