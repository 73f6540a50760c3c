/*
 * Decodes the JSON text of a finished page request straight into a result record. Both public
 * readers go through readPage, which checks that the text holds an object and then fills the
 * caller's record from the field tables in the describeRecord overloads. Lists and cursors have
 * their own readers there, so a value of the wrong kind is skipped and the rest of the page is
 * still read.
 */
#include "services/message/page_results.h"

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/kept_list.h"
#include "core/logging/log.h"

namespace services::message {

namespace json = core::json;
namespace topics = core::logging::topics;
using json::field;
using json::JsonReader;

namespace {

// A text member; any other kind leaves no value.
void readTextIfString(JsonReader& r, std::optional<std::string>& value) {
  // Cleared before the kind is known, so null or a number ends as no value. That differs from an
  // empty text, which setCursorValue takes as the end of the history.
  value.reset();
  if (json::peekValueKind(r) != json::JsonValueKind::String) {
    // The unwanted value still has to be consumed, or the reader would not stand at the next
    // member.
    json::skipValue(r);
    return;
  }
  value = json::readString(r);
}

// A list read element by element with a record's own reader; any other kind gives none. An
// element that cannot be read is left out: the page keeps its other elements and its cursor.
template <class T, void (*ReadOne)(JsonReader&, T&), const json::ListSite& site>
void readList(JsonReader& r, std::vector<T>& list) {
  // Emptied first, so a value that is not an array leaves no elements from before.
  list.clear();
  if (json::peekValueKind(r) != json::JsonValueKind::Array) {
    json::skipValue(r);
    return;
  }
  json::readKeptList(r, list, site, ReadOne);
}

// These are template arguments of readList taken by reference, so they need static storage, which
// namespace scope gives them.
constexpr json::ListSite kPageMessages{topics::messagesService, "chatMessages", "messages"};
constexpr json::ListSite kPageReactions{topics::messagesService, "emojiReactionsByChatID",
                                        "reactions"};
constexpr json::ListSite kPinnedMessages{topics::messagesService, "chatPinnedMessages",
                                         "pinnedMessages"};

template <class T>
void readPage(std::string_view text, T& page, std::string_view notAnObject) {
  auto stream = core::streams::newMemoryInputStream(text);
  JsonReader r(stream, json::decodeFlags(json::DecodeSetting::lenientKinds));
  // Checked before any member is read: an array or a bare text fails here with the caller's
  // wording and `page` untouched.
  if (json::peekValueKind(r) != json::JsonValueKind::Object)
    throw core::ValueError(std::string(notAnObject));
  json::readRecord(r, &page, json::RecordInfo<T>::shape);
}

}  // namespace

// The unnamed tag argument just selects the overload for this record. The names must match the
// keys of the task's text.
constexpr auto describeRecord(json::RecordTag<MessagesPageResult>) {
  using R = MessagesPageResult;
  return json::record<R>("MessagesPageResult", field("chatId", &R::chatId),
                         field("error", &R::error),
                         field("messages", &R::messages,
                               readList<chat::MessageDto, chat::readMessageDto, kPageMessages>),
                         field("messagesCursor", &R::messagesCursor, readTextIfString),
                         field("reactions", &R::reactions,
                               readList<chat::ReactionDto, chat::readReactionDto, kPageReactions>));
}

constexpr auto describeRecord(json::RecordTag<PinnedMessagesPageResult>) {
  using R = PinnedMessagesPageResult;
  return json::record<R>("PinnedMessagesPageResult", field("chatId", &R::chatId),
                         field("error", &R::error),
                         field("pinnedMessages", &R::pinnedMessages,
                               readList<PinnedMessageDto, readPinnedMessageDto, kPinnedMessages>),
                         field("pinnedMessagesCursor", &R::pinnedMessagesCursor, readTextIfString),
                         field("reactions", &R::reactions,
                               readList<chat::ReactionDto, chat::readReactionDto, kPageReactions>));
}

// Fills the caller's record in place instead of returning one, so that after a failure the caller
// can still use the chat id to end that chat's request.
void readMessagesPage(std::string_view text, MessagesPageResult& partial) {
  readPage(text, partial, "load more messages response is not a json object");
}

void readPinnedMessagesPage(std::string_view text, PinnedMessagesPageResult& partial) {
  readPage(text, partial, "load pinned messages response is not a json object");
}

}  // namespace services::message
