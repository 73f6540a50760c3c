// The chat and community sections: built once the chats, the communities and the contacts
// have loaded, and added or removed as the user joins, spectates or leaves a community.
#include "core/logging/log.h"
#include "global/local_account_sensitive_settings.h"
#include "global/settings_file.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/community_member_items.h"
#include "modules/main/events.h"
#include "modules/main/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"

namespace modules::main {

namespace topics = core::logging::topics;
using core::types::MembershipRequestState;

namespace {

// The map holds pending members as well as banned ones, so being found is not enough: the entry's
// state must be Banned. A key that is absent counts as not banned.
bool isBanned(const CommunityDto& community, std::string_view publicKey) {
  const auto found = community.pendingAndBannedMembers.find(std::string(publicKey));
  return found != community.pendingAndBannedMembers.end() &&
         membershipStateOf(found->second) == MembershipRequestState::Banned;
}

}  // namespace

// Chats, communities and contacts may finish loading in any order; each handler sets its own flag,
// and the one that completes the set gets past these checks and builds the sections.
void Module::onChatsLoaded(const SectionServices& services) {
  chatsLoaded_ = true;
  if (!communityDataLoaded_ || !contactsLoaded_) return;
  if (chatSectionsBuilt_) return;
  // Set before the build starts, so a repeated load event, even one raised during the build,
  // cannot add the sections twice.
  chatSectionsBuilt_ = true;
  buildChatSections(services);
}

void Module::onCommunityDataLoaded(const SectionServices& services) {
  communityDataLoaded_ = true;
  // The chats flag must be tested before the call, because onChatsLoaded sets it: calling too
  // early would mark the chats as loaded when they are not.
  if (chatsLoaded_ && contactsLoaded_) onChatsLoaded(services);
}

void Module::onContactsLoaded(const SectionServices& services) {
  contactsLoaded_ = true;
  if (chatsLoaded_ && communityDataLoaded_) onChatsLoaded(services);
}

// Creates the module and hands its ownership to chatSectionModules_, without loading it: the
// caller must call load on the returned reference, which is good while the module stays held
// there.
chat_section::ModuleInterface& Module::addChatSection(std::string_view sectionId, bool isCommunity,
                                                      const SectionServices& services) {
  auto module =
      std::make_unique<chat_section::Module>(*this, std::string(sectionId), isCommunity, services);
  // Taken before the move, which leaves the local pointer null; the module itself stays at the
  // same address.
  auto& held = *module;
  chatSectionModules_.put(sectionId, std::move(module));
  return held;
}

// Returns unread messages first, mentions second; both are zero while there is no chat service.
std::pair<std::int64_t, std::int64_t> Module::unreadCounts(std::string_view sectionId, bool muted) {
  const auto& chats = controller_->chatService();
  if (!chats) return {0, 0};
  return chats->sectionUnreadMessagesAndMentionsCount(sectionId, muted);
}

void Module::buildChatSections(const SectionServices& services) {
  const std::string ownKey = global::userProfileInstance()->pubKey;
  const std::string saved = global::localAccountSensitiveSettingsInstance()->getActiveSection();

  // The personal section goes in before this method adds any community; communityJoined relies on
  // it when it takes a count of one module to mean no community yet.
  auto& personal = addChatSection(ownKey, false, services);
  const auto [unviewed, mentions] = unreadCounts(ownKey, false);
  std::vector<shared::SectionItem> items;
  // Unread messages alone light the notification flag, while the number shown is the mentions: 5
  // unread and 0 mentions give true and 0.
  items.push_back(shared::initSectionItem(
      ownKey, shared::SectionType::Chat, "Messages", shared::MemberRole::None, false, "", "", "",
      "", "", "chat", "", "", unviewed > 0 || mentions > 0, mentions,
      ownKey == getActiveSectionId(), true, true, true, false, false, true, true, false, 0, false,
      false, {}, 0, false, false, false, {}, 0));
  // An empty id stands for nothing to activate, which is how it stays when no section matches the
  // saved one.
  shared::SectionItem toActivate;
  if (items.back().id == saved) toActivate = items.back();
  personal.load(true);

  std::vector<CommunityDto> sections;
  if (const auto& communityService = controller_->communityService()) {
    for (auto& community : communityService->getAllCommunities())
      if (community.joined || community.spectated) sections.push_back(std::move(community));
  }
  for (const auto& community : sections) {
    // Joined or spectated while the sections were loading: it has its module and its row.
    if (chatSectionModules_.contains(community.id)) {
      // This row is already in the view's model and is not added to items, so it is fetched from
      // there.
      if (community.id == saved) toActivate = view_->model().getItemById(community.id);
      continue;
    }
    auto& module = addChatSection(community.id, true, services);
    items.push_back(createCommunitySectionItem(community));
    if (items.back().id == saved) toActivate = items.back();
    module.load(false);
  }

  // The rows go in together, before the saved section is activated, so that the section has its
  // row by then.
  view_->model().addItems(items);
  onActivityNotificationsUpdated();
  if (!toActivate.id.empty()) setActiveSection(toActivate);
  view_->setSectionsLoaded();
  backend::emit(*services_.events, modules::main::signalMainLoaded);
  view_->setMainLoaded();
  // A deep link that was waiting is handled last, when the section modules and rows exist.
  if (!mirvokDeepLinkToActivate_.empty()) activateMirvokDeepLink(mirvokDeepLinkToActivate_);
}

// Builds a community's row from its data. The member and token lists are filled just for an owner
// or token master whose community already has a row; otherwise they are passed empty, though the
// member count is still given.
shared::SectionItem Module::createCommunitySectionItem(const CommunityDto& community) {
  const shared::SectionItem existing = view_->model().getItemById(community.id);
  std::vector<std::shared_ptr<shared::MemberItem>> members;
  std::vector<shared::CommunityTokenItem> tokens;
  if (!existing.id.empty() && (community.memberRole == shared::MemberRole::Owner ||
                               community.memberRole == shared::MemberRole::TokenMaster)) {
    // Declined requests are counted in the old row to compare with the new data. With 10 joined
    // and 2 declined on both sides the old items are reused; an 11th member makes the list be
    // rebuilt.
    std::size_t declined = 0;
    if (existing.membersModel) {
      for (const auto& member : existing.membersModel->items())
        if (member->membershipRequestState == MembershipRequestState::Declined) ++declined;
    }
    const auto memberCount = static_cast<std::int64_t>(community.members.size());
    // The member list is kept while the counts say nobody joined and no request was declined.
    if (existing.joinedMembersCount == memberCount &&
        declined == community.declinedRequestsToJoin.size() && existing.membersModel) {
      members = existing.membersModel->items();
    } else {
      members = communityMemberItems(community);
    }
    if (existing.communityTokensModel) tokens = existing.communityTokensModel->items();
  }
  const auto [unviewed, mentions] = unreadCounts(community.id, community.muted);
  const std::string ownKey = global::userProfileInstance()->pubKey;
  // The member count comes from the community, not from the local list, so it holds even when that
  // list is empty or has been moved from.
  return shared::initSectionItem(
      community.id, shared::SectionType::Community, community.name, community.memberRole,
      community.isControlNode, community.description, community.introMessage,
      community.outroMessage, community.images.thumbnail, community.images.banner, "",
      community.color, community.tags, unviewed > 0 || mentions > 0, mentions,
      community.id == getActiveSectionId(), true, community.joined, community.canJoin,
      community.spectated, community.canManageUsers, community.canRequestAccess, community.isMember,
      isBanned(community, ownKey), community.permissions.access, community.permissions.ensOnly,
      community.muted, std::move(members), static_cast<std::int64_t>(community.members.size()),
      community.settings.historyArchiveSupportEnabled,
      community.adminSettings.pinMessageAllMembersEnabled, community.encrypted, std::move(tokens),
      community.activeMembersCount);
}

std::vector<std::shared_ptr<shared::MemberItem>> Module::communityMemberItems(
    const CommunityDto& community) {
  const auto& contacts = controller_->contactsService();
  if (!contacts) return {};
  // The qualified name reaches the free function; unqualified, it would find this method instead.
  return modules::main::communityMemberItems(*contacts, community);
}

// Adds the module and row of one community after a join. If the section is already held nothing
// happens, and setActive is ignored too.
void Module::communityJoined(const CommunityDto& community, const SectionServices& services,
                             bool setActive) {
  if (chatSectionModules_.contains(community.id)) return;
  // Read before addChatSection, which raises the size: one module here means just the personal
  // section.
  const bool firstCommunity = chatSectionModules_.size() == 1;
  auto& module = addChatSection(community.id, true, services);
  module.load(false);
  const shared::SectionItem item = createCommunitySectionItem(community);
  auto& model = view_->model();
  if (firstCommunity) {
    // The first community goes directly below the personal chats: with those at index 0 it lands
    // at 1. Later ones are appended.
    const std::int64_t personal = model.getItemIndex(global::userProfileInstance()->pubKey);
    model.insertItem(item, static_cast<int>(personal + 1));
  } else {
    model.addItem(item);
  }
  if (!setActive) return;
  setActiveSection(item);
  // Opens the first chat once the section is active; a community without chats is left with no
  // chat chosen here.
  if (!community.chats.empty()) module.setActiveItem(community.chats.front().id);
}

void Module::communityLeft(std::string_view communityId) {
  if (!chatSectionModules_.contains(communityId)) {
    LOG_WARN(topics::appController, "main-module, unexisting community key to leave", "communityId",
             communityId);
    return;
  }
  // The row goes first, while the module is still held, so the list stops offering the section
  // before its module is released.
  view_->model().removeItem(communityId);
  // Forgets the entry stored under this community's id; without a settings file the step is
  // skipped.
  if (global::SettingsFile* file = global::localAccountSensitiveSettingsInstance()->settings()) {
    file->beginGroup(global::kLastSectionChatGroup);
    file->remove(communityId);
    file->endGroup();
  }
  // If the user was in this community, the personal section takes over before the module is taken
  // out and released, so the active section is not left on a released module.
  if (controller_->activeSectionId == communityId)
    setActiveSection(view_->model().getItemById(global::userProfileInstance()->pubKey));
  // Takes ownership out of the collection, so the id no longer counts as held and a later join can
  // add the section again.
  auto module = chatSectionModules_.take(communityId);
  dispatch::releaseModule(module);
}

}  // namespace modules::main
