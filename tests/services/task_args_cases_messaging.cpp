// The task-argument types of the pool's own, activity_center, profile, contacts, chat and message,
// for the round trip of task_args_test.cpp.

#include "core/tasks/task_arg.h"
#include "core/tasks/timer_task.h"
#include "services/activity_center/task_args.h"
#include "services/chat/task_args.h"
#include "services/contacts/task_args.h"
#include "services/message/task_args.h"
#include "services/profile/task_args.h"
#include "task_args_check.h"

namespace services::task_args_check {

// Lists the round-trip checks for the task pool's two argument records and for those of five
// services. Every row ends in taskArgCase, the first two directly and the others by way of
// TASK_ARG_CASE, so all become the same pair of a name and a deferred check. A check first encodes
// a filled record and decodes that text; only if this gave a record does it go on to decode "{}"
// and "null". The case name comes from json::recordName, not from the spelling in the row.
std::vector<TaskArgCase> messagingCases() {
  // The first two rows write out the call that the macro generates for the rest. Keys must stand
  // in the order in which the encoder writes them, and that order belongs to the type:
  // AsyncFetchReactionsForMessageTaskArg has "chatId" before "messageId",
  // AsyncMarkMessageAsUnreadTaskArg the reverse. For TimerTaskArg the expected sequence is
  // "$type", "timeoutInMilliseconds", "reason", "vptr", "slot"; the first and the last two are
  // common to the records and so are left out of the rows. A new field in a type needs its key
  // here at the matching position.
  return {
      // the pool's own
      taskArgCase<tasks::QObjectTaskArg>(&tasks::encodeQObjectTaskArg, &tasks::decodeQObjectTaskArg,
                                         {}),
      taskArgCase<tasks::TimerTaskArg>(&tasks::encodeTimerTaskArg, &tasks::decodeTimerTaskArg,
                                       {"timeoutInMilliseconds", "reason"}),
      // activity_center
      TASK_ARG_CASE(activity_center, AsyncActivityNotificationLoadTaskArg, "cursor", "limit",
                    "group", "readType"),
      // profile
      TASK_ARG_CASE(profile, SaveProfileShowcasePreferencesTaskArg, "preferences"),
      // contacts
      TASK_ARG_CASE(contacts, AsyncRequestContactInfoTaskArg, "pubkey"),
      TASK_ARG_CASE(contacts, LookupContactTaskArg, "value", "uuid", "chainId", "reason"),
      TASK_ARG_CASE(contacts, AsyncFetchContactsTaskArg, "pubkey"),
      TASK_ARG_CASE(contacts, FetchProfileShowcaseAccountsTaskArg, "address"),
      TASK_ARG_CASE(contacts, AsyncGetProfileShowcaseForContactTaskArg, "pubkey", "validate"),
      // chat
      TASK_ARG_CASE(chat, AsyncSendMessageTaskArg, "chatId", "processedMsg", "replyTo",
                    "contentType", "preferredUsername", "communityId", "standardLinkPreviews",
                    "mirvokLinkPreviews", "paymentRequests"),
      TASK_ARG_CASE(chat, AsyncSendImagesTaskArg, "chatId", "imagePathsJson", "msg", "replyTo",
                    "preferredUsername", "standardLinkPreviews", "mirvokLinkPreviews",
                    "paymentRequests"),
      TASK_ARG_CASE(chat, AsyncCheckChannelPermissionsTaskArg, "communityId", "chatId"),
      TASK_ARG_CASE(chat, AsyncCheckAllChannelsPermissionsTaskArg, "communityId", "addresses"),
      TASK_ARG_CASE(chat, AsyncGetActiveChatsTaskArg),
      // message
      TASK_ARG_CASE(message, AsyncFetchChatMessagesTaskArg, "chatId", "msgCursor", "limit"),
      TASK_ARG_CASE(message, AsyncGetFirstUnseenMessageIdForTaskArg, "chatId"),
      TASK_ARG_CASE(message, AsyncGetMessageByMessageIdTaskArg, "requestId", "messageId"),
      TASK_ARG_CASE(message, AsyncFetchReactionsForMessageTaskArg, "chatId", "messageId"),
      TASK_ARG_CASE(message, AsyncAddReactionTaskArg, "chatId", "messageId", "emoji"),
      TASK_ARG_CASE(message, AsyncRemoveReactionTaskArg, "reactionId", "chatId", "messageId",
                    "emoji"),
      TASK_ARG_CASE(message, AsyncMarkMessageAsUnreadTaskArg, "messageId", "chatId"),
      TASK_ARG_CASE(message, AsyncMarkAllMessagesReadTaskArg, "chatId"),
      TASK_ARG_CASE(message, AsyncMarkCertainMessagesReadTaskArg, "chatId", "messagesIds"),
      TASK_ARG_CASE(message, AsyncLoadCommunityMemberAllMessagesTaskArg, "communityId",
                    "memberPubKey"),
      TASK_ARG_CASE(message, AsyncGetTextURLsToUnfurlTaskArg, "text", "requestUuid"),
      TASK_ARG_CASE(message, AsyncUnfurlUrlsTaskArg, "urls", "requestUuid"),
      TASK_ARG_CASE(message, AsyncSearchMessagesInChatsAndCommunitiesTaskArg, "communityIds",
                    "chatIds", "searchTerm", "caseSensitive"),
  };
}

}  // namespace services::task_args_check
