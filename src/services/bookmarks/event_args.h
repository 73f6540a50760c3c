#pragma once

// The events of the bookmarks service: bookmarks that another device of the profile added,
// changed or removed, as the backend's "messages.new" reports them.

#include <string>

#include "backend/args.h"
#include "backend/event.h"
#include "services/chat/dto/signal_records.h"

namespace services::bookmarks {

using BookmarkDto = chat::BookmarkDto;

// "bookmarkAdded" and "bookmarkUpdated": a copy of the record as stored.
struct BookmarkArgs : backend::Args {
  BookmarkDto bookmark;
};

// "bookmarkRemoved".
struct BookmarkRemovedArgs : backend::Args {
  std::string url;
};

inline constexpr backend::Event<"bookmarkAdded", BookmarkArgs> bookmarkAdded;
inline constexpr backend::Event<"bookmarkUpdated", BookmarkArgs> bookmarkUpdated;
inline constexpr backend::Event<"bookmarkRemoved", BookmarkRemovedArgs> bookmarkRemoved;

}  // namespace services::bookmarks
