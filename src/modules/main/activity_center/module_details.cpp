// How QML describes a notification's section and chat: compact JSON of their names, images
// and colours.
#include "core/json/json_node.h"
#include "global/user_profile.h"
#include "modules/main/activity_center/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::activity_center {

using core::json::JsonNode;

std::string Module::getDetails(std::string_view sectionId, std::string_view chatId) {
  JsonNode details = JsonNode::object();
  if (sectionId == global::userProfileInstance()->pubKey) {
    details["sType"] = "personal";
    details["sName"] = "Messages";
    details["sImage"] = "";
    details["sColor"] = "";
  } else {
    services::community::CommunityDto community;
    if (const auto* communities = controller_.communityService())
      community = communities->getCommunityById(sectionId);
    details["sType"] = "community";
    details["sName"] = community.name;
    details["sImage"] = community.images.thumbnail;
    details["sColor"] = community.color;
  }
  services::chat::ChatDto chat;
  if (const auto* chats = controller_.chatService()) chat = chats->getChatById(chatId);
  std::string name = chat.name;
  std::string image = chat.icon;
  if (chat.chatType == services::chat::ChatType::OneToOne) {
    name.clear();
    image.clear();
    if (auto* contacts = controller_.contactsService()) {
      const auto contact = contacts->getContactNameAndImage(chatId);
      name = contact.name;
      image = contact.thumbnail;
    }
  }
  details["cName"] = name;
  details["cImage"] = image;
  details["cColor"] = chat.color;
  details["cEmoji"] = chat.emoji;
  return details.dump();
}

std::string Module::getChatDetailsAsJson(std::string_view chatId) {
  services::chat::ChatDto chat;
  if (const auto* chats = controller_.chatService()) chat = chats->getChatById(chatId);
  JsonNode details = JsonNode::object();
  details["name"] = chat.name;
  details["icon"] = chat.icon;
  details["color"] = chat.color;
  details["emoji"] = chat.emoji;
  return details.dump();
}

}  // namespace modules::main::activity_center
