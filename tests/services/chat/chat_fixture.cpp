/*
 * Builds the chat, message and token services on top of the contacts fixture, and gives tests
 * short ways to feed them data and read back what they did. Input takes two routes: some helpers
 * call a service handler directly on the test's thread, while task results wait in the fake
 * bridge's queue until a test delivers them. Recorded events and backend calls are read from the
 * last mark onwards, so a test prepares its state, marks, acts and then checks.
 */
#include "chat_fixture.h"

#include <chrono>
#include <thread>

#include "backend/signals/signal_type.h"
#include "global/debouncer.h"
#include "libmirvok.h"
#include "services/chat/event_args.h"
#include "services/message/event_args.h"

namespace services::chat::testing {

namespace {

// SetUp passes these to record one at a time. A test that compares the whole event list sees a new
// event of these services once its name is added here.
const std::string_view kRecorded[] = {
    activeChatsLoaded,
    chatsLoadingFailed,
    chatAddedOrUpdated,
    chatUpdate,
    channelLeft,
    chatMembersChanged,
    chatHistoryCleared,
    chatCreated,
    messageSendingSuccess,
    messageSendingFailed,
    chatMemberAdded,
    chatMemberRemoved,
    chatMemberUpdated,
    chatMuted,
    chatUnmuted,
    chatRenamed,
    groupChatDetailsUpdated,
    switchToOrCreateOneToOneChat,
    checkChannelPermissionsResponse,
    checkAllChannelsPermissionsResponse,
    checkAllChannelsPermissionsFailed,
    message::messagesLoaded,
    message::pinnedMessagesLoaded,
    message::firstUnseenMessageLoaded,
    message::messageReactionAdded,
    message::messageReactionRemoved,
    message::messageReactionActionFailed,
    message::messagesMarkedAsRead,
    message::messageMarkedAsUnread,
    message::searchMessagesLoaded,
    message::getMessageFinished,
    message::signalReactionsForMessageLoaded,
    message::communityMemberAllMessages,
    message::urlsUnfurlingPlanReady,
    message::urlsUnfurled,
    message::newMessageReceived,
    message::messageEdited,
    message::messageRemoved,
    message::messagePinned,
    message::messageUnpinned,
    message::messagesDeleted,
    message::messageReactionFromOthers,
    message::reloadMessages,
    message::envelopeSent,
    message::envelopeExpired,
    message::messageDelivered,
};

}  // namespace

// Both unread counts start at 0; tests that need others overwrite the fields of the returned
// object.
JsonNode chatJson(const std::string& id, int chatType, bool active,
                  const std::string& communityId) {
  return {{"id", id},
          {"name", "chat " + id},
          {"chatType", chatType},
          {"active", active},
          {"communityId", communityId},
          {"timestamp", 1},
          {"unviewedMessagesCount", 0},
          {"unviewedMentionsCount", 0}};
}

// The clock also fills the timestamp, and localChatId repeats chatId.
JsonNode messageJson(const std::string& id, const std::string& chatId, const std::string& from,
                     const std::string& text, std::int64_t clock) {
  return {{"id", id},     {"chatId", chatId}, {"localChatId", chatId}, {"from", from},
          {"text", text}, {"contentType", 1}, {"clock", clock},        {"timestamp", clock}};
}

void ChatTest::SetUp() {
  declare(chat::Service::staticClassInfo());
  declare(message::Service::staticClassInfo());
  declare(token::Service::staticClassInfo());
  declare(global::Debouncer::staticClassInfo());
  services::contacts::testing::ContactsTest::SetUp();
  // The order matters: the message service is built from the chat and token services, so both must
  // exist first.
  tokenService = token::newService(bus, pool, networkService, settingsService);
  chatService = chat::newService(bus, pool, service);
  messageService =
      message::newService(bus, pool, chatService, service, tokenService, nullptr, networkService);
  for (std::string_view name : kRecorded) record({name});
  // Marking last keeps whatever the construction caused out of a test's events and calls.
  mark();
}

void ChatTest::TearDown() {
  // The pool goes first, before the services that were built with it are released.
  core::tasks::teardown(*pool);
  for (auto* object : std::initializer_list<dispatch::QObjectBase*>{
           messageService.get(), chatService.get(), tokenService.get()}) {
    // Services are released in reverse order of construction. A pointer is still null if SetUp
    // stopped early.
    if (object != nullptr) object->release();
  }
  services::contacts::testing::ContactsTest::TearDown();
}

void ChatTest::storeChats(const std::vector<JsonNode>& chats) {
  // The reply goes straight into the slot, with a null error, so no task runs and the chats are
  // stored on return.
  chatService->onAsyncGetActiveChatsResponse(JsonNode{{"chats", chats}, {"error", nullptr}}.dump());
}

void ChatTest::signalMessagesNew(const JsonNode& event) {
  const JsonNode signal = {{"type", "messages.new"}, {"event", event}};
  chatService->onMessagesNewSignal(*backend::signals::MessageSignal::fromEvent(signal));
}

// One delivery may bring several results, so the total can pass the count. A failed assertion
// leaves this helper but not the calling test.
void ChatTest::deliverResults(std::size_t count) {
  std::size_t delivered = 0;
  while (delivered < count) {
    // Each wait gets a fresh ten seconds, so the limit applies to a batch and not to the whole
    // count.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fake().queuedSignals().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(fake().queuedSignals().empty())
        << "only " << delivered << " of " << count << " task results arrived";
    delivered += fake().deliverSignals();
  }
}

std::vector<JsonNode> ChatTest::paramsOf(const std::string& method) {
  std::vector<JsonNode> out;
  for (const auto& [called, params] : rpcCalls())
    if (called == method) out.push_back(params);
  return out;
}

std::vector<std::string> ChatTest::logLines(const std::string& text) {
  std::vector<std::string> out;
  // The level is read from the start of the line, so debug and info lines with the same text are
  // dropped.
  for (const auto& line : consoleLinesWith(text))
    if (line.starts_with("ERR") || line.starts_with("WRN")) out.push_back(line);
  return out;
}

}  // namespace services::chat::testing
