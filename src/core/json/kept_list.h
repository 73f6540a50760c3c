#pragma once

// Lists that arrive from outside (signals, pages, replies) are read element by element: an
// element that fails its reader is left out with one ERROR naming the list, the member, the
// element's id when it has one and the failure, and the rest of the list is kept. A text that
// is not JSON still fails the whole reading: only a readable element can be passed over.
//
//   readKeptList(r, page.messages, {topics::messagesService, "chatMessages", "messages"},
//                chat::readMessageDto);

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/element_count.h"
#include "core/json/json_node.h"
#include "core/json/typed_reader.h"
#include "core/json/writer.h"
#include "core/logging/topics.h"

namespace core::json {

// Where a list is read: the topic of the ERROR, what the list arrives in (a signal's type, a
// reply's method) and its member.
struct ListSite {
  const logging::Topic& topic;
  std::string_view from;
  std::string_view member;
};

// What a reading from outside arrives in. Set on the reader (JsonReader::origin), every list
// and map field of the records read at the reading's top keeps its readable elements: the
// field table engine reads them by the rule above, the member being the field's key. Lists
// inside a kept element are read whole.
struct ListOrigin {
  const logging::Topic& topic;
  std::string_view from;
};

// The ERROR of an element left out; `id` is empty when the element has none. For lists that
// are not arrays (a map's entries), whose reader catches the failure itself.
void logElementLeftOut(const ListSite& site, std::string_view id, const std::exception& error);
// The ERROR of a whole list (or map) left out, as when it is of another kind than a list.
void logMemberLeftOut(const ListSite& site, std::string_view failure);

// Where an element starts, so that a failed reading can step over it.
class ElementStart {
 public:
  // The reader stands at the element's first byte.
  explicit ElementStart(const JsonReader& r);

  // After `error` left the element half read: stands the reader after the element as if it
  // had been read and logs the ERROR. Raises the reader's failure when the element's text is
  // not JSON (the list cannot go on), and the failure itself for a program fault.
  void leaveOut(JsonReader& r, const ListSite& site, const std::exception& error) const;
  // The same for an entry of a map, named by its member name.
  void leaveOut(JsonReader& r, const ListSite& site, const std::exception& error,
                std::string_view name) const;

 private:
  // Stands the reader after the element; its text.
  std::string_view stepOver(JsonReader& r, const std::exception& error) const;

  const std::uint8_t* at_;
  std::int64_t position_;
  std::int64_t line_;
  std::int64_t lineStart_;
  std::int64_t depth_;
  std::uint16_t flags_;
};

// Room for the array the reader stands in (after its bracket), taken before its first element
// is read, for records large enough that growing by doubling costs: each step moves every record
// held, and the larger blocks go to the system and come back page by page at the next reading.
// The room never takes more than 16 times the text at hand nor 32 MiB, so that a text of
// elements that are left out, or of empty ones, cannot make a large reservation.
template <class T>
void makeRoomForLargeElements(const JsonReader& r, std::vector<T>& list) {
  if constexpr (sizeof(T) >= 512) {
    const std::string_view rest(
        reinterpret_cast<const char*>(r.stream.spanStart()),
        static_cast<std::size_t>(r.stream.spanEnd() - r.stream.spanStart()));
    std::size_t cap = std::min(16 * rest.size(), std::size_t{32} << 20) / sizeof(T);
    if (r.arrayElementsLimit > 0)
      cap = std::min(cap, static_cast<std::size_t>(r.arrayElementsLimit));
    list.reserve(list.size() + countArrayElements(rest, cap));
  }
}

// Reads a JSON array into `list`, each element by `readOne(r, element)`; an element whose
// reading fails is left out as above. The value must be an array ("'[' expected").
template <class T, class ReadOne>
void readKeptList(JsonReader& r, std::vector<T>& list, const ListSite& site, ReadOne readOne) {
  ArrayWalk walk(r);
  makeRoomForLargeElements(r, list);
  while (walk.next()) {
    const ElementStart start(r);
    try {
      auto& element = list.emplace_back();
      const FreshElement fresh(r, &element);
      readOne(r, element);
    } catch (const std::exception& error) {
      list.pop_back();
      start.leaveOut(r, site, error);
    }
  }
}

// The same for an array in a tree already read, through the same reader: its text is read
// with the backend's rules (lenient kinds). `readOne` may read the element as a tree itself.
template <class T, class ReadOne>
void readKeptList(const JsonNode& array, std::vector<T>& list, const ListSite& site,
                  ReadOne readOne) {
  const std::string text = compactText(array);
  auto stream = streams::newMemoryInputStream(text);
  JsonReader r(stream, decodeFlags(DecodeSetting::lenientKinds));
  readKeptList(r, list, site, readOne);
}

// An element reader over a tree reader of the record, `T read(const JsonNode&)`.
template <class Read>
auto throughTree(Read read) {
  return [read](JsonReader& r, auto& element) { element = read(readJsonNode(r)); };
}

}  // namespace core::json
