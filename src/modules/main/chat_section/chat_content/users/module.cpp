/*
 * Keeps the rows of a member list in step with the chat or community members, the contacts and the
 * user's profile. `load` subscribes the controller and loads the view, and `viewDidLoad` fills the
 * model through `updateMembersList`. After that the controller's calls add, refresh or remove
 * single rows, with the names, icons and trust read anew from the contacts service. New rows go
 * through `createMemberItem`, which decides whether a member gets one.
 * `isPublicCommunityChannel_`, set while the list is filled, turns the later events into no-ops.
 */
#include "modules/main/chat_section/chat_content/users/module.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "global/user_profile.h"
#include "modules/main/community_member_items.h"
#include "modules/shared/member_list_operations.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section::chat_content::users {

namespace {

using services::contacts::ContactRequestState;
using services::contacts::ContactsDto;

bool isOnline(services::chat::StatusType type) {
  return type == services::chat::StatusType::Automatic ||
         type == services::chat::StatusType::AlwaysOnline;
}

// A contact only when both sides have added each other and it is neither removed nor blocked; one
// side alone is a pending request at most.
bool isContactOf(const ContactsDto& contact) {
  return contact.added && contact.hasAddedUs && !contact.removed && !contact.blocked;
}

// A state past the known ones counts as none.
ContactRequestState contactRequestOf(const ContactsDto& contact) {
  // Relies on `Dismissed` being the highest known state: a state declared after it would be shown
  // as `None` until this test is changed.
  return contact.contactRequestState > ContactRequestState::Dismissed ? ContactRequestState::None
                                                                      : contact.contactRequestState;
}

}  // namespace

// The view and the controller receive this module before its construction is finished, so their
// constructors may keep the reference but must not call through it.
Module::Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
               bool isUsersListAvailable, const shared::Services& services,
               bool isSectionMemberList)
    : view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, std::move(sectionId), std::move(chatId), belongsToCommunity,
                  isUsersListAvailable, services),
      isSectionMemberList_(isSectionMemberList) {}

void Module::load() {
  if (moduleLoaded_) return;
  // Subscribing comes before the list is filled, so changes reported from then on reach the
  // module.
  controller_.init();
  view_->load();
}

void Module::viewDidLoad() {
  // An empty argument asks for the members the services hold. The loaded flag follows the fill, so
  // `isLoaded` does not answer true for a list still being built.
  updateMembersList({});
  moduleLoaded_ = true;
}

void Module::release() {
  // The event handlers reach the model through `view_`, so they must be gone before the view is.
  controller_.release();
  view_.release();
}

// ---- the list

std::vector<services::chat::ChatMember> Module::chatMembers() const {
  const auto& chats = controller_.chatService();
  if (!chats) return {};
  return chats->getChatById(controller_.chatId(), false).members;
}

void Module::updateMembersList(const std::vector<services::chat::ChatMember>& members) {
  // Whether the argument is empty picks the mode, so passing no members never clears the list.
  const bool replace = !members.empty();
  std::vector<services::chat::ChatMember> taken;
  if (!replace && controller_.belongsToCommunity()) {
    if (const auto& communities = controller_.communityService()) {
      const auto& community = communities->peekCommunityById(controller_.sectionId());
      // A section's list shows the whole community and does not look at any channel, so it never
      // becomes public here.
      if (isSectionMemberList_) {
        taken = community.members;
      } else {
        const auto channel = services::community::getCommunityChat(community, controller_.chatId());
        if (!channel.tokenGated) {
          isPublicCommunityChannel_ = true;
          return;
        }
        // Set anew on each fill from the community: a channel that has become token-gated follows
        // events again from here on.
        isPublicCommunityChannel_ = false;
        // The channel's own members come first. If it names none, a missing encryption key leaves
        // the list as it is; otherwise the community's members stand in.
        if (!channel.members.empty()) {
          taken = channel.members;
        } else if (channel.missingEncryptionKey) {
          return;
        } else {
          taken = community.members;
        }
      }
    }
  }
  // Reached by group chats, and by community lists whose community service is absent or gave no
  // members.
  if (!replace && taken.empty()) taken = chatMembers();
  const auto& chosen = replace ? members : taken;

  std::vector<shared::member_model::Model::ItemPtr> items;
  items.reserve(chosen.size());
  for (const auto& member : chosen)
    if (auto item = createMemberItem(member, replace)) items.push_back(std::move(item));
  if (replace) {
    model().setItems(std::move(items));
  } else {
    model().addItems(items);
  }
}

std::shared_ptr<shared::MemberItem> Module::createMemberItem(
    const services::chat::ChatMember& member, bool replace) {
  if (member.id.empty()) return nullptr;
  auto& members = model();
  if (!replace) {
    // Only group chats ask for `joined`; a community member gets a row either way. The `false`
    // says "not a public channel", which holds because that flag is only ever set for a community.
    if (!controller_.belongsToCommunity() && !member.joined) {
      shared::onChatMemberRemoved(false, members, member.id);
      return nullptr;
    }
    if (members.rowOf(member.id)) return nullptr;
  }
  const auto& contacts = controller_.contactsService();
  if (!contacts) return nullptr;
  auto item = main::createMemberItem(*contacts, member.id, "",
                                     core::types::MembershipRequestState::None, member.role);
  // The shared factory is not given the joined state, so it is set on the finished row.
  item->joined = member.joined;
  return item;
}

// ---- contacts and the user's own row

void Module::contactNicknameChanged(std::string_view publicKey) {
  if (isPublicCommunityChannel_) return;
  const auto& contacts = controller_.contactsService();
  if (!contacts) return;
  const auto details = contacts->getContactDetails(publicKey);
  model().setName(publicKey, details.dto.displayName, details.dto.name, details.dto.localNickname);
}

void Module::contactsStatusUpdated(
    const std::vector<services::chat::StatusUpdateDto>& statusUpdates) {
  if (isPublicCommunityChannel_) return;
  for (const auto& update : statusUpdates)
    model().setOnlineStatus(update.publicKey, isOnline(update.statusType)
                                                  ? shared::OnlineStatus::Online
                                                  : shared::OnlineStatus::Inactive);
}

void Module::contactUpdated(std::string_view publicKey) {
  updateRow(publicKey, std::nullopt);
}

// Events bring little more than a key, so the contact is read again here. `contactUpdated` passes
// no membership and `onChatMemberUpdated` passes one, which picks the `updateItem` overload.
void Module::updateRow(std::string_view publicKey, std::optional<Membership> membership) {
  if (isPublicCommunityChannel_) return;
  const auto& contacts = controller_.contactsService();
  if (!contacts) return;
  const auto details = contacts->getContactDetails(publicKey);
  const ContactsDto& contact = details.dto;
  if (membership) {
    model().updateItem(publicKey, contact.displayName, contact.name, contact.ensVerified,
                       contact.localNickname, contact.alias, details.icon, isContactOf(contact),
                       contact.blocked, membership->role, membership->joined,
                       core::types::MembershipRequestState::None, contact.trustStatus,
                       contactRequestOf(contact), true);
  } else {
    model().updateItem(publicKey, contact.displayName, contact.name, contact.ensVerified,
                       contact.localNickname, contact.alias, details.icon, isContactOf(contact),
                       contact.blocked, contact.trustStatus, contactRequestOf(contact));
  }
}

void Module::userProfileUpdated() {
  if (isPublicCommunityChannel_) return;
  contactUpdated(global::userProfileInstance()->pubKey);
}

void Module::loggedInUserImageChanged() {
  if (isPublicCommunityChannel_) return;
  const auto profile = global::userProfileInstance();
  // The picture comes from the global profile, not from the contacts service as in `updateRow`.
  model().setIcon(profile->pubKey, profile->getThumbnailImage());
}

// ---- members

void Module::onChatMembersAdded(const std::vector<std::string>& ids) {
  if (isPublicCommunityChannel_) return;
  std::vector<shared::member_model::Model::ItemPtr> items;
  for (const auto& id : ids) {
    services::chat::ChatMember member;
    member.id = id;
    // The event names only ids. Without `joined`, `createMemberItem` would take a group member for
    // one who has not joined and return no row.
    member.joined = true;
    if (auto item = createMemberItem(member, false)) items.push_back(std::move(item));
  }
  model().addItems(items);
}

// Applies a full member report as a difference: rows A, B, C and a report of B, C, D add D and
// remove A.
void Module::onMembersChanged(const std::vector<services::chat::ChatMember>& members) {
  if (isPublicCommunityChannel_) return;
  auto& rows = model();
  std::vector<std::string> current;
  current.reserve(rows.items().size());
  // The keys are copied because removing a row may destroy the item that owns the string.
  for (const auto& item : rows.items()) current.push_back(item->pubKey);
  std::unordered_set<std::string_view> given;
  for (const auto& member : members) given.insert(member.id);
  std::vector<std::string> toRemove;
  for (const auto& key : current)
    if (!given.contains(key)) toRemove.push_back(key);

  std::vector<shared::member_model::Model::ItemPtr> items;
  for (const auto& member : members) {
    // Rows already listed stay untouched; role and joined changes arrive through
    // `onChatMemberUpdated`.
    if (rows.rowOf(member.id)) continue;
    if (auto item = createMemberItem(member, false)) items.push_back(std::move(item));
  }
  rows.addItems(items);
  for (const auto& key : toRemove) onChatMemberRemoved(key);
}

void Module::onChatMemberRemoved(std::string_view id) {
  shared::onChatMemberRemoved(isPublicCommunityChannel_, model(), id);
}

void Module::onChatMemberUpdated(std::string_view publicKey, core::types::MemberRole memberRole,
                                 bool joined) {
  updateRow(publicKey, Membership{memberRole, joined});
}

// ---- the group's members, asked for by QML

void Module::addGroupMembers(const std::vector<std::string>& pubKeys) {
  // Only sends the request; the model is not changed here. Without a chat service nothing happens.
  if (const auto& chats = controller_.chatService())
    chats->addGroupMembers("", controller_.chatId(), pubKeys);
}

void Module::removeGroupMembers(const std::vector<std::string>& pubKeys) {
  if (const auto& chats = controller_.chatService())
    chats->removeMembersFromGroupChat("", controller_.chatId(), pubKeys);
}

}  // namespace modules::main::chat_section::chat_content::users
