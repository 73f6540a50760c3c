#include "services/chat/dto/link_preview.h"

#include "core/json/conversions.h"

namespace services::chat {

using core::json::JsonNode;
using core::json::ordinal;

JsonNode linkPreviewThumbnailToJson(const LinkPreviewThumbnail& thumbnail) {
  JsonNode out = JsonNode::object();
  out["width"] = thumbnail.width;
  out["height"] = thumbnail.height;
  out["url"] = thumbnail.url;
  out["dataUri"] = thumbnail.dataUri;
  return out;
}

JsonNode linkPreviewThumbnailToJson(const std::shared_ptr<LinkPreviewThumbnail>& thumbnail) {
  if (!thumbnail) return nullptr;
  return linkPreviewThumbnailToJson(*thumbnail);
}

JsonNode communityLinkPreviewToJson(const std::shared_ptr<MirvokCommunityLinkPreview>& community) {
  if (!community) return nullptr;
  JsonNode out = JsonNode::object();
  out["communityId"] = community->communityId;
  out["displayName"] = community->displayName;
  out["description"] = community->description;
  out["membersCount"] = community->membersCount;
  out["activeMembersCount"] = community->activeMembersCount;
  out["color"] = community->color;
  out["icon"] = linkPreviewThumbnailToJson(community->icon);
  out["banner"] = linkPreviewThumbnailToJson(community->banner);
  out["encrypted"] = community->encrypted;
  out["joined"] = community->joined;
  return out;
}

JsonNode linkPreviewToJson(const std::vector<StandardLinkPreview>& previews) {
  JsonNode out = JsonNode::array();
  for (const auto& preview : previews) {
    JsonNode entry = JsonNode::object();
    entry["url"] = preview.url;
    entry["type"] = ordinal(preview.linkType);
    entry["hostname"] = preview.hostname;
    entry["title"] = preview.title;
    entry["description"] = preview.description;
    entry["thumbnail"] = linkPreviewThumbnailToJson(preview.thumbnail);
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode mirvokLinkPreviewToJson(const std::vector<MirvokLinkPreview>& previews) {
  JsonNode out = JsonNode::array();
  for (const auto& preview : previews) {
    JsonNode entry = JsonNode::object();
    entry["url"] = preview.url;
    if (preview.contact) {
      const auto& contact = *preview.contact;
      JsonNode node = JsonNode::object();
      node["publicKey"] = contact.publicKey;
      node["displayName"] = contact.displayName;
      node["description"] = contact.description;
      node["icon"] = linkPreviewThumbnailToJson(contact.icon);
      node["emojiHash"] = contact.emojiHash;
      entry["contact"] = std::move(node);
    }
    if (preview.community) entry["community"] = communityLinkPreviewToJson(preview.community);
    if (preview.channel) {
      const auto& channel = *preview.channel;
      JsonNode node = JsonNode::object();
      node["channelUuid"] = channel.channelUuid;
      node["emoji"] = channel.emoji;
      node["displayName"] = channel.displayName;
      node["description"] = channel.description;
      node["color"] = channel.color;
      node["community"] = communityLinkPreviewToJson(channel.community);
      entry["channel"] = std::move(node);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace services::chat
