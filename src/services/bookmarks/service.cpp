/*
 * Keeps an in-memory list of bookmarks in step with the backend. Store, delete and update send
 * their RPC first and touch the list after it returned without raising; they report through their
 * return value and emit no event. Records arriving with a message signal take the other path: they
 * are applied to the list at once and then announced as events. Both paths meet in find, put and
 * erase, which go by URL, so a URL is held at most once. Signals are followed from the call of
 * init on.
 */
#include "services/bookmarks/service.h"

#include <algorithm>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/signal_event.h"
#include "core/error.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"

namespace services::bookmarks {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The record the backend stores: what the user gave, nothing of the backend's own yet.
JsonNode bookmarkObject(std::string_view url, std::string_view name) {
  JsonNode object = JsonNode::object();
  object["url"] = std::string(url);
  object["name"] = std::string(name);
  object["imageUrl"] = "";
  object["removed"] = false;
  object["deletedAt"] = 0;
  return object;
}

// A stored record: the call's URL and name, the rest as the backend's reply gives it.
BookmarkDto storedRecord(std::string_view url, std::string_view name, const JsonNode& result) {
  BookmarkDto bookmark;
  bookmark.url = url;
  bookmark.name = name;
  // A reply of another kind than an object is no failure: the record then keeps the image, removal
  // mark and deletion time that BookmarkDto starts with.
  if (result.is_object()) {
    // The kind is checked before the text is taken, because get raises on a value that is not
    // text. By now the backend has answered the call, and a raise here would make the caller
    // report a failure.
    if (const JsonNode* image = core::json::member(result, "imageUrl"); image && image->is_string())
      bookmark.imageUrl = image->get<std::string>();
    if (const JsonNode* removed = core::json::member(result, "removed"))
      bookmark.removed = core::json::boolOf(*removed);
    if (const JsonNode* deletedAt = core::json::member(result, "deletedAt"))
      bookmark.deletedAt = core::json::intOf(*deletedAt);
  }
  return bookmark;
}

// The call site is a default argument so that it is taken where logFailure is called and not
// inside this helper.
void logFailure(std::string_view procName, const std::string& kind, const std::string& text,
                const core::logging::CallSite& where = core::logging::CallSite::current()) {
  backend::logSlotFailure(topics::bookmarksService, procName, kind, text, "errDescription", where);
}

}  // namespace

std::vector<BookmarkDto> readBookmarkList(const JsonNode& result) {
  std::vector<BookmarkDto> list;
  // A null result ends here as well. getBookmarks treats the empty list as a successful fetch and
  // does not ask again.
  if (!result.is_array()) return list;
  const core::json::ListSite site{topics::bookmarksService, "browsers_getBookmarks", "result"};
  for (const auto& element : result) {
    if (element.is_object())
      list.push_back(chat::toBookmarkDto(element));
    else
      core::json::logElementLeftOut(site, "", core::ValueError("object expected"));
  }
  return list;
}

// Members are initialised in the order of their declaration, events_ before subscriptions_, so the
// pointer is copied while the parameter still holds it and moved afterwards. Declaring
// subscriptions_ first would leave events_ null.
Service::Service(std::shared_ptr<backend::EventEmitter> events)
    : events_(events), subscriptions_(std::move(events)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events) {
  return std::make_shared<Service>(std::move(events));
}

void Service::init() {
  using backend::signals::signalEvent;
  using backend::signals::SignalType;
  // The handler holds a bare pointer to the service. That works because subscriptions_ belongs to
  // the service and is its last member, so it is destroyed before the list the handler works on.
  subscriptions_.on(signalEvent<SignalType::MessagesNew>,
                    [this](const backend::signals::MessageSignal& signal) {
                      // A failure while a signal is handled is logged here and goes no further;
                      // the records handled before it stay applied.
                      backend::guardedLog(topics::bookmarksService, "bookmarks signal failed",
                                          [&] { onMessagesNew(signal); });
                    });
}

// The pointer leads into the vector, so it is good only until the next put or erase. The search is
// linear.
BookmarkDto* Service::find(std::string_view url) {
  const auto it = std::find_if(bookmarks_.begin(), bookmarks_.end(),
                               [&](const BookmarkDto& b) { return b.url == url; });
  return it == bookmarks_.end() ? nullptr : &*it;
}

void Service::put(BookmarkDto bookmark) {
  if (BookmarkDto* known = find(bookmark.url)) {
    *known = std::move(bookmark);
    return;
  }
  bookmarks_.push_back(std::move(bookmark));
}

void Service::erase(std::string_view url) {
  std::erase_if(bookmarks_, [&](const BookmarkDto& b) { return b.url == url; });
}

std::vector<BookmarkDto> Service::getBookmarks() {
  if (!bookmarksFetched_) {
    backend::guardedLog(topics::bookmarksService, "error fetching bookmarks: ", [&] {
      const auto response = backend::callPrivateRPC("browsers_getBookmarks");
      // Records go through put because the list may already hold some from a signal or from
      // storeBookmark. With A held and a reply of A and B, A is replaced in its place and B is
      // appended; a plain append would hold A twice.
      for (auto& bookmark : readBookmarkList(response.result))
        if (!bookmark.removed) put(std::move(bookmark));
      // Set last, so that a raise from the call or from the reading leaves it false and the next
      // call fetches again. Records already put by then are replaced by that fetch, not doubled.
      bookmarksFetched_ = true;
    });
  }
  return bookmarks_;
}

BookmarkOutcome Service::storeBookmark(std::string_view url, std::string_view name) {
  if (global::isBlank(url)) return {};
  return backend::guarded(
      [&] {
        JsonNode params = JsonNode::array();
        params.push_back(bookmarkObject(url, name));
        const auto response = backend::callPrivateRPC(global::tevuextMethod("addBookmark"), params);
        BookmarkDto bookmark = storedRecord(url, name, response.result);
        // A copy goes into the list, since the outcome returned below takes the record itself.
        put(bookmark);
        return BookmarkOutcome{std::move(bookmark), {}};
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("storeBookmark", kind, text);
        return BookmarkOutcome{std::nullopt, text};
      });
}

bool Service::deleteBookmark(std::string_view url) {
  // Known means held in this list. Before the first fetch a bookmark that only the backend has
  // counts as unknown, and nothing is sent.
  if (find(url) == nullptr) return false;
  return backend::guarded(
      [&] {
        JsonNode params = JsonNode::array();
        params.push_back(std::string(url));
        backend::callPrivateRPC(global::tevuextMethod("removeBookmark"), params);
        // Follows the call, so that a failed removal leaves the bookmark in the list.
        erase(url);
        return true;
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("deleteBookmark", kind, text);
        return false;
      });
}

BookmarkOutcome Service::updateBookmark(std::string_view oldUrl, std::string_view newUrl,
                                        std::string_view name) {
  if (find(oldUrl) == nullptr) return {};
  return backend::guarded(
      [&] {
        JsonNode params = JsonNode::array();
        params.push_back(std::string(oldUrl));
        params.push_back(bookmarkObject(newUrl, name));
        const auto response =
            backend::callPrivateRPC(global::tevuextMethod("updateBookmark"), params);
        BookmarkDto bookmark = storedRecord(newUrl, name, response.result);
        // The old record goes first, so the updated one lands at the end of the list, even when
        // its URL is unchanged: in A, B, C, changing A to D gives B, C, D. When the new URL is
        // already held, put replaces that record: changing A to C gives B, C.
        erase(oldUrl);
        put(bookmark);
        return BookmarkOutcome{std::move(bookmark), {}};
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("updateBookmark", kind, text);
        return BookmarkOutcome{std::nullopt, text};
      });
}

void Service::onMessagesNew(const backend::signals::MessageSignal& signal) {
  for (const auto& record : signal.bookmarks) {
    if (record.removed) {
      if (find(record.url) == nullptr) continue;
      erase(record.url);
      auto args = std::make_shared<BookmarkRemovedArgs>();
      args->url = record.url;
      // The event leaves after the list has changed, so a listener that asks for the bookmarks no
      // longer finds this one.
      backend::emit(*events_, bookmarkRemoved, std::move(args));
      continue;
    }
    // Asked before put, because afterwards the URL is found in either case and an addition would
    // be announced as an update.
    const bool known = find(record.url) != nullptr;
    BookmarkDto stored = record;
    // A record that is not removed is kept without a deletion time; the event below carries this
    // same copy.
    stored.deletedAt = 0;
    put(stored);
    auto args = std::make_shared<BookmarkArgs>();
    args->bookmark = std::move(stored);
    // The two events are distinct types, as the name is part of the template, so the choice needs
    // the common type EventOf.
    const backend::EventOf<BookmarkArgs> event =
        known ? backend::EventOf<BookmarkArgs>(bookmarkUpdated) : bookmarkAdded;
    backend::emit(*events_, event, std::move(args));
  }
}

}  // namespace services::bookmarks
