// The communities portal's curated directory: loaded the first time the portal opens, one row
// per community, kept current as the community service reports curated communities. Also the
// screen's one path for a failed access to a community.
#include <string>

#include "core/logging/log.h"
#include "global/user_profile.h"
#include "modules/main/communities/module.h"
#include "services/community/service.h"

namespace modules::main::communities {

using chat_section::RequestToJoinProgress;
using services::community::CommunityDto;
using services::community::CommunityMemberPendingBanOrKick;

void Module::onActivated() {
  if (curatedCommunitiesLoaded_) return;
  if (const auto& service = controller_.communityService()) service->asyncLoadCuratedCommunities();
}

void Module::curatedCommunitiesLoading() {
  view().setCuratedCommunitiesLoading(true);
}

void Module::curatedCommunitiesLoadingFailed() {
  // Not asked again: the portal shows what it has.
  curatedCommunitiesLoaded_ = true;
  view().setCuratedCommunitiesLoading(false);
}

void Module::curatedCommunitiesLoaded(const std::vector<CommunityDto>& communities) {
  curatedCommunitiesLoaded_ = true;
  for (const auto& community : communities)
    view().curatedCommunitiesModel().addOrUpdateItem(createCuratedCommunityItem(community));
  view().setCuratedCommunitiesLoading(false);
}

void Module::curatedCommunityAdded(const CommunityDto& community) {
  view().curatedCommunitiesModel().addOrUpdateItem(createCuratedCommunityItem(community));
}

void Module::curatedCommunityEdited(const CommunityDto& community) {
  auto& model = view().curatedCommunitiesModel();
  const int row = model.findIndexById(community.id);
  if (row == -1) return;
  // Only the directory's load knows which communities are featured.
  CommunityDto edited = community;
  edited.featuredInDirectory = model.items()[static_cast<std::size_t>(row)].featured;
  model.addOrUpdateItem(createCuratedCommunityItem(edited));
}

CuratedCommunityItem Module::createCuratedCommunityItem(const CommunityDto& community) const {
  auto permissions = dispatch::make<shared::token_permissions::TokenPermissionsModel>();
  auto rows = tokenPermissionRows(community, nullptr);
  if (!rows.empty()) permissions->setItems(std::move(rows));
  bool amIBanned = false;
  const auto found = community.pendingAndBannedMembers.find(global::userProfileInstance()->pubKey);
  if (found != community.pendingAndBannedMembers.end())
    amIBanned = found->second == CommunityMemberPendingBanOrKick::Banned ||
                found->second == CommunityMemberPendingBanOrKick::BannedWithAllMessagesDelete;
  CuratedCommunityItem item;
  item.id = community.id;
  item.name = community.name;
  item.description = community.description;
  item.available = !community.name.empty() && !community.description.empty();
  item.icon = community.images.thumbnail;
  item.banner = community.images.banner;
  item.color = community.color;
  item.tags = community.tags;
  item.members = static_cast<std::int64_t>(community.members.size());
  item.activeMembers = community.activeMembersCount;
  item.featured = community.featuredInDirectory;
  item.permissionModel = std::move(permissions);
  item.amIBanned = amIBanned;
  item.joined = community.joined;
  item.encrypted = community.encrypted;
  return item;
}

void Module::communityAccessFailed(std::string_view communityIdText, std::string_view errorText) {
  // Either text may be the joining details' own, which the clean-up forgets.
  const std::string communityId(communityIdText);
  const std::string error(errorText);
  LOG_ERROR(core::logging::noTopic, "communities: ", "err", error);
  cleanJoinEditCommunityData();
  delegate_.updateRequestToJoinState(communityId, RequestToJoinProgress::None);
  view().emitSignal("communityAccessFailed", communityId, error);
}

}  // namespace modules::main::communities
