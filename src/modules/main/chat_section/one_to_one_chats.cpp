// Opening a one-to-one chat of the personal section from elsewhere (a link, a profile).
#include "global/user_profile.h"
#include "modules/main/chat_section/module.h"

namespace modules::main::chat_section {

void Module::switchToOrCreateOneToOneChat(std::string_view chatId) {
  const auto& sectionId = controller_.sectionId();
  if (sectionId != global::userProfileInstance()->pubKey) return;
  if (delegate_.getActiveSectionId() != sectionId) delegate_.setActiveSectionById(sectionId);
  // A chat the section lacks is created with the chat section's own chat list.
  if (chatContentModules_.contains(chatId)) setActiveItem(chatId);
}

}  // namespace modules::main::chat_section
