#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/status_update.h"

namespace modules::main::chat_section::chat_content::users {

// What the chat content module, a community section, the member list's controller and its view
// ask of a member list. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual dispatch::QVariant getUsersListVariant() { dispatch::noImplementation(); }

  // ---- what the controller hears
  virtual void contactNicknameChanged(std::string_view /*publicKey*/) {
    dispatch::noImplementation();
  }
  virtual void contactsStatusUpdated(
      const std::vector<services::chat::StatusUpdateDto>& /*statusUpdates*/) {
    dispatch::noImplementation();
  }
  virtual void contactUpdated(std::string_view /*publicKey*/) { dispatch::noImplementation(); }
  virtual void userProfileUpdated() { dispatch::noImplementation(); }
  virtual void loggedInUserImageChanged() { dispatch::noImplementation(); }
  virtual void onMembersChanged(const std::vector<services::chat::ChatMember>& /*members*/) {
    dispatch::noImplementation();
  }
  virtual void onChatMembersAdded(const std::vector<std::string>& /*ids*/) {
    dispatch::noImplementation();
  }
  virtual void onChatMemberRemoved(std::string_view /*id*/) { dispatch::noImplementation(); }
  virtual void onChatMemberUpdated(std::string_view /*publicKey*/,
                                   core::types::MemberRole /*memberRole*/, bool /*joined*/) {
    dispatch::noImplementation();
  }

  // ---- what the view asks
  virtual void addGroupMembers(const std::vector<std::string>& /*pubKeys*/) {
    dispatch::noImplementation();
  }
  virtual void removeGroupMembers(const std::vector<std::string>& /*pubKeys*/) {
    dispatch::noImplementation();
  }

  // ---- what the owners ask
  // With members: exactly those, replacing the list; without: the members the chat or the
  // community holds, added to it.
  virtual void updateMembersList(const std::vector<services::chat::ChatMember>& /*members*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::chat_section::chat_content::users
