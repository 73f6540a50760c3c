/*
 * Runs one chat section, either the personal chats or a community: loading, activation, the active
 * item and answers to contact requests. A choice of item goes through setActiveItem, which
 * remembers the id and, while the section is current, asks for its messages and passes it to
 * activeItemSet. That step updates the view, the chat list, the chats' screens, the saved last
 * chat and a queue of loaded chat views shared by all sections. The controller holds the active id
 * and the current-section flag that these steps read, so both must be set before the steps that
 * depend on them.
 */
#include "modules/main/chat_section/module.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/loader_deactivator.h"
#include "global/local_account_sensitive_settings.h"
#include "global/settings_file.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "services/community/service.h"
#include "services/message/service.h"

namespace modules::main::chat_section {

namespace {

// Writes the section's last open chat, or forgets it; nothing without a profile file.
void saveLastSectionChat(std::string_view sectionId, std::string_view chatId) {
  global::SettingsFile* file = global::localAccountSensitiveSettingsInstance()->settings();
  if (file == nullptr) return;
  // Each beginGroup needs its endGroup on both branches, or later keys would land inside this
  // group.
  file->beginGroup(global::kLastSectionChatGroup);
  if (chatId.empty()) {
    file->remove(sectionId);
  } else {
    file->setValue(sectionId, dispatch::QVariant(std::string(chatId)));
  }
  file->endGroup();
}

// At most this many chat views stay loaded across all sections.
constexpr std::size_t kChatViewsKeptInMemory = 5;

}  // namespace

// The section id is moved into the controller, so the body reads it back from there; the parameter
// is no longer usable.
Module::Module(main::ModuleInterface& delegate, std::string sectionId, bool isCommunity,
               SectionServices services)
    : delegate_(delegate),
      controller_(std::move(sectionId), isCommunity, std::move(services)),
      view_(static_cast<ModuleInterface&>(*this)) {
  if (isCommunity)
    membersListModule_ = std::make_unique<chat_content::users::Module>(
        controller_.sectionId(), "", true, true, controller_.services(), true);
}

// Without buildChats the rows are left for onActiveSectionChange, which builds them the first time
// the section becomes current.
void Module::load(bool buildChats) {
  controller_.init(*this);
  if (buildChats) onChatsLoaded(controller_.loadSectionChats());
  view_->load();
}

void Module::release() {
  // No handler runs once the view and the chats' screens start to go.
  controller_.release();
  view_.release();
  chatContentModules_.releaseAll();
  if (membersListModule_) membersListModule_->release();
}

dispatch::QVariant Module::getSectionMemberList() {
  return membersListModule_ ? membersListModule_->getUsersListVariant() : dispatch::QVariant();
}

bool Module::doesCatOrChatExist(std::string_view id) {
  return view_->model().indexOfItem(id) >= 0;
}

// Reports at most once, since moduleLoaded_ is never reset here. A section with no chat screens
// passes the loop and counts as loaded.
void Module::checkAllSubmodulesLoaded() {
  if (moduleLoaded_) return;
  for (const auto& [chatId, content] : chatContentModules_)
    if (!content->isLoaded()) return;
  moduleLoaded_ = true;
  if (controller_.isCommunitySection()) {
    delegate_.communitySectionDidLoad();
  } else {
    delegate_.chatSectionDidLoad();
  }
}

void Module::onActiveSectionChange(std::string_view sectionId) {
  if (sectionId != controller_.sectionId()) {
    controller_.isCurrentSectionActive = false;
    return;
  }
  // The rows come first, because both ways of choosing an item below look the item up in them.
  if (!view_->getChatsLoaded()) onChatsLoaded(controller_.loadSectionChats());
  // Set before an item is chosen: setActiveItem stops after remembering the id while this flag is
  // false.
  controller_.isCurrentSectionActive = true;
  if (!controller_.activeItemId.empty()) {
    setActiveItem(controller_.activeItemId);
  } else {
    setFirstChannelAsActive();
  }
  if (const auto& communities = controller_.services().communityService;
      communities && controller_.isCommunitySection()) {
    const auto community = communities->getCommunityById(controller_.sectionId());
    // Privileged members and the control node skip the join check altogether.
    if (!isPrivilegedRole(community.memberRole) && !community.isControlNode) {
      if (community.joined) {
        // A member has met the join permissions already: no check, an answer that says so.
        services::community::CheckPermissionsToJoinResponseDto met;
        met.satisfied = true;
        onCommunityCheckPermissionsToJoinResponse(met);
      } else if (!view_->getPermissionsCheckOngoing()) {
        communities->asyncCheckPermissionsToJoin(controller_.sectionId(), {});
        // Marks the check as running, so that activating the section again before the answer does
        // not post a second one.
        setPermissionsToJoinCheckOngoing(true);
      }
    }
  }
  delegate_.onActiveChatChange(controller_.sectionId(), controller_.activeItemId);
}

void Module::setActiveItem(std::string_view itemId) {
  // The new string is complete before the assignment, so itemId may be a view of activeItemId
  // itself, as it is when onActiveSectionChange calls.
  controller_.activeItemId = std::string(itemId);
  // Outside the current section the item is only remembered for when it becomes current.
  if (!controller_.isCurrentSectionActive) return;
  const std::string activeItemId = controller_.activeItemId;
  if (const auto& messages = controller_.services().messageService;
      messages && !activeItemId.empty())
    messages->loadInitialMessagesForChat(activeItemId);
  activeItemSet(activeItemId);
}

void Module::activeItemSet(std::string_view itemId) {
  if (itemId.empty()) {
    view_->activeItem().resetItem();
    saveLastSectionChat(controller_.sectionId(), "");
    return;
  }
  // The shared row is held for the whole method, through the view and list updates below. An id
  // without a row ends here, leaving the view and the saved chat as they were.
  ItemPtr row = view_->model().getItemById(itemId);
  if (!row) {
    LOG_ERROR(core::logging::topics::chatSectionModule, "chat-view unexisting item id: ", "itemId",
              itemId, "methodName", "activeItemSet");
    return;
  }
  // A row without a chat screen (a category's) is still shown as the list's active row.
  if (auto* shown = chatContentModules_.find(itemId); shown != nullptr && !shown->isLoaded())
    shown->load(*row);
  view_->updateActiveItem(row);
  view_->model().markActive(itemId);
  refreshAmIMember();
  // For a category row no screen matches, so every screen is made inactive.
  for (const auto& [chatId, content] : chatContentModules_) {
    if (chatId == controller_.activeItemId) {
      content->onMadeActive();
    } else {
      content->onMadeInactive();
    }
  }
  saveLastSectionChat(controller_.sectionId(), controller_.activeItemId);
  keepChatInMemory();
  if (controller_.isCommunitySection()) checkActiveChannel(*row);
}

// An entry already queued keeps its place, so the order is that of entering the queue, not of last
// use. With A, B, C, D and E opened in turn, reopening A changes nothing, and opening F makes six
// entries and drops A.
void Module::keepChatInMemory() {
  auto& kept = global::loaderDeactivatorInstance()->keepInMemory;
  std::pair<std::string, std::string> entry{controller_.sectionId(), controller_.activeItemId};
  std::optional<std::pair<std::string, std::string>> dropped;
  if (std::find(kept.begin(), kept.end(), entry) == kept.end()) {
    kept.push_front(entry);
    if (kept.size() > kChatViewsKeptInMemory) {
      dropped = std::move(kept.back());
      kept.pop_back();
    }
  }
  delegate_.onActiveChatChange(entry.first, entry.second);
  // Sent once the queue is back within its limit; the section id goes along because the dropped
  // chat may belong to another section.
  if (dropped) delegate_.onDeactivateChatLoader(dropped->first, dropped->second);
}

void Module::checkActiveChannel(const Item& row) {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  const auto community = communities->getCommunityById(controller_.sectionId());
  if (isPrivilegedRole(community.memberRole) || community.isControlNode) return;
  // One missing right is enough: a row with canView true and canPost false is checked, while a row
  // lacking its encryption key is not.
  if (!row.missingEncryptionKey && (!row.canView || !row.canPost))
    if (const auto& chats = controller_.services().chatService)
      chats->asyncCheckChannelPermissions(controller_.sectionId(), controller_.activeItemId);
  // Runs with an empty response whether or not a check was posted above.
  onCommunityCheckChannelPermissionsResponse(controller_.activeItemId, {});
}

// With category rows only, the active item stays as it was; with no rows at all it becomes the
// empty id.
void Module::setFirstChannelAsActive() {
  const auto& rows = view_->model().items();
  if (rows.empty()) {
    setActiveItem("");
    return;
  }
  for (const auto& row : rows)
    if (!isCategoryOf(*row)) {
      setActiveItem(row->id);
      // Leaves the loop at once, so the rows are not walked further after the activation.
      return;
    }
}

void Module::openCommunityChatAndScrollToMessage(std::string_view chatId,
                                                 std::string_view messageId) {
  // An unknown chat leaves the active item unchanged. The activation comes before the scroll,
  // since it is what loads a screen not yet loaded.
  if (!chatContentModules_.contains(chatId)) return;
  setActiveItem(chatId);
  if (auto* content = chatContentModules_.find(chatId)) content->scrollToMessage(messageId);
}

void Module::onDeactivateChatLoader(std::string_view chatId) {
  view_->model().deactivateLoader(chatId);
}

void Module::acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  controller_.acceptContactRequest(publicKey, contactRequestId);
}

void Module::dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  controller_.dismissContactRequest(publicKey, contactRequestId);
}

namespace {

// The keys of the requests shown, taken first: an answer may remove its row at once.
std::vector<std::string> requestKeys(const shared::user_model::Model& requests) {
  std::vector<std::string> keys;
  for (const auto& item : requests.items()) keys.push_back(item->pubKey);
  return keys;
}

}  // namespace

void Module::acceptAllContactRequests() {
  for (const auto& key : requestKeys(view_->contactRequestsModel()))
    controller_.acceptContactRequest(key, "");
}

void Module::dismissAllContactRequests() {
  for (const auto& key : requestKeys(view_->contactRequestsModel()))
    controller_.dismissContactRequest(key, "");
}

// Only looks the screen up and does not load it; an unknown chat id gives an empty QVariant.
dispatch::QVariant Module::getChatContentModule(std::string_view chatId) {
  auto* content = chatContentModules_.find(chatId);
  if (content == nullptr) {
    LOG_ERROR(core::logging::topics::chatSectionModule, "getChatContentModule: unexisting chat key",
              "chatId", chatId, "methodName", "getChatContentModule");
    return dispatch::QVariant();
  }
  return content->getModuleAsVariant();
}

}  // namespace modules::main::chat_section
