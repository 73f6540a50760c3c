#include "modules/main/chat_section/module.h"

#include <utility>

namespace modules::main::chat_section {

Module::Module(main::ModuleInterface& delegate, std::string sectionId, bool isCommunity,
               SectionServices services)
    : delegate_(delegate),
      controller_(std::move(sectionId), isCommunity, std::move(services)),
      view_(static_cast<ModuleInterface&>(*this)) {}

void Module::load(bool buildChats) {
  controller_.init();
  if (buildChats) collectChats();
  view_->load();
}

void Module::release() {
  view_.release();
}

void Module::collectChats() {
  view_->chatsDidLoad();
}

void Module::checkAllSubmodulesLoaded() {
  if (moduleLoaded_) return;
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
  delegate_.onActiveChatChange(controller_.sectionId(), itemId);
}

void Module::onDeactivateChatLoader(std::string_view) {
  // The chat list's loaders join with the chat section screen.
}

void Module::acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  controller_.acceptContactRequest(publicKey, contactRequestId);
}

void Module::dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  controller_.dismissContactRequest(publicKey, contactRequestId);
}

}  // namespace modules::main::chat_section
