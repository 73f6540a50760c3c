#pragma once

// What a community section knows of its channels' token permissions until the section's
// permission models arrive: per channel whether the user may view and post there, hidden when
// it may not, and the last view-only and view-and-post check results; per token permission of
// the community which of its criteria the user meets. The chat section module owns it and
// decides from it whether every channel is hidden for lack of permission. UI thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/community/dto/community.h"

namespace modules::main::chat_section {

class ChannelAccess {
 public:
  struct Channel {
    std::string id;
    bool canView = true;
    bool canPost = true;
    bool hideIfPermissionsNotMet = false;
    // The last check's results, empty until one arrives.
    services::chat::CheckChannelPermissionsResponseDto lastCheck;
  };

  // Starts over from the section's channels (their own flags) and the community's token
  // permissions (no criterion met).
  void reset(const std::vector<services::chat::ChatDto>& channels,
             const services::community::CommunityDto& community);

  // Takes one channel's check: each permission the community has gets the criteria the check
  // reports as met (a criterion the check leaves out counts as not met; a permission it does not
  // have is skipped), and the channel, when the section holds it, keeps the results and may view
  // when either kind of its permissions is satisfied, post when view-and-post is. True when any
  // permission's criteria changed.
  bool apply(std::string_view chatId,
             const services::chat::CheckChannelPermissionsResponseDto& check,
             const services::community::CommunityDto& community);

  // A channel is shown when the user may view or post there, or when it is not hidden for
  // lack of permission; a privileged member sees every channel.
  static bool visible(const Channel& channel) {
    return !channel.hideIfPermissionsNotMet || channel.canPost || channel.canView;
  }
  // True also when the section has no channel.
  bool allHidden(bool privileged) const;
  // Empty when none is shown.
  std::string firstVisibleId() const;

  const Channel* channel(std::string_view chatId) const;
  // Per criterion whether the user meets it; empty for a permission the community lacks.
  std::vector<bool> criteriaMet(std::string_view permissionId) const;

 private:
  void applyResults(const services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto& results,
                    const services::community::CommunityDto& community, bool& changed);

  std::vector<Channel> channels_;
  std::map<std::string, std::vector<bool>, std::less<>> criteriaMet_;
};

// Owner, Admin and TokenMaster see every channel whatever its permissions.
bool isPrivilegedRole(core::types::MemberRole role);

}  // namespace modules::main::chat_section
