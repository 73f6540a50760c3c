/*
 * Connects the app search to application events and to its message searches. `init` subscribes the
 * handlers of a static table, and each handler unpacks its event and passes the data on to the
 * module through `delegate()`. The search answer takes a detour: it is matched against `posted_`,
 * which `asyncSearchMessages` sets, and reaches the module only when term, communities and chats
 * all agree. `release` ends the subscriptions through the ids that `init` collected.
 */
#include "modules/main/app_search/controller.h"

#include <array>

#include "backend/event_rows.h"
#include "core/logging/log.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/contacts/event_args.h"
#include "services/message/event_args.h"
#include "services/message/service.h"

namespace modules::main::app_search {

using backend::row;

namespace {

using C = Controller;
namespace chat = services::chat;
namespace community = services::community;

void onSearchMessagesLoaded(C& c, const services::message::MessagesArgs& a) {
  c.onSearchMessagesLoaded(a);
}

void onChatUpdate(C& c, const chat::ChatUpdateArgs& a) {
  c.delegate().updateChatItems(a.chats);
}

// Wraps the one channel in a list so that it takes the same path as a chat update.
void onChannelEdited(C& c, const community::CommunityChannelArgs& a) {
  c.delegate().updateChatItems({a.chat});
}

void onContactUpdated(C& c, const services::contacts::ContactArgs& a) {
  c.delegate().contactUpdated(a.contactId);
}

void onCommunityUpdated(C& c, const community::CommunitiesArgs& a) {
  for (const auto& updated : a.communities) c.delegate().communityEdited(updated);
}

void onChatCreated(C& c, const chat::ChatAddedOrUpdatedArgs& a) {
  c.delegate().chatAdded(a.chat);
}

void onChannelCreated(C& c, const community::CommunityChannelArgs& a) {
  c.delegate().chatAdded(a.chat);
}

void onChannelDeleted(C& c, const community::CommunityChatArgs& a) {
  c.delegate().chatRemoved(a.chatId);
}

void onChannelLeft(C& c, const chat::ChatArgs& a) {
  c.delegate().chatRemoved(a.chatId);
}

void onMessageSent(C& c, const chat::MessageSendingSuccessArgs& a) {
  // The chat the event carries, with its new last message.
  c.delegate().updateLastMessage(a.chat.id, a.chat.communityId, a.chat.chatType,
                                 a.chat.lastMessage);
}

void onNewMessage(C& c, const services::message::MessagesArgs& a) {
  // `front()` is undefined on an empty list, so an event without messages stops here. Of several
  // messages, the first in the list becomes the one shown.
  if (a.messages.empty()) return;
  c.delegate().updateLastMessage(a.chatId, a.sectionId, a.chatType, a.messages.front());
}

// A handler takes effect only through its row here, and the array size has to grow with the rows.
constexpr std::array<backend::EventRow<C>, 11> kEventTable{{
    row<services::message::searchMessagesLoaded, onSearchMessagesLoaded>(),
    row<chat::chatUpdate, onChatUpdate>(),
    row<community::communityChannelEdited, onChannelEdited>(),
    row<services::contacts::contactUpdated, onContactUpdated>(),
    row<community::communityUpdated, onCommunityUpdated>(),
    row<chat::chatCreated, onChatCreated>(),
    row<community::communityChannelCreated, onChannelCreated>(),
    row<community::communityChannelDeleted, onChannelDeleted>(),
    row<chat::channelLeft, onChannelLeft>(),
    row<chat::messageSendingSuccess, onMessageSent>(),
    row<services::message::newMessageReceived, onNewMessage>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      contactsService_(services.contactsService),
      chatService_(services.chatService),
      communityService_(services.communityService),
      messageService_(services.messageService) {
  resultItems.reserve(64);
}

void Controller::init() {
  if (!events_) return;
  backend::subscribeRows<C>(*events_, kEventTable, *this, lifetime_, connectionIds_);
}

void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

void Controller::asyncSearchMessages(const std::vector<std::string>& communityIds,
                                     const std::vector<std::string>& chatIds) {
  // Recorded before the call, so an answer delivered from inside it would already find its search.
  // A second post overwrites the first: after "ab" and then "abc", the answer for "ab" no longer
  // matches.
  posted_ = PostedSearch{searchTerm, communityIds, chatIds};
  if (messageService_) messageService_->asyncSearchMessages(communityIds, chatIds, searchTerm);
}

// The id lists are compared element by element, so the same ids in another order count as a
// different search.
void Controller::onSearchMessagesLoaded(const services::message::MessagesArgs& answer) {
  // An answer overtaken by a later search would show results for a term no longer asked.
  if (!posted_ || answer.searchTerm != posted_->term ||
      answer.communityIds != posted_->communityIds || answer.chatIds != posted_->chatIds) {
    LOG_DEBUG(core::logging::topics::appSearchModuleController,
              "dropping the answer of an earlier search");
    return;
  }
  // Cleared before the call: a repeated answer is then dropped, and a search posted from within
  // the call keeps its record.
  posted_.reset();
  delegate_.onSearchMessagesDone(answer.messages);
}

}  // namespace modules::main::app_search
