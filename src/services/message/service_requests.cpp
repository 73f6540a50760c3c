// The posting side of the read-state requests, the single lookups and the search: each checks
// its arguments and posts one task whose result reaches a slot of the service.
#include "backend/uuid.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/message/async_tasks.h"
#include "services/message/service.h"
#include "services/message/task_args.h"

namespace services::message {

namespace topics = core::logging::topics;

namespace {

// Returns true when the id is refused, so the caller has to return on true. The refusal is only
// logged; no event tells listeners about it.
bool refuseEmptyChatId(std::string_view chatId, std::string_view procName) {
  if (!chatId.empty()) return false;
  LOG_ERROR(topics::messagesService, "empty chat id", "procName", procName);
  return true;
}

}  // namespace

// Posts the request and returns at once; the outcome comes through onMarkAllMessagesRead. The slot
// is given as text, so renaming that method means changing the name here too.
void Service::markAllMessagesRead(std::string_view chatId) {
  if (refuseEmptyChatId(chatId, "markAllMessagesRead")) return;
  auto arg = dispatch::taskArgFor<AsyncMarkAllMessagesReadTaskArg>(
      *this, &asyncMarkAllMessagesReadTask, "onMarkAllMessagesRead");
  // The copy is needed because the view may no longer be valid when the task runs on the pool.
  arg.chatId = std::string(chatId);
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

// Only the chat id is checked: an empty list of message ids is still posted as a request.
void Service::markCertainMessagesRead(std::string_view chatId,
                                      const std::vector<std::string>& messagesIds) {
  if (refuseEmptyChatId(chatId, "markCertainMessagesRead")) return;
  auto arg = dispatch::taskArgFor<AsyncMarkCertainMessagesReadTaskArg>(
      *this, &asyncMarkCertainMessagesReadTask, "onMarkCertainMessagesRead");
  arg.chatId = std::string(chatId);
  arg.messagesIds = messagesIds;
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

// The message id is passed on unchecked, and an empty one is posted like any other; only an empty
// chat id stops the request.
void Service::markMessageAsUnread(std::string_view chatId, std::string_view messageId) {
  if (refuseEmptyChatId(chatId, "markMessageAsUnread")) return;
  auto arg = dispatch::taskArgFor<AsyncMarkMessageAsUnreadTaskArg>(
      *this, &asyncMarkMessageAsUnreadTask, "onAsyncMarkMessageAsUnread");
  arg.messageId = std::string(messageId);
  arg.chatId = std::string(chatId);
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

// Needs both ids. If either is empty this is logged and no task starts, so no
// signalReactionsForMessageLoaded event follows from this call.
void Service::asyncLoadReactionsForMessage(std::string_view chatId, std::string_view messageId) {
  if (chatId.empty() || messageId.empty()) {
    LOG_ERROR(topics::messagesService, "empty chat id or message id", "procName",
              "asyncLoadReactionsForMessage");
    return;
  }
  auto arg = dispatch::taskArgFor<AsyncFetchReactionsForMessageTaskArg>(
      *this, &asyncFetchReactionsForMessageTask, "onAsyncLoadReactionsForMessage");
  arg.chatId = std::string(chatId);
  arg.messageId = std::string(messageId);
  core::tasks::start(*threadpool_, arg);
}

// The id is made here and returned as soon as the task is posted. The caller keeps it and compares
// it with the `requestId` in getMessageFinished, which lets several lookups run at once without
// their answers being confused.
backend::Uuid Service::asyncGetMessageById(std::string_view messageId) {
  const backend::Uuid requestId = backend::newUuid();
  auto arg = dispatch::taskArgFor<AsyncGetMessageByMessageIdTaskArg>(
      *this, &asyncGetMessageByMessageIdTask, "onAsyncGetMessageById");
  // Carried as text in the task's arguments; onAsyncGetMessageById parses it back from the reply.
  arg.requestId = backend::toString(requestId);
  arg.messageId = std::string(messageId);
  core::tasks::start(*threadpool_, arg);
  return requestId;
}

// Posts without checking the ids, so empty ones reach the task as they are. The messages come back
// through onAsyncLoadCommunityMemberAllMessages.
void Service::asyncLoadCommunityMemberAllMessages(std::string_view communityId,
                                                  std::string_view memberPubKey) {
  auto arg = dispatch::taskArgFor<AsyncLoadCommunityMemberAllMessagesTaskArg>(
      *this, &asyncLoadCommunityMemberAllMessagesTask, "onAsyncLoadCommunityMemberAllMessages");
  arg.communityId = std::string(communityId);
  arg.memberPubKey = std::string(memberPubKey);
  core::tasks::start(*threadpool_, arg);
}

void Service::asyncSearchMessages(const std::vector<std::string>& communityIds,
                                  const std::vector<std::string>& chatIds,
                                  std::string_view searchTerm) {
  // One of the two lists is enough: no communities and one chat passes, while two empty lists are
  // refused. A refused search is only logged, so a caller must not wait for searchMessagesLoaded
  // after it.
  if (communityIds.empty() && chatIds.empty()) {
    LOG_ERROR(topics::messagesService, "either community ids or chat ids or both must be set",
              "procName", "asyncSearchMessages");
    return;
  }
  // Only a term of length zero is refused; a single space passes and is searched for as given.
  if (searchTerm.empty()) {
    LOG_ERROR(topics::messagesService, "the searched term cannot be empty", "procName",
              "asyncSearchMessages");
    return;
  }
  auto arg = dispatch::taskArgFor<AsyncSearchMessagesInChatsAndCommunitiesTaskArg>(
      *this, &asyncSearchMessagesInChatsAndCommunitiesTask, "onAsyncSearchMessages");
  arg.communityIds = communityIds;
  arg.chatIds = chatIds;
  arg.searchTerm = std::string(searchTerm);
  // Fixed here and not a parameter, so callers of this method cannot ask for a case-sensitive
  // search.
  arg.caseSensitive = false;
  core::tasks::start(*threadpool_, arg);
}

}  // namespace services::message
