// Any text handed to the community tokens service's slots that read a task's result (every
// community token, one community's token details, a token's holders, the owner token's
// holder) and to its handlers of received tokens and collectibles: each logs what it cannot
// read and goes on; no exception, crash, hang or leak. What the cache takes in is what a lookup
// gives back; a holders answer comes once, as a list or as a failure; the owner token's holder
// is always announced once. The service's QObject is a stub bridge's handle; no backend is
// linked, so a registration fails after its event.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/event_counter.h"
#include "fuzz/support/fuzz_check.h"
#include "services/community_tokens/event_args.h"
#include "services/community_tokens/received_token.h"
#include "services/community_tokens/service.h"
#include "stub_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto service = services::community_tokens::newService(
      bus, pool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  namespace ct = services::community_tokens;
  fuzz::EventCounter events(*bus, {ct::communityTokenDetailsLoaded, ct::communityTokenOwnersFetched,
                                   ct::communityTokenOwnersLoadingFailed,
                                   ct::ownerTokenOwnerAddress, ct::communityTokenReceived});

  service->onGotAllCommunityTokens(text);
  for (const auto& token : service->communityTokensCache) {
    const auto found = service->getCommunityToken(token.chainId, token.address);
    fuzz::check(found.chainId == token.chainId && found.address == token.address,
                "a cached token is found again by its chain and address");
  }
  service->onCommunityTokensDetailsLoaded(text);
  fuzz::check(events.take(ct::communityTokenDetailsLoaded) <= 1, "token details come once at most");
  service->onTokenHoldersTimeout();

  service->onCommunityTokenOwnersFetched(text);
  fuzz::check(events.take(ct::communityTokenOwnersFetched) +
                      events.take(ct::communityTokenOwnersLoadingFailed) ==
                  1,
              "a holders answer is announced once");
  service->onGetOwnerTokenOwner(text);
  fuzz::check(events.take(ct::ownerTokenOwnerAddress) == 1, "the owner token's holder comes once");

  service->onCommunityTokenReceived(text, {"0x01"});
  service->onCollectiblesReceived(text, {"0x01"});
  service->onCollectiblesReceived(text, {});
  try {
    const auto received = ct::toReceivedToken(text);
    fuzz::check(received.address.rfind("0x", 0) == 0 && received.address.size() == 42,
                "a received token's address is 20 bytes");
  } catch (const core::Error&) {
  }

  service->release();
  core::tasks::teardown(*pool);
  return 0;
}
