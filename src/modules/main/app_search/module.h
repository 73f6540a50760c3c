#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "backend/event_emitter.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/app_search/controller.h"
#include "modules/main/app_search/io_interface.h"
#include "modules/main/app_search/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"
#include "services/chat/dto/chat.h"

namespace modules::main::app_search {

// The search over all chats and communities: follows the active chat, builds its chat list at
// QML's first count and tells the main module once its view has loaded; it publishes nothing
// itself. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override { loadView(); }
  void onActiveChatChange(std::string_view sectionId, std::string_view chatId) override {
    controller_.activeSectionId = sectionId;
    controller_.activeChatId = chatId;
  }
  void updateSearchLocationIfPointToChatWithId(std::string_view chatId) override {
    if (controller_.activeChatId != chatId) return;
    controller_.searchLocation = controller_.activeSectionId;
    controller_.searchSubLocation.clear();
  }

  void buildChatSearchModel() override;
  // The chat's row, in the given section unless it is a community's channel; none for a
  // channel its community does not list, or hides from the user.
  std::optional<ChatSearchItem> buildChatSearchItem(const services::chat::ChatDto& chat,
                                                    std::string_view sectionId,
                                                    std::string_view sectionName);

  const Controller& controller() const { return controller_; }

 private:
  void didLoad() override { delegate_.appSearchDidLoad(); }

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::app_search
