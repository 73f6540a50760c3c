// The group chat operations that take QML's JSON lists of public keys.
#include "modules/main/chat_section/list_texts.h"
#include "modules/main/chat_section/module.h"

namespace modules::main::chat_section {

void Module::addGroupMembers(std::string_view chatId, std::string_view pubKeysJson) {
  controller_.addGroupMembers(chatId, jsonTextList(pubKeysJson));
}

void Module::removeMembersFromGroupChat(std::string_view communityId, std::string_view chatId,
                                        std::string_view pubKeysJson) {
  controller_.removeMembersFromGroupChat(communityId, chatId, jsonTextList(pubKeysJson));
}

}  // namespace modules::main::chat_section
