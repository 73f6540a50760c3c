// Any text handed to the community service's result slots, and the signal the text makes
// through its handlers: the service logs what it cannot read and goes on; no other exception,
// crash, hang or leak. The service's QObject is a stub bridge's handle; what a slot or handler
// asks of the backend the stand-in refuses without a login.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/signals/decode.h"
#include "core/json/reading.h"
#include "backend/signals/signal_type.h"
#include "core/json/json_node.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "global/user_profile.h"
#include "services/community/dto/join_permissions.h"
#include "services/community/service.h"
#include "stub_bridge.h"

namespace {

void setUp() {
  static const bool done = [] {
    fuzz::quietLogs();
    fuzz_support::installStubBridge();
    global::userProfileInstance()->pubKey = "0x04" + std::string(128, 'a');
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  const std::string text(fuzz::asText(data, size));
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto service = services::community::newService(bus, pool, nullptr, nullptr, nullptr);
  service->init();
  service->asyncCommunitiesDataLoaded(text);
  if (const auto parsed = core::json::parseSignalText(text)) {
    backend::signals::SignalPtr decoded;
    try {
      decoded = backend::signals::decode(*parsed);
    } catch (const std::exception&) {
      // The signals manager logs what it cannot decode; nothing reaches the bus.
    }
    if (decoded) bus->emit(backend::signals::toEventName(decoded->signalType), decoded);
  }
  service->onAsyncAcceptRequestToJoinCommunityDone(text);
  service->onAsyncDeclineRequestToJoinCommunityDone(text);
  service->onAsyncCheckPermissionsToJoinDone(text);
  service->onAsyncRequestToJoinCommunityDone(text);
  service->onAsyncEditSharedAddressesDone(text);
  service->onAsyncLoadCuratedCommunitiesDone(text);
  service->onAsyncGetRevealedAccountsForMemberCompleted(text);
  service->onAsyncGetRevealedAccountsForAllMembersCompleted(text);
  service->onAsyncReevaluateCommunityMembersPermissionsCompleted(text);
  service->asyncCommunityInfoLoaded(text);
  service->onAsyncCommunityMemberActionCompleted(text);
  service->asyncCommunityMetricsLoaded(text);
  service->onAsyncCollapseCategoryDone(text);
  try {
    (void)services::community::Service::decodeRpcError(text);
  } catch (const core::Error&) {
  }
  try {
    const auto node = backend::readJsonValue(text);
    (void)services::community::toCheckPermissionsToJoinResponseDto(node);
    (void)services::community::toCommunityDto(node);
    (void)services::community::toSignParamsList(node);
  } catch (const core::Error&) {
  }
  service->release();
  core::tasks::teardown(*pool);
  return 0;
}
