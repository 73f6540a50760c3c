#pragma once

#include <string>
#include <string_view>

namespace services::message {

// Where a chat's history of one kind (messages, pinned messages) stands: the backend's cursor
// of the last stored page (sent back unchanged, never parsed), whether a page request is in
// flight, and whether the history has been fetched to its beginning. Shared by reference: the
// table holds it, a request keeps it while it works.
struct MessageCursor {
  std::string value;
  bool pending = false;
  bool mostRecent = false;
};

// Records a reply's cursor: a new non-empty text moves `value`; an empty or repeated one marks
// the history complete. Either way the request is over.
inline void setCursorValue(MessageCursor& cursor, std::string_view newValue) {
  if (!newValue.empty() && newValue != cursor.value) {
    cursor.value = std::string(newValue);
  } else {
    cursor.mostRecent = true;
  }
  cursor.pending = false;
}

}  // namespace services::message
