// How the message list fills: pages, new messages, the marker rows at its old end, the first
// unseen message and the loading flag, and the search for a message and the scroll to it.
#include <algorithm>

#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "modules/shared/message_sender.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_html.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content::messages {

using core::logging::topics::messagesModule;
using services::chat::ChatType;
using services::chat::ContentType;

namespace {

// Messages asked for per page, times the search's factor.
constexpr std::int64_t kPageSize = 20;

// Marker rows are ordinary message items built from a nearly empty message, so the model finds and
// removes them by id like the others. The callers' clocks of -1 for the fetch-more row and -2 for
// the identifier make both older than a message with a clock of zero or more, the identifier
// oldest of all.
shared::message_item::ItemPtr markerRow(std::string_view id, ContentType type, std::int64_t clock,
                                        bool seen,
                                        const services::contacts::ContactDetails& sender) {
  services::chat::MessageDto row;
  row.id = std::string(id);
  row.contentType = type;
  row.clock = clock;
  row.seen = seen;
  return shared::message_item::createMessageItem(row, "", sender, false, "", "", {}, {}, {}, {}, "",
                                                 "", "");
}

}  // namespace

// Asks the service anew on each call, so callers work with the chat's present state. Without a
// chat service the result is a default chat.
services::chat::ChatDto Module::chat() const {
  const auto& chats = controller_.services().chatService;
  return chats ? chats->getChatById(controller_.chatId()) : services::chat::ChatDto{};
}

// Only a community chat can be known to be complete. With a first message at 100, a chat synced
// from 250 has more to request, and one synced from 100 or earlier has not. A timestamp of 0 gives
// true and a timestamp of 1 gives false, whatever `syncedFrom` is.
bool Module::hasMoreMessagesToRequest(const services::chat::ChatDto& chat,
                                      std::int64_t syncedFrom) const {
  if (chat.chatType != ChatType::CommunityChat) return true;
  if (chat.firstMessageTimestamp == 0) return true;
  return !(syncedFrom <= chat.firstMessageTimestamp || chat.firstMessageTimestamp == 1);
}

shared::message_item::ItemPtr Module::createFetchMoreMessagesItem() const {
  services::contacts::ContactDetails sender;
  sender.dto.id = controller_.chatId();
  return markerRow(kFetchMoreMessagesId, ContentType::FetchMoreMessagesButton, -1, false, sender);
}

shared::message_item::ItemPtr Module::createChatIdentifierItem() const {
  const auto current = chat();
  services::contacts::ContactDetails sender;
  sender.dto.id = controller_.chatId();
  // In a one-to-one chat the chat id is also the contact's id, so the name, the icon and the added
  // state come from the contact. Other chats show their own name.
  if (current.chatType == ChatType::OneToOne) {
    if (const auto& contacts = controller_.services().contactsService) {
      const auto nameAndImage = contacts->getContactNameAndImage(controller_.chatId());
      sender.defaultDisplayName = nameAndImage.name;
      sender.icon = nameAndImage.large;
      sender.dto.added = contacts->getContactDetails(controller_.chatId()).dto.added;
    }
  } else {
    sender.defaultDisplayName = current.name;
  }
  return markerRow(kChatIdentifierId, ContentType::ChatIdentifier, -2, true, sender);
}

// Returns a reference, so the fallback has to be a static vector that outlives the call. Otherwise
// it refers to the community's own list: use it at once and do not keep it across a community
// change.
const std::vector<services::chat::ChatDto>& Module::sectionChats() const {
  static const std::vector<services::chat::ChatDto> none;
  const auto& communities = controller_.services().communityService;
  if (!communities) return none;
  return communities->peekCommunityById(controller_.sectionId()).chats;
}

std::string Module::renderText(const std::vector<services::chat::ParsedText>& parsedText) const {
  return renderText(parsedText, sectionChats());
}

std::string Module::renderText(const std::vector<services::chat::ParsedText>& parsedText,
                               const std::vector<services::chat::ChatDto>& chats) const {
  const auto& messages = controller_.services().messageService;
  if (!messages) return {};
  return services::message::renderBlock(*messages, parsedText, chats);
}

services::contacts::ContactDetails Module::contactDetails(std::string_view id) const {
  const auto& contacts = controller_.services().contactsService;
  return contacts ? contacts->getContactDetails(id) : services::contacts::ContactDetails{};
}

// Turns a page of messages into list items in the order given, though fewer may come out, as
// messages deleted for the user are left out and album images are merged. It also changes the
// model at once: an album already in the list gets its new image, and a replaced message is
// removed. The caller must therefore insert the result.
std::vector<shared::message_item::ItemPtr> Module::buildMessageItems(
    const std::vector<services::chat::MessageDto>& messages,
    const std::vector<services::chat::ReactionDto>& reactions) {
  std::vector<shared::message_item::ItemPtr> items;
  auto& list = model();
  const std::string me = global::userProfileInstance()->pubKey;
  // The section's channels, read in place once for the whole page: building items changes no
  // community.
  const auto& chats = sectionChats();
  for (const auto& m : messages) {
    if (m.deletedForMe) continue;
    if (m.contentType == ContentType::Image && !m.albumId.empty()) {
      // An album is shown as one row, which may already be in the list or may have been built
      // earlier in this same page; both places are searched. Three images of a new album in one
      // page give one item: the first creates it, and the other two are appended to it.
      if (list.updateAlbumIfExists(m.albumId, m.image, m.id)) continue;
      const auto album = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return item->albumId == m.albumId && !item->albumMessageIds.empty();
      });
      if (album != items.end()) {
        // The image that created the album's item is not appended a second time.
        if ((*album)->albumMessageIds.front() != m.id) {
          (*album)->albumMessageImages.push_back(m.image);
          (*album)->albumMessageIds.push_back(m.id);
        }
        continue;
      }
    }
    const auto sender = contactDetails(m.from);
    services::contacts::ContactDetails quotedAuthor;
    // A reply to one's own message needs no second contact lookup, as the author's details are
    // already at hand. The remover below is handled the same way.
    if (!m.quotedMessage->from.empty())
      quotedAuthor =
          m.quotedMessage->from == m.from ? sender : contactDetails(m.quotedMessage->from);
    services::contacts::ContactDetails remover;
    if (!m.deletedBy.empty())
      remover = m.deletedBy == m.from ? sender : contactDetails(m.deletedBy);
    if (!m.replace.empty()) {
      // Only the sender's own message of this chat can be replaced.
      if (const auto replaced = list.getItemWithMessageId(m.replace)) {
        if (replaced->chatId == m.chatId && replaced->senderId == m.from) {
          // The message lives on under its new record: its replies keep quoting it.
          list.removeItem(m.replace, shared::message_model::Replies::Keep);
        } else {
          // Just the removal is refused: the new message is still built and added below.
          LOG_WARN(messagesModule, "ignored a replacement of another sender's message", "messageId",
                   m.id, "replace", m.replace);
        }
      }
    }
    const bool amISender = shared::isCurrentUserSender(m, sender, controller_.services());
    auto item = shared::message_item::createMessageItem(
        m, m.communityId, sender, amISender, renderText(m.parsedText, chats), m.text, {}, {},
        remover, quotedAuthor, renderText(m.quotedMessage->parsedText, chats),
        m.transactionParameters->contract, m.transactionParameters->value);
    // Previews are filled from local data in either case, but the network is asked only when the
    // message has been seen.
    updateLinkPreviewsContacts(*item, item->seen);
    updateLinkPreviewsCommunites(*item, item->seen);
    // `reactions` covers the whole page, so each message picks out its own by message id.
    for (const auto& r : reactions) {
      if (r.messageId != m.id) continue;
      const auto contact = controller_.services().contactsService
                               ? controller_.services().contactsService->getContactById(r.from)
                               : services::contacts::ContactsDto{};
      item->reactionsModel->addReaction(r.emoji, contact.id == me, contact.id,
                                        services::contacts::getContactDisplayName(contact), r.id);
    }
    if (m.editedAt != 0) item->isEdited = true;
    if (m.contentType == ContentType::Gap) {
      item->gapFrom = m.gapParameters.from;
      item->gapTo = m.gapParameters.to;
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Handles a loaded page. The order matters: the old marker rows go before the new ones come in,
// since they are removed by id and a later removal could take the fresh ones. Early statuses are
// applied once the items are in the model.
void Module::newMessagesLoaded(const std::vector<services::chat::MessageDto>& messages,
                               const std::vector<services::chat::ReactionDto>& reactions) {
  if (!messages.empty()) {
    auto items = buildMessageItems(messages, reactions);
    const auto current = chat();
    if (hasMoreMessagesToRequest(current, current.syncedFrom))
      items.push_back(createFetchMoreMessagesItem());
    items.push_back(createChatIdentifierItem());
    auto& list = model();
    list.removeItem(kFetchMoreMessagesId);
    list.removeItem(kChatIdentifierId);
    list.insertItems(items);
    applyEarlyStatuses(items);
    // The first unseen message may have come with this page, so the marker is placed again.
    list.resetNewMessagesMarker();
    startLoadingMoreForSearchedMessage();
  }
  // Set for an empty page too; otherwise a chat without messages would show "loading" for good.
  initialMessagesLoaded_ = true;
  reevaluateViewLoadingState();
}

void Module::loadMoreMessages() {
  if (const auto& messages = controller_.services().messageService)
    messages->asyncLoadMoreMessagesForChat(controller_.chatId(),
                                           kPageSize * controller_.loadingMessagesPerPageFactor);
}

// New messages come without reactions. The marker rows stay as they are, but a search under way is
// continued, because the message looked for may be among these.
void Module::messagesAdded(const std::vector<services::chat::MessageDto>& messages) {
  const auto items = buildMessageItems(messages, {});
  model().insertItems(items);
  applyEarlyStatuses(items);
  startLoadingMoreForSearchedMessage();
}

// The identifier row holds copies of the chat's name and icon, so it is built anew instead of
// being refreshed in place.
void Module::updateChatIdentifier() {
  const auto current = chat();
  view_->setChatColor(current.color);
  view_->setChatIcon(current.icon);
  view_->setChatType(static_cast<std::int64_t>(current.chatType));
  model().removeItem(kChatIdentifierId);
  model().insertItems({createChatIdentifierItem()});
}

void Module::updateChatFetchMoreMessages() {
  model().removeItem(kFetchMoreMessagesId);
  const auto current = chat();
  if (hasMoreMessagesToRequest(current, current.syncedFrom))
    model().insertItems({createFetchMoreMessagesItem()});
}

void Module::onMailserverSynced(std::int64_t syncedFrom) {
  const auto current = chat();
  // These are the cases in which `hasMoreMessagesToRequest` answers true whatever the sync
  // reached, so the fetch-more row stays.
  if (current.chatType != ChatType::CommunityChat || current.firstMessageTimestamp == 0) return;
  // Uses the event's `syncedFrom`, not the one stored with the chat. With a first message at 100,
  // a sync from 90 removes the row and one from 150 keeps it.
  if (syncedFrom <= current.firstMessageTimestamp || current.firstMessageTimestamp == 1)
    model().removeItem(kFetchMoreMessagesId);
}

void Module::onHistoryCleared() {
  model().clear();
  model().insertItems({createChatIdentifierItem()});
}

// Only a change of the user's own membership in a private group matters to the identifier row. A
// row index below zero means that the row is not in the list.
void Module::onChatMemberUpdated(std::string_view memberId) {
  if (chat().chatType != ChatType::PrivateGroupChat) return;
  if (memberId != global::userProfileInstance()->pubKey) return;
  const int row = model().findIndexOfMessage(kChatIdentifierId);
  if (row >= 0) model().refreshRow(row);
}

void Module::resetNewMessagesMarker() {
  firstUnseenMessageState_.fetching = true;
  firstUnseenMessageState_.scrollToWhenFetched = false;
  if (const auto& messages = controller_.services().messageService)
    messages->getFirstUnseenMessageIdFor(controller_.chatId());
}

// Differs from `resetNewMessagesMarker` in the scroll flag alone. Both write the same flag, so the
// later call decides: a plain reset made before the answer arrives cancels the scroll.
void Module::resetAndScrollToNewMessagesMarker() {
  firstUnseenMessageState_.fetching = true;
  firstUnseenMessageState_.scrollToWhenFetched = true;
  if (const auto& messages = controller_.services().messageService)
    messages->getFirstUnseenMessageIdFor(controller_.chatId());
}

void Module::removeNewMessagesMarker() {
  // Cleared first, because the model places the marker by this id.
  model().firstUnseenMessageId.clear();
  model().resetNewMessagesMarker();
}

// The id is stored before the marker is reset, and the scroll starts before the loading flag is
// worked out, so a search begun here keeps the view loading. An empty id starts no scroll but
// still counts as an answer.
void Module::onFirstUnseenMessageLoaded(std::string_view messageId) {
  model().firstUnseenMessageId = std::string(messageId);
  model().resetNewMessagesMarker();
  if (firstUnseenMessageState_.scrollToWhenFetched) scrollToMessage(messageId);
  firstUnseenMessageState_.initialized = true;
  firstUnseenMessageState_.fetching = false;
  reevaluateViewLoadingState();
}

// Everything has to be settled before the flag drops. With the first page in and the first unseen
// message still being fetched, the view stays loading; the answer to that fetch calls this again.
void Module::reevaluateViewLoadingState() {
  const auto& state = firstUnseenMessageState_;
  const bool loading = !initialMessagesLoaded_ || !state.initialized || state.fetching ||
                       view_->getMessageSearchOngoing();
  view_->setLoading(loading);
}

void Module::scrollToMessage(std::string_view messageId) {
  // One search at a time: a request made while another is under way is dropped, not queued.
  if (messageId.empty() || view_->getMessageSearchOngoing()) return;
  const auto& messages = controller_.services().messageService;
  if (!messages) return;
  // Asked even for a loaded message: the list is looked at once the answer is in.
  getMessageRequestId_ = messages->asyncGetMessageById(messageId);
  controller_.searchedMessageId = std::string(messageId);
  view_->setMessageSearchOngoing(true);
}

void Module::onGetMessageById(const backend::Uuid& requestId, std::string_view messageId,
                              const services::chat::MessageDto& message, std::string_view error) {
  // Answers to other requests, including those of other chats, arrive here too and must not
  // disturb this search.
  if (requestId != getMessageRequestId_) return;
  if (!error.empty()) {
    LOG_ERROR(messagesModule, "attempted to scroll to a not fetched message", "errorMessage", error,
              "messageId", messageId, "chatId", controller_.chatId());
    view_->setMessageSearchOngoing(false);
    return;
  }
  if (message.contentType == ContentType::ContactIdentityVerification) {
    LOG_WARN(messagesModule, "attempted to scroll to a non-visual message", "messageId", messageId,
             "contentType", "ContactIdentityVerification");
    view_->setMessageSearchOngoing(false);
    return;
  }
  startLoadingMoreForSearchedMessage();
}

// One step of the search, run when the message is known to exist and again after new rows come in.
// While the row is missing it asks for a larger page: the factor starts at 1 and is raised first,
// so the requests are for 40, 60 and then 80 messages. Without a search it does nothing.
void Module::startLoadingMoreForSearchedMessage() {
  if (controller_.searchedMessageId.empty()) return;
  const int row = model().findIndexOfMessage(controller_.searchedMessageId);
  if (row == -1) {
    ++controller_.loadingMessagesPerPageFactor;
    const auto& messages = controller_.services().messageService;
    // A page is on its way, so the search stays open and `newMessagesLoaded` takes the next step.
    if (messages && messages->asyncLoadMoreMessagesForChat(
                        controller_.chatId(), kPageSize * controller_.loadingMessagesPerPageFactor))
      return;
    LOG_WARN(messagesModule, "failed to start loading more messages");
  }
  // Reached when the row was found or when no further page could be requested. The factor goes
  // back to 1, so ordinary paging asks for 20 messages again.
  controller_.searchedMessageId.clear();
  controller_.loadingMessagesPerPageFactor = 1;
  // After a failed request `row` is still -1, and the search ends without a scroll.
  if (row != -1) view_->emitSignal("scrollToMessage", static_cast<std::int64_t>(row));
  // Lowered before the loading state is worked out, as `reevaluateViewLoadingState` reads it; in
  // the other order the view would stay loading.
  view_->setMessageSearchOngoing(false);
  reevaluateViewLoadingState();
}

}  // namespace modules::main::chat_section::chat_content::messages
