// Any text handed to the signal slot: no crash, no hang, no leak. Messages carry link
// previews, which are QObjects: a stub bridge hands out handles and forgets them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "backend/event_emitter.h"
#include "backend/signals/signal.h"
#include "backend/signals/signal_type.h"
#include "backend/signals_manager.h"
#include "core/logging/log.h"
#include "stub_bridge.h"

namespace {

backend::EventEmitter& bus() {
  static backend::EventEmitter* events = [] {
    // Every log statement is built (TRACE) and written to nowhere.
    core::logging::setConsoleOutput(std::fopen("/dev/null", "w"), false);
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    fuzz_support::installStubBridge();
    auto* e = new backend::EventEmitter;
    static const backend::Lifetime lifetime;
    for (std::size_t i = 0; i < backend::signals::kSignalTypeCount; ++i) {
      auto type = static_cast<backend::signals::SignalType>(i);
      e->on(backend::signals::toEventName(type), backend::newUuid(), lifetime,
            [type](const backend::ArgsPtr& args) {
              auto record = backend::argsAs<backend::signals::Signal>(args);
              if (!record) __builtin_trap();
              (void)type;
            });
    }
    return e;
  }();
  return *events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  backend::receiveSignal(bus(), std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
