/*
 * Turns contact, profile and chat events into calls on the member list's module. Each handler is a
 * free function that takes the controller and the event's arguments, and two constant tables pair
 * the events with these handlers. `init` subscribes the tables on behalf of one controller, so a
 * handler reaches the module through `delegate()`. Handlers of chat events first compare the
 * event's chat id with the controller's own and drop the rest. Where an event brings members,
 * their contact records are stored before the module is told, because the module builds its rows
 * from the contacts service.
 */
#include "modules/main/chat_section/chat_content/users/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "modules/main/chat_section/chat_content/users/io_interface.h"
#include "services/chat/event_args.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section::chat_content::users {

using backend::row;

namespace {

namespace chat = services::chat;
namespace contacts = services::contacts;

void onNicknameChanged(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().contactNicknameChanged(a.contactId);
}

void onContactChanged(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().contactUpdated(a.contactId);
}

// A removed contact can still be a member of the chat, so its row is refreshed, not taken out.
void onContactRemoved(Controller& c, const contacts::ContactRemovedArgs& a) {
  c.delegate().contactUpdated(a.contactId);
}

// Serves all three trust events: the module reads the new trust state from the contact, so which
// event it was does not matter.
void onTrustChanged(Controller& c, const contacts::TrustArgs& a) {
  c.delegate().contactUpdated(a.publicKey);
}

// The arguments are ignored: the module reads the user's key from the global profile.
void onUserNameChanged(Controller& c, const backend::Args&) {
  c.delegate().userProfileUpdated();
}

void onUserImageChanged(Controller& c, const backend::Args&) {
  c.delegate().loggedInUserImageChanged();
}

void onContactsStatusUpdated(Controller& c, const contacts::ContactsStatusUpdatedArgs& a) {
  c.delegate().contactsStatusUpdated(a.statusUpdates);
}

void onMembersAdded(Controller& c, const chat::ChatMembersAddedArgs& a) {
  if (a.chatId != c.chatId()) return;
  // Each new member gets a contact record before the list reads it.
  if (const auto& contacts = c.contactsService())
    for (const auto& id : a.ids) contacts->contactDetails(id);
  c.delegate().onChatMembersAdded(a.ids);
}

void onMembersChanged(Controller& c, const chat::ChatMembersChangedArgs& a) {
  if (a.chatId != c.chatId()) return;
  // The event carries whole members, so their identity fields can fill the contact records here,
  // while `onMembersAdded` has only ids to look up.
  if (const auto& contacts = c.contactsService()) cacheMemberContacts(*contacts, a.members);
  c.delegate().onMembersChanged(a.members);
}

void onMemberRemoved(Controller& c, const chat::ChatMemberRemovedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onChatMemberRemoved(a.id);
}

void onMemberUpdated(Controller& c, const chat::ChatMemberUpdatedArgs& a) {
  if (a.chatId == c.chatId()) c.delegate().onChatMemberUpdated(a.id, a.role, a.joined);
}

constexpr std::array<backend::EventRow<Controller>, 4> kAlwaysRows{{
    row<contacts::contactNicknameChanged, onNicknameChanged>(),
    row<contacts::contactUpdated, onContactChanged>(),
    row<contacts::loggedInUserNameChanged, onUserNameChanged>(),
    row<contacts::loggedInUserImageChanged, onUserImageChanged>(),
}};

// The array's size is written out, so a new row does not compile until the 11 is raised.
constexpr std::array<backend::EventRow<Controller>, 11> kMemberListRows{{
    row<contacts::contactUntrustworthy, onTrustChanged>(),
    row<contacts::contactTrusted, onTrustChanged>(),
    row<contacts::removedTrustStatus, onTrustChanged>(),
    row<contacts::contactsStatusUpdated, onContactsStatusUpdated>(),
    row<contacts::contactAdded, onContactChanged>(),
    row<contacts::contactRemoved, onContactRemoved>(),
    row<contacts::contactBlocked, onContactChanged>(),
    row<chat::chatMemberAdded, onMembersAdded>(),
    row<chat::chatMembersChanged, onMembersChanged>(),
    row<chat::chatMemberRemoved, onMemberRemoved>(),
    row<chat::chatMemberUpdated, onMemberUpdated>(),
}};

}  // namespace

void cacheMemberContacts(services::contacts::Service& contacts,
                         const std::vector<services::chat::ChatMember>& members) {
  for (const auto& member : members)
    contacts.ensureContactCached(services::contacts::MemberIdentityView{
        member.id, member.alias, member.colorId, member.compressedPubKey, member.emojiHash});
}

// Stores its arguments and subscribes to nothing. That matters because `Module` passes itself as
// the delegate while it is still being constructed, so no event may reach it before `init`.
Controller::Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
                       bool belongsToCommunity, bool isUsersListAvailable,
                       const shared::Services& services)
    : delegate_(delegate),
      subscriptions_(services.events),
      sectionId_(std::move(sectionId)),
      chatId_(std::move(chatId)),
      belongsToCommunity_(belongsToCommunity),
      isUsersListAvailable_(isUsersListAvailable),
      contactsService_(services.contactsService),
      chatService_(services.chatService),
      communityService_(services.communityService),
      messageService_(services.messageService) {}

void Controller::init() {
  // The subscriptions themselves serve as the "already done" mark, so a second call cannot make a
  // handler run twice per event. A chat with a member list subscribes 4 + 11 = 15 rows, another
  // one only the first 4.
  if (subscriptions_.size() > 0) return;
  backend::subscribeRows<Controller>(subscriptions_, kAlwaysRows, *this);
  if (isUsersListAvailable_)
    backend::subscribeRows<Controller>(subscriptions_, kMemberListRows, *this);
}

}  // namespace modules::main::chat_section::chat_content::users
