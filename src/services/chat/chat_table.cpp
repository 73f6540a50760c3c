#include "services/chat/chat_table.h"

#include <string>
#include <utility>

namespace services::chat {

void ChatTable::reserve(std::size_t room) {
  entries_.reserve(room);
  positions_.reserve(room);
}

const ChatTable::Entry* ChatTable::find(std::string_view chatId) const {
  const auto found = positions_.find(chatId);
  return found == positions_.end() ? nullptr : &entries_[found->second];
}

ChatTable::Entry* ChatTable::find(std::string_view chatId) {
  const auto found = positions_.find(chatId);
  return found == positions_.end() ? nullptr : &entries_[found->second];
}

ChatTable::Entry& ChatTable::findOrAdd(std::string_view chatId, bool& added) {
  const auto [at, isNew] = positions_.try_emplace(std::string(chatId), entries_.size());
  added = isNew;
  if (isNew) {
    // The id is the entry's from the start: a removal finds a moved entry by it.
    Entry& entry = entries_.emplace_back(Entry{ChatBrief{}, std::make_unique<ChatDto>()});
    entry.chat->id = at->first;
    entry.brief.id = at->first;
  }
  return entries_[at->second];
}

void ChatTable::erase(std::string_view chatId) {
  const auto found = positions_.find(chatId);
  if (found == positions_.end()) return;
  const std::size_t position = found->second;
  positions_.erase(found);
  if (position + 1 != entries_.size()) {
    entries_[position] = std::move(entries_.back());
    positions_.find(entries_[position].brief.id)->second = position;
  }
  entries_.pop_back();
}

}  // namespace services::chat
