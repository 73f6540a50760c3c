// Opening or making a one-to-one chat, and a group chat, of the personal section.
#include "core/json/reading.h"
#include "core/json/text_parser.h"
#include "core/logging/log.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/module.h"

namespace modules::main::chat_section {

// Works only in the personal section, whose id is the user's own public key; in a section with
// another id the call returns with no effect.
void Module::switchToOrCreateOneToOneChat(std::string_view chatId) {
  const auto& sectionId = controller_.sectionId();
  if (sectionId != global::userProfileInstance()->pubKey) return;
  if (delegate_.getActiveSectionId() != sectionId) delegate_.setActiveSectionById(sectionId);
  // A chat with a content module is already loaded here and only needs activating; for an unknown
  // id the controller is asked to make the chat.
  if (chatContentModules_.contains(chatId))
    setActiveItem(chatId);
  else
    controller_.createOneToOneChat(chatId);
}

void Module::createOneToOneChat(std::string_view chatId, std::string_view ensName) {
  // A community section hands the chat to the personal section.
  if (controller_.isCommunitySection())
    controller_.switchToOrCreateOneToOneChat(chatId, ensName);
  else
    switchToOrCreateOneToOneChat(chatId);
}

void Module::createGroupChat(std::string_view communityId, std::string_view groupName,
                             std::string_view pubKeysJson) {
  std::string failure;
  const auto parsed = core::json::parseJsonText(pubKeysJson, &failure);
  // Text that does not parse ends the call here: the parser's reason goes to the log, and the
  // controller is never asked to make a group.
  if (!parsed) {
    LOG_ERROR(core::logging::topics::chatSectionModule, "the group's members are no JSON", "msg",
              failure);
    return;
  }
  controller_.createGroupChat(communityId, groupName, core::json::textListIfArray(*parsed));
}

}  // namespace modules::main::chat_section
