// The search itself: what is asked of the backend, the results built from its answer and the
// names that match, and where a clicked result leads.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/types/flat_index.h"
#include "global/text_match.h"
#include "global/user_profile.h"
#include "global/visual_identity.h"
#include "modules/main/app_search/module.h"
#include "modules/main/events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_html.h"
#include "services/message/service.h"

namespace modules::main::app_search {

using core::types::ContentType;
using services::chat::ChatType;

namespace {

bool shownInResults(ContentType type) {
  return type == ContentType::Message || type == ContentType::Image ||
         type == ContentType::ContactRequest || type == ContentType::DiscordMessage ||
         type == ContentType::BridgeMessage;
}

// A name that starts with "@" matches without it.
std::string_view matchedPartOf(std::string_view name) {
  return name.starts_with('@') ? name.substr(1) : name;
}

}  // namespace

void Module::searchMessages(std::string_view searchTerm) {
  if (searchTerm.empty()) {
    view_->searchResultModel().clearItems();
    view_->appSearchCompleted();
    return;
  }
  controller_.resultItems.clear();
  controller_.searchTerm = searchTerm;
  const std::string pubKey = global::userProfileInstance()->pubKey;
  const auto personalChatIds = [&] {
    std::vector<std::string> ids;
    if (const auto& chats = controller_.chatService())
      for (const auto& chat :
           chats->getChatsOfChatTypes({ChatType::OneToOne, ChatType::PrivateGroupChat}))
        ids.push_back(chat.id);
    return ids;
  };
  std::vector<std::string> communityIds;
  std::vector<std::string> chatIds;
  if (!controller_.searchSubLocation.empty()) {
    chatIds.push_back(controller_.searchSubLocation);
  } else if (!controller_.searchLocation.empty() && controller_.searchLocation != pubKey) {
    communityIds.push_back(controller_.searchLocation);
  } else if (controller_.searchLocation == pubKey) {
    chatIds = personalChatIds();
  }
  if (communityIds.empty() && chatIds.empty()) {
    chatIds = personalChatIds();
    if (const auto& communities = controller_.communityService())
      for (const auto& community : communities->getAllCommunities())
        communityIds.push_back(community.id);
  }
  if (communityIds.empty() && chatIds.empty()) {
    controller_.forgetPostedSearch();
    onSearchMessagesDone({});
    return;
  }
  controller_.asyncSearchMessages(communityIds, chatIds);
}

bool Module::wantsChannelResults(std::string_view sectionId) const {
  const auto& location = controller_.searchLocation;
  return (location.empty() && controller_.searchSubLocation.empty()) || location == sectionId;
}

template <class Chat>
void Module::addChannelResultItem(std::string_view sectionId, const Chat& chat,
                                  global::TermMatcher& term, std::vector<SearchResultItem>& items) {
  if (!chat.canView && chat.hideIfPermissionsNotMet) return;
  const bool isUserIcon = chat.chatType == ChatType::OneToOne;
  // A one-to-one chat goes by its contact's name and image.
  services::contacts::ContactNameAndImage contact;
  const auto& contacts = controller_.contactsService();
  const bool named = isUserIcon && contacts;
  if (named) contact = contacts->getContactNameAndImage(chat.id);
  const std::string& name = named ? contact.name : chat.name;
  const std::string& image = named ? contact.thumbnail : chat.icon;
  if (!term.foundIn(matchedPartOf(name))) return;
  // The colour of a user's icon is asked of the backend, so only for a result.
  const std::int64_t colorId = isUserIcon ? global::colorIdOf(chat.id) : 0;
  items.push_back(newSearchResultItem(chat.id, "", "", chat.id, name, "Channels", image, chat.color,
                                      "", "", image, chat.color, isUserIcon, colorId));
  controller_.resultItems.set(chat.id, sectionId, chat.id, "");
}

void Module::onSearchMessagesDone(const std::vector<services::chat::MessageDto>& messages) {
  const std::string pubKey = global::userProfileInstance()->pubKey;
  // The services' records are read in place: nothing below changes the chat table or the
  // community cache, and the results copy what they show. Of the chat table only the briefs
  // are read, so that its thousands of chats stay in the cache.
  const auto& chats = controller_.chatService();
  static const std::vector<services::community::CommunityDto> noCommunities;
  const auto& service = controller_.communityService();
  const auto& communities = service ? service->peekAllCommunities() : noCommunities;
  global::TermMatcher term(controller_.searchTerm);
  // The results go straight into one list, in their order: the matching communities first,
  // then the channels; `resultItems` is written in the order the communities and their
  // channels come, as when each community's result went in before its channels.
  std::vector<SearchResultItem> results;
  // A term typed letter by letter finds about as many results each time: room for as many as
  // shown now saves moving the results while the list grows.
  results.reserve(view_->searchResultModel().items().size());
  const auto shown = [](const services::community::CommunityDto& community) {
    return community.joined || community.spectated;
  };
  std::vector<bool> communityResult(communities.size());
  if (controller_.searchLocation.empty())
    for (std::size_t at = 0; at < communities.size(); ++at) {
      const auto& community = communities[at];
      if (!shown(community) || !term.foundIn(community.name)) continue;
      communityResult[at] = true;
      results.push_back(newSearchResultItem(community.id, "", "", community.id, community.name,
                                            "Communities", community.images.thumbnail,
                                            community.color, "", "", community.images.thumbnail,
                                            community.color, false, 0));
    }
  if (chats && wantsChannelResults(pubKey))
    chats->visitActivePersonalChatBriefs([&](const services::chat::ChatBrief& chat) {
      addChannelResultItem(pubKey, chat, term, results);
    });
  for (std::size_t at = 0; at < communities.size(); ++at) {
    const auto& community = communities[at];
    if (!shown(community)) continue;
    if (communityResult[at]) controller_.resultItems.set(community.id, community.id, "", "");
    if (wantsChannelResults(community.id))
      for (const auto& chat : community.chats)
        addChannelResultItem(community.id, chat, term, results);
  }
  // A message's community, found once per search through a flat index over the table.
  core::types::FlatIndex communityIndex;
  const auto communityIdAt = [&](std::size_t at) -> std::string_view { return communities[at].id; };
  communityIndex.reserve(communities.size());
  for (std::size_t at = 0; at < communities.size(); ++at) {
    const auto place = communityIndex.find(communities[at].id, communityIdAt);
    if (!place.position) communityIndex.add(place, at);
  }
  // The messages' chats, found in one pass before any result is built: lookups side by side
  // overlap their waits on memory, where one between two results waits alone.
  static const services::chat::ChatBrief noChat;
  std::vector<const services::chat::ChatBrief*> chatOf(messages.size(), &noChat);
  if (chats)
    for (std::size_t at = 0; at < messages.size(); ++at)
      if (shownInResults(messages[at].contentType))
        chatOf[at] = &chats->peekChatBriefById(messages[at].chatId);
  static const services::community::CommunityDto noCommunity;
  for (std::size_t at = 0; at < messages.size(); ++at) {
    const auto& message = messages[at];
    if (!shownInResults(message.contentType)) continue;
    const services::chat::ChatBrief& chat = *chatOf[at];
    services::contacts::ContactNameAndImage sender;
    if (const auto& contacts = controller_.contactsService())
      sender = contacts->getContactNameAndImage(message.from);
    const std::string title = message.from == pubKey ? "You" : sender.name;
    const auto found = communityIndex.find(chat.communityId, communityIdAt).position;
    const auto& community = found ? communities[*found] : noCommunity;
    std::string content;
    if (const auto& messageService = controller_.messageService())
      content =
          services::message::renderBlock(*messageService, message.parsedText, community.chats);
    std::string badgePrimary;
    std::string badgeSecondary;
    std::string badgeImage;
    std::string badgeColor;
    if (!chat.communityId.empty()) {
      badgePrimary = community.name;
      badgeSecondary = "#" + chat.name;
      badgeImage = community.images.thumbnail;
      badgeColor = community.color;
    } else {
      badgePrimary = chat.name;
      badgeImage = chat.icon;
      badgeColor = chat.color;
      if (chat.chatType == ChatType::OneToOne) {
        if (const auto& contacts = controller_.contactsService()) {
          auto contact = contacts->getContactNameAndImage(chat.id);
          badgePrimary = std::move(contact.name);
          badgeImage = std::move(contact.thumbnail);
        }
      }
    }
    results.push_back(newSearchResultItem(
        message.id, std::move(content), std::to_string(message.timestamp), message.from, title,
        "Messages", sender.thumbnail, chat.color, std::move(badgePrimary),
        std::move(badgeSecondary), std::move(badgeImage), std::move(badgeColor), true,
        global::colorIdOf(message.from)));
    controller_.resultItems.set(message.id, chat.communityId.empty() ? pubKey : chat.communityId,
                                chat.id, message.id);
  }
  view_->searchResultModel().setItems(std::move(results));
  view_->appSearchCompleted();
}

void Module::resultItemClicked(std::string_view itemId) {
  static const ResultItemInfo unknown;
  const ResultItemInfo* found = controller_.resultItems.find(itemId);
  const ResultItemInfo& info = found ? *found : unknown;
  if (info.sectionId.empty() && info.channelId.empty() && info.messageId.empty()) {
    LOG_INFO(core::logging::topics::appSearchModuleController,
             "important: we don't have stored details for a searched result item with id: ",
             "itemId", itemId);
    return;
  }
  if (auto* events = controller_.events())
    emitMakeSectionChatActive(*events, info.sectionId, info.channelId, info.messageId);
}

}  // namespace modules::main::app_search
