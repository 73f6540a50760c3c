// A community section's own administration: switching to a channel by name, leaving, muting,
// sharing, marking read, editing and exporting the community, and its channels' creation,
// edits, removal and moves, each for the section's community.
#include <limits>

#include "modules/main/chat_section/module.h"
#include "services/community/service.h"

namespace modules::main::chat_section {

// Looks for the exact name among all the community's channels and activates the first match, so
// between two channels of the same name the service's order decides. An unknown name leaves the
// active chat as it was, and the personal section ignores the call.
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

// Changes nothing in the section itself. When the service announces the mute for this community,
// the controller calls onSectionMutedChanged.
void Module::setCommunityMuted(int mutedType) {
  if (const auto& communities = controller_.services().communityService)
    communities->setCommunityMuted(controller_.sectionId(), mutedType);
}

// The keys are handed over as JSON text, unlike in the group chat operations, which turn them into
// a list first. The service's answer comes back unchanged; without a community service the result
// is an empty string.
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

namespace modules::main::chat_section {

// Acts only on a chat whose content module this section holds, so a foreign or already removed id
// does not reach the service. The row and the module stay until the deletion event arrives at
// onCommunityChannelDeletedOrChatLeft.
void Module::removeCommunityChat(std::string_view chatId) {
  if (!chatContentModules_.contains(chatId)) return;
  if (const auto& communities = controller_.services().communityService)
    communities->deleteCommunityChat(controller_.sectionId(), chatId);
}

// Asks the service for the channel and adds no row itself; the row comes with the creation event,
// which the controller passes to addOrUpdateChat.
void Module::createCommunityChannel(std::string_view name, std::string_view description,
                                    std::string_view emoji, std::string_view color,
                                    std::string_view categoryId, bool viewersCanPostReactions,
                                    bool hideIfPermissionsNotMet) {
  if (const auto& communities = controller_.services().communityService)
    communities->createCommunityChannel(controller_.sectionId(), name, description, emoji, color,
                                        categoryId, viewersCanPostReactions,
                                        hideIfPermissionsNotMet);
}

// No field is optional: the caller supplies all of them, changed or not, and they go to the
// service in one call.
void Module::editCommunityChannel(std::string_view channelId, std::string_view name,
                                  std::string_view description, std::string_view emoji,
                                  std::string_view color, std::string_view categoryId, int position,
                                  bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  if (const auto& communities = controller_.services().communityService)
    communities->editCommunityChannel(controller_.sectionId(), channelId, name, description, emoji,
                                      color, categoryId, position, viewersCanPostReactions,
                                      hideIfPermissionsNotMet);
}

// Moves a channel within or into a category. Dropping it at list place 0 sends 1 and place 4 sends
// 5; the largest int is sent as it is, since adding one to it would be signed overflow, which is
// undefined.
void Module::reorderCommunityChat(std::string_view categoryId, std::string_view chatId,
                                  int position) {
  // The list's places start at 0, the backend's at 1; held below the top so it cannot wrap.
  const int place = position == std::numeric_limits<int>::max() ? position : position + 1;
  if (const auto& communities = controller_.services().communityService)
    communities->reorderCommunityChat(controller_.sectionId(), categoryId, chatId, place);
}

// The logo and banner data pass through as JSON text without being parsed here. Every setting
// travels in the same call, so the caller has to supply the unchanged ones too.
void Module::editCommunity(std::string_view name, std::string_view description,
                           std::string_view introMessage, std::string_view outroMessage, int access,
                           std::string_view color, std::string_view tags,
                           std::string_view logoJsonData, std::string_view bannerJsonData,
                           bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  if (const auto& communities = controller_.services().communityService)
    communities->editCommunity(controller_.sectionId(), name, description, introMessage,
                               outroMessage, access, color, tags, logoJsonData, bannerJsonData,
                               historyArchiveSupportEnabled, pinMessageAllMembersEnabled);
}

// An empty string stands for an absent community service; otherwise the service's text is returned
// as it is.
std::string Module::exportCommunity() {
  const auto& communities = controller_.services().communityService;
  return communities ? communities->exportCommunity(controller_.sectionId()) : std::string();
}

}  // namespace modules::main::chat_section
