// What the app-wide events do to the section list: the browser switch, spectating, community
// edits, mutes and airdrop addresses, opening a chat, the sections' notification counts.
#include "global/local_account_sensitive_settings.h"
#include "modules/main/module.h"

namespace modules::main {

// Flips the stored browser setting and shows or hides the browser's section to match. Any other
// section type is ignored.
void Module::toggleSection(shared::SectionType sectionType) {
  if (sectionType != shared::SectionType::Browser) return;
  auto settings = global::localAccountSensitiveSettingsInstance();
  const bool enable = !settings->getIsBrowserEnabled();
  view_->model().setEnabledBySectionType(shared::SectionType::Browser, enable);
  // Stored and announced only while the profile's settings file is open.
  settings->setIsBrowserEnabled(enable);
}

// First half of spectating a community that had to be fetched. The pending id stays set here
// because communitySpectated() compares it again.
void Module::communityDataImported(const CommunityDto& community) {
  if (pendingSpectateCommunityId_ == community.id)
    submodules_.communitiesModule->spectateCommunity(community.id);
}

void Module::communitySpectated(std::string_view communityId) {
  if (pendingSpectateCommunityId_ != communityId) return;
  // Cleared even when no channel is waiting, so a later event for the same community does not
  // switch chats again.
  pendingSpectateCommunityId_.clear();
  if (pendingSpectateChannelUuid_.empty()) return;
  // A full chat id is the community id followed directly by the channel's: "0xab" and "c1" give
  // "0xabc1". It is built before the pending channel is cleared.
  const std::string chatId = std::string(communityId) + pendingSpectateChannelUuid_;
  pendingSpectateChannelUuid_.clear();
  controller_->switchTo(communityId, chatId, "");
}

void Module::communityEdited(const CommunityDto& community) {
  // Communities without a chat section here are skipped.
  if (!chatSectionModules_.contains(community.id)) return;
  shared::SectionItem item = createCommunitySectionItem(community);
  const auto [unviewed, mentions] = unreadCounts(item.id, item.muted);
  // Only the unviewed messages light the badge here.
  item.hasNotification = unviewed > 0;
  // The count holds mentions alone: 5 unviewed messages with no mention light the badge and show a
  // count of 0.
  item.notificationsCount = mentions;
  view_->model().updateItem(item);
  // The active section's details are a separate copy, so an edit to the section on screen has to
  // be written there as well.
  if (view_->activeSection().getId() == item.id) view_->activeSection().setActiveSectionData(item);
}

// Reduces each member's revealed accounts to one airdrop address. With 0x1 and 0x3 marked for
// airdrops and 0x2 not, the member gets a single entry holding 0x3. Members with no marked account
// are left out.
void Module::communityMembersRevealedAccountsLoaded(std::string_view communityId,
                                                    const MembersRevealedAccounts& accounts) {
  AirdropAddresses airdrop;
  for (const auto& [member, revealed] : accounts) {
    for (const auto& account : revealed) {
      if (!account.isAirdropAddress) continue;
      // A later airdrop account of the member replaces an earlier one.
      if (!airdrop.empty() && airdrop.back().first == member) {
        airdrop.back().second = account.address;
      } else {
        airdrop.emplace_back(member, account.address);
      }
    }
  }
  view_->model().setMembersAirdropAddress(communityId, airdrop);
}

void Module::onCommunityMuted(std::string_view communityId, bool muted) {
  view_->model().setMuted(communityId, muted);
}

void Module::openSectionChatAndMessage(std::string_view sectionId, std::string_view chatId,
                                       std::string_view messageId) {
  if (auto* section = chatSectionModules_.find(sectionId))
    section->openCommunityChatAndScrollToMessage(chatId, messageId);
}

void Module::onNotificationsUpdated(std::string_view sectionId, bool sectionHasUnreadMessages,
                                    std::int64_t sectionNotificationCount) {
  // The model is updated first, since the call below reads the badges back from it.
  view_->model().updateNotifications(sectionId, sectionHasUnreadMessages, sectionNotificationCount);
  onActivityNotificationsUpdated();
}

// Works out the app-wide notification flag from scratch, so it can go off as well as on. Badges of
// sections other than chat and community do not count. With every section quiet, one unread
// activity center entry still turns it on.
void Module::onActivityNotificationsUpdated() {
  bool available = false;
  for (const auto& item : view_->model().items()) {
    if ((item.sectionType == shared::SectionType::Chat ||
         item.sectionType == shared::SectionType::Community) &&
        item.hasNotification) {
      available = true;
      break;
    }
  }
  // Asked whatever the sections said.
  if (submodules_.activityCenterModule->unreadActivityCenterNotificationsCountFromView() > 0)
    available = true;
  view_->setNotificationAvailable(available);
}

void Module::onDeactivateChatLoader(std::string_view sectionId, std::string_view chatId) {
  if (sectionId.empty()) return;
  // A section id with no chat section is ignored.
  if (auto* section = chatSectionModules_.find(sectionId)) section->onDeactivateChatLoader(chatId);
}

void Module::updateRequestToJoinState(std::string_view sectionId,
                                      chat_section::RequestToJoinProgress state) {
  if (auto* section = chatSectionModules_.find(sectionId)) section->updateRequestToJoinState(state);
}

}  // namespace modules::main
