// A section's chats loaded into its view: its category and chat rows, the chat it had open,
// the community's membership state and token permissions, or the personal section's contact
// requests.
#include <string>
#include <utility>
#include <vector>

#include "global/local_account_sensitive_settings.h"
#include "global/settings_file.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/module.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section {

namespace {

using services::community::TokenPermissionType;

// The chat last open in the section; empty when none was kept or no profile file is open.
std::string lastSectionChat(std::string_view sectionId) {
  global::SettingsFile* file = global::localAccountSensitiveSettingsInstance()->settings();
  if (file == nullptr) return {};
  // The group stays open on the settings object until endGroup, so the read must sit between the
  // two calls and no return may skip the second.
  file->beginGroup(global::kLastSectionChatGroup);
  std::string chatId = file->text(sectionId, "");
  file->endGroup();
  return chatId;
}

// A request is one-sided: the contact has added the user, and the user has neither added, removed,
// blocked nor dismissed them. The user's own entry is left out.
bool isContactRequest(const services::contacts::ContactsDto& contact, std::string_view ownKey) {
  return contact.id != ownKey && contact.hasAddedUs && !contact.added && !contact.removed &&
         contact.contactRequestState != services::contacts::ContactRequestState::Dismissed &&
         !contact.blocked;
}

}  // namespace

bool isJoinPermission(TokenPermissionType type) {
  return type == TokenPermissionType::BecomeAdmin || type == TokenPermissionType::BecomeMember ||
         type == TokenPermissionType::BecomeTokenMaster;
}

// Fills the view in a fixed order: category rows first, then chat rows, then the active chat, then
// either community state or contact requests. The chat to open is picked while the rows are built,
// but made active only once the model holds them.
void Module::onChatsLoaded(const std::vector<services::chat::ChatDto>& chats) {
  chatsLoaded_ = true;
  const auto& services = controller_.services();
  const std::string communityId =
      controller_.isCommunitySection() ? controller_.sectionId() : std::string();
  const services::community::CommunityDto community =
      services.communityService ? services.communityService->getCommunityById(communityId)
                                : services::community::CommunityDto{};
  cacheMemberContacts(community.members);
  const std::string lastChatId = lastSectionChat(controller_.sectionId());

  std::vector<ItemPtr> rows;
  rows.reserve(community.categories.size() + chats.size());
  for (const auto& category : community.categories)
    rows.push_back(buildCategoryItem(category, community.memberRole, communityId));
  std::string activeChatId;
  bool chosen = false;
  // The build state keeps its own copy of the community, and the index points into that copy, not
  // into the local one. It is therefore filled after the emplace, and copy and pointers are
  // dropped together once the loop ends.
  sectionBuild_.emplace(SectionBuild{community, {}});
  for (const auto& own : sectionBuild_->community.chats) sectionBuild_->chats.emplace(own.id, &own);
  for (const auto& chat : chats) {
    // A chat may yield no row and is then left out of the list, yet it still takes part in the
    // choice of the active chat below.
    if (ItemPtr row = addOrUpdateChat(chat, false, false, true)) rows.push_back(std::move(row));
    if (chosen) continue;
    // With no kept id the first chat with a non-empty id wins; otherwise only an exact match does.
    // If "b" was kept, chats "a", "b", "c" open "b"; if "b" is gone, no other chat is chosen and
    // the active id stays empty.
    if (lastChatId.empty() ? !chat.id.empty() : chat.id == lastChatId) {
      activeChatId = chat.id;
      chosen = true;
    }
  }
  sectionBuild_.reset();
  view_->model().setItems(std::move(rows));
  setActiveItem(activeChatId);
  if (membersListModule_) membersListModule_->load();

  if (controller_.isCommunitySection()) {
    // Membership comes from the community record read above, while the two request states need the
    // service and are left untouched without one.
    view_->setAmIMember(community.joined);
    if (services.communityService) {
      view_->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(
          services.communityService->waitingOnNewCommunityOwnerToConfirmRequestToRejoin(
              controller_.sectionId()));
      view_->setRequestToJoinState(
          services.communityService->isMyCommunityRequestPending(controller_.sectionId())
              ? RequestToJoinProgress::Requested
              : RequestToJoinProgress::None);
    }
    rebuildTokenPermissions();
  } else {
    fillContactRequests();
  }
  // Runs after setActiveItem, so it sees the item now active, and only when this section is the
  // one on screen. An active item without a content module matches nothing.
  if (controller_.isCurrentSectionActive)
    for (const auto& [chatId, content] : chatContentModules_)
      if (chatId == controller_.activeItemId) content->onMadeActive();
  // Comes last, so that whatever reacts to the loaded flag finds rows, active chat and section
  // state already set.
  view_->setChatsLoaded();
}

// Makes a category's row, which shares the item type with chats. The category id is passed twice,
// as the item's own id and as the category it belongs to, and the collapsed flag is inverted
// because the item stores whether it is open. The unread mark is false without a community
// service.
ItemPtr Module::buildCategoryItem(const services::chat::Category& category, MemberRole memberRole,
                                  std::string_view communityId) {
  const auto& communities = controller_.services().communityService;
  const bool hasUnreadMessages =
      communities && communities->categoryHasUnreadMessages(communityId, category.id);
  ItemPtr item =
      initItem(category.id, category.name, false, "", "", "", "", kCategoryType, memberRole, 0, "",
               hasUnreadMessages, 0, false, false, false, -1, category.id, category.position, 0,
               false, !category.collapsed, OnlineStatus::Inactive, false, false, false, true, true,
               true, true, false, false);
  // The item enters the model here and is also returned, as onChatsLoaded hands the full list to
  // setItems afterwards.
  view_->model().insertItem(item, false);
  return item;
}

void Module::fillContactRequests() {
  const auto& contacts = controller_.services().contactsService;
  if (!contacts) return;
  const std::string ownKey = global::userProfileInstance()->getPubKey();
  std::vector<shared::user_model::Model::ItemPtr> requests;
  for (const auto& contact : contacts->getContacts())
    if (isContactRequest(contact, ownKey)) requests.push_back(buildContactUserItem(contact.id));
  view_->contactRequestsModel().addItems(requests);
}

// Needs a contacts service, since it is used without a check; fillContactRequests returns early
// when there is none.
shared::user_model::Model::ItemPtr Module::buildContactUserItem(std::string_view publicKey) {
  const auto& contacts = controller_.services().contactsService;
  const services::contacts::ContactDetails details = contacts->getContactDetails(publicKey);
  const auto& dto = details.dto;
  const auto status = contacts->getContactStatus(publicKey).statusType;
  // Automatic and always-online both show as online; every other status shows as inactive.
  const bool online = status == core::types::PresenceType::Automatic ||
                      status == core::types::PresenceType::AlwaysOnline;
  auto item = std::make_shared<shared::UserItem>();
  // The flag after the display name is true only when display name, nickname and name are all
  // empty. The contact flag needs both sides to have added each other, with the contact neither
  // removed nor blocked.
  shared::initUserItem(*item, dto.id, dto.displayName,
                       dto.displayName.empty() && dto.localNickname.empty() && dto.name.empty(),
                       dto.name, dto.ensVerified, dto.localNickname, dto.alias, details.icon,
                       details.colorId, online ? OnlineStatus::Online : OnlineStatus::Inactive,
                       dto.added && dto.hasAddedUs && !dto.removed && !dto.blocked, dto.blocked,
                       services::contacts::ContactRequestState::None, dto.compressedPubKey,
                       dto.emojiHash, details.isCurrentUser, dto.lastUpdated,
                       dto.lastUpdatedLocally, dto.bio, dto.image.thumbnail, dto.image.large,
                       dto.hasAddedUs, dto.added, dto.removed, dto.trustStatus);
  return item;
}

// Reads the community from the service again instead of taking a record from the caller, then
// replaces all permission rows at once. The join flag is derived last, from the same permissions.
void Module::rebuildTokenPermissions() {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  const auto community = communities->getCommunityById(controller_.sectionId());
  std::vector<shared::token_permissions::TokenPermissionItem> rows;
  rows.reserve(community.tokenPermissions.size());
  for (const auto& [id, permission] : community.tokenPermissions) {
    rows.push_back(shared::token_permissions::buildTokenPermissionItem(
        permission, chatsOf(community, permission)));
  }
  view_->tokenPermissionsModel().setItems(std::move(rows));
  updateRequiresTokenPermissionToJoin();
}

void Module::updateRequiresTokenPermissionToJoin() {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  // One join permission is enough: a community with none, or without permissions at all, reports
  // false.
  bool required = false;
  for (const auto& [id, permission] :
       communities->getCommunityById(controller_.sectionId()).tokenPermissions)
    required = required || isJoinPermission(permission.type);
  view_->setRequiresTokenPermissionToJoin(required);
}

}  // namespace modules::main::chat_section
