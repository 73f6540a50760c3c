// A section's chat rows as its chats change: adding or refreshing a chat's row, what a row is
// made of, and the last message's text as the list shows it.
#include <algorithm>
#include <string>

#include "core/logging/log.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_html.h"

namespace modules::main::chat_section {

namespace {

using core::types::ContentType;
using services::chat::ChatDto;
using services::chat::ChatType;
using services::chat::MessageDto;

// The "🖼️" a picture without words stands for.
constexpr std::string_view kPictureText = "\U0001F5BC\uFE0F";

// Only these two presence types count as online; any other type leaves a chat's row at Inactive.
bool isOnline(core::types::PresenceType type) {
  return type == core::types::PresenceType::Automatic ||
         type == core::types::PresenceType::AlwaysOnline;
}

}  // namespace

// The checks run in order and the first match decides: a bridge message gives its own content, a
// sticker or an image with empty text gives the picture sign, and anything else is rendered from
// its parsed text and reduced to plain text. An image with a caption therefore takes the last way.
std::string listTextOf(const MessageDto& message, const std::vector<ChatDto>& communityChats,
                       services::message::Service* messages) {
  if (message.contentType == ContentType::BridgeMessage) return message.bridgeMessage->content;
  if (message.contentType == ContentType::Sticker ||
      (message.contentType == ContentType::Image && message.text.empty()))
    return std::string(kPictureText);
  // Rendering needs the message service and some parsed text; when either is absent the row shows
  // no text, and the dereference below is not reached.
  if (messages == nullptr || message.parsedText.empty()) return {};
  return global::utilsInstance()->plainText(
      services::message::renderBlock(*messages, message.parsedText, communityChats));
}

// Reads three sources into one row: the chat record, the section's community, and for a one-to-one
// chat the contact whose id is the chat's id. It only builds the item; addOrUpdateChat decides
// whether the row enters the model.
ItemPtr Module::buildChatItem(const ChatDto& chat, std::string_view communityId, bool active) {
  const auto& services = controller_.services();
  // A section build has read its community already.
  const bool built = sectionBuild_ && sectionBuild_->community.id == communityId;
  // A chat of the section is the section community's; nothing below changes that record.
  const services::community::CommunityDto& community =
      built ? sectionBuild_->community : sectionCommunity();
  const bool oneToOne = chat.chatType == ChatType::OneToOne;
  // What the row shows of the other party, read in place: the table may change once the last
  // message is rendered below.
  std::string contactName;
  std::string contactIcon;
  std::int64_t contactColorId = 0;
  bool contactUsesDefaultName = true;
  bool contactBlocked = false;
  if (oneToOne && services.contactsService) {
    const auto& contact = services.contactsService->contactDetails(chat.id);
    const auto& dto = contact.dto;
    contactName = contact.defaultDisplayName;
    contactIcon = contact.icon;
    contactColorId = contact.colorId;
    // True only when all three names are empty: a contact with just a local nickname already
    // counts as named. Without a contact service the initial true stands.
    contactUsesDefaultName =
        dto.displayName.empty() && dto.localNickname.empty() && dto.name.empty();
    contactBlocked = dto.blocked;
  }

  MemberRole memberRole = community.memberRole;
  // A private group has roles of its own, so the user's entry in the member list replaces the
  // community role. When the user is absent or has no role there, a group without a community
  // still gets None, while one with a community id keeps the community's role.
  if (chat.chatType == ChatType::PrivateGroupChat) {
    const std::string& own = global::userProfileInstance()->pubKey;
    MemberRole role = MemberRole::None;
    for (const auto& member : chat.members)
      if (member.id == own) role = member.role;
    if (role != MemberRole::None || chat.communityId.empty()) memberRole = role;
  }

  // These values stay for a chat without a category and for one whose category id the community
  // does not have: position -1, shown as opened. In the second case the error is logged and the
  // row is still built.
  std::int64_t categoryPosition = -1;
  bool categoryOpened = true;
  if (!chat.categoryId.empty()) {
    const auto found = std::find_if(community.categories.begin(), community.categories.end(),
                                    [&](const auto& c) { return c.id == chat.categoryId; });
    if (found != community.categories.end()) {
      categoryPosition = found->position;
      categoryOpened = !found->collapsed;
    } else {
      LOG_ERROR(core::logging::topics::chatSectionModule, "No category found for chat", "chatName",
                chat.name, "categoryId", chat.categoryId);
    }
  }

  // The personal section grants everything; a community's own record of the channel decides.
  bool canPost = true, canView = true, canPostReactions = true, viewersCanPostReactions = true;
  bool hideIfPermissionsNotMet = false, missingEncryptionKey = false;
  bool requiresPermissions = false, locked = false;
  if (controller_.isCommunitySection()) {
    const ChatDto* own = nullptr;
    if (built) {
      const auto at = sectionBuild_->chats.find(chat.id);
      if (at != sectionBuild_->chats.end()) own = at->second;
    } else if (services.communityService) {
      // The section's cached record, whose channels the service keeps by id.
      own = services.communityService->peekCommunityChannel(controller_.sectionId(), chat.id);
    }
    // When the community holds no record of this channel, the chat's own flags stand in, so the
    // flags below always come from a single record.
    const ChatDto& source = own != nullptr ? *own : chat;
    canPost = source.canPost;
    canView = source.canView;
    canPostReactions = source.canPostReactions;
    viewersCanPostReactions = source.viewersCanPostReactions;
    hideIfPermissionsNotMet = source.hideIfPermissionsNotMet;
    missingEncryptionKey = source.missingEncryptionKey;
    // Token gating is read from the community's record alone; without it the channel counts as
    // ungated and unlocked. A gated channel is locked only while posting is not allowed:
    // tokenGated true with canPost true gives requiresPermissions true and locked false.
    if (own != nullptr) {
      requiresPermissions = own->tokenGated;
      locked = requiresPermissions && !canPost;
    }
  }

  OnlineStatus onlineStatus = OnlineStatus::Inactive;
  if (oneToOne && services.contactsService &&
      isOnline(services.contactsService->contactStatusType(chat.id)))
    onlineStatus = OnlineStatus::Online;

  // The contact's name, icon and colour id are used for a one-to-one chat only; for other types
  // the default name and blocked flags are false. The unread count shrinks to a yes or no while
  // mentions keep their number: 5 unread with 2 mentions gives true and 2.
  return initItem(chat.id, oneToOne ? contactName : chat.name, oneToOne && contactUsesDefaultName,
                  oneToOne ? contactIcon : chat.icon, chat.color, chat.emoji, chat.description,
                  static_cast<std::int64_t>(chat.chatType), memberRole, chat.timestamp,
                  listTextOf(chat.lastMessage, community.chats, services.messageService.get()),
                  chat.unviewedMessagesCount > 0, chat.unviewedMentionsCount, chat.muted,
                  oneToOne && contactBlocked, active, chat.position, chat.categoryId,
                  categoryPosition, oneToOne ? contactColorId : 0, chat.highlight, categoryOpened,
                  onlineStatus, active, locked, requiresPermissions, canPost, canView,
                  canPostReactions, viewersCanPostReactions, hideIfPermissionsNotMet,
                  missingEncryptionKey);
}

// Handles new and changed chats alike and returns the built row, or null when the chat is not this
// section's or the rows are not loaded yet. Events reach every section, so ownership is tested
// first: a community chat must carry the section's id, and a chat without a community belongs only
// where the section id is the user's own public key.
ItemPtr Module::addOrUpdateChat(const ChatDto& chat, bool setChatAsActive, bool insertIntoModel,
                                bool isSectionBuild) {
  const bool belongsToCommunity = !chat.communityId.empty();
  if (belongsToCommunity ? chat.communityId != controller_.sectionId()
                         : controller_.sectionId() != global::userProfileInstance()->pubKey)
    return nullptr;
  // Unread state is passed on even before the chats are loaded, so this must stay ahead of the
  // chatsLoaded_ test. A section build skips it.
  if (!isSectionBuild)
    updateChatUnreadState(chat.id, chat.unviewedMessagesCount > 0, chat.unviewedMentionsCount);
  if (!chatsLoaded_) return nullptr;
  if (chat.id == controller_.activeItemId) refreshAmIMember();
  ItemPtr item = buildChatItem(chat, chat.communityId, setChatAsActive);
  Model& model = view_->model();
  // A known chat keeps its row and its content module. The changed values are written into the
  // model group by group, with the freshly built item as their source, and that item itself is not
  // inserted.
  if (doesCatOrChatExist(chat.id)) {
    if (auto* content = chatContentModules_.find(chat.id)) content->onChatUpdated(*item);
    changeMutedOnChat(chat.id, chat.muted);
    model.setChannelPermissions(chat.id, item->canPost, item->canView, item->canPostReactions,
                                item->viewersCanPostReactions);
    model.setRequiresPermissions(chat.id, item->requiresPermissions);
    model.setLocked(chat.id, item->locked);
    model.setMissingEncryptionKey(chat.id, item->missingEncryptionKey);
    // A one-to-one chat takes neither branch, because its name and icon come from the contact and
    // not from the chat record.
    if (chat.chatType == ChatType::PrivateGroupChat) {
      onGroupChatDetailsUpdated(chat.id, chat.name, chat.color, chat.icon);
    } else if (chat.chatType != ChatType::OneToOne) {
      onChatRenamed(chat.id, chat.name);
    }
    return item;
  }
  chatContentModules_.put(chat.id, std::make_unique<chat_content::Module>(
                                       *this, controller_.sectionId(), chat, belongsToCommunity,
                                       controller_.sharedServices()));
  // With insertIntoModel false the row is only returned, and putting it into the model is left to
  // the caller.
  if (insertIntoModel) model.insertItem(item, false);
  // The new module is already counted here, so a size of 1 means the section's first chat, which
  // becomes active even when setChatAsActive is false.
  if (setChatAsActive || chatContentModules_.size() == 1) setActiveItem(item->id);
  return item;
}

void Module::changeMutedOnChat(std::string_view chatId, bool muted) {
  view_->model().setMuted(chatId, muted);
  // A muted chat's unread messages no longer count for the section's badge.
  refreshSectionNotifications();
}

void Module::onGroupChatDetailsUpdated(std::string_view chatId, std::string_view name,
                                       std::string_view color, std::string_view icon) {
  view_->model().updateNameColorIcon(chatId, name, color, icon);
}

// The name also stands in the channel lists of the token permissions, so both places are renamed
// together; a permission without a list is passed over.
void Module::onChatRenamed(std::string_view chatId, std::string_view newName) {
  view_->model().renameChat(chatId, newName);
  for (const auto& permission : view_->tokenPermissionsModel().items())
    if (permission.chatList) permission.chatList->renameChannel(chatId, newName);
}

// An id without a content module is ignored, which lets handlers pass on events for chats of other
// sections and makes a second call for the same chat do nothing.
void Module::onCommunityChannelDeletedOrChatLeft(std::string_view chatId) {
  if (!chatContentModules_.contains(chatId)) return;
  Model& model = view_->model();
  if (const int row = model.indexOfItem(chatId); row >= 0) model.removeItemAt(row);
  // The id may be the taken module's own: keep a copy.
  const std::string id(chatId);
  auto taken = chatContentModules_.take(id);
  dispatch::releaseModule(taken);
  // Runs after the row and the module are gone, so the chat just removed is not there to be picked
  // as the first channel.
  if (id == controller_.activeItemId) setFirstChannelAsActive();
  refreshSectionNotifications();
}

// Fills the edit list from scratch: first the channels fetched under an empty category id, then
// those of the category itself. Clearing comes before the service test, so missing services leave
// an empty list and not the rows of the category edited before.
void Module::prepareEditCategoryModel(std::string_view categoryId) {
  Model& model = view_->editCategoryChannelsModel();
  model.clearItems();
  const auto& services = controller_.services();
  if (!services.communityService || !services.chatService) return;
  // The chat is read again by id from the chat service, so its name, mute state and position come
  // from there. Activity and permissions get fixed values: no last message, nothing unread, not
  // locked, everything permitted.
  const auto plainRow = [&](const ChatDto& channel, std::string_view rowCategoryId) {
    const ChatDto chat = services.chatService->getChatById(channel.id);
    return initItem(chat.id, chat.name, false, "", chat.color, chat.emoji, chat.description,
                    static_cast<std::int64_t>(chat.chatType), MemberRole::None, -1, "", false, 0,
                    chat.muted, false, false, chat.position, rowCategoryId, -1, 0, false, true,
                    OnlineStatus::Inactive, false, false, false, true, true, true, true, false,
                    false);
  };
  const std::string& communityId = controller_.sectionId();
  for (const auto& chat : services.communityService->getCommunityChats(communityId, ""))
    model.insertItem(plainRow(chat, ""), false);
  for (const auto& chat : services.communityService->getCommunityChats(communityId, categoryId))
    model.insertItem(plainRow(chat, categoryId), true);
}

// Only an active private group updates the flag; with any other type of active chat the view keeps
// its former value.
void Module::refreshAmIMember() {
  const auto& chats = controller_.services().chatService;
  if (!chats || controller_.activeItemId.empty()) return;
  const ChatDto chat = chats->getChatById(controller_.activeItemId);
  if (chat.chatType != ChatType::PrivateGroupChat) return;
  const std::string own = global::userProfileInstance()->getPubKey();
  view_->setAmIMember(std::any_of(chat.members.begin(), chat.members.end(),
                                  [&](const auto& member) { return member.id == own; }));
}

}  // namespace modules::main::chat_section
