// The pinned messages of a chat, fetched after the chat's first page.
#include <exception>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/message/async_tasks.h"
#include "services/message/page_results.h"
#include "services/message/service.h"
#include "services/message/task_args.h"

namespace services::message {

namespace topics = core::logging::topics;

// Posts at most one request per chat at a time. Of two calls in a row the first sets `pending` and
// starts a task, and the second returns without doing anything until the result slot has cleared
// the flag.
void Service::asyncLoadPinnedMessagesForChat(std::string_view chatId) {
  if (chatId.empty()) {
    LOG_ERROR(topics::messagesService, "empty chat id", "procName",
              "asyncLoadPinnedMessagesForChat");
    return;
  }
  const auto cursor = getOrCreatePinnedMessageCursor(chatId);
  if (cursor->pending || cursor->mostRecent) return;
  auto arg = dispatch::taskArgFor<AsyncFetchChatMessagesTaskArg>(
      *this, &asyncFetchPinnedChatMessagesTask, "onAsyncLoadPinnedMessagesForChat");
  arg.chatId = std::string(chatId);
  arg.msgCursor = cursor->value;
  arg.limit = kMaxPageSize;
  // Set on the shared cursor before the task starts, so the request already counts as running when
  // the pool takes it.
  cursor->pending = true;
  core::tasks::start(*threadpool_, arg);
}

// Uses find and not operator[], so asking about an unknown chat gives 0 without adding an entry
// for it. pinUnpinMessage builds its new counts on this value.
std::int64_t Service::getNumOfPinnedMessages(std::string_view chatId) const {
  const auto found = numOfPinnedMessagesPerChat_.find(std::string(chatId));
  return found != numOfPinnedMessagesPerChat_.end() ? found->second : 0;
}

void Service::onAsyncLoadPinnedMessagesForChat(const std::string& response) {
  // Lives outside the guarded work so that the failure branch can still use the chat id, if it was
  // read before the failure.
  PinnedMessagesPageResult page;
  backend::guarded(
      [&] {
        readPinnedMessagesPage(response, page);
        if (!page.error.empty()) throw backend::RpcException(page.error);
        const auto cursor = getOrCreatePinnedMessageCursor(page.chatId);
        if (page.pinnedMessagesCursor) {
          setCursorValue(*cursor, *page.pinnedMessagesCursor);
        } else {
          // A page without a cursor still has to end the request; with `pending` left true,
          // asyncLoadPinnedMessagesForChat would return early for this chat from then on.
          cursor->pending = false;
        }
        // Replaces the stored count with the size of this page; it must be taken before the list
        // is moved into the event's arguments below.
        numOfPinnedMessagesPerChat_[page.chatId] =
            static_cast<std::int64_t>(page.pinnedMessages.size());
        for (auto& pinned : page.pinnedMessages) checkPaymentRequestsInMessage(pinned.message);
        auto args = std::make_shared<PinnedMessagesLoadedArgs>();
        args->chatId = std::move(page.chatId);
        args->pinnedMessages = std::move(page.pinnedMessages);
        args->reactions = std::move(page.reactions);
        backend::emit(*events_, pinnedMessagesLoaded, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::messagesService, "Error load pinned messages for chat async", "msg",
                  text);
        endRequest(pinnedMsgCursor_, page.chatId);
        // Listeners get the same event after a failure, with empty lists, so a load is answered
        // either way.
        auto args = std::make_shared<PinnedMessagesLoadedArgs>();
        args->chatId = page.chatId;
        backend::emit(*events_, pinnedMessagesLoaded, args);
      });
}

}  // namespace services::message
