/*
 * Brings community and channel previews up to date from a community record, writing into the
 * existing preview objects so that whoever holds them sees the change. setChannelInfo first hands
 * the nested community part to setCommunityInfo, whose id check also decides whether the channel
 * is looked at. The result tells the caller whether the preview matched, not whether a field
 * really changed.
 */
#include "modules/shared/link_preview_utils.h"

#include <cstdint>
#include <string_view>

#include "core/logging/log.h"
#include "dispatch/qobject_base.h"
#include "services/chat/dto/link_preview_thumbnail.h"

namespace modules::shared::link_preview_utils {

namespace {

// The part of a chat's id after its community's id; "" outside communities.
std::string_view channelUuidOf(const services::chat::ChatDto& chat) {
  if (chat.communityId.empty()) return {};
  const std::string_view id = chat.id;
  // With community id "0xab" and chat id "0xab77" this gives "77". Just the length is used, the
  // prefix itself is not compared; an id no longer than the community's gives "".
  return id.size() > chat.communityId.size() ? id.substr(chat.communityId.size())
                                             : std::string_view();
}

}  // namespace

bool setCommunityInfo(services::chat::MirvokCommunityLinkPreview& preview,
                      const services::community::CommunityDto& community) {
  if (preview.communityId != community.id) return false;
  LOG_DEBUG(core::logging::noTopic, "setCommunityInfo", "communityId", preview.communityId,
            "communityName", community.name);
  using dispatch::assignNotifying;
  assignNotifying(preview, preview.displayName, community.name, "displayNameChanged");
  assignNotifying(preview, preview.description, community.description, "descriptionChanged");
  assignNotifying(preview, preview.membersCount,
                  static_cast<std::int64_t>(community.members.size()), "membersCountChanged");
  assignNotifying(preview, preview.activeMembersCount, community.activeMembersCount,
                  "activeMembersCountChanged");
  assignNotifying(preview, preview.color, community.color, "colorChanged");
  // The image objects are updated in place and never created here: a preview without an icon or
  // banner object stays without one.
  if (preview.icon) update(*preview.icon, 0, 0, "", community.images.thumbnail);
  if (preview.banner) update(*preview.banner, 0, 0, "", community.images.banner);
  assignNotifying(preview, preview.encrypted, community.encrypted, "encryptedChanged");
  assignNotifying(preview, preview.joined, community.joined, "joinedChanged");
  return true;
}

bool setChannelInfo(services::chat::MirvokCommunityChannelLinkPreview& preview,
                    const services::community::CommunityDto& community) {
  // The order matters: the community part is written before the channel is searched, so a false
  // result does not mean that nothing was changed.
  if (!preview.community || !setCommunityInfo(*preview.community, community)) return false;
  const services::chat::ChatDto* channel = nullptr;
  for (const auto& chat : community.chats) {
    if (channelUuidOf(chat) == preview.channelUuid) {
      // Points into community.chats, so it is valid just as long as the caller's record is.
      channel = &chat;
      break;
    }
  }
  if (channel == nullptr) return false;
  LOG_DEBUG(core::logging::noTopic, "setChannelInfo", "communityId", preview.community->communityId,
            "channelUuid", preview.channelUuid);
  using dispatch::assignNotifying;
  assignNotifying(preview, preview.displayName, channel->name, "displayNameChanged");
  assignNotifying(preview, preview.description, channel->description, "descriptionChanged");
  assignNotifying(preview, preview.emoji, channel->emoji, "emojiChanged");
  assignNotifying(preview, preview.color, community.color, "colorChanged");
  return true;
}

}  // namespace modules::shared::link_preview_utils
