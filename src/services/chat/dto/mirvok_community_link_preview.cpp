/*
 * Turns the JSON of a community or channel link preview into dispatch objects, and a community
 * preview back into JSON. Reading takes two steps: a field table fills a plain values struct, then
 * a maker function copies those values into a new object. A channel preview builds its nested
 * community through the same maker as a standalone community, so a change there reaches both. The
 * class infos separately give the dispatch layer the property names, getters and change signals.
 */
#include "services/chat/dto/mirvok_community_link_preview.h"

#include "core/json/field_table.h"
#include "dispatch/class_builder.h"

namespace services::chat {

namespace json = core::json;
using json::JsonNode;

const dispatch::ClassInfo& MirvokCommunityLinkPreview::staticClassInfo() {
  using T = MirvokCommunityLinkPreview;
  // Built on the first call and shared by later ones; C++ makes sure that concurrent first calls
  // build it once. A property refers to its change signal by text, so renaming a signal means
  // changing both places. The icon and banner are not registered as properties and are reached
  // through the public members.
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
  // The nested community is not registered here; C++ code reads it from the public member.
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

// The keys are the ones toJsonNode writes, except "encrypted" and "joined", which have no entry
// here and no member in the values struct. The icon and banner name their reader explicitly.
constexpr auto describeRecord(json::RecordTag<MirvokCommunityLinkPreviewValues>) {
  using R = MirvokCommunityLinkPreviewValues;
  using json::field;
  return json::record<R>(
      "MirvokCommunityLinkPreview", field("communityId", &R::communityId),
      field("displayName", &R::displayName), field("description", &R::description),
      field("membersCount", &R::membersCount), field("activeMembersCount", &R::activeMembersCount),
      field("color", &R::color), field("icon", &R::icon, readLinkPreviewThumbnailValues),
      field("banner", &R::banner, readLinkPreviewThumbnailValues));
}

// The community is a nested record whose own field table is the overload above, so its keys are
// listed only there.
constexpr auto describeRecord(json::RecordTag<MirvokCommunityChannelLinkPreviewValues>) {
  using R = MirvokCommunityChannelLinkPreviewValues;
  using json::field;
  return json::record<R>("MirvokCommunityChannelLinkPreview", field("channelUuid", &R::channelUuid),
                         field("emoji", &R::emoji), field("displayName", &R::displayName),
                         field("description", &R::description), field("color", &R::color),
                         field("community", &R::community));
}

// For a preview nested in a text being read: it fills plain values and makes no objects. The
// caller passes the result to newMirvokCommunityLinkPreview when it needs one.
void readMirvokCommunityLinkPreviewValues(json::JsonReader& r,
                                          MirvokCommunityLinkPreviewValues& values) {
  json::readValue(r, values);
}

void readMirvokCommunityChannelLinkPreviewValues(json::JsonReader& r,
                                                 MirvokCommunityChannelLinkPreviewValues& values) {
  json::readValue(r, values);
}

// A thumbnail the JSON lacks keeps the empty values a new object starts with.
std::shared_ptr<MirvokCommunityLinkPreview> newMirvokCommunityLinkPreview(
    const MirvokCommunityLinkPreviewValues& values) {
  auto community = dispatch::make<MirvokCommunityLinkPreview>();
  // Both thumbnails must exist before the update calls below, which dereference them.
  community->icon = newLinkPreviewThumbnail();
  community->banner = newLinkPreviewThumbnail();
  community->communityId = values.communityId;
  community->displayName = values.displayName;
  community->description = values.description;
  community->membersCount = values.membersCount;
  community->activeMembersCount = values.activeMembersCount;
  community->color = values.color;
  // Fills the thumbnail made above in place; the pointer itself stays the same.
  update(*community->icon, values.icon);
  update(*community->banner, values.banner);
  return community;
}

std::shared_ptr<MirvokCommunityChannelLinkPreview> newMirvokCommunityChannelLinkPreview(
    const MirvokCommunityChannelLinkPreviewValues& values) {
  auto channel = dispatch::make<MirvokCommunityChannelLinkPreview>();
  channel->channelUuid = values.channelUuid;
  channel->emoji = values.emoji;
  channel->displayName = values.displayName;
  channel->description = values.description;
  channel->color = values.color;
  // Made even when the values are all defaults, so the pointer is not null. Each channel preview
  // gets its own community object: two channels of one community do not share it, and a change to
  // one is not seen in the other.
  channel->community = newMirvokCommunityLinkPreview(values.community);
  return channel;
}

// Reading back what toJsonNode wrote is not a full round trip: a community with joined = true is
// written as "joined": true, yet the object made here has joined = false.
std::shared_ptr<MirvokCommunityLinkPreview> toMirvokCommunityLinkPreview(const JsonNode& json) {
  return newMirvokCommunityLinkPreview(json::readLeniently<MirvokCommunityLinkPreviewValues>(json));
}

JsonNode toJsonNode(const MirvokCommunityLinkPreview& community) {
  // A preview that did not come from newMirvokCommunityLinkPreview may hold a null thumbnail. It
  // is then written as JSON null, so the key is still present.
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
  return newMirvokCommunityChannelLinkPreview(
      json::readLeniently<MirvokCommunityChannelLinkPreviewValues>(json));
}

}  // namespace services::chat
