// A community section's own administration: switching to a channel by name, leaving, muting,
// sharing and marking the community read, each for the section's community.
#include "modules/main/chat_section/module.h"
#include "services/community/service.h"

namespace modules::main::chat_section {

void Module::switchToChannel(std::string_view channelName) {
  if (!controller_.isCommunitySection()) return;
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  for (const auto& channel : communities->getAllCommunityChats(controller_.sectionId()))
    if (channel.name == channelName) return setActiveItem(channel.id);
}

void Module::leaveCommunity() {
  if (const auto& communities = controller_.services().communityService)
    communities->leaveCommunity(controller_.sectionId());
}

void Module::setCommunityMuted(int mutedType) {
  if (const auto& communities = controller_.services().communityService)
    communities->setCommunityMuted(controller_.sectionId(), mutedType);
}

std::string Module::shareCommunityToUsers(std::string_view pubKeysJson,
                                          std::string_view inviteMessage) {
  const auto& communities = controller_.services().communityService;
  if (!communities) return {};
  return communities->shareCommunityToUsers(controller_.sectionId(), pubKeysJson, inviteMessage);
}

void Module::markAllReadInCommunity() {
  if (const auto& communities = controller_.services().communityService)
    communities->markAllReadInCommunity(controller_.sectionId());
}

}  // namespace modules::main::chat_section
