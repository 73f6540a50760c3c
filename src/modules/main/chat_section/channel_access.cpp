/*
 * Tracks which channels the user may view or post in and which token criteria are met. reset()
 * lays down the channels and an all-unmet list for each permission, apply() then folds in one
 * channel's check at a time, and the queries read the result. Criteria are kept per permission,
 * not per channel, so a check of one channel can change what is reported for a permission that
 * others share.
 */
#include "modules/main/chat_section/channel_access.h"

#include <algorithm>

namespace modules::main::chat_section {

using core::types::MemberRole;

bool isPrivilegedRole(MemberRole role) {
  return role == MemberRole::Owner || role == MemberRole::Admin || role == MemberRole::TokenMaster;
}

void ChannelAccess::reset(const std::vector<services::chat::ChatDto>& channels,
                          const services::community::CommunityDto& community) {
  channels_.clear();
  for (const auto& chat : channels)
    channels_.push_back({chat.id, chat.canView, chat.canPost, chat.hideIfPermissionsNotMet, {}});
  criteriaMet_.clear();
  for (const auto& [id, permission] : community.tokenPermissions)
    criteriaMet_.insert_or_assign(id, std::vector<bool>(permission.tokenCriteria.size(), false));
}

void ChannelAccess::applyResults(
    const services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto& results,
    const services::community::CommunityDto& community, bool& changed) {
  for (const auto& [permissionId, result] : results.permissions) {
    const auto permission = community.tokenPermissions.find(permissionId);
    if (permission == community.tokenPermissions.end()) continue;
    std::vector<bool> met(permission->second.tokenCriteria.size(), false);
    // Bounded by both lengths: with three criteria and a check reporting {true, true}, met becomes
    // {true, true, false}.
    for (std::size_t i = 0; i < met.size() && i < result.criteria.size(); ++i)
      met[i] = result.criteria[i];
    // Creates an empty entry for a permission that reset() did not see.
    auto& kept = criteriaMet_[permissionId];
    if (kept == met) continue;
    kept = std::move(met);
    changed = true;
  }
}

bool ChannelAccess::apply(std::string_view chatId,
                          const services::chat::CheckChannelPermissionsResponseDto& check,
                          const services::community::CommunityDto& community) {
  // Follows the criteria only; a change in canView or canPost alone does not set it.
  bool changed = false;
  // Both kinds always, view-only first.
  applyResults(check.viewOnlyPermissions, community, changed);
  // Runs second, so a permission present in both kinds keeps the view-and-post result.
  applyResults(check.viewAndPostPermissions, community, changed);
  for (auto& channel : channels_) {
    if (channel.id != chatId) continue;
    channel.lastCheck = check;
    channel.canView = check.viewOnlyPermissions.satisfied || check.viewAndPostPermissions.satisfied;
    channel.canPost = check.viewAndPostPermissions.satisfied;
    break;
  }
  return changed;
}

bool ChannelAccess::allHidden(bool privileged) const {
  // Without channels the answer is true for privileged members too, since none_of over nothing is
  // true.
  if (privileged && !channels_.empty()) return false;
  return std::none_of(channels_.begin(), channels_.end(), visible);
}

std::string ChannelAccess::firstVisibleId() const {
  const auto found = std::find_if(channels_.begin(), channels_.end(), visible);
  return found == channels_.end() ? std::string() : found->id;
}

// The pointer refers into channels_ and is good only until the next reset().
const ChannelAccess::Channel* ChannelAccess::channel(std::string_view chatId) const {
  for (const auto& channel : channels_)
    if (channel.id == chatId) return &channel;
  return nullptr;
}

std::vector<bool> ChannelAccess::criteriaMet(std::string_view permissionId) const {
  const auto found = criteriaMet_.find(permissionId);
  return found == criteriaMet_.end() ? std::vector<bool>() : found->second;
}

}  // namespace modules::main::chat_section
