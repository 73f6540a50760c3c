// The pinned messages of an open chat: the first page, pins and unpins while the chat is open,
// edits of pinned messages and their reactions.
#include "global/user_profile.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/shared/message_sender.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_html.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content {

namespace {

// Returns a copy, so a loop can compare many reactions with one value instead of asking the
// profile each time.
std::string myPublicKey() {
  return global::userProfileInstance()->pubKey;
}

}  // namespace

// Gives empty text without the message service. Without the community service the text is still
// rendered, but against an empty channel list. Each call fetches the channel list again, so calls
// are best kept to messages that will be shown.
std::string Module::renderMessageText(const std::vector<services::chat::ParsedText>& parsedText) {
  const auto& services = controller_.services();
  if (!services.messageService) return {};
  std::vector<services::chat::ChatDto> chats;
  if (services.communityService)
    chats = services.communityService->getCommunityById(controller_.getMySectionId()).chats;
  return services::message::renderBlock(*services.messageService, parsedText, chats);
}

shared::message_item::ItemPtr Module::buildPinnedMessageItem(
    const services::chat::MessageDto& message, std::string_view actionInitiatedBy,
    const std::vector<services::chat::ReactionDto>& reactions) {
  // The quoted message and the transaction parameters are read for every message, whether or not
  // it is a reply or a transaction.
  const auto sender = controller_.getContactDetails(message.from);
  services::contacts::ContactDetails quotedAuthor;
  // An empty quoted author means there is no quote, and the details stay at their defaults. When
  // someone quotes their own message, the sender's details are reused and a second lookup is
  // saved.
  if (const auto& from = message.quotedMessage->from; !from.empty())
    quotedAuthor = from == message.from ? sender : controller_.getContactDetails(from);
  const bool amISender = shared::isCurrentUserSender(message, sender, controller_.services());
  auto item = shared::message_item::createMessageItem(
      message, message.communityId, sender, amISender, renderMessageText(message.parsedText),
      message.text, {}, {}, {}, quotedAuthor, renderMessageText(message.quotedMessage->parsedText),
      message.transactionParameters->contract, message.transactionParameters->value);
  // The pin state is set on the finished item, since the pinning user is not among the arguments
  // above.
  item->pinned = true;
  item->pinnedBy = std::string(actionInitiatedBy);
  const std::string me = myPublicKey();
  for (const auto& reaction : reactions) {
    // The list may cover a whole page of messages. With three reactions, two of them for this
    // message, two are added and the third is left for the item it belongs to.
    if (reaction.messageId != message.id) continue;
    const auto contact = controller_.getContactById(reaction.from);
    item->reactionsModel->addReaction(reaction.emoji, contact.id == me, contact.id,
                                      services::contacts::getContactDisplayName(contact),
                                      reaction.id);
  }
  return item;
}

// Builds the whole page first and inserts it in one call; an empty page leaves the model
// untouched. Every message is given the full reaction list and picks out its own.
void Module::newPinnedMessagesLoaded(const std::vector<services::message::PinnedMessageDto>& pinned,
                                     const std::vector<services::chat::ReactionDto>& reactions) {
  std::vector<shared::message_item::ItemPtr> items;
  items.reserve(pinned.size());
  for (const auto& entry : pinned)
    items.push_back(buildPinnedMessageItem(entry.message, entry.pinnedBy, reactions));
  if (!items.empty()) view_->pinnedMessagesModel().insertItems(items);
}

void Module::onPinMessage(std::string_view messageId, std::string_view actionInitiatedBy) {
  const auto& messages = controller_.services().messageService;
  if (!messages) return;
  const auto result = messages->getMessageByMessageId(messageId);
  // A message that cannot be fetched gets no row, and no reactions are requested for it.
  if (!result.error.empty()) return;
  // The item starts with no reactions. They are requested next and arrive through
  // onReactionsLoaded(), which skips a message that has no row, so the row must be in the model by
  // the time the answer comes.
  auto item = buildPinnedMessageItem(result.message, actionInitiatedBy, {});
  messages->asyncLoadReactionsForMessage(controller_.chatId(), messageId);
  view_->pinnedMessagesModel().insertItems({item});
}

void Module::onUnpinMessage(std::string_view messageId) {
  // Replies are kept because only the pin is gone, while the message itself still exists in the
  // chat.
  view_->pinnedMessagesModel().removeItem(messageId, shared::message_model::Replies::Keep);
}

void Module::onMessageEdited(const services::chat::MessageDto& message) {
  auto& model = view_->pinnedMessagesModel();
  // An edited message need not be pinned. Leaving here also avoids rendering its text for nothing.
  if (model.findIndexOfMessage(message.id) == -1) return;
  model.updateEditedMessage(message.id, renderMessageText(message.parsedText), message.text,
                            message.parsedText, message.contentType, message.mentioned,
                            services::chat::containsContactMentions(message), message.links,
                            services::chat::mentionedUsersPks(message));
}

void Module::onReactionAdded(std::string_view messageId, std::string_view emoji,
                             std::string_view reactionId) {
  const auto profile = global::userProfileInstance();
  auto& model = view_->pinnedMessagesModel();
  // A reaction of the user's already shown under this emoji only takes the backend's id.
  if (const auto item = model.getItemWithMessageId(messageId))
    if (item->reactionsModel->replaceReactionId(emoji, profile->pubKey, reactionId)) return;
  // Reached when no reaction of the user's took the new id above. The `true` marks the reaction as
  // the user's own.
  model.addReactionToMessage(messageId, emoji, true, profile->pubKey, profile->getName(),
                             reactionId);
}

void Module::onReactionRemoved(std::string_view messageId, std::string_view emoji,
                               std::string_view reactionId) {
  // The `true` again stands for the user's own reaction, so no sender is passed, unlike the
  // removal in toggleReactionFromOthers().
  view_->pinnedMessagesModel().removeReactionFromMessage(messageId, emoji, reactionId, true);
}

// The same event serves for adding and removing, and the row's present reactions decide which it
// is. The outcome therefore depends on the events being applied once each and in order.
void Module::toggleReactionFromOthers(std::string_view messageId, std::string_view emoji,
                                      std::string_view reactionId, std::string_view reactionFrom) {
  auto& model = view_->pinnedMessagesModel();
  const auto item = model.getItemWithMessageId(messageId);
  // Messages that are not pinned are ignored here, before the item is used.
  if (!item) return;
  if (item->reactionsModel->shouldAddReaction(emoji, reactionFrom)) {
    // The contact is needed only for the name and id shown with a new reaction; a removal passes
    // the sender's id as it came.
    const auto contact = controller_.getContactById(reactionFrom);
    model.addReactionToMessage(messageId, emoji, false, contact.id,
                               services::contacts::getContactDisplayName(contact), reactionId);
  } else {
    model.removeReactionFromMessage(messageId, emoji, reactionId, false, reactionFrom);
  }
}

// Adds every given reaction to the one message without looking at the reaction's own message id,
// so the list must hold that message's reactions only. This differs from buildPinnedMessageItem(),
// which filters a mixed list.
void Module::onReactionsLoaded(std::string_view messageId,
                               const std::vector<services::chat::ReactionDto>& reactions) {
  auto& model = view_->pinnedMessagesModel();
  const std::string me = myPublicKey();
  for (const auto& reaction : reactions) {
    const auto contact = controller_.getContactById(reaction.from);
    const std::string name = services::contacts::getContactDisplayName(contact);
    // Guards the item used below: if the message was unpinned while its reactions were loading, it
    // has no row and nothing is added.
    if (model.findIndexOfMessage(messageId) == -1) continue;
    const auto item = model.getItemWithMessageId(messageId);
    item->reactionsModel->addReaction(reaction.emoji, reaction.from == me, contact.id, name,
                                      reaction.id);
  }
}

}  // namespace modules::main::chat_section::chat_content
