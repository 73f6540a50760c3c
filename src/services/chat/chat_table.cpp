#include "services/chat/chat_table.h"

#include <string>
#include <utility>

namespace services::chat {

void ChatTable::reserve(std::size_t room) {
  entries_.reserve(room);
  index_.reserve(room);
}

core::types::FlatIndex::Place ChatTable::placeOf(std::string_view chatId) const {
  return index_.find(chatId,
                     [this](std::size_t at) -> std::string_view { return entries_[at].brief.id; });
}

const ChatTable::Entry* ChatTable::find(std::string_view chatId) const {
  const auto place = placeOf(chatId);
  return place.position ? &entries_[*place.position] : nullptr;
}

ChatTable::Entry* ChatTable::find(std::string_view chatId) {
  return const_cast<Entry*>(std::as_const(*this).find(chatId));
}

ChatTable::Entry& ChatTable::findOrAdd(std::string_view chatId, bool& added) {
  const auto place = placeOf(chatId);
  added = !place.position;
  if (place.position) return entries_[*place.position];
  // The id is the entry's from the start: the index compares keys with it.
  Entry& entry = entries_.emplace_back(Entry{ChatBrief{}, std::make_unique<ChatDto>()});
  entry.chat->id = std::string(chatId);
  entry.brief.id = entry.chat->id;
  index_.add(place, entries_.size() - 1);
  return entry;
}

void ChatTable::erase(std::string_view chatId) {
  const auto place = placeOf(chatId);
  if (!place.position) return;
  const std::size_t position = *place.position;
  const std::size_t last = entries_.size() - 1;
  if (position != last) {
    // The last entry takes the place; its key is found while the entries are still as indexed.
    index_.move(placeOf(entries_[last].brief.id), position);
    entries_[position] = std::move(entries_[last]);
  }
  index_.erase(place);
  entries_.pop_back();
}

}  // namespace services::chat
