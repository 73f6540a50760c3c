// Any text as the backend's reply to a share link's parse, read by the shared URLs service and
// its record reader: the service never raises, and a link it calls unsupported has every part
// empty. The stand-in answers the parse with the text (its reply hook).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "libmirvok.h"
#include "services/shared_urls/service.h"
#include "stub_bridge.h"

namespace {

bool isEmpty(const services::shared_urls::SharedUrlDto& url) {
  const auto& c = url.community;
  const auto& ch = url.channel;
  const auto& u = url.contact;
  return c.displayName.empty() && c.description.empty() && c.membersCount == 0 && c.color.empty() &&
         c.tagIndices.empty() && c.communityId.empty() && ch.emoji.empty() &&
         ch.displayName.empty() && ch.description.empty() && ch.color.empty() && ch.uuid.empty() &&
         u.displayName.empty() && u.description.empty() && u.publicKey.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  standin_reset();
  const std::string text(fuzz::asText(data, size));
  const auto pool = core::tasks::newThreadPool(1);
  const auto service =
      services::shared_urls::newService(std::make_shared<backend::EventEmitter>(), pool);
  standin_script_reply("sharedurls_parseSharedURL", text.c_str());
  const auto parsed = service->parseSharedUrl("https://mirvok.app/c/G00A#zQ3sh");
  fuzz::check(!parsed.unsupportedLink || isEmpty(parsed), "an unsupported link names nothing");
  // The record reader alone, on the text as a result.
  try {
    (void)services::shared_urls::toSharedUrlDto(backend::readJsonValue(text));
  } catch (const core::Error& error) {
    fuzz::check(!backend::isProgramFault(error), "the shared URL reader fails with a fault");
  }
  service->release();
  core::tasks::teardown(*pool);
  standin_reset();
  return 0;
}
