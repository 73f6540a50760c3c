#include "modules/main/chat_section/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "modules/main/chat_section/io_interface.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section {

using backend::row;

namespace {

namespace chat = services::chat;
namespace community = services::community;
namespace contacts = services::contacts;
namespace message = services::message;

void onMessageSendingSuccess(Controller& c, const chat::MessageSendingSuccessArgs& a) {
  c.delegate().updateLastMessage(a.chat.id, a.chat.timestamp, a.chat.lastMessage);
}

void onNewMessageReceived(Controller& c, const message::MessagesArgs& a) {
  if (a.sectionId != c.sectionId() || a.messages.empty()) return;
  c.delegate().onNewMessagesReceived(a.sectionId, a.chatId, a.chatType, a.lastMessageTimestamp,
                                     a.messages.front());
}

template <bool muted>
void onChatMuteChanged(Controller& c, const chat::ChatArgs& a) {
  c.delegate().changeMutedOnChat(a.chatId, muted);
}

void onChannelLeft(Controller& c, const chat::ChatArgs& a) {
  c.delegate().onCommunityChannelDeletedOrChatLeft(a.chatId);
}

void onChatUpdate(Controller& c, const chat::ChatUpdateArgs& a) {
  for (const auto& updated : a.chats) c.delegate().addOrUpdateChat(updated, false, true, false);
}

void onChatCreated(Controller& c, const chat::ChatAddedOrUpdatedArgs& a) {
  c.delegate().addOrUpdateChat(a.chat, true, true, false);
}

void onCommunityChannelCreated(Controller& c, const community::CommunityChannelArgs& a) {
  c.delegate().addOrUpdateChat(a.chat, true, true, false);
}

void onCommunityMetricsUpdated(Controller& c, const community::CommunityMetricsArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().setCommunityMetrics();
}

void onCommunityChannelDeleted(Controller& c, const community::CommunityChatArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onCommunityChannelDeletedOrChatLeft(a.chatId);
}

void onCheckChannelPermissionsResponse(Controller& c,
                                       const chat::CheckChannelPermissionsResponseArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().onCommunityCheckChannelPermissionsResponse(a.chatId,
                                                            a.checkChannelPermissionsResponse);
}

void onAcceptRequestToJoinFailedNoPermission(Controller& c,
                                             const community::CommunityMemberArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().onAcceptRequestToJoinFailedNoPermission(a.pubKey, a.requestId);
}

void onContactChanged(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().onContactDetailsUpdated(a.contactId);
}

void onTrustChanged(Controller& c, const contacts::TrustArgs& a) {
  c.delegate().onContactDetailsUpdated(a.publicKey);
}

void onChatRenamed(Controller& c, const chat::ChatRenameArgs& a) {
  c.delegate().onChatRenamed(a.id, a.newName);
}

void onGroupChatDetailsUpdated(Controller& c, const chat::ChatUpdateDetailsArgs& a) {
  c.delegate().onGroupChatDetailsUpdated(a.id, a.newName, a.newColor, a.newImage);
}

// The subscription table in its order, in three runs: every section's first rows, a community
// section's own, every section's last.
constexpr std::array<backend::EventRow<Controller>, 7> kFirstRows{{
    row<chat::messageSendingSuccess, onMessageSendingSuccess>(),
    row<message::newMessageReceived, onNewMessageReceived>(),
    row<chat::chatMuted, onChatMuteChanged<true>>(),
    row<chat::chatUnmuted, onChatMuteChanged<false>>(),
    row<chat::channelLeft, onChannelLeft>(),
    row<chat::chatUpdate, onChatUpdate>(),
    row<chat::chatCreated, onChatCreated>(),
}};

constexpr std::array<backend::EventRow<Controller>, 5> kCommunityRows{{
    row<community::communityChannelCreated, onCommunityChannelCreated>(),
    row<community::communityMetricsUpdated, onCommunityMetricsUpdated>(),
    row<community::communityChannelDeleted, onCommunityChannelDeleted>(),
    row<chat::checkChannelPermissionsResponse, onCheckChannelPermissionsResponse>(),
    row<community::acceptRequestToJoinFailedNoPermission,
        onAcceptRequestToJoinFailedNoPermission>(),
}};

constexpr std::array<backend::EventRow<Controller>, 7> kLastRows{{
    row<contacts::contactNicknameChanged, onContactChanged>(),
    row<contacts::contactUpdated, onContactChanged>(),
    row<contacts::contactUntrustworthy, onTrustChanged>(),
    row<contacts::contactTrusted, onTrustChanged>(),
    row<contacts::removedTrustStatus, onTrustChanged>(),
    row<chat::chatRenamed, onChatRenamed>(),
    row<chat::groupChatDetailsUpdated, onGroupChatDetailsUpdated>(),
}};

}  // namespace

Controller::Controller(std::string sectionId, bool isCommunity, SectionServices services)
    : sectionId_(std::move(sectionId)),
      isCommunitySection_(isCommunity),
      services_(std::move(services)),
      subscriptions_(services_.events) {}

void Controller::init(ModuleInterface& delegate) {
  delegate_ = &delegate;
  if (!services_.events || subscriptions_.size() > 0) return;
  backend::subscribeRows<Controller>(subscriptions_, kFirstRows, *this);
  if (isCommunitySection_)
    backend::subscribeRows<Controller>(subscriptions_, kCommunityRows, *this);
  backend::subscribeRows<Controller>(subscriptions_, kLastRows, *this);
}

services::contacts::ContactDetails Controller::getContactDetails(std::string_view contactId) const {
  if (!services_.contactsService) return {};
  return services_.contactsService->getContactDetails(contactId);
}

std::vector<services::chat::ChatDto> Controller::loadSectionChats() const {
  if (!services_.chatService) return {};
  if (!isCommunitySection_) return services_.chatService->getActivePersonalChats();
  std::vector<services::chat::ChatDto> held;
  for (auto& chat : services_.chatService->getAllChats())
    if (chat.communityId == sectionId_) held.push_back(std::move(chat));
  std::vector<services::chat::ChatDto> chats;
  if (!services_.communityService) return chats;
  for (const auto& channel : services_.communityService->getCommunityById(sectionId_).chats) {
    for (const auto& chat : held) {
      if (chat.id != channel.id) continue;
      auto& copy = chats.emplace_back(chat);
      copy.position = channel.position;
      copy.canPostReactions = channel.canPostReactions;
      copy.viewersCanPostReactions = channel.viewersCanPostReactions;
      copy.categoryId = channel.categoryId;
      copy.members = channel.members;
      break;
    }
  }
  return chats;
}

void Controller::acceptContactRequest(std::string_view publicKey,
                                      std::string_view contactRequestId) {
  services_.contactsService->acceptContactRequest(publicKey, contactRequestId);
}

void Controller::dismissContactRequest(std::string_view publicKey,
                                       std::string_view contactRequestId) {
  services_.contactsService->dismissContactRequest(publicKey, contactRequestId);
}

}  // namespace modules::main::chat_section
