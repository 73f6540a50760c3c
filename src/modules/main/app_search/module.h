#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "global/text_match.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/app_search/controller.h"
#include "modules/main/app_search/io_interface.h"
#include "modules/main/app_search/location_menu_model.h"
#include "modules/main/app_search/search_result_model.h"
#include "modules/main/app_search/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"
#include "services/chat/dto/chat.h"

namespace modules::main::app_search {

// The search over all chats and communities: builds the location menu, searches messages
// through the message service and lists the communities, channels and messages that match,
// opens a clicked result through "makeSectionChatActive", keeps its chat list in step with the
// chat, channel, community, contact and message events, and tells the main module once its
// view has loaded; it publishes nothing itself. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override;
  void release() override;
  void onActiveChatChange(std::string_view sectionId, std::string_view chatId) override {
    controller_.activeSectionId = sectionId;
    controller_.activeChatId = chatId;
  }
  void onSearchMessagesDone(const std::vector<services::chat::MessageDto>& messages) override;
  void prepareLocationMenuModel() override;
  void setSearchLocation(std::string_view location, std::string_view subLocation) override {
    controller_.searchLocation = location;
    controller_.searchSubLocation = subLocation;
  }
  std::string getSearchLocationObject() override;
  void searchMessages(std::string_view searchTerm) override;
  void resultItemClicked(std::string_view itemId) override;
  void updateSearchLocationIfPointToChatWithId(std::string_view chatId) override {
    if (controller_.activeChatId != chatId) return;
    controller_.searchLocation = controller_.activeSectionId;
    controller_.searchSubLocation.clear();
  }
  void buildChatSearchModel() override;
  void updateChatItems(const std::vector<services::chat::ChatDto>& chats) override;
  void contactUpdated(std::string_view contactId) override;
  void communityEdited(const services::community::CommunityDto& community) override;
  void chatAdded(const services::chat::ChatDto& chat) override;
  void chatRemoved(std::string_view chatId) override;
  void updateLastMessage(std::string_view chatId, std::string_view sectionId,
                         services::chat::ChatType chatType,
                         const services::chat::MessageDto& message) override;

  // The chat's row, in the given section unless it is a community's channel; none for a
  // channel its community does not list, or hides from the user.
  std::optional<ChatSearchItem> buildChatSearchItem(const services::chat::ChatDto& chat,
                                                    std::string_view sectionId,
                                                    std::string_view sectionName);
  // The sub-locations of one location: uncategorised chats in their order, then each
  // category's channels by category position, numbered after the uncategorised ones.
  std::vector<LocationMenuSubItem> buildLocationSubItems(
      const std::vector<services::chat::ChatDto>& chats,
      const std::vector<services::chat::Category>& categories);

  const Controller& controller() const { return controller_; }
  Controller& controller() { return controller_; }

 private:
  void didLoad() override { delegate_.appSearchDidLoad(); }
  // Whether the search location takes the section's channel results.
  bool wantsChannelResults(std::string_view sectionId) const;
  // The chat's channel result, added when the user may see the chat and its name matches the
  // term; the chat is a record or its brief (the same fields are read).
  template <class Chat>
  void addChannelResultItem(std::string_view sectionId, const Chat& chat, global::TermMatcher& term,
                            std::vector<SearchResultItem>& items);
  // What the chat list shows of a last message, rendered against the given channels.
  std::string lastMessageTextOf(const services::chat::MessageDto& message,
                                const std::vector<services::chat::ChatDto>& channels);

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::app_search
