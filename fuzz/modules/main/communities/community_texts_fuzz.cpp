// Any text QML hands the community screens as JSON: the addresses chosen to share with a
// community, and the intervals of a community's metrics chart, which the community service then
// posts as a task (its argument crosses to a worker as JSON, and the stand-in refuses the
// backend call without a login). The addresses are the array's elements, one each; a text that
// is no JSON is refused with the reader's error; no other exception, crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/communities/joining_details.h"
#include "services/community/service.h"
#include "stub_bridge.h"

namespace {

void addresses(const std::string& text) {
  try {
    const auto chosen = modules::main::communities::readAddressesToShare(text);
    const auto parsed = backend::readJsonValue(text);
    fuzz::check(chosen.size() == (parsed.is_array() ? parsed.size() : 0),
                "one address for each element of an array, none for other JSON");
  } catch (const core::Error& error) {
    fuzz::check(!backend::isProgramFault(error), "the addresses are refused with a fault");
  }
}

void metrics(const std::string& text) {
  const auto intervals = modules::main::chat_section::readMetricsIntervals(text);
  if (!intervals) return;
  const auto pool = core::tasks::newThreadPool(2);
  const auto service = services::community::newService(std::make_shared<backend::EventEmitter>(),
                                                       pool, nullptr, nullptr, nullptr);
  using services::community::CommunityMetricsType;
  for (const auto type :
       {CommunityMetricsType::MessagesTimestamps, CommunityMetricsType::MessagesCount})
    service->collectCommunityMetrics("0x02aa", type, *intervals);
  core::tasks::teardown(*pool);
  service->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  addresses(text);
  metrics(text);
  return 0;
}
