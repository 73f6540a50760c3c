/*
 * Answers channel and category-unread lookups from a per-community index, built on first use and
 * dropped when it can no longer be kept right. Each part stores positions into
 * communities_[slot].chats, so it has to be dropped when that list changes. owners_ leads from a
 * channel id to its slot, letting an unread change adjust one counter instead of rebuilding.
 */
#include "services/community/channel_index.h"

#include "services/chat/service.h"

namespace services::community {

ChannelIndex::Part& ChannelIndex::made(std::size_t slot) {
  if (parts_.size() <= slot) parts_.resize(slot + 1);
  Part& part = parts_[slot];
  if (part.made) return part;
  const auto& channels = communities_[slot].chats;
  part.channels.reserve(channels.size());
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const chat::ChatDto& channel = channels[i];
    // The first position of an id wins and repeats only raise the count: ids a, b, a give a {0, 2}
    // and b {1, 1}.
    const auto [at, fresh] =
        part.channels.try_emplace(channel.id, Place{static_cast<std::uint32_t>(i), 0});
    ++at->second.count;
    if (fresh) {
      const auto [owner, first] = owners_.try_emplace(channel.id, static_cast<std::uint32_t>(slot));
      if (!first && owner->second != slot) owner->second = kShared;
    }
    if (chats_ != nullptr && chat::Service::countsAsUnread(chats_->peekChatById(channel.id, false)))
      ++part.unreadInCategory[channel.categoryId];
  }
  part.made = true;
  return part;
}

void ChannelIndex::drop(std::size_t slot) {
  if (slot >= parts_.size() || !parts_[slot].made) return;
  Part& part = parts_[slot];
  for (const auto& entry : part.channels) {
    // Entries marked kShared stay, since another part may still hold the id.
    const auto owner = owners_.find(entry.first);
    if (owner != owners_.end() && owner->second == slot) owners_.erase(owner);
  }
  part = Part{};
}

void ChannelIndex::dropAll() {
  for (std::size_t slot = 0; slot < parts_.size(); ++slot) drop(slot);
  owners_.clear();  // what is left is shared
}

const chat::ChatDto* ChannelIndex::channel(std::size_t slot, std::string_view chatId) {
  const Part& part = made(slot);
  const auto found = part.channels.find(chatId);
  return found == part.channels.end() ? nullptr : &communities_[slot].chats[found->second.first];
}

bool ChannelIndex::categoryHasUnread(std::size_t slot, std::string_view categoryId) {
  const Part& part = made(slot);
  const auto found = part.unreadInCategory.find(categoryId);
  return found != part.unreadInCategory.end() && found->second > 0;
}

void ChannelIndex::onUnreadChanged(std::string_view chatId, bool unread) {
  const auto owner = owners_.find(chatId);
  // No built part holds this channel, so its unread state is counted when one is built.
  if (owner == owners_.end()) return;
  if (owner->second == kShared) {
    dropAll();
    return;
  }
  const std::size_t slot = owner->second;
  Part& part = parts_[slot];
  const Place place = part.channels.find(chatId)->second;
  if (place.count != 1) {
    drop(slot);  // made again, with every channel of the id, when next asked
    return;
  }
  // Applied without checking the old state, so callers must report real changes only; repeating
  // the same value would skew the count.
  part.unreadInCategory[communities_[slot].chats[place.first].categoryId] += unread ? 1 : -1;
}

}  // namespace services::community
