#pragma once

#include <string>

#include "dispatch/module_interface.h"
#include "services/chat/dto/chat.h"
#include "services/community/dto/community.h"

namespace modules::main::profile_section::notifications {

using services::chat::ChatDto;
using services::community::CommunityDto;

// What the notifications screen's view and controller ask of its module. An operation a module
// does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void initModel() { dispatch::noImplementation(); }
  virtual void sendTestNotification(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // Item id, mute, then the levels of personal mentions, global mentions and other messages.
  virtual void saveExemptions(const std::string&, bool, const std::string&, const std::string&,
                              const std::string&) {
    dispatch::noImplementation();
  }
  virtual void addCommunity(const CommunityDto&) { dispatch::noImplementation(); }
  virtual void editCommunity(const CommunityDto&) { dispatch::noImplementation(); }
  virtual void removeItemWithId(const std::string&) { dispatch::noImplementation(); }
  virtual void addChat(const ChatDto&) { dispatch::noImplementation(); }
  virtual void addChat(const std::string&) { dispatch::noImplementation(); }
  virtual void setName(const std::string&, const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::notifications
