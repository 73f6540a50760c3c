#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"
#include "services/community/dto/community.h"

namespace modules::main::app_search {

// What the app search's view, controller and parent ask of its module, in the order the screen
// declares them. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The chat the user looks at now, in its section.
  virtual void onActiveChatChange(std::string_view /*sectionId*/, std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // Builds and shows the results of a search with the messages found.
  virtual void onSearchMessagesDone(const std::vector<services::chat::MessageDto>& /*messages*/) {
    dispatch::noImplementation();
  }
  virtual void prepareLocationMenuModel() { dispatch::noImplementation(); }
  // Where the next search looks; starts none.
  virtual void setSearchLocation(std::string_view /*location*/, std::string_view /*subLocation*/) {
    dispatch::noImplementation();
  }
  virtual std::string getSearchLocationObject() { dispatch::noImplementation(); }
  virtual void searchMessages(std::string_view /*searchTerm*/) { dispatch::noImplementation(); }
  virtual void resultItemClicked(std::string_view /*itemId*/) { dispatch::noImplementation(); }
  // When the search points at that chat, it moves to the chat's section.
  virtual void updateSearchLocationIfPointToChatWithId(std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // Fills the chat search model from the chat service's chats, once, at its first count.
  virtual void buildChatSearchModel() { dispatch::noImplementation(); }
  virtual void updateChatItems(const std::vector<services::chat::ChatDto>& /*chats*/) {
    dispatch::noImplementation();
  }
  virtual void contactUpdated(std::string_view /*contactId*/) { dispatch::noImplementation(); }
  virtual void communityEdited(const services::community::CommunityDto& /*community*/) {
    dispatch::noImplementation();
  }
  virtual void chatAdded(const services::chat::ChatDto& /*chat*/) { dispatch::noImplementation(); }
  virtual void chatRemoved(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void updateLastMessage(std::string_view /*chatId*/, std::string_view /*sectionId*/,
                                 services::chat::ChatType /*chatType*/,
                                 const services::chat::MessageDto& /*message*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::app_search
