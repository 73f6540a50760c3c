// Any text handed to each of the chat, message and activity-center services' slots that read a
// task's result (pages, reactions, read state, searches, lookups, link plans and previews,
// notification pages), and the signal the text makes, through the message and activity-center
// handlers:
// the slot logs what it cannot read and goes on; no other exception, crash, hang or leak. A
// page that reads still reads, with the same messages and cursor, when one unreadable message
// is added to it. The
// services' QObjects are a stub bridge's handles; the pool runs what a slot posts (a first
// page's pinned messages), which the stand-in refuses without a login, before the input ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/signals/decode.h"
#include "core/json/reading.h"
#include "backend/signals/signal_type.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "global/user_profile.h"
#include "services/activity_center/service.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/message/page_results.h"
#include "services/message/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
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

bool readPage(const std::string& text, services::message::MessagesPageResult& page) {
  try {
    services::message::readMessagesPage(text, page);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// One unreadable message more in a page that reads costs the page nothing else.
void checkOneBadMessage(const std::string& text) {
  auto parsed = core::json::parseSignalText(text);
  if (!parsed || !parsed->is_object()) return;
  services::message::MessagesPageResult original;
  if (!readPage(text, original)) return;
  for (const char* bad :
       {R"({"id":"bad","links":"x"})", R"({"id":"bad","linkPreviews":[{"url":"https://a"}]})"}) {
    auto variant = *parsed;
    auto& messages = variant["messages"];
    if (messages.is_null()) messages = backend::signals::JsonNode::array();
    if (!messages.is_array()) return;
    messages.insert(messages.end(), backend::signals::JsonNode::parse(bad));
    services::message::MessagesPageResult page;
    fuzz::check(readPage(core::json::dumpText(variant), page),
                "one unreadable message does not fail the page");
    fuzz::check(page.messages.size() == original.messages.size(),
                "the unreadable message is left out, the others kept");
    fuzz::check(page.messagesCursor == original.messagesCursor &&
                    page.reactions.size() == original.reactions.size(),
                "the page keeps its cursor and reactions");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  const std::string text(fuzz::asText(data, size));
  // Fresh services and pool each time: their tables would otherwise grow over the run.
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto settings = services::settings::newService(bus);
  const auto networks = services::network::newService(bus, settings);
  const auto tokens = services::token::newService(bus, pool, networks, settings);
  const auto contacts = services::contacts::newService(bus, pool, networks, settings);
  const auto chats = services::chat::newService(bus, pool, contacts);
  const auto messages =
      services::message::newService(bus, pool, chats, contacts, tokens, nullptr, networks);
  const auto activity = services::activity_center::newService(bus, pool, chats);
  checkOneBadMessage(text);
  activity->asyncActivityNotificationLoaded(text);
  // A signal the text makes, through the message and activity-center handlers.
  messages->init();
  activity->init();
  if (const auto parsed = core::json::parseSignalText(text)) {
    backend::signals::SignalPtr decoded;
    try {
      decoded = backend::signals::decode(*parsed);
    } catch (const std::exception&) {
      // The signals manager logs what it cannot decode; nothing reaches the bus.
    }
    if (decoded) bus->emit(backend::signals::toEventName(decoded->signalType), decoded);
  }
  chats->onAsyncGetActiveChatsResponse(text);
  chats->onAsyncSendMessageDone(text);
  chats->onAsyncSendImagesDone(text);
  chats->onAsyncCheckChannelPermissionsDone(text);
  chats->onAsyncCheckAllChannelsPermissionsDone(text);
  messages->onAsyncLoadMoreMessagesForChat(text);
  messages->onAsyncLoadPinnedMessagesForChat(text);
  messages->onGetFirstUnseenMessageIdFor(text);
  messages->onAsyncLoadReactionsForMessage(text);
  messages->onAsyncLoadCommunityMemberAllMessages(text);
  messages->onAsyncAddReaction(text);
  messages->onAsyncRemoveReaction(text);
  messages->onAsyncGetMessageById(text);
  messages->onAsyncSearchMessages(text);
  messages->onMarkAllMessagesRead(text);
  messages->onAsyncMarkMessageAsUnread(text);
  messages->onMarkCertainMessagesRead(text);
  messages->onAsyncGetTextURLsToUnfurl(text);
  messages->onAsyncUnfurlUrlsFinished(text);
  for (const auto& service : {static_cast<dispatch::QObjectBase*>(activity.get()),
                              static_cast<dispatch::QObjectBase*>(messages.get()),
                              static_cast<dispatch::QObjectBase*>(chats.get()),
                              static_cast<dispatch::QObjectBase*>(contacts.get()),
                              static_cast<dispatch::QObjectBase*>(tokens.get()),
                              static_cast<dispatch::QObjectBase*>(settings.get())})
    service->release();
  core::tasks::teardown(*pool);
  return 0;
}
