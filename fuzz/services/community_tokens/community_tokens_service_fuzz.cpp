// Any text handed to the community tokens service's slots that read a task's result (every
// community token, one community's token details): each slot logs what it cannot read and goes
// on; no exception, crash, hang or leak. What the cache takes in is what a lookup gives back.
// The service's QObject is a stub bridge's handle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/event_counter.h"
#include "fuzz/support/fuzz_check.h"
#include "services/community_tokens/event_args.h"
#include "services/community_tokens/service.h"
#include "stub_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto service = services::community_tokens::newService(
      bus, pool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  using services::community_tokens::communityTokenDetailsLoaded;
  fuzz::EventCounter events(*bus, {communityTokenDetailsLoaded});

  service->onGotAllCommunityTokens(text);
  for (const auto& token : service->communityTokensCache) {
    const auto found = service->getCommunityToken(token.chainId, token.address);
    fuzz::check(found.chainId == token.chainId && found.address == token.address,
                "a cached token is found again by its chain and address");
  }
  service->onCommunityTokensDetailsLoaded(text);
  fuzz::check(events.take(communityTokenDetailsLoaded) <= 1, "token details come once at most");
  service->onTokenHoldersTimeout();

  service->release();
  core::tasks::teardown(*pool);
  return 0;
}
