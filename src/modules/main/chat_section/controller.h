#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/section_services.h"
#include "services/chat/dto/chat.h"

namespace modules::main::chat_section {

class ModuleInterface;

// The section's way to the services, and where the section stands: its id, whether it is a
// community, whether it is the window's active section and its active chat. The rest of the
// event subscriptions join it with the chat section screen. UI thread only.
class Controller {
 public:
  Controller(std::string sectionId, bool isCommunity, SectionServices services);

  // A community section hears its community's metrics and channel permission checks; the
  // handlers call the module. `release` disconnects them.
  void init(ModuleInterface& delegate);
  void release();

  const std::string& sectionId() const { return sectionId_; }
  bool isCommunitySection() const { return isCommunitySection_; }
  const SectionServices& services() const { return services_; }

  // The section's chats: the personal chats, or the community's channels the chat service holds,
  // in the community's order with its own placing, categories and members.
  std::vector<services::chat::ChatDto> loadSectionChats() const;

  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId);
  void dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId);

  bool isCurrentSectionActive = false;
  std::string activeItemId;

 private:
  std::string sectionId_;
  bool isCommunitySection_ = false;
  SectionServices services_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::chat_section
