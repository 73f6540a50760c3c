// Any text handed to the signal slot: no crash, no hang, no leak; every signal that is
// emitted carries its record. Messages carry link previews, which are QObjects: a stub bridge
// hands out handles and forgets them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/event_emitter.h"
#include "backend/signals/signal.h"
#include "backend/signals/signal_type.h"
#include "backend/signals_manager.h"
#include "backend/uuid.h"
#include "fuzz/support/fuzz_check.h"
#include "stub_bridge.h"

namespace {

struct Listener {
  backend::EventEmitter events;
  backend::Lifetime lifetime;

  Listener() {
    fuzz::quietLogs();
    fuzz_support::installStubBridge();
    for (std::size_t i = 0; i < backend::signals::kSignalTypeCount; ++i) {
      const auto type = static_cast<backend::signals::SignalType>(i);
      events.on(backend::signals::toEventName(type), backend::newUuid(), lifetime,
                [](const backend::ArgsPtr& args) {
                  fuzz::check(backend::argsAs<backend::signals::Signal>(args) != nullptr,
                              "an emitted signal carries its record");
                });
    }
  }
};

Listener& listener() {
  static Listener instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  backend::receiveSignal(listener().events, text);
  const std::string_view prefix = backend::logPrefix(text, backend::kInvalidSignalLogPrefix);
  fuzz::check(prefix.size() <= backend::kInvalidSignalLogPrefix && text.starts_with(prefix),
              "the log prefix is a short prefix of the text");
  return 0;
}
