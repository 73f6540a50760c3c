/*
 * Carries the message service's requests to its background tasks: a method fills one of these
 * records, starts it on the thread pool, and the task gets its input from it. Each struct is
 * paired with a describeRecord overload, chosen by the RecordTag of its type, that ties JSON keys
 * to members and names the base whose fields belong to the record too. A codec line follows the
 * description of each record that is posted. Adding a member therefore takes two edits, in the
 * struct and in its description; a member left out of the description is not part of the described
 * JSON.
 */
#pragma once

// Task arguments of the message service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::message {

// Read by the tasks that fetch a page of messages and a page of pinned messages.
struct AsyncFetchChatMessagesTaskArg : core::tasks::QObjectTaskArg {
  // The same three members serve ordinary and pinned messages, so the task that receives them
  // decides which kind is fetched.
  std::string chatId;
  // A position held as text; the service keeps separate cursor tables for messages and pinned
  // messages, so the caller must take it from the right one.
  std::string msgCursor;
  // The page size, zero until the caller sets it.
  std::int64_t limit = 0;
};

// The keys are string literals, independent of the C++ names: renaming a member leaves the JSON
// alone, while editing a literal changes what the other side must look for.
constexpr auto describeRecord(core::json::RecordTag<AsyncFetchChatMessagesTaskArg>) {
  using core::json::field;
  using R = AsyncFetchChatMessagesTaskArg;
  // The second template argument names the base record, which brings in the fields of
  // QObjectTaskArg. The text before the fields is the struct's name followed by ":ObjectType", so
  // it has to be changed together with the struct's name.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncFetchChatMessagesTaskArg:ObjectType", field("chatId", &R::chatId),
      field("msgCursor", &R::msgCursor), field("limit", &R::limit));
}
MIRVOK_TASK_ARG_CODEC(AsyncFetchChatMessagesTaskArg)

struct AsyncGetFirstUnseenMessageIdForTaskArg : core::tasks::QObjectTaskArg {
  // The chat is the only input of its own; the rest comes from the base.
  std::string chatId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetFirstUnseenMessageIdForTaskArg>) {
  using core::json::field;
  using R = AsyncGetFirstUnseenMessageIdForTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetFirstUnseenMessageIdForTaskArg:ObjectType", field("chatId", &R::chatId));
}
MIRVOK_TASK_ARG_CODEC(AsyncGetFirstUnseenMessageIdForTaskArg)

struct AsyncGetMessageByMessageIdTaskArg : core::tasks::QObjectTaskArg {
  // This record's key is "requestId", whereas the unfurling records use "requestUuid"; the two
  // spellings are not interchangeable.
  std::string requestId;
  std::string messageId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetMessageByMessageIdTaskArg>) {
  using core::json::field;
  using R = AsyncGetMessageByMessageIdTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetMessageByMessageIdTaskArg:ObjectType", field("requestId", &R::requestId),
      field("messageId", &R::messageId));
}
MIRVOK_TASK_ARG_CODEC(AsyncGetMessageByMessageIdTaskArg)

struct AsyncFetchReactionsForMessageTaskArg : core::tasks::QObjectTaskArg {
  // Needs both ids: the message and the chat it is in.
  std::string chatId;
  std::string messageId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncFetchReactionsForMessageTaskArg>) {
  using core::json::field;
  using R = AsyncFetchReactionsForMessageTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncFetchReactionsForMessageTaskArg:ObjectType", field("chatId", &R::chatId),
      field("messageId", &R::messageId));
}
MIRVOK_TASK_ARG_CODEC(AsyncFetchReactionsForMessageTaskArg)

struct AsyncAddReactionTaskArg : core::tasks::QObjectTaskArg {
  // Has no reaction id, unlike the removal record below, which names an existing reaction.
  std::string chatId;
  std::string messageId;
  std::string emoji;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncAddReactionTaskArg>) {
  using core::json::field;
  using R = AsyncAddReactionTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncAddReactionTaskArg:ObjectType", field("chatId", &R::chatId),
      field("messageId", &R::messageId), field("emoji", &R::emoji));
}
MIRVOK_TASK_ARG_CODEC(AsyncAddReactionTaskArg)

struct AsyncRemoveReactionTaskArg : core::tasks::QObjectTaskArg {
  // Identifies the reaction to remove; chat, message and emoji travel along with it.
  std::string reactionId;
  std::string chatId;
  std::string messageId;
  std::string emoji;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncRemoveReactionTaskArg>) {
  using core::json::field;
  using R = AsyncRemoveReactionTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncRemoveReactionTaskArg:ObjectType", field("reactionId", &R::reactionId),
      field("chatId", &R::chatId), field("messageId", &R::messageId), field("emoji", &R::emoji));
}
MIRVOK_TASK_ARG_CODEC(AsyncRemoveReactionTaskArg)

struct AsyncMarkMessageAsUnreadTaskArg : core::tasks::QObjectTaskArg {
  // Here the message id comes before the chat id, the reverse of the reaction records. Both are
  // plain strings, so a swapped assignment would still compile.
  std::string messageId;
  std::string chatId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncMarkMessageAsUnreadTaskArg>) {
  using core::json::field;
  using R = AsyncMarkMessageAsUnreadTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncMarkMessageAsUnreadTaskArg:ObjectType", field("messageId", &R::messageId),
      field("chatId", &R::chatId));
}
MIRVOK_TASK_ARG_CODEC(AsyncMarkMessageAsUnreadTaskArg)

struct AsyncMarkAllMessagesReadTaskArg : core::tasks::QObjectTaskArg {
  // Names only the chat, with no list of messages; the record for certain messages adds that list.
  std::string chatId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncMarkAllMessagesReadTaskArg>) {
  using core::json::field;
  using R = AsyncMarkAllMessagesReadTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncMarkAllMessagesReadTaskArg:ObjectType", field("chatId", &R::chatId));
}
MIRVOK_TASK_ARG_CODEC(AsyncMarkAllMessagesReadTaskArg)

// The key is "messagesIds" (fill-gaps uses "messageIds").
struct AsyncMarkCertainMessagesReadTaskArg : core::tasks::QObjectTaskArg {
  std::string chatId;
  std::vector<std::string> messagesIds;
};

// The literal keeps the doubled plural on purpose of matching the reader: changing it to the
// fill-gaps spelling would put the list under another key.
constexpr auto describeRecord(core::json::RecordTag<AsyncMarkCertainMessagesReadTaskArg>) {
  using core::json::field;
  using R = AsyncMarkCertainMessagesReadTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncMarkCertainMessagesReadTaskArg:ObjectType", field("chatId", &R::chatId),
      field("messagesIds", &R::messagesIds));
}
MIRVOK_TASK_ARG_CODEC(AsyncMarkCertainMessagesReadTaskArg)

struct AsyncLoadCommunityMemberAllMessagesTaskArg : core::tasks::QObjectTaskArg {
  // Holds no cursor or limit, unlike the page-fetching record, so a request cannot ask for just a
  // part.
  std::string communityId;
  std::string memberPubKey;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncLoadCommunityMemberAllMessagesTaskArg>) {
  using core::json::field;
  using R = AsyncLoadCommunityMemberAllMessagesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncLoadCommunityMemberAllMessagesTaskArg:ObjectType",
      field("communityId", &R::communityId), field("memberPubKey", &R::memberPubKey));
}
MIRVOK_TASK_ARG_CODEC(AsyncLoadCommunityMemberAllMessagesTaskArg)

struct AsyncGetTextURLsToUnfurlTaskArg : core::tasks::QObjectTaskArg {
  // The whole text being written, not its links; finding those is the task's work.
  std::string text;
  // Made by asyncGetTextURLsToUnfurl, which also returns it to its caller, so the later event can
  // be matched to this text.
  std::string requestUuid;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetTextURLsToUnfurlTaskArg>) {
  using core::json::field;
  using R = AsyncGetTextURLsToUnfurlTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetTextURLsToUnfurlTaskArg:ObjectType", field("text", &R::text),
      field("requestUuid", &R::requestUuid));
}
MIRVOK_TASK_ARG_CODEC(AsyncGetTextURLsToUnfurlTaskArg)

struct AsyncUnfurlUrlsTaskArg : core::tasks::QObjectTaskArg {
  // Holds at least one URL when posted by asyncUnfurlUrls, which returns early on an empty list.
  std::vector<std::string> urls;
  std::string requestUuid;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncUnfurlUrlsTaskArg>) {
  using core::json::field;
  using R = AsyncUnfurlUrlsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("AsyncUnfurlUrlsTaskArg:ObjectType",
                                                            field("urls", &R::urls),
                                                            field("requestUuid", &R::requestUuid));
}
MIRVOK_TASK_ARG_CODEC(AsyncUnfurlUrlsTaskArg)

// Never posted by itself: the base of the search argument.
struct AsyncSearchTermTaskArg : core::tasks::QObjectTaskArg {
  std::string searchTerm;
  // A search ignores case unless the caller sets this.
  bool caseSensitive = false;
};

// Needed although the record is not posted, because the derived search record names it as its
// base. That is also why no codec line follows.
constexpr auto describeRecord(core::json::RecordTag<AsyncSearchTermTaskArg>) {
  using core::json::field;
  using R = AsyncSearchTermTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncSearchTermTaskArg:ObjectType", field("searchTerm", &R::searchTerm),
      field("caseSensitive", &R::caseSensitive));
}

// Written with its own lists first, then the search term of its base.
struct AsyncSearchMessagesInChatsAndCommunitiesTaskArg : AsyncSearchTermTaskArg {
  // Two separate lists, so one search can cover whole communities and single chats together.
  std::vector<std::string> communityIds;
  std::vector<std::string> chatIds;
};

constexpr auto describeRecord(
    core::json::RecordTag<AsyncSearchMessagesInChatsAndCommunitiesTaskArg>) {
  using core::json::field;
  using R = AsyncSearchMessagesInChatsAndCommunitiesTaskArg;
  // The base here is AsyncSearchTermTaskArg, which in turn names QObjectTaskArg. Naming
  // QObjectTaskArg directly, as the other records do, would leave searchTerm and caseSensitive out
  // of the description.
  return core::json::record<R, AsyncSearchTermTaskArg>(
      "AsyncSearchMessagesInChatsAndCommunitiesTaskArg:ObjectType",
      field("communityIds", &R::communityIds), field("chatIds", &R::chatIds));
}
MIRVOK_TASK_ARG_CODEC(AsyncSearchMessagesInChatsAndCommunitiesTaskArg)

}  // namespace services::message
