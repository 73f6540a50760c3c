// Any text as the backend's expiry, as each task result the ENS service's slots take, and as a
// name the user types: the hexadecimal reader gives a number or fails with an ordinary error
// naming the text; each slot logs what it cannot read and emits exactly its own event; a name
// is judged without failing, and one that is refused is answered "invalid" at once; no other
// exception, crash, hang or leak. The service's QObject is a stub bridge's handle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/error.h"
#include "fuzz/support/fuzz_check.h"
#include "services/contacts/ens.h"
#include "services/ens/service.h"
#include "services/ens/task_results.h"
#include "stub_bridge.h"

namespace {

constexpr std::string_view kEvents[] = {"ensUsernameAvailabilityChecked",
                                        "ensUsernameDetailsFetched", "ensRegisteredAddressFetched"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  try {
    services::ens::parseHexInt(text);
  } catch (const core::ValueError& error) {
    // what() is a C text: the message reaches up to the text's first NUL.
    const std::string named = text.substr(0, text.find('\0'));
    fuzz::check(std::string(error.what()) == "invalid hex integer: " + named,
                "a refused expiry names its text");
  }
  const auto bus = std::make_shared<backend::EventEmitter>();
  std::size_t heard = 0;
  backend::Lifetime lifetime;
  const auto id = backend::newUuid();
  for (const auto name : kEvents)
    bus->on(name, id, lifetime, [&](const backend::ArgsPtr&) { ++heard; });
  auto service =
      services::ens::newService(bus, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  service->onEnsUsernameAvailabilityChecked(text);
  service->onEnsUsernameDetailsFetched(text);
  service->onEnsRegisteredAddressFetched(text);
  fuzz::check(heard == 3, "each slot emits its event once");
  const bool acceptable = services::contacts::isAcceptableEnsName(text);
  fuzz::check(!acceptable || !text.empty(), "the empty name is refused");
  fuzz::check(services::contacts::addDomain(text).starts_with(text), "a name is kept as typed");
  if (!acceptable) {
    heard = 0;
    service->checkEnsUsernameAvailability(text, true);
    fuzz::check(heard == 1, "a refused name is answered at once");
  }
  service->release();
  return 0;
}
