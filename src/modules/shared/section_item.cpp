/*
 * Builds section entries by copying positional arguments into a plain struct and giving it two
 * freshly made list models. The community variant maps a community record onto the same builder,
 * so both routes create the models and reset the loading flags in one place. Text arrives as views
 * and is copied into the item's own strings, so the arguments need to live only until the call
 * returns.
 */
#include "modules/shared/section_item.h"

#include <utility>

namespace modules::shared {

// Neighbouring parameters often share a type (runs of bools and string views), so the compiler
// accepts a swapped pair; a new one must take the same position in the declaration, here and in
// every call.
SectionItem initSectionItem(
    std::string_view id, SectionType sectionType, std::string_view name, MemberRole memberRole,
    bool isControlNode, std::string_view description, std::string_view introMessage,
    std::string_view outroMessage, std::string_view image, std::string_view bannerImageData,
    std::string_view icon, std::string_view color, std::string_view tags, bool hasNotification,
    std::int64_t notificationsCount, bool active, bool enabled, bool joined, bool canJoin,
    bool spectated, bool canManageUsers, bool canRequestAccess, bool isMember, bool isBanned,
    std::int64_t access, bool ensOnly, bool muted, std::vector<std::shared_ptr<MemberItem>> members,
    std::int64_t joinedMembersCount, bool historyArchiveSupportEnabled,
    bool pinMessageAllMembersEnabled, bool encrypted,
    std::vector<CommunityTokenItem> communityTokens, std::int64_t activeMembersCount) {
  SectionItem item;
  item.id = id;
  item.sectionType = sectionType;
  item.name = name;
  item.memberRole = memberRole;
  item.isControlNode = isControlNode;
  item.description = description;
  item.introMessage = introMessage;
  item.outroMessage = outroMessage;
  item.image = image;
  item.bannerImageData = bannerImageData;
  item.icon = icon;
  item.color = color;
  item.tags = tags;
  item.hasNotification = hasNotification;
  item.notificationsCount = notificationsCount;
  item.active = active;
  item.enabled = enabled;
  item.joined = joined;
  item.canJoin = canJoin;
  item.spectated = spectated;
  item.canManageUsers = canManageUsers;
  item.canRequestAccess = canRequestAccess;
  item.isMember = isMember;
  item.isBanned = isBanned;
  item.access = access;
  item.ensOnly = ensOnly;
  item.muted = muted;
  item.joinedMembersCount = joinedMembersCount;
  item.historyArchiveSupportEnabled = historyArchiveSupportEnabled;
  item.pinMessageAllMembersEnabled = pinMessageAllMembersEnabled;
  item.encrypted = encrypted;
  item.activeMembersCount = activeMembersCount;

  // Two items share a model only when one was copied from the other, since each call makes its own
  // pair.
  item.membersModel = dispatch::make<member_model::Model>();
  item.membersModel->setItems(std::move(members));
  item.communityTokensModel = dispatch::make<TokenModel>();
  item.communityTokensModel->setItems(std::move(communityTokens));

  // Stays unset even when members or tokens were passed in.
  item.isPendingOwnershipRequest = false;
  item.membersLoaded = false;
  item.tokensLoading = false;
  return item;
}

SectionItem getCommunityItem(const services::community::CommunityDto& community) {
  // A community with 3 members gets an empty members model but a joinedMembersCount of 3. The
  // literals after the tags are hasNotification, notificationsCount, active and enabled; the false
  // after isMember is isBanned, and the one before encrypted is pinMessageAllMembersEnabled.
  return initSectionItem(community.id, SectionType::Community, community.name, community.memberRole,
                         community.isControlNode, community.description, community.introMessage,
                         community.outroMessage, community.images.thumbnail,
                         community.images.banner, "", community.color, community.tags, false, 0,
                         false, true, community.joined, community.canJoin, community.spectated,
                         community.canManageUsers, community.canRequestAccess, community.isMember,
                         false, community.permissions.access, community.permissions.ensOnly,
                         community.muted, {}, static_cast<std::int64_t>(community.members.size()),
                         community.settings.historyArchiveSupportEnabled, false,
                         community.encrypted, {}, community.activeMembersCount);
}

}  // namespace modules::shared
