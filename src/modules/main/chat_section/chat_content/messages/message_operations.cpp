// Operations on single messages of the list: the user's reactions and those the services
// report, edit mode, edited and removed messages, contact and community changes, read marks.
#include <algorithm>

#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "modules/shared/message_contact_updates.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content::messages {

using core::logging::topics::messagesModule;
using services::chat::ContentType;

namespace {

// Token masters rank with owners and admins here, and a role outside these three counts as an
// ordinary member. Both the community check and the plain chat check in amIChatAdmin go through
// this function.
bool isAdminRole(core::types::MemberRole role) {
  using core::types::MemberRole;
  return role == MemberRole::Owner || role == MemberRole::Admin || role == MemberRole::TokenMaster;
}

// The control node counts as admin whatever its member role says, so testing memberRole alone
// would take admin rights away from that device.
bool isCommunityAdmin(const services::community::CommunityDto& community) {
  return isAdminRole(community.memberRole) || community.isControlNode;
}

}  // namespace

// The model changes at once and the service is told afterwards, so the view never waits for an
// answer. onReactionAdded and onReactionActionFailed later settle what was assumed here.
void Module::toggleReaction(std::string_view messageId, std::string_view emoji) {
  const auto item = model().getItemWithMessageId(messageId);
  if (!item) return;
  const auto profile = global::userProfileInstance();
  const auto& messages = controller_.services().messageService;
  if (item->reactionsModel->shouldAddReaction(emoji, profile->pubKey)) {
    // The backend names a reaction only in its answer, so a fresh UUID stands in until then. It
    // also goes into localReactionIds_, which is how a later removal can tell that the backend has
    // never seen this id.
    const std::string localId = backend::toString(backend::newUuid());
    model().addReactionToMessage(messageId, emoji, true, profile->pubKey, profile->getName(),
                                 localId);
    localReactionIds_.push_back(localId);
    if (messages) messages->addReactionAsync(controller_.chatId(), messageId, emoji);
    return;
  }
  // The id has to be read before the reaction leaves the model, because both the lookup below and
  // the request to the service depend on it.
  const std::string id = item->reactionsModel->getReactionId(emoji, profile->pubKey);
  model().removeReactionFromMessage(messageId, emoji, id, true);
  const auto local = std::find(localReactionIds_.begin(), localReactionIds_.end(), id);
  if (local != localReactionIds_.end()) {
    // The backend does not know this id: the removal goes out with the id it answers.
    localReactionIds_.erase(local);
    // For example, a user adds a reaction under local id L and takes it back before the answer.
    // The row loses it now and nothing is sent; when onReactionAdded brings backend id B, the
    // removal goes out with B.
    waitingRemovals_.push_back({std::string(messageId), std::string(emoji), id});
    return;
  }
  if (messages) messages->removeReactionAsync(id, controller_.chatId(), messageId, emoji);
}

// The answer has three outcomes: it releases a waiting removal, gives the user's existing reaction
// its backend id, or adds a reaction the row does not show yet.
void Module::onReactionAdded(std::string_view messageId, std::string_view emoji,
                             std::string_view reactionId) {
  // Message and emoji are the key because the answer carries the backend's id, which matches
  // nothing stored while the request was pending.
  const auto waiting =
      std::find_if(waitingRemovals_.begin(), waitingRemovals_.end(), [&](const auto& removal) {
        return removal.messageId == messageId && removal.emoji == emoji;
      });
  if (waiting != waitingRemovals_.end()) {
    // One answer uses up one waiting removal. The reaction is already gone from the row, so
    // returning below without touching the model keeps it from reappearing.
    waitingRemovals_.erase(waiting);
    if (const auto& messages = controller_.services().messageService)
      messages->removeReactionAsync(reactionId, controller_.chatId(), messageId, emoji);
    return;
  }
  const auto profile = global::userProfileInstance();
  if (const auto item = model().getItemWithMessageId(messageId)) {
    // The backend's id takes the place of the one made here; the same id adds nothing.
    const auto previous =
        item->reactionsModel->replaceReactionId(emoji, profile->pubKey, reactionId);
    if (previous) {
      // Once replaced, the old id must leave localReactionIds_. If the answer repeats the id
      // already stored, there is no local id to forget.
      if (*previous != reactionId) std::erase(localReactionIds_, *previous);
      return;
    }
  }
  model().addReactionToMessage(messageId, emoji, true, profile->pubKey, profile->getName(),
                               reactionId);
}

// Matches by the backend's id. For a removal begun in toggleReaction, the reaction had left the
// model before the request was sent.
void Module::onReactionRemoved(std::string_view messageId, std::string_view emoji,
                               std::string_view reactionId) {
  model().removeReactionFromMessage(messageId, emoji, reactionId, true);
}

// Reverses the change toggleReaction made in advance: a failed add is taken out of the row, and a
// failed removal is put back. The view gets the signal in every case, even when nothing had to be
// undone.
void Module::onReactionActionFailed(std::string_view messageId, std::string_view emoji,
                                    std::string_view reactionId, bool addAction,
                                    std::string_view error) {
  const auto profile = global::userProfileInstance();
  if (addAction) {
    // An add the user already took back has nothing left to undo.
    const auto waiting =
        std::find_if(waitingRemovals_.begin(), waitingRemovals_.end(), [&](const auto& removal) {
          return removal.messageId == messageId && removal.emoji == emoji;
        });
    if (waiting != waitingRemovals_.end()) {
      waitingRemovals_.erase(waiting);
    } else if (const auto item = model().getItemWithMessageId(messageId)) {
      // The row still holds the reaction under the id made in toggleReaction, so the id to remove
      // is looked up by emoji and user instead of being taken from reactionId. An empty result
      // means the user has no such reaction there.
      const std::string id = item->reactionsModel->getReactionId(emoji, profile->pubKey);
      if (!id.empty()) {
        std::erase(localReactionIds_, id);
        model().removeReactionFromMessage(messageId, emoji, id, true);
      }
    }
  } else if (!reactionId.empty()) {
    // The reaction returns under its backend id, which is not in localReactionIds_, so the next
    // toggle sends its removal straight away.
    model().addReactionToMessage(messageId, emoji, true, profile->pubKey, profile->getName(),
                                 reactionId);
  }
  view_->emitSignal("reactionActionFailed", addAction, std::string(error));
}

// The report does not say whether the reaction was added or removed; that follows from whether
// reactedBy already has this emoji on the row. Reporting the same reaction twice therefore adds it
// and then removes it.
void Module::toggleReactionFromOthers(std::string_view messageId, std::string_view emoji,
                                      std::string_view reactionId, std::string_view reactedBy) {
  const auto item = model().getItemWithMessageId(messageId);
  if (!item) {
    LOG_INFO(messagesModule, "message with this id is not loaded yet ", "msgId", messageId,
             "methodName", "toggleReactionFromOthers");
    return;
  }
  if (item->reactionsModel->shouldAddReaction(emoji, reactedBy)) {
    const auto& contacts = controller_.services().contactsService;
    const auto contact =
        contacts ? contacts->getContactById(reactedBy) : services::contacts::ContactsDto{};
    item->reactionsModel->addReaction(
        emoji, false, contact.id, services::contacts::getContactDisplayName(contact), reactionId);
  } else {
    model().removeReactionFromMessage(messageId, emoji, reactionId, false, reactedBy);
  }
}

// Rows run from newest to oldest, so the first one by this sender is the last message sent.
void Module::setEditModeOnAndScrollToLastMessage(std::string_view pubkey) {
  for (const auto& item : model().items()) {
    if (item->senderId != pubkey) continue;
    // The search ends here instead of moving on to an older message: if the sender's newest row is
    // an image, a sticker or has no id, nothing is edited.
    if (item->id.empty() || !item->messageImage.empty() || !item->sticker.empty()) return;
    // A copy, so the id stays valid for the scroll whatever switching edit mode does to the list.
    const std::string id = item->id;
    model().setEditModeOn(id);
    scrollToMessage(id);
    return;
  }
}

void Module::onMessageEdited(const services::chat::MessageDto& message) {
  // An edit can concern a message this list does not hold. It is then handed over as a new
  // message, and there is no row to update.
  if (model().findIndexOfMessage(message.id) == -1) {
    messagesAdded({message});
    return;
  }
  std::string text;
  if (message.contentType == ContentType::BridgeMessage) {
    // Bridged text is outside text: shown as text, never as markup.
    text = "<p>" + shared::message_item::escapeHtml(message.bridgeMessage->content) + "</p>";
  } else {
    text = renderText(message.parsedText);
  }
  model().updateEditedMessage(message.id, text, message.text, message.parsedText,
                              message.contentType, message.mentioned,
                              services::chat::containsContactMentions(message), message.links,
                              services::chat::mentionedUsersPks(message));
}

void Module::updateContactDetails(std::string_view contactId) {
  const auto details = contactDetails(contactId);
  // The section's channels are read once, by the first row that mentions the contact.
  const std::vector<services::chat::ChatDto>* chats = nullptr;
  // The callback renders a row's text again so that mentions show the new name. The chats pointer
  // refers to the community service's cache and must not outlive this call.
  shared::message_model::updateContactDetails(
      model(), contactId, details,
      [this, &chats](const std::vector<services::chat::ParsedText>& parsed) {
        if (chats == nullptr) chats = &sectionChats();
        return renderText(parsed, *chats);
      });
}

// A community chat takes the answer from the community's record, any other chat from its own
// member list. Without a community service, or for a user missing from the members, the answer is
// no.
bool Module::amIChatAdmin() {
  if (controller_.belongsToCommunity()) {
    const auto& communities = controller_.services().communityService;
    return communities && isCommunityAdmin(communities->getCommunityById(controller_.sectionId()));
  }
  const std::string me = global::userProfileInstance()->pubKey;
  // The loop binds to a member of the temporary returned by chat(), which keeps the whole record
  // alive until the loop ends.
  for (const auto& member : chat().members)
    if (member.id == me) return isAdminRole(member.role);
  return false;
}

// The setting exists for communities alone, so any other chat answers false, as does a missing
// community service.
bool Module::pinMessageAllowedForMembers() {
  if (!controller_.belongsToCommunity()) return false;
  const auto& communities = controller_.services().communityService;
  return communities && communities->getCommunityById(controller_.sectionId())
                            .adminSettings.pinMessageAllMembersEnabled;
}

// The flags follow the section's own community only, and come from the record passed in, not from
// another query to the service.
void Module::updateCommunityDetails(const services::community::CommunityDto& community) {
  if (community.id == getSectionId()) {
    view_->setAmIChatAdmin(isCommunityAdmin(community));
    view_->setIsPinMessageAllowedForMembers(community.adminSettings.pinMessageAllMembersEnabled);
  }
  // This runs whichever community changed, since a link in this chat can lead to a community other
  // than the section's own.
  for (const auto& item : model().items())
    if (item->linkPreviewModel) item->linkPreviewModel->setCommunityAndChannelInfo(community);
}

// The row stays in the list, marked as deleted with the remover's details, whereas
// onMessagesDeleted takes rows out altogether.
void Module::onMessageRemoved(std::string_view messageId, std::string_view removedBy) {
  std::string remover(removedBy);
  // With no remover named, the removal is put down to the message's sender, which needs the row;
  // if it is not loaded, nothing is marked.
  if (remover.empty()) {
    const auto item = model().getItemWithMessageId(messageId);
    if (!item || item->id.empty()) return;
    remover = item->senderId;
  }
  model().markMessageDeleted(messageId, remover, contactDetails(remover));
}

void Module::markAllMessagesRead() {
  model().markAllSeen();
}

void Module::markMessagesAsRead(const std::vector<std::string>& messageIds) {
  model().markSeen(messageIds);
}

}  // namespace modules::main::chat_section::chat_content::messages
