#pragma once

// One entry of the main window's section list, and one community of the communities screen:
// what the list and the section's header show, the user's standing in a community, and the
// community's members and tokens. A plain value; copies share its two models, which live as
// long as the last copy. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/section_type.h"
#include "modules/shared/member_model.h"
#include "modules/shared/token_model.h"
#include "services/community/dto/community.h"

namespace modules::shared {

using backend::SectionType;

struct SectionItem {
  SectionType sectionType = SectionType::HomePage;
  std::string id;
  std::string name;
  MemberRole memberRole = MemberRole::None;
  bool isControlNode = false;
  std::string description;
  std::string introMessage;
  std::string outroMessage;
  std::string image;
  std::string bannerImageData;
  std::string icon;
  std::string color;
  std::string tags;
  bool hasNotification = false;
  std::int64_t notificationsCount = 0;
  bool active = false;
  bool enabled = false;
  bool isMember = false;
  bool isBanned = false;
  bool joined = false;
  bool canJoin = false;
  bool spectated = false;
  bool canManageUsers = false;
  bool canRequestAccess = false;
  std::int64_t access = 0;
  bool ensOnly = false;
  bool muted = false;
  std::shared_ptr<member_model::Model> membersModel;
  std::int64_t joinedMembersCount = 0;
  bool historyArchiveSupportEnabled = false;
  bool pinMessageAllMembersEnabled = false;
  bool encrypted = false;
  std::shared_ptr<TokenModel> communityTokensModel;
  bool isPendingOwnershipRequest = false;
  std::int64_t activeMembersCount = 0;
  bool membersLoaded = false;
  bool tokensLoading = false;
};

// A section item with both models new and filled, each in one reset.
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
    std::vector<CommunityTokenItem> communityTokens, std::int64_t activeMembersCount);

// The communities module's item of one community: a community section that is enabled and not
// shown, without notifications, members or tokens yet.
SectionItem getCommunityItem(const services::community::CommunityDto& community);

}  // namespace modules::shared
