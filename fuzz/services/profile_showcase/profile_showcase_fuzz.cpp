// Any text as the backend's showcase preferences, as the load task's result, and as the two
// payloads QML hands the profile screen: nothing raises but the record reader's documented
// failures, a record read back from its own writing is the same record, and a load emits at
// most one event.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/json/records/profile_showcase.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/event_counter.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/profile_section/profile/payloads.h"
#include "services/profile/event_args.h"
#include "services/profile/service.h"
#include "stub_bridge.h"

namespace {

namespace records = core::json::records;
namespace screen = modules::main::profile_section::profile;

void readBackend(const std::string& text) {
  const auto parsed = core::json::parseSignalText(text);
  if (!parsed) return;
  std::shared_ptr<records::ProfileShowcasePreferencesDto> read;
  try {
    read = records::toProfileShowcasePreferencesDto(*parsed);
  } catch (const core::Error& error) {
    fuzz::check(!backend::isProgramFault(error), "the showcase reader fails with a fault");
    return;
  }
  fuzz::check(read != nullptr, "a good read gives a record");
  const auto written = records::toJsonNode(*read);
  fuzz::check(records::toJsonNode(*records::toProfileShowcasePreferencesDto(written)) == written,
              "a written record reads back the same");
}

void readPayloads(const std::string& text) {
  const auto changes = screen::readProfileIdentityChanges(text);
  if (changes.image) (void)changes.image->source.size();
  try {
    if (const auto input = screen::readShowcasePreferencesInput(text)) {
      for (const auto& row : input->assets)
        fuzz::check(static_cast<int>(row.showcaseVisibility) <= 3, "a visibility is a member");
    }
  } catch (const core::Error& error) {
    // A list of another kind, or an element that is no object or has no text key, refuses the
    // payload.
    fuzz::check(!backend::isProgramFault(error), "the payload reader fails with a fault");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  readBackend(text);
  readPayloads(text);

  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto pool = core::tasks::newThreadPool(1);
  fuzz::EventCounter counter(*bus, {services::profile::profileShowcasePreferencesLoaded});
  const auto service = services::profile::newService(bus, pool, nullptr);
  service->asyncProfileShowcasePreferencesLoaded(text);
  fuzz::check(counter.take(services::profile::profileShowcasePreferencesLoaded) <= 1,
              "one load, at most one event");
  service->release();
  core::tasks::teardown(*pool);
  return 0;
}
