#include "modules/main/chat_section/module.h"

#include <utility>

#include "global/local_account_sensitive_settings.h"
#include "global/settings_file.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "services/community/service.h"

namespace modules::main::chat_section {

namespace {

// The chat last open in the section; empty when none was kept or no profile file is open.
std::string lastSectionChat(std::string_view sectionId) {
  global::SettingsFile* file = global::localAccountSensitiveSettingsInstance()->settings();
  if (file == nullptr) return {};
  file->beginGroup(global::kLastSectionChatGroup);
  std::string chatId = file->text(sectionId, "");
  file->endGroup();
  return chatId;
}

}  // namespace

Module::Module(main::ModuleInterface& delegate, std::string sectionId, bool isCommunity,
               SectionServices services)
    : delegate_(delegate),
      controller_(std::move(sectionId), isCommunity, std::move(services)),
      view_(static_cast<ModuleInterface&>(*this)) {}

void Module::load(bool buildChats) {
  controller_.init(*this);
  if (buildChats) collectChats();
  view_->load();
}

void Module::release() {
  controller_.release();
  chatContentModules_.releaseAll();
  view_.release();
}

void Module::collectChats() {
  const std::vector<services::chat::ChatDto> chats = controller_.loadSectionChats();
  if (const auto& communities = controller_.services().communityService;
      communities && controller_.isCommunitySection())
    channelAccess_.reset(chats, communities->getCommunityById(controller_.sectionId()));
  const std::string lastChatId = lastSectionChat(controller_.sectionId());
  std::string activeChatId;
  std::vector<chat_content::ModuleInterface*> added;
  for (const auto& chat : chats) {
    if (lastChatId.empty() ? activeChatId.empty() : chat.id == lastChatId) activeChatId = chat.id;
    if (chatContentModules_.contains(chat.id)) continue;
    auto content = std::make_unique<chat_content::Module>(
        *this, controller_.sectionId(), chat, !chat.communityId.empty(), controller_.services());
    added.push_back(content.get());
    chatContentModules_.put(chat.id, std::move(content));
  }
  // Every screen is in the table before the first one loads, so the section reports only once
  // the last one has.
  for (auto* content : added) content->load();
  setActiveItem(activeChatId);
  view_->setChatsLoaded();
}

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
  if (!view_->getChatsLoaded()) collectChats();
  controller_.isCurrentSectionActive = true;
  if (!controller_.activeItemId.empty()) setActiveItem(controller_.activeItemId);
  delegate_.onActiveChatChange(controller_.sectionId(), controller_.activeItemId);
}

void Module::setActiveItem(std::string_view itemId) {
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
  // The chat list's row, when the list holds it, is what QML reads as the active chat.
  if (itemId.empty()) {
    view_->activeItem().resetItem();
  } else if (ItemPtr row = view_->model().getItemById(itemId)) {
    view_->updateActiveItem(std::move(row));
    view_->model().markActive(itemId);
  }
  if (auto* content = chatContentModules_.find(itemId)) {
    if (!content->isLoaded()) content->load();
    content->onMadeActive();
  }
  delegate_.onActiveChatChange(controller_.sectionId(), itemId);
}

void Module::openCommunityChatAndScrollToMessage(std::string_view chatId,
                                                 std::string_view messageId) {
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

dispatch::QVariant Module::getChatContentModule(std::string_view chatId) {
  auto* content = chatContentModules_.find(chatId);
  return content != nullptr ? content->getModuleAsVariant() : dispatch::QVariant();
}

}  // namespace modules::main::chat_section
