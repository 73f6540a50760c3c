// The search's location menu: "Chat" with the personal chats, then each joined community with
// its channels by category, and which entries stand for the active section and chat.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/json/json_node.h"
#include "global/user_profile.h"
#include "global/visual_identity.h"
#include "modules/main/app_search/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::app_search {

using core::json::JsonNode;
using services::chat::ChatType;

// Works in two passes: the first emits the uncategorised chats and notes the highest channel
// position, the second appends the categories. With uncategorised channels at 0, 1 and 2, a
// category of two channels at 0 and 1 gets base 3 and positions 3 and 4; `position` then becomes
// 5, so the next category starts at 6 and 5 stays unused.
std::vector<LocationMenuSubItem> Module::buildLocationSubItems(
    const std::vector<services::chat::ChatDto>& chats,
    const std::vector<services::chat::Category>& categories) {
  std::vector<LocationMenuSubItem> items;
  std::int64_t position = 0;
  // Category position -> its channels in the order they came; the map keeps positions sorted.
  std::map<std::int64_t, std::vector<const services::chat::ChatDto*>> byCategory;
  for (const auto& chat : chats) {
    // Either flag keeps a chat: one that cannot be viewed still gets an entry when its encryption
    // key is missing.
    if (!chat.canView && !chat.missingEncryptionKey) continue;
    std::string name = chat.name;
    std::string picture = chat.icon;
    std::int64_t colorId = 0;
    if (chat.chatType == ChatType::OneToOne) {
      // A one-to-one chat takes its name and picture from the contact, looked up by chat id;
      // without a contacts service the chat's own stay.
      if (const auto& contacts = controller_.contactsService()) {
        auto contact = contacts->getContactNameAndImage(chat.id);
        name = std::move(contact.name);
        picture = std::move(contact.thumbnail);
      }
      colorId = global::colorIdOf(chat.id);
    }
    if (chat.chatType == ChatType::CommunityChat && !chat.categoryId.empty()) {
      const auto category = std::find_if(categories.begin(), categories.end(),
                                         [&](const auto& c) { return c.id == chat.categoryId; });
      // The map holds pointers into `chats`, which outlives it. The `continue` runs whether or not
      // the category was found, so a channel with an unknown category id gets no entry.
      if (category != categories.end()) byCategory[category->position].push_back(&chat);
      continue;
    }
    // Personal chats do not raise this mark; they come without categories, so nothing is numbered
    // after them.
    if (chat.chatType == ChatType::CommunityChat) position = std::max(position, chat.position);
    LocationMenuSubItem item;
    // Tells the view how to read `image`: a picture when there is one, otherwise the chat's emoji.
    const bool isImage = !picture.empty();
    setupLocationMenuBaseItem(item, chat.id, std::move(name), isImage ? picture : chat.emoji, "",
                              chat.color);
    item.isUserIcon = chat.chatType == ChatType::OneToOne;
    item.isImage = isImage;
    item.colorId = colorId;
    item.position = chat.position;
    item.lastMessageTimestamp = chat.timestamp;
    items.push_back(std::move(item));
  }
  for (const auto& [categoryPosition, channels] : byCategory) {
    const std::int64_t base = position + 1;
    for (const auto* chat : channels) {
      LocationMenuSubItem item;
      setupLocationMenuBaseItem(item, chat->id, chat->name, chat->emoji, "", chat->color);
      item.position = base + chat->position;
      item.lastMessageTimestamp = chat->timestamp;
      items.push_back(std::move(item));
    }
    position = base + static_cast<std::int64_t>(channels.size());
  }
  return items;
}

void Module::prepareLocationMenuModel() {
  std::vector<LocationMenuItem> locations;
  // The personal section is keyed by the user's public key, so `getSearchLocationObject` finds it
  // when the active section id is that same key.
  auto personal =
      newLocationMenuItem(global::userProfileInstance()->pubKey, "Chat", "", "chat", "");
  // Without a chat service the "Chat" entry stays, with an empty sub-model.
  if (const auto& chats = controller_.chatService())
    personal.subItems->setItems(buildLocationSubItems(chats->getActivePersonalChats(), {}));
  locations.push_back(std::move(personal));
  if (const auto& communities = controller_.communityService()) {
    for (const auto& community : communities->getAllCommunities()) {
      if (!community.joined) continue;
      auto location = newLocationMenuItem(community.id, community.name, community.images.thumbnail,
                                          "", community.color);
      location.subItems->setItems(buildLocationSubItems(community.chats, community.categories));
      locations.push_back(std::move(location));
    }
  }
  view_->locationMenuModel().setItems(std::move(locations));
}

// Describes the active section and chat as JSON, not the search location the user chose. Each key
// starts as an empty string and becomes an object once its entry is found, so the menu has to be
// filled first; until then both stay empty.
std::string Module::getSearchLocationObject() {
  JsonNode object = {{"location", ""}, {"subLocation", ""}};
  if (controller_.activeSectionId.empty()) return object.dump();
  const auto& locations = view_->locationMenuModel().items();
  const auto location = std::find_if(locations.begin(), locations.end(), [&](const auto& item) {
    return item.value == controller_.activeSectionId;
  });
  if (location == locations.end()) return object.dump();
  object["location"] = {{"value", location->value},
                        {"title", location->text},
                        {"imageSource", location->image},
                        {"iconName", location->icon},
                        {"iconColor", location->iconColor}};
  // The chat is sought only among the active section's entries; when it is not there, the location
  // is still returned and `subLocation` stays empty.
  if (!controller_.activeChatId.empty() && location->subItems) {
    const auto& subs = location->subItems->items();
    const auto sub = std::find_if(subs.begin(), subs.end(), [&](const auto& item) {
      return item.value == controller_.activeChatId;
    });
    if (sub != subs.end())
      object["subLocation"] = {
          {"value", sub->value},         {"text", sub->text},
          {"position", sub->position},   {"lastMessageTimestamp", sub->lastMessageTimestamp},
          {"imageSource", sub->image},   {"iconName", sub->icon},
          {"iconColor", sub->iconColor}, {"isUserIcon", sub->isUserIcon},
          {"isImage", sub->isImage},     {"colorId", sub->colorId}};
  }
  return object.dump();
}

}  // namespace modules::main::app_search
