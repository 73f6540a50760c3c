#pragma once

// The link previews of a message being sent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_node.h"

namespace services::chat {

struct LinkPreviewThumbnail {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string url;
  std::string dataUri;
};

enum class StandardLinkPreviewType : std::uint8_t {
  Link,
  Image,  // a link straight to an image
};

struct StandardLinkPreview {
  std::string url;
  std::string hostname;
  std::string title;
  std::string description;
  StandardLinkPreviewType linkType = StandardLinkPreviewType::Link;
  std::shared_ptr<LinkPreviewThumbnail> thumbnail;
};

struct MirvokContactLinkPreview {
  std::string publicKey;
  std::string displayName;
  std::string description;
  std::shared_ptr<LinkPreviewThumbnail> icon;
  std::string emojiHash;
};

struct MirvokCommunityLinkPreview {
  std::string communityId;
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::int64_t activeMembersCount = 0;
  std::string color;
  LinkPreviewThumbnail icon;
  LinkPreviewThumbnail banner;
  bool encrypted = false;
  bool joined = false;
};

struct MirvokCommunityChannelLinkPreview {
  std::string channelUuid;
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  std::shared_ptr<MirvokCommunityLinkPreview> community;
};

// A link into the app: at most one of contact, community and channel is usually set.
struct MirvokLinkPreview {
  std::string url;
  std::shared_ptr<MirvokContactLinkPreview> contact;
  std::shared_ptr<MirvokCommunityLinkPreview> community;
  std::shared_ptr<MirvokCommunityChannelLinkPreview> channel;
};

// The JSON forms the backend reads; an absent thumbnail or community is null.
core::json::JsonNode linkPreviewToJson(const std::vector<StandardLinkPreview>& previews);
core::json::JsonNode mirvokLinkPreviewToJson(const std::vector<MirvokLinkPreview>& previews);
core::json::JsonNode linkPreviewThumbnailToJson(const std::shared_ptr<LinkPreviewThumbnail>&);
core::json::JsonNode linkPreviewThumbnailToJson(const LinkPreviewThumbnail& thumbnail);
core::json::JsonNode communityLinkPreviewToJson(
    const std::shared_ptr<MirvokCommunityLinkPreview>& community);

}  // namespace services::chat
