// Any reply text read as each messaging record: a record or one of the program's ordinary
// failures, never a program fault (an index or overflow fault, exhausted memory), another
// exception, a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/logging/log.h"
#include "fuzz/support/fuzz_check.h"
#include "services/chat/dto/activity_center_notification.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/link_preview.h"
#include "services/chat/dto/signal_records.h"
#include "services/chat/dto/stickers.h"
#include "services/community/dto/channel_permissions.h"
#include "services/community/dto/community.h"
#include "services/community/dto/join_permissions.h"
#include "services/contacts/dto/contacts.h"
#include "services/contacts/dto/profile_showcase.h"
#include "services/message/dto/pinned_message.h"
#include "services/message/page_results.h"
#include "stub_bridge.h"

namespace {

using core::json::JsonNode;
using namespace services;

// Runs one reader and lets it end in only two ways: a normal return, or a core::Error that
// isProgramFault does not count as a fault. An exception of another type is not caught here and
// ends the run. Each reader gets its own call, so a refusal by one does not keep the later ones
// from seeing the same input.
template <class Read>
void attempt(Read read) {
  try {
    read();
  } catch (const core::Error& error) {
    fuzz::check(!core::isProgramFault(error), "a messaging record fails with a program fault");
  }
}

// The work sits in the initialiser of a static, so it runs on the first input only. Without that,
// each input would open /dev/null again and install the bridge again.
void setUp() {
  static const bool done = [] {
    core::logging::setConsoleOutput(std::fopen("/dev/null", "w"), false);
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    fuzz_support::installStubBridge();
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The page results are read straight from their text.
  attempt([&] {
    // The page is local to the attempt, so whatever a failed read had already filled in is dropped
    // with it. Both page readers come before the decode because a text the decode refuses returns
    // early and would never reach them.
    services::message::MessagesPageResult page;
    services::message::readMessagesPage(text, page);
  });
  attempt([&] {
    services::message::PinnedMessagesPageResult page;
    services::message::readPinnedMessagesPage(text, page);
  });
  JsonNode node;
  try {
    // The readers below need a node, so a refused text ends the run here. That is a normal outcome
    // as long as the refusal is not a program fault.
    node = core::json::decode<JsonNode>(text, core::json::DecodeSetting::lenient);
  } catch (const core::Error& error) {
    fuzz::check(!core::isProgramFault(error), "the reply text fails with a program fault");
    return 0;
  }
  attempt([&] { (void)contacts::toContactsDto(node); });
  attempt([&] { (void)contacts::toImagesFromList(node); });
  attempt([&] { (void)contacts::toProfileShowcaseDto(node); });
  attempt([&] { (void)chat::toChatDto(node); });
  attempt([&] { (void)chat::toCommunityChatDto(node, "0x02", {}); });
  attempt([&] { (void)chat::toChatMember(node, "0x04"); });
  attempt([&] { (void)chat::toCategory(node); });
  attempt([&] { (void)chat::toMessageDto(node); });
  attempt([&] { (void)chat::toLinkPreview(node, true); });
  // The preview is made inside the attempt, so if toLinkPreview refuses the node, the split is not
  // reached. It passes false where the call above passes true, so both values of the flag are run.
  attempt([&] { (void)chat::splitLinkPreviews({chat::toLinkPreview(node, false)}); });
  attempt([&] { (void)community::toCheckAllChannelsPermissionsResponseDto(node); });
  attempt([&] { (void)community::toCommunityDto(node); });
  attempt([&] { (void)community::toCommunityMembershipRequestDto(node); });
  attempt([&] { (void)community::toCommunityTokenMetadata(node); });
  attempt([&] { (void)community::toCommunityTokenPermissionDto(node); });
  attempt([&] { (void)community::toCheckPermissionsToJoinResponseDto(node); });
  attempt([&] { (void)community::toCommunityTokenDto(node); });
  attempt([&] { (void)chat::toPinnedMessageUpdateDto(node); });
  attempt([&] { (void)message::toPinnedMessageDto(node); });
  attempt([&] { (void)chat::toStatusUpdateDto(node); });
  attempt([&] { (void)chat::toStickerPackDto(node); });
  attempt([&] { (void)chat::toActivityCenterNotificationsResponse(node); });
  return 0;
}
