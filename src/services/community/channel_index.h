#pragma once

// What a channel lookup and the category unread test ask of the cached communities, kept so
// that neither walks a community's channels: per community, its channels by id and, per
// category, how many of its channels have a chat that counts as unread. A community's part is
// made when first asked for and dropped whenever the cache hands the record out for a change;
// the chat service tells it of every chat whose unread state flips, which keeps the sums of the
// parts made. Either way the answers are those of a walk over the record. UI thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/types/string_map.h"
#include "services/chat/dto/chat.h"
#include "services/community/dto/community.h"

namespace services::chat {
class Service;
}

namespace services::community {

class ChannelIndex {
 public:
  // `communities` is the cache, by slot; `chats` may be null (no chat counts as unread).
  ChannelIndex(const std::vector<CommunityDto>& communities, const chat::Service* chats)
      : communities_(communities), chats_(chats) {}

  // The community in that slot may change.
  void drop(std::size_t slot);
  // The community's first channel with that id, or null.
  const chat::ChatDto* channel(std::size_t slot, std::string_view chatId);
  // Whether a channel of the category has a chat that counts as unread.
  bool categoryHasUnread(std::size_t slot, std::string_view categoryId);
  // A chat's unread state flipped.
  void onUnreadChanged(std::string_view chatId, bool unread);

 private:
  struct Place {
    std::uint32_t first = 0;  // in the record's channels
    std::uint32_t count = 0;  // how many channels have the id
  };
  struct Part {
    bool made = false;
    core::types::StringMap<Place> channels;
    core::types::StringMap<std::int64_t> unreadInCategory;
  };
  // A channel listed by the parts of two communities.
  static constexpr std::uint32_t kShared = UINT32_MAX;

  Part& made(std::size_t slot);
  void dropAll();

  const std::vector<CommunityDto>& communities_;
  const chat::Service* chats_;
  std::vector<Part> parts_;
  // A channel id to the slot of the made part that lists it.
  core::types::StringMap<std::uint32_t> owners_;
};

}  // namespace services::community
