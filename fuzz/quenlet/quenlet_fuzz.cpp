// Any text from the card library, as a signal or as the reply of each flow: no crash, no hang,
// no leak, and every flow still ends in its one event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "services/quenlet_v2/flows.h"
#include "services/quenlet_v2/service.h"

namespace {

int emitted = 0;

backend::EventEmitter& bus() {
  static backend::EventEmitter* events = [] {
    // Every log statement is built (TRACE) and written to nowhere.
    core::logging::setConsoleOutput(std::fopen("/dev/null", "w"), false);
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    auto* e = new backend::EventEmitter;
    static const backend::Lifetime lifetime;  // the target's handlers live as long as the process
    for (int i = 0; i < services::quenlet_v2::kQuenletFlowCount; ++i)
      e->on(services::quenlet_v2::eventOf(static_cast<services::quenlet_v2::QuenletFlow>(i)),
            backend::newUuid(), lifetime, [](const backend::ArgsPtr&) { ++emitted; });
    return e;
  }();
  return *events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  services::quenlet_v2::receiveQuenletSignal(bus(), text);
  core::json::JsonNode reply;
  try {
    reply = backend::readJsonValue(text);
  } catch (const std::exception&) {
    return 0;
  }
  emitted = 0;
  for (int i = 0; i < services::quenlet_v2::kQuenletFlowCount; ++i)
    services::quenlet_v2::finishQuenletFlow(
        bus(), static_cast<services::quenlet_v2::QuenletFlow>(i), reply, std::string());
  if (emitted != services::quenlet_v2::kQuenletFlowCount) __builtin_trap();
  return 0;
}
