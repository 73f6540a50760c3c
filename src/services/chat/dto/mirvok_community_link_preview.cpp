#include "services/chat/dto/mirvok_community_link_preview.h"

#include "core/json/reading.h"
#include "dispatch/class_builder.h"

namespace services::chat {

using namespace core::json;

const dispatch::ClassInfo& MirvokCommunityLinkPreview::staticClassInfo() {
  using T = MirvokCommunityLinkPreview;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<T>("MirvokCommunityLinkPreview")
          .signal("communityIdChanged")
          .signal("displayNameChanged")
          .signal("descriptionChanged")
          .signal("membersCountChanged")
          .signal("activeMembersCountChanged")
          .signal("colorChanged")
          .signal("encryptedChanged")
          .signal("joinedChanged")
          .property("communityId", &T::getCommunityId, "communityIdChanged")
          .property("displayName", &T::getDisplayName, "displayNameChanged")
          .property("description", &T::getDescription, "descriptionChanged")
          .property("membersCount", &T::getMembersCount, "membersCountChanged")
          .property("activeMembersCount", &T::getActiveMembersCount, "activeMembersCountChanged")
          .property("color", &T::getColor, "colorChanged")
          .property("encrypted", &T::getEncrypted, "encryptedChanged")
          .property("joined", &T::getJoined, "joinedChanged")
          .build();
  return info;
}

const dispatch::ClassInfo& MirvokCommunityChannelLinkPreview::staticClassInfo() {
  using T = MirvokCommunityChannelLinkPreview;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<T>("MirvokCommunityChannelLinkPreview")
          .signal("channelUuidChanged")
          .signal("emojiChanged")
          .signal("displayNameChanged")
          .signal("descriptionChanged")
          .signal("colorChanged")
          .property("channelUuid", &T::getChannelUuid, "channelUuidChanged")
          .property("emoji", &T::getEmoji, "emojiChanged")
          .property("displayName", &T::getDisplayName, "displayNameChanged")
          .property("description", &T::getDescription, "descriptionChanged")
          .property("color", &T::getColor, "colorChanged")
          .build();
  return info;
}

namespace {

// A thumbnail member copied into the object's own thumbnail; a missing one leaves it empty.
void readThumbnail(const JsonNode& json, std::string_view key, LinkPreviewThumbnail& into) {
  if (const JsonNode* value = member(json, key)) update(into, *toLinkPreviewThumbnail(*value));
}

}  // namespace

std::shared_ptr<MirvokCommunityLinkPreview> toMirvokCommunityLinkPreview(const JsonNode& json) {
  auto community = dispatch::make<MirvokCommunityLinkPreview>();
  community->icon = newLinkPreviewThumbnail();
  community->banner = newLinkPreviewThumbnail();
  if (!json.is_object()) return community;
  community->communityId = optText(json, "communityId");
  community->displayName = optText(json, "displayName");
  community->description = optText(json, "description");
  community->membersCount = optInt(json, "membersCount");
  community->activeMembersCount = optInt(json, "activeMembersCount");
  community->color = optText(json, "color");
  readThumbnail(json, "icon", *community->icon);
  readThumbnail(json, "banner", *community->banner);
  return community;
}

JsonNode toJsonNode(const MirvokCommunityLinkPreview& community) {
  auto thumbnail = [](const std::shared_ptr<LinkPreviewThumbnail>& image) {
    return image ? toJsonNode(*image) : JsonNode(nullptr);
  };
  JsonNode out = JsonNode::object();
  out["communityId"] = community.communityId;
  out["displayName"] = community.displayName;
  out["description"] = community.description;
  out["membersCount"] = community.membersCount;
  out["activeMembersCount"] = community.activeMembersCount;
  out["color"] = community.color;
  out["icon"] = thumbnail(community.icon);
  out["banner"] = thumbnail(community.banner);
  out["encrypted"] = community.encrypted;
  out["joined"] = community.joined;
  return out;
}

std::shared_ptr<MirvokCommunityChannelLinkPreview> toMirvokCommunityChannelLinkPreview(
    const JsonNode& json) {
  auto channel = dispatch::make<MirvokCommunityChannelLinkPreview>();
  channel->channelUuid = optText(json, "channelUuid");
  channel->emoji = optText(json, "emoji");
  channel->displayName = optText(json, "displayName");
  channel->description = optText(json, "description");
  channel->color = optText(json, "color");
  const JsonNode* community = member(json, "community");
  channel->community = toMirvokCommunityLinkPreview(community ? *community : JsonNode());
  return channel;
}

}  // namespace services::chat
