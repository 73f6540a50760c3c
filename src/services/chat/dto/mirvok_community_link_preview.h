#pragma once

// The in-app previews of a link to a community (the class "MirvokCommunityLinkPreview")
// and to one of its channels ("MirvokCommunityChannelLinkPreview").

#include <cstdint>
#include <memory>
#include <string>

#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "services/chat/dto/link_preview_thumbnail.h"

namespace services::chat {

class MirvokCommunityLinkPreview : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string communityId;
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::int64_t activeMembersCount = 0;
  std::string color;
  std::shared_ptr<LinkPreviewThumbnail> icon;    // always present once made
  std::shared_ptr<LinkPreviewThumbnail> banner;  // always present once made
  bool encrypted = false;                        // never read from JSON
  bool joined = false;                           // never read from JSON

  std::string getCommunityId() const { return communityId; }
  std::string getDisplayName() const { return displayName; }
  std::string getDescription() const { return description; }
  std::int64_t getMembersCount() const { return membersCount; }
  std::int64_t getActiveMembersCount() const { return activeMembersCount; }
  std::string getColor() const { return color; }
  bool getEncrypted() const { return encrypted; }
  bool getJoined() const { return joined; }
};

class MirvokCommunityChannelLinkPreview : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string channelUuid;  // the channel's id within its community
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  // Read from the channel's "community"; an empty preview when the JSON had none.
  std::shared_ptr<MirvokCommunityLinkPreview> community;

  std::string getChannelUuid() const { return channelUuid; }
  std::string getEmoji() const { return emoji; }
  std::string getDisplayName() const { return displayName; }
  std::string getDescription() const { return description; }
  std::string getColor() const { return color; }
};

// The values of a community preview as its JSON gives them, before they reach objects.
struct MirvokCommunityLinkPreviewValues {
  std::string communityId;
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::int64_t activeMembersCount = 0;
  std::string color;
  LinkPreviewThumbnailValues icon;
  LinkPreviewThumbnailValues banner;
};

struct MirvokCommunityChannelLinkPreviewValues {
  std::string channelUuid;
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  MirvokCommunityLinkPreviewValues community;
};

// A value that is not an object gives empty values.
void readMirvokCommunityLinkPreviewValues(core::json::JsonReader& r,
                                          MirvokCommunityLinkPreviewValues& values);
void readMirvokCommunityChannelLinkPreviewValues(core::json::JsonReader& r,
                                                 MirvokCommunityChannelLinkPreviewValues& values);

// New preview objects holding the values, with new icon and banner objects.
std::shared_ptr<MirvokCommunityLinkPreview> newMirvokCommunityLinkPreview(
    const MirvokCommunityLinkPreviewValues& values);
std::shared_ptr<MirvokCommunityChannelLinkPreview> newMirvokCommunityChannelLinkPreview(
    const MirvokCommunityChannelLinkPreviewValues& values);

// A new community preview object read from its JSON form, with new icon and banner
// objects; a value that is not an object gives an empty preview.
std::shared_ptr<MirvokCommunityLinkPreview> toMirvokCommunityLinkPreview(
    const core::json::JsonNode& json);

// "communityId", "displayName", "description", "membersCount", "activeMembersCount",
// "color", "icon", "banner", "encrypted", "joined".
core::json::JsonNode toJsonNode(const MirvokCommunityLinkPreview& community);

// A new channel preview object read from its JSON form.
std::shared_ptr<MirvokCommunityChannelLinkPreview> toMirvokCommunityChannelLinkPreview(
    const core::json::JsonNode& json);

}  // namespace services::chat
