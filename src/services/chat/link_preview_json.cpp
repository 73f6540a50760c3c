/*
 * Writes the two kinds of preview list, in the shapes that splitLinkPreviews produces, as JSON
 * arrays in list order. Each function builds one object per preview and moves it into the array,
 * and both use the same helpers for nested thumbnails and communities, which become null when not
 * set.
 */
#include "services/chat/link_preview_json.h"

namespace services::chat {

using core::json::JsonNode;

namespace {

// A thumbnail the object should hold but does not is written as null.
JsonNode thumbnailJson(const std::shared_ptr<LinkPreviewThumbnail>& thumbnail) {
  return thumbnail ? toJsonNode(*thumbnail) : JsonNode(nullptr);
}

// The null case serves a channel without a community; the preview's own community is tested before
// the call.
JsonNode communityJson(const std::shared_ptr<MirvokCommunityLinkPreview>& community) {
  return community ? toJsonNode(*community) : JsonNode(nullptr);
}

}  // namespace

JsonNode linkPreviewToJson(const std::vector<std::shared_ptr<StandardLinkPreview>>& previews) {
  JsonNode out = JsonNode::array();
  for (const auto& preview : previews) {
    // Null entries are skipped, so the array can be shorter than the list and positions in the two
    // need not match.
    if (!preview) continue;
    JsonNode entry = JsonNode::object();
    entry["url"] = preview->url;
    entry["type"] = static_cast<std::int64_t>(preview->linkType);
    entry["hostname"] = preview->hostname;
    entry["title"] = preview->title;
    entry["description"] = preview->description;
    entry["thumbnail"] = thumbnailJson(preview->thumbnail);
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode mirvokLinkPreviewToJson(const std::vector<std::shared_ptr<MirvokLinkPreview>>& previews) {
  JsonNode out = JsonNode::array();
  for (const auto& preview : previews) {
    if (!preview) continue;
    JsonNode entry = JsonNode::object();
    entry["url"] = preview->url;
    if (const auto& contact = preview->contact) {
      JsonNode node = JsonNode::object();
      node["publicKey"] = contact->publicKey;
      node["displayName"] = contact->displayName;
      node["description"] = contact->description;
      node["icon"] = thumbnailJson(contact->icon);
      node["emojiHash"] = contact->emojiHash;
      entry["contact"] = std::move(node);
    }
    // An unset part gets no key at all, unlike a channel's unset community, whose key is written
    // with null.
    if (preview->community) entry["community"] = communityJson(preview->community);
    if (const auto& channel = preview->channel) {
      JsonNode node = JsonNode::object();
      node["channelUuid"] = channel->channelUuid;
      node["emoji"] = channel->emoji;
      node["displayName"] = channel->displayName;
      node["description"] = channel->description;
      node["color"] = channel->color;
      node["community"] = communityJson(channel->community);
      entry["channel"] = std::move(node);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace services::chat
