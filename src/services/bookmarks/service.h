#pragma once

// The browser's bookmarks as the backend stores them, one per URL (compared byte for byte), in
// the order they became known. Fetched on first use; kept up to date by this service's own
// changes and by the bookmarks that "messages.new" brings from the profile's other devices,
// which leave as events. A plain object on the UI thread; every backend call is direct and
// blocks it for its duration.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "services/bookmarks/event_args.h"

namespace backend::signals {
struct MessageSignal;
}

namespace services::bookmarks {

// What a change gives: the record stored, or the failure's text (empty when nothing was sent).
struct BookmarkOutcome {
  std::optional<BookmarkDto> bookmark;
  std::string error;

  bool ok() const { return bookmark.has_value(); }
};

class Service {
 public:
  explicit Service(std::shared_ptr<backend::EventEmitter> events);

  // Follows "messages.new" for the bookmarks it carries; the handler lives as long as the
  // service.
  void init();

  // Every bookmark held; the first call that succeeds fetches them ("browsers_getBookmarks"),
  // a failed fetch is logged and tried again at the next call.
  std::vector<BookmarkDto> getBookmarks();
  // Fails with empty text, sending nothing, for a blank URL.
  BookmarkOutcome storeBookmark(std::string_view url, std::string_view name);
  // Whether a known bookmark was removed in the backend and here.
  bool deleteBookmark(std::string_view url);
  // Fails with empty text, sending nothing, for an unknown old URL.
  BookmarkOutcome updateBookmark(std::string_view oldUrl, std::string_view newUrl,
                                 std::string_view name);

  // The "messages.new" handler: each bookmark in order; a removal of an unknown URL is passed
  // over.
  void onMessagesNew(const backend::signals::MessageSignal& signal);

 private:
  BookmarkDto* find(std::string_view url);
  // Replaces the record of the same URL in its place, or appends it.
  void put(BookmarkDto bookmark);
  void erase(std::string_view url);

  std::vector<BookmarkDto> bookmarks_;
  bool bookmarksFetched_ = false;
  std::shared_ptr<backend::EventEmitter> events_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events);

// The bookmark records of a "browsers_getBookmarks" result: an element that does not read is
// left out with an ERROR; a result that is not an array gives none.
std::vector<BookmarkDto> readBookmarkList(const core::json::JsonNode& result);

}  // namespace services::bookmarks
