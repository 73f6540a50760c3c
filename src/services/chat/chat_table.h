#pragma once

// The chat service's table of chats by id. Each entry keeps the chat's brief beside it and the
// whole record apart, and the entries sit side by side in one array, so that a walk over
// thousands of chats reads a few contiguous cache lines per chat instead of a scattered node and
// record each. A flat id index finds an entry: one small slot read, then the entry itself,
// however many chats there are. The table's order is the order of first insertion; a
// removed chat's place goes to the last chat. A record stays where it is until its chat is
// removed; an entry moves when the table grows or loses a chat. UI thread only.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "core/types/flat_index.h"
#include "services/chat/dto/chat.h"

namespace services::chat {

class ChatTable {
 public:
  struct Entry {
    ChatBrief brief;
    std::unique_ptr<ChatDto> chat;  // never null
  };

  void reserve(std::size_t room);
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

  // The entry of the id, or null.
  const Entry* find(std::string_view chatId) const;
  Entry* find(std::string_view chatId);
  bool contains(std::string_view chatId) const { return find(chatId) != nullptr; }
  // The entry of the id, made (an empty record of that id) when the table has none; `added`
  // tells which. A record put into an entry keeps its id.
  Entry& findOrAdd(std::string_view chatId, bool& added);
  // The entry's brief made anew from its record.
  static void refreshBrief(Entry& entry) { entry.brief = briefOf(*entry.chat); }
  void erase(std::string_view chatId);

 private:
  core::types::FlatIndex::Place placeOf(std::string_view chatId) const;

  std::vector<Entry> entries_;
  core::types::FlatIndex index_;
};

}  // namespace services::chat
