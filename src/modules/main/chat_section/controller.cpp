/*
 * Turns service events into calls on a section's module and reads the contacts and chats that
 * module asks for. Handlers are free functions that take the controller and an event's arguments,
 * and constant tables pair them with their events. The init method stores the module first and
 * then subscribes the tables, picking the community's or the personal rows by the kind of section.
 * Many handlers compare the event's community id with the section's own, since every section hears
 * the same events; others pass the chat on and leave the choice to the module. The module must
 * outlive the subscriptions.
 */
#include "modules/main/chat_section/controller.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "backend/event_rows.h"
#include "modules/main/chat_section/io_interface.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"
#include "services/mailservers/event_args.h"
#include "services/message/event_args.h"
#include "services/message/service.h"

namespace modules::main::chat_section {

using backend::row;

namespace {

namespace chat = services::chat;
namespace community = services::community;
namespace contacts = services::contacts;
namespace mailservers = services::mailservers;
namespace message = services::message;

// There is no section test here: the chat's id, timestamp and last message go on for any chat, so
// the module has to cope with ids it has no row for.
void onMessageSendingSuccess(Controller& c, const chat::MessageSendingSuccessArgs& a) {
  c.delegate().updateLastMessage(a.chat.id, a.chat.timestamp, a.chat.lastMessage);
}

// The test for an empty batch also guards front() below. Only the first message of the batch is
// handed on, while the chat's latest timestamp comes from the event itself.
void onNewMessageReceived(Controller& c, const message::MessagesArgs& a) {
  if (a.sectionId != c.sectionId() || a.messages.empty()) return;
  c.delegate().onNewMessagesReceived(a.sectionId, a.chatId, a.chatType, a.lastMessageTimestamp,
                                     a.messages.front());
}

// One template serves both mute events: the new state is fixed by the table row that names the
// instance and is not read from the event's arguments.
template <bool muted>
void onChatMuteChanged(Controller& c, const chat::ChatArgs& a) {
  c.delegate().changeMutedOnChat(a.chatId, muted);
}

// Leaving a chat ends in the same removal as deleting a community channel. The module ignores an
// id it holds no content for, so no section test is needed.
void onChannelLeft(Controller& c, const chat::ChatArgs& a) {
  c.delegate().onCommunityChannelDeletedOrChatLeft(a.chatId);
}

// A chat the event names only by id belongs here when its community is the section's (none in
// the personal section); a chat the service does not know has no community.
bool chatInSection(Controller& c, const chat::ChatDto& found) {
  return c.isCommunitySection() ? found.communityId == c.sectionId() : found.communityId.empty();
}

// Works out the chat's new unread counts, stores them in the chat service and then has the row
// refreshed. Storing comes first, so that whatever reads the service during the refresh finds the
// same counts as the row.
void onMessagesMarkedAsRead(Controller& c, const message::MessagesMarkedAsReadArgs& a) {
  const auto& chats = c.services().chatService;
  if (!chats) return;
  const chat::ChatDto found = chats->getChatById(a.chatId);
  if (!chatInSection(c, found)) return;
  chat::ChatDto counted = chats->getChatById(a.chatId);
  // An empty id means that the service does not know the chat, so there are no counts to correct.
  // Only the personal section gets this far with such a chat, because without a community it fails
  // the test above in a community section.
  if (counted.id.empty()) {
    c.delegate().onMarkAllMessagesRead(found);
    return;
  }
  {
    const auto messages = counted.unviewedMessagesCount;
    const auto mentions = counted.unviewedMentionsCount;
    // The counts stop at zero: with 10 unread messages and 3 mentions, a read of 4 and 1 leaves 6
    // and 2, while a read of 12 messages leaves 0 and not -2. When all messages were marked, both
    // become 0 and the event's numbers are not used.
    counted.unviewedMessagesCount =
        a.allMessagesMarked ? 0 : std::max<std::int64_t>(0, messages - a.messagesCount);
    counted.unviewedMentionsCount =
        a.allMessagesMarked ? 0 : std::max<std::int64_t>(0, mentions - a.messagesWithMentionsCount);
    // Written back only when a count has changed, so a repeated read event causes no further
    // update in the service.
    if (counted.unviewedMessagesCount != messages || counted.unviewedMentionsCount != mentions)
      chats->updateOrAddChat(counted);
  }
  // A partial read leaves the row unread while messages remain.
  c.delegate().onMarkAllMessagesRead(counted);
}

// Unlike the handler for read messages, this one changes no counts; the chat goes on just as the
// service holds it.
void onMessageMarkedAsUnread(Controller& c, const message::MessageMarkedAsUnreadArgs& a) {
  const auto& chats = c.services().chatService;
  if (!chats) return;
  const chat::ChatDto found = chats->getChatById(a.chatId);
  if (chatInSection(c, found)) c.delegate().onMarkMessageAsUnread(found);
}

void onContactAdded(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().onContactAdded(a.contactId, a.fromBackup);
}

// A removed contact reaches the module through the same call as a rejected one.
void onContactRemoved(Controller& c, const contacts::ContactRemovedArgs& a) {
  c.delegate().onContactRejected(a.contactId);
}

void onContactBlocked(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().onContactBlocked(a.contactId);
}

void onContactUnblocked(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().onContactUnblocked(a.contactId);
}

// Known chats are refreshed and new ones get a row, without a request to make them active. Chats
// of other sections are dropped inside addOrUpdateChat, which returns null for them.
void onChatUpdate(Controller& c, const chat::ChatUpdateArgs& a) {
  for (const auto& updated : a.chats) c.delegate().addOrUpdateChat(updated, false, true, false);
}

// The first flag asks for the new chat to become active at once, in contrast to onChatUpdate.
void onChatCreated(Controller& c, const chat::ChatAddedOrUpdatedArgs& a) {
  c.delegate().addOrUpdateChat(a.chat, true, true, false);
}

// No id test is needed, since addOrUpdateChat compares the channel's community with the section.
// The new channel is opened at once.
void onCommunityChannelCreated(Controller& c, const community::CommunityChannelArgs& a) {
  c.delegate().addOrUpdateChat(a.chat, true, true, false);
}

// The event serves only as a signal: setCommunityMetrics reads the figures from the community
// service's table, so that table must be filled before the event is sent.
void onCommunityMetricsUpdated(Controller& c, const community::CommunityMetricsArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().setCommunityMetrics();
}

void onCommunityChannelDeleted(Controller& c, const community::CommunityChatArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onCommunityChannelDeletedOrChatLeft(a.chatId);
}

void onCommunityChannelEdited(Controller& c, const community::CommunityChannelArgs& a) {
  if (a.chat.communityId == c.sectionId()) c.delegate().onCommunityChannelEdited(a.chat);
}

// The module's method is a template argument, so created, deleted and edited categories share one
// section test and one call. A method used here must accept the category and its chats.
template <auto operation>
void onCategoryChange(Controller& c, const community::CommunityCategoryArgs& a) {
  if (a.communityId == c.sectionId()) (c.delegate().*operation)(a.category, a.chats);
}

void onCategoryReordered(Controller& c, const community::CommunityCategoryOrderArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onReorderCategory(a.categoryId, a.position);
}

void onCategoryNameEdited(Controller& c, const community::CommunityCategoryArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onCategoryNameChanged(a.category);
}

// Serves two events, a channel moved in the order and a channel given another category; both hand
// the changed chat to onReorderChat.
void onChannelMoved(Controller& c, const community::CommunityChatOrderArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onReorderChat(a.chat);
}

void onChannelsReordered(Controller& c, const community::CommunityChatsArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onReorderChats(a.chats);
}

// The message service dropped the community's cursors: the active chat's first page again.
void onReloadMessages(Controller& c, const message::ReloadMessagesArgs& a) {
  if (a.communityId != c.sectionId()) return;
  if (const auto& messages = c.services().messageService)
    messages->loadInitialMessagesForChat(c.activeItemId);
}

// As with chats, the table row fixes the new state. The test on the flag is settled when the
// template is instantiated, so each instance makes just one of the two calls.
template <bool muted>
void onCategoryMuteChanged(Controller& c, const community::CommunityCategoryIdArgs& a) {
  if (a.communityId != c.sectionId()) return;
  if (muted)
    c.delegate().onCategoryMuted(a.categoryId);
  else
    c.delegate().onCategoryUnmuted(a.categoryId);
}

// Creation and update share one success event, so the module is not told which of them ended.
// Their failures arrive as separate events through onPermissionFailure.
void onPermissionSaved(Controller& c, const community::CommunityTokenPermissionArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().onCommunityTokenPermissionCreationOrUpdateSucceeded();
}

// The methods for failures take only the community id, whereas those used with onPermissionChange
// also take the permission. The differing signatures are why there are two templates.
template <auto operation>
void onPermissionFailure(Controller& c, const community::CommunityTokenPermissionArgs& a) {
  if (a.communityId == c.sectionId()) (c.delegate().*operation)(a.communityId);
}

template <auto operation>
void onPermissionChange(Controller& c, const community::CommunityTokenPermissionArgs& a) {
  if (a.communityId == c.sectionId()) (c.delegate().*operation)(a.communityId, a.tokenPermission);
}

void onCheckPermissionsToJoinResponse(Controller& c,
                                      const community::CheckPermissionsToJoinResponseArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().onCommunityCheckPermissionsToJoinResponse(a.checkPermissionsToJoinResponse);
}

// A failed check brings no response to apply, so the ongoing state has to be ended here, or the
// module would go on reporting a check that is over.
void onCheckPermissionsToJoinFailed(Controller& c,
                                    const community::CheckPermissionsToJoinFailedArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().setPermissionsToJoinCheckOngoing(false);
}

void onCheckChannelPermissionsResponse(Controller& c,
                                       const chat::CheckChannelPermissionsResponseArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().onCommunityCheckChannelPermissionsResponse(a.chatId,
                                                            a.checkChannelPermissionsResponse);
}

// Two flags follow a check of all channels, the controller's own and the module's. Both are
// cleared together on failure, so that neither still claims a running check.
void onCheckAllChannelsPermissionsFailed(Controller& c,
                                         const chat::CheckChannelsPermissionsErrorArgs& a) {
  if (a.communityId != c.sectionId()) return;
  c.allChannelsPermissionCheckOngoing = false;
  c.delegate().setPermissionsToJoinCheckOngoing(false);
}

void onWaitingOnNewOwner(Controller& c, const community::CommunityIdArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin();
}

void onCommunityKicked(Controller& c, const community::CommunityArgs& a) {
  if (a.community.id == c.sectionId()) c.delegate().onKickedFromCommunity();
}

void onCommunityJoined(Controller& c, const community::CommunityArgs& a) {
  if (a.community.id == c.sectionId()) c.delegate().onJoinedCommunity();
}

void onAcceptRequestToJoinFailedNoPermission(Controller& c,
                                             const community::CommunityMemberArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().onAcceptRequestToJoinFailedNoPermission(a.pubKey, a.requestId);
}

// The module receives the status as a plain integer, so renumbering the enum would change what it
// is told.
void onReevaluationStatus(Controller& c,
                          const community::CommunityMemberReevaluationStatusArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().communityMemberReevaluationStatusUpdated(static_cast<std::int64_t>(a.status));
}

// Only the fact of a change is passed on; the module has to find out the new muted state for
// itself.
void onCommunityMuted(Controller& c, const community::CommunityMutedArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onSectionMutedChanged();
}

void onCommunityMembersChanged(Controller& c, const community::CommunityMembersArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().updateCommunityMemberList(a.members);
}

void onMyRequestAdded(Controller& c, const community::CommunityRequestArgs& a) {
  if (a.communityRequest.communityId == c.sectionId())
    c.delegate().updateRequestToJoinState(RequestToJoinProgress::Requested);
}

// Takes back what onMyRequestAdded set: the section's request state returns to None.
void onRequestToJoinCanceled(Controller& c, const community::CanceledCommunityRequestArgs& a) {
  if (a.communityId == c.sectionId())
    c.delegate().updateRequestToJoinState(RequestToJoinProgress::None);
}

void onMemberAllMessages(Controller& c, const message::CommunityMemberMessagesArgs& a) {
  if (a.communityId == c.sectionId()) c.delegate().onCommunityMemberMessagesLoaded(a.messages);
}

// Handles both nickname changes and general contact updates. A contact belongs to no section, so
// the id goes on unfiltered and each section refreshes what it shows of that contact.
void onContactChanged(Controller& c, const contacts::ContactArgs& a) {
  c.delegate().onContactDetailsUpdated(a.contactId);
}

// The trust events name the contact in a different field, hence a handler of its own for the same
// refresh.
void onTrustChanged(Controller& c, const contacts::TrustArgs& a) {
  c.delegate().onContactDetailsUpdated(a.publicKey);
}

void onChatRenamed(Controller& c, const chat::ChatRenameArgs& a) {
  c.delegate().onChatRenamed(a.id, a.newName);
}

void onGroupChatDetailsUpdated(Controller& c, const chat::ChatUpdateDetailsArgs& a) {
  c.delegate().onGroupChatDetailsUpdated(a.id, a.newName, a.newColor, a.newImage);
}

// Subscribed for the personal section only, so community sections do not try to open the chat as
// well.
void onSwitchToOrCreateOneToOneChat(Controller& c, const chat::OneToOneChatArgs& a) {
  c.delegate().createOneToOneChat(a.chatId, a.ensName);
}

void onContactsStatusUpdated(Controller& c, const contacts::ContactsStatusUpdatedArgs& a) {
  c.delegate().contactsStatusUpdated(a.statusUpdates);
}

// The event's arguments are not read: the table row for the started event sets the state to true
// and the one for the completed event sets it to false.
template <bool inProgress>
void onHistoryRequest(Controller& c, const backend::Args&) {
  c.delegate().setLoadingHistoryMessagesInProgress(inProgress);
}

// With a community id only that community's section, for every chat; without one every section
// that holds the chat.
void onMessagesDeleted(Controller& c, const message::MessagesDeletedArgs& a) {
  // A deletion that names another community ends here. With an empty community id each chat is
  // tested instead: if messages of two chats were deleted and the section holds only the first,
  // just the first chat's message ids are passed on.
  if (!a.communityId.empty() && a.communityId != c.sectionId()) return;
  for (const auto& [chatId, messageIds] : a.deletedMessages)
    if (!a.communityId.empty() || c.delegate().communityContainsChat(chatId))
      c.delegate().onCommunityMemberMessagesDeleted(messageIds);
}

// The subscription table in its order, in four runs: every section's first rows, a community
// section's own, every section's next rows, the personal section's own, every section's last.
constexpr std::array<backend::EventRow<Controller>, 13> kFirstRows{{
    row<chat::messageSendingSuccess, onMessageSendingSuccess>(),
    row<message::newMessageReceived, onNewMessageReceived>(),
    row<chat::chatMuted, onChatMuteChanged<true>>(),
    row<chat::chatUnmuted, onChatMuteChanged<false>>(),
    row<message::messagesMarkedAsRead, onMessagesMarkedAsRead>(),
    row<message::messageMarkedAsUnread, onMessageMarkedAsUnread>(),
    row<chat::channelLeft, onChannelLeft>(),
    row<contacts::contactAdded, onContactAdded>(),
    row<contacts::contactRemoved, onContactRemoved>(),
    row<contacts::contactBlocked, onContactBlocked>(),
    row<contacts::contactUnblocked, onContactUnblocked>(),
    row<chat::chatUpdate, onChatUpdate>(),
    row<chat::chatCreated, onChatCreated>(),
}};

// The array's size is written out, so it has to change together with the rows; one row too many
// does not compile. Two events may share a handler, but each needs a row of its own.
constexpr std::array<backend::EventRow<Controller>, 36> kCommunityRows{{
    row<community::communityChannelCreated, onCommunityChannelCreated>(),
    row<community::communityMetricsUpdated, onCommunityMetricsUpdated>(),
    row<community::communityChannelDeleted, onCommunityChannelDeleted>(),
    row<community::communityChannelEdited, onCommunityChannelEdited>(),
    row<community::communityCategoryCreated,
        onCategoryChange<&ModuleInterface::onCommunityCategoryCreated>>(),
    row<community::communityCategoryDeleted,
        onCategoryChange<&ModuleInterface::onCommunityCategoryDeleted>>(),
    row<community::communityCategoryEdited,
        onCategoryChange<&ModuleInterface::onCommunityCategoryEdited>>(),
    row<community::communityCategoryReordered, onCategoryReordered>(),
    row<community::communityCategoryNameEdited, onCategoryNameEdited>(),
    row<community::communityChannelReordered, onChannelMoved>(),
    row<community::communityChannelsReordered, onChannelsReordered>(),
    row<community::communityChannelCategoryChanged, onChannelMoved>(),
    row<message::reloadMessages, onReloadMessages>(),
    row<community::categoryMuted, onCategoryMuteChanged<true>>(),
    row<community::categoryUnmuted, onCategoryMuteChanged<false>>(),
    row<community::communityTokenPermissionCreationOrUpdateSucceeded, onPermissionSaved>(),
    row<community::communityTokenPermissionCreationFailed,
        onPermissionFailure<&ModuleInterface::onCommunityTokenPermissionCreationFailed>>(),
    row<community::communityTokenPermissionUpdateFailed,
        onPermissionFailure<&ModuleInterface::onCommunityTokenPermissionUpdateFailed>>(),
    row<community::communityTokenPermissionCreated,
        onPermissionChange<&ModuleInterface::onCommunityTokenPermissionCreated>>(),
    row<community::communityTokenPermissionUpdated,
        onPermissionChange<&ModuleInterface::onCommunityTokenPermissionUpdated>>(),
    row<community::communityTokenPermissionDeleted,
        onPermissionChange<&ModuleInterface::onCommunityTokenPermissionDeleted>>(),
    row<community::communityTokenPermissionDeletionFailed,
        onPermissionFailure<&ModuleInterface::onCommunityTokenPermissionDeletionFailed>>(),
    row<community::checkPermissionsToJoinResponse, onCheckPermissionsToJoinResponse>(),
    row<community::checkPermissionsToJoinFailed, onCheckPermissionsToJoinFailed>(),
    row<chat::checkChannelPermissionsResponse, onCheckChannelPermissionsResponse>(),
    row<chat::checkAllChannelsPermissionsFailed, onCheckAllChannelsPermissionsFailed>(),
    row<community::waitingOnNewCommunityOwnerToConfirmRequestToRejoin, onWaitingOnNewOwner>(),
    row<community::communityKicked, onCommunityKicked>(),
    row<community::communityJoined, onCommunityJoined>(),
    row<community::acceptRequestToJoinFailedNoPermission,
        onAcceptRequestToJoinFailedNoPermission>(),
    row<community::communityMemberReevaluationStatus, onReevaluationStatus>(),
    row<community::communityMuted, onCommunityMuted>(),
    row<community::communityMembersChanged, onCommunityMembersChanged>(),
    row<community::communityMyRequestAdded, onMyRequestAdded>(),
    row<community::requestToJoinCommunityCanceled, onRequestToJoinCanceled>(),
    row<message::communityMemberAllMessages, onMemberAllMessages>(),
}};

// Contact and chat changes that both kinds of section need. They are a table of their own because
// the community's rows are subscribed between the first rows and these.
constexpr std::array<backend::EventRow<Controller>, 7> kMiddleRows{{
    row<contacts::contactNicknameChanged, onContactChanged>(),
    row<contacts::contactUpdated, onContactChanged>(),
    row<contacts::contactUntrustworthy, onTrustChanged>(),
    row<contacts::contactTrusted, onTrustChanged>(),
    row<contacts::removedTrustStatus, onTrustChanged>(),
    row<chat::chatRenamed, onChatRenamed>(),
    row<chat::groupChatDetailsUpdated, onGroupChatDetailsUpdated>(),
}};

constexpr std::array<backend::EventRow<Controller>, 1> kPersonalRows{{
    row<chat::switchToOrCreateOneToOneChat, onSwitchToOrCreateOneToOneChat>(),
}};

constexpr std::array<backend::EventRow<Controller>, 4> kLastRows{{
    row<contacts::contactsStatusUpdated, onContactsStatusUpdated>(),
    row<mailservers::historyRequestStarted, onHistoryRequest<true>>(),
    row<mailservers::historyRequestCompleted, onHistoryRequest<false>>(),
    row<message::messagesDeleted, onMessagesDeleted>(),
}};

}  // namespace

// The event subscriptions are built from the services, so services_ must be declared before
// events_ in the class: members are initialised in the order of declaration, not in the order of
// this list.
Controller::Controller(std::string sectionId, bool isCommunity, SectionServices services)
    : sectionId_(std::move(sectionId)),
      isCommunitySection_(isCommunity),
      services_(std::make_shared<const SectionServices>(std::move(services))),
      events_(services_->events) {}

// May be called again: the module is replaced, while the test of the subscription count keeps the
// handlers from being added twice, which would run each of them twice per event. Without an event
// source nothing is subscribed.
void Controller::init(ModuleInterface& delegate) {
  // Stored ahead of the subscriptions, because the handlers reach the module through this
  // controller as soon as an event comes in.
  delegate_ = &delegate;
  if (!services_->events || events_.size() > 0) return;
  backend::subscribeRows<Controller>(events_, kFirstRows, *this);
  if (isCommunitySection_) backend::subscribeRows<Controller>(events_, kCommunityRows, *this);
  backend::subscribeRows<Controller>(events_, kMiddleRows, *this);
  if (!isCommunitySection_) backend::subscribeRows<Controller>(events_, kPersonalRows, *this);
  backend::subscribeRows<Controller>(events_, kLastRows, *this);
}

// Without a contact service the caller gets default details, not an error, and must be ready for
// an empty contact.
services::contacts::ContactDetails Controller::getContactDetails(std::string_view contactId) const {
  if (!services_->contactsService) return {};
  return services_->contactsService->getContactDetails(contactId);
}

// Returns the section's chats as a list of the caller's own. The personal section takes the
// service's active personal chats; a community section walks the community's channels, so the
// result keeps their order. If a service it needs is absent, the list is empty.
std::vector<services::chat::ChatDto> Controller::loadSectionChats() const {
  if (!services_->chatService) return {};
  if (!isCommunitySection_) return services_->chatService->getActivePersonalChats();
  std::vector<services::chat::ChatDto> chats;
  if (!services_->communityService) return chats;
  const auto& chatService = *services_->chatService;
  // Each channel's chat looked up by its id (the chat table holds an id once), so that a
  // section's load costs its own channels, not every chat of the profile.
  for (const auto& channel : services_->communityService->peekCommunityById(sectionId_).chats) {
    // A channel for which the chat service has no chat is left out. The test comes first, so that
    // the lookup below is made only for ids the service holds.
    if (!chatService.hasChat(channel.id)) continue;
    const services::chat::ChatDto& chat = chatService.peekChatById(channel.id, false);
    // A chat filed under another community is left out too: a matching channel id alone does not
    // bring it into this section.
    if (chat.communityId != sectionId_) continue;
    // The chat record supplies the rest of the row, and the community's channel overrides the five
    // fields below: a chat stored at position 0 whose channel stands at 3 comes out at 3. The
    // changes go to the copy, so the service's own record stays as it was.
    auto& copy = chats.emplace_back(chat);
    copy.position = channel.position;
    copy.canPostReactions = channel.canPostReactions;
    copy.viewersCanPostReactions = channel.viewersCanPostReactions;
    copy.categoryId = channel.categoryId;
    copy.members = channel.members;
  }
  return chats;
}

void Controller::acceptContactRequest(std::string_view publicKey,
                                      std::string_view contactRequestId) {
  services_->contactsService->acceptContactRequest(publicKey, contactRequestId);
}

void Controller::dismissContactRequest(std::string_view publicKey,
                                       std::string_view contactRequestId) {
  services_->contactsService->dismissContactRequest(publicKey, contactRequestId);
}

}  // namespace modules::main::chat_section
