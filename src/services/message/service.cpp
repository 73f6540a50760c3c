// The message service's QObject, its cursors, the message pages and the two steps applied to
// every fetched message.
#include "services/message/service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/chat/mentions.h"
#include "services/contacts/service.h"
#include "services/message/async_tasks.h"
#include "services/message/dto/message_replies.h"
#include "services/message/page_results.h"
#include "services/message/task_args.h"
#include "services/token/service.h"

namespace services::message {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// Creates the entry as a side effect, and loadInitialMessagesForChat takes an existing entry as a
// sign that the first page was already asked for. The table and the caller share one cursor, so a
// change made through either is seen by both.
std::shared_ptr<MessageCursor> getOrCreate(CursorTable& table, std::string_view chatId) {
  auto& cursor = table[std::string(chatId)];
  // operator[] inserts a null pointer for a new chat; filling it at once lets endRequest
  // dereference what it finds.
  if (!cursor) cursor = std::make_shared<MessageCursor>();
  return cursor;
}

}  // namespace

// The names are the ones tasks report to: a string such as "onAsyncLoadMoreMessagesForChat" given
// to taskArgFor must match its entry here. The table is built on the first call and lives until
// the program ends, so the returned reference stays valid.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // The slots in the order of the service's table.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onAsyncLoadReactionsForMessage", &S::onAsyncLoadReactionsForMessage, {"response"})
          .slot("onAsyncLoadPinnedMessagesForChat", &S::onAsyncLoadPinnedMessagesForChat,
                {"response"})
          .slot("onAsyncLoadMoreMessagesForChat", &S::onAsyncLoadMoreMessagesForChat, {"response"})
          .slot("onAsyncLoadCommunityMemberAllMessages", &S::onAsyncLoadCommunityMemberAllMessages,
                {"response"})
          .slot("onAsyncAddReaction", &S::onAsyncAddReaction, {"response"})
          .slot("onAsyncRemoveReaction", &S::onAsyncRemoveReaction, {"response"})
          .slot("onAsyncGetMessageById", &S::onAsyncGetMessageById, {"response"})
          .slot("onAsyncSearchMessages", &S::onAsyncSearchMessages, {"response"})
          .slot("onMarkAllMessagesRead", &S::onMarkAllMessagesRead, {"response"})
          .slot("onAsyncMarkMessageAsUnread", &S::onAsyncMarkMessageAsUnread, {"response"})
          .slot("onMarkCertainMessagesRead", &S::onMarkCertainMessagesRead, {"response"})
          .slot("onGetFirstUnseenMessageIdFor", &S::onGetFirstUnseenMessageIdFor, {"response"})
          .slot("onAsyncGetTextURLsToUnfurl", &S::onAsyncGetTextURLsToUnfurl, {"responseString"})
          .slot("onAsyncUnfurlUrlsFinished", &S::onAsyncUnfurlUrlsFinished, {"response"})
          .build();
  return info;
}

// `subscriptions_` is built from the member `events_`, as the parameter has been moved from by
// then. This relies on `events_` being declared before it in the class.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<contacts::Service> contactService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<network::Service> networkService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      chatService_(std::move(chatService)),
      contactService_(std::move(contactService)),
      tokenService_(std::move(tokenService)),
      walletAccountService_(std::move(walletAccountService)),
      networkService_(std::move(networkService)),
      subscriptions_(events_) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<contacts::Service> contactService,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<network::Service> networkService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool), std::move(chatService),
                                 std::move(contactService), std::move(tokenService),
                                 std::move(walletAccountService), std::move(networkService));
}

// Messages and pinned messages have separate tables, so a chat can have one request of each kind
// in flight, and finishing one history leaves the other open.
std::shared_ptr<MessageCursor> Service::getOrCreateMessageCursor(std::string_view chatId) {
  return getOrCreate(msgCursor_, chatId);
}

std::shared_ptr<MessageCursor> Service::getOrCreatePinnedMessageCursor(std::string_view chatId) {
  return getOrCreate(pinnedMsgCursor_, chatId);
}

// Uses find rather than getOrCreate: a failed reply with an empty or unknown chat id must not add
// a cursor. `value` and `mostRecent` are left alone, so the next request asks for the same page
// again.
void Service::endRequest(CursorTable& table, const std::string& chatId) {
  if (const auto found = table.find(chatId); found != table.end()) found->second->pending = false;
}

bool Service::asyncLoadMoreMessagesForChat(std::string_view chatId, std::int64_t limit) {
  if (chatId.empty()) {
    LOG_ERROR(topics::messagesService, "empty chat id", "procName", "asyncLoadMoreMessagesForChat");
    return false;
  }
  const auto cursor = getOrCreateMessageCursor(chatId);
  // Tested before `mostRecent`: while a page is on its way the answer is true and no second task
  // is posted.
  if (cursor->pending) return true;
  if (cursor->mostRecent) return false;
  auto arg = dispatch::taskArgFor<AsyncFetchChatMessagesTaskArg>(*this, &asyncFetchChatMessagesTask,
                                                                 "onAsyncLoadMoreMessagesForChat");
  arg.chatId = std::string(chatId);
  // The task gets the cursor's text, not the shared cursor, which belongs to the UI thread.
  arg.msgCursor = cursor->value;
  // A larger limit is cut to the page size: 100 becomes 40, while 20 stays 20.
  arg.limit = std::min(limit, kMaxPageSize);
  // Set before the task starts and cleared when its reply reaches the slot, by setCursorValue, by
  // the branch without a cursor or by endRequest. Until then further calls post nothing.
  cursor->pending = true;
  core::tasks::start(*threadpool_, arg);
  return true;
}

// The test is whether a cursor exists, not whether messages have arrived, so a second call during
// the first request also takes the path below. That path emits its empty event before returning,
// and false means that no page was requested.
bool Service::loadInitialMessagesForChat(std::string_view chatId) {
  if (!msgCursor_.contains(std::string(chatId)))
    return asyncLoadMoreMessagesForChat(chatId, kInitialPageSize);
  auto args = std::make_shared<MessagesLoadedArgs>();
  args->chatId = std::string(chatId);
  backend::emit(*events_, messagesLoaded, args);
  return false;
}

void Service::onAsyncLoadMoreMessagesForChat(const std::string& response) {
  // Declared outside both lambdas so that the failure handler can still read the chat id when
  // parsing stopped partway.
  MessagesPageResult page;
  backend::guarded(
      [&] {
        readMessagesPage(response, page);
        // An error reported by the task joins the path of a text that can't be parsed, so both end
        // the request and emit the empty event.
        if (!page.error.empty()) throw backend::RpcException(page.error);
        const auto cursor = getOrCreateMessageCursor(page.chatId);
        // An empty `value` means that no page has moved this cursor yet, so the pinned messages
        // are asked for along with the first page. This must come before setCursorValue, which
        // fills `value`.
        if (cursor->value.empty()) asyncLoadPinnedMessagesForChat(page.chatId);
        if (page.messagesCursor) {
          // For example, "c1" on an empty cursor moves it to "c1"; "c1" again, or an empty text,
          // marks the history complete, and asyncLoadMoreMessagesForChat then answers false.
          setCursorValue(*cursor, *page.messagesCursor);
        } else {
          // No cursor came back: nothing moves, but the request is over.
          cursor->pending = false;
        }
        // Both steps change the messages in place and have to run before the list is moved into
        // the event's arguments.
        replaceMentionsInMessages(page.messages);
        for (auto& message : page.messages) checkPaymentRequestsInMessage(message);
        auto args = std::make_shared<MessagesLoadedArgs>();
        args->chatId = std::move(page.chatId);
        args->messages = std::move(page.messages);
        args->reactions = std::move(page.reactions);
        backend::emit(*events_, messagesLoaded, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::messagesService, "Erorr load more messages for chat async", "msg", text);
        // Else the chat would never ask for a page again.
        endRequest(msgCursor_, page.chatId);
        // Listeners get the same event as on success, with the chat id and no messages, so one
        // waiting for this page still gets an answer.
        auto args = std::make_shared<MessagesLoadedArgs>();
        args->chatId = page.chatId;
        backend::emit(*events_, messagesLoaded, args);
      });
}

void Service::replaceMentionsInMessages(std::vector<chat::MessageDto>& messages) const {
  if (messages.empty()) return;
  // The contacts are fetched once for the whole page, and not at all for an empty one.
  const auto contacts = contactService_->getContacts();
  for (auto& message : messages)
    message.text = chat::replacePubKeysWithNames(contacts, message.text);
}

void Service::checkPaymentRequestsInMessage(chat::MessageDto& message) const {
  for (auto& request : message.paymentRequests) {
    // Skipped when both are present; if either is missing, the token found replaces key, symbol
    // and logo together.
    if (!request.tokenKey.empty() && !request.logoUri.empty()) continue;
    if (request.symbol.empty()) continue;
    const auto tokens = tokenService_->getTokensByChain(request.chainId);
    // Takes a pointer to the member to compare, so one search serves symbol and name. Null entries
    // in the list are passed over.
    auto matches = [&](auto field) {
      return std::find_if(tokens.begin(), tokens.end(), [&](const auto& token) {
        return token && global::equalsIgnoringAsciiCase((*token).*field, request.symbol);
      });
    };
    auto found = matches(&token::TokenItem::symbol);
    // Names are tried after the whole list has been searched by symbol, so a symbol match late in
    // the list wins over a name match near its start.
    if (found == tokens.end()) found = matches(&token::TokenItem::name);
    if (found == tokens.end()) {
      LOG_ERROR(topics::messagesService, "token is nil", "tokenKey", request.tokenKey, "procName",
                "checkPaymentRequestsInMessage");
      // The request stays as it came, and the message's other requests are still completed.
      continue;
    }
    request.tokenKey = (*found)->key;
    // The symbol is replaced too, because the match may differ in letter case or have been made by
    // name: a request for "abc" takes the token's own "ABC".
    request.symbol = (*found)->symbol;
    request.logoUri = (*found)->logoUri;
  }
}

// Unlike the page requests, this keeps no pending flag: each call posts a task of its own.
void Service::getFirstUnseenMessageIdFor(std::string_view chatId) {
  auto arg = dispatch::taskArgFor<AsyncGetFirstUnseenMessageIdForTaskArg>(
      *this, &asyncGetFirstUnseenMessageIdForTask, "onGetFirstUnseenMessageIdFor");
  arg.chatId = std::string(chatId);
  core::tasks::start(*threadpool_, arg);
}

void Service::onGetFirstUnseenMessageIdFor(const std::string& response) {
  backend::guarded(
      [&] {
        FirstUnseenReply reply = toFirstUnseenReply(backend::readJsonValue(response));
        // Checked before the event is built, so a reply that carries an error emits nothing.
        if (!reply.error.empty()) throw backend::RpcException(reply.error);
        auto args = std::make_shared<FirstUnseenMessageLoadedArgs>();
        args->chatId = std::move(reply.chatId);
        args->messageId = std::move(reply.messageId);
        backend::emit(*events_, firstUnseenMessageLoaded, args);
      },
      [&](const std::string& kind, const std::string& text) {
        // A failure is just logged. No event follows, unlike a failed page, so a listener can't
        // count on an answer to each request.
        LOG_ERROR(topics::messagesService, "error: ", "procName", "onGetFirstUnseenMessageIdFor",
                  "errName", kind, "errDesription", text);
      });
}

}  // namespace services::message
