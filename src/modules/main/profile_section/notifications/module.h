#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/notifications/controller.h"
#include "modules/main/profile_section/notifications/io_interface.h"
#include "modules/main/profile_section/notifications/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::notifications {

// The notifications screen of the settings section: the chats and communities whose
// notifications the user may override, with their stored overrides, kept current from the chat
// and community events; a saved or deleted override changes its row only once the settings
// service has stored it. Also asks for a test notification. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    controller_.init();
    loadView();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  void initModel() override;
  void sendTestNotification(const std::string& title, const std::string& message) override;
  void saveExemptions(const std::string& itemId, bool muteAllMessages,
                      const std::string& personalMentions, const std::string& globalMentions,
                      const std::string& otherMessages) override;
  void addCommunity(const CommunityDto& community) override;
  void editCommunity(const CommunityDto& community) override;
  void removeItemWithId(const std::string& itemId) override;
  void addChat(const ChatDto& chat) override;
  void addChat(const std::string& chatId) override;
  void setName(const std::string& id, const std::string& newName) override {
    view_->model().updateName(id, newName);
  }

 private:
  void didLoad() override { delegate_.notificationsModuleDidLoad(); }
  ExemptionItem createItem(std::string_view id, std::string_view name, std::string_view image,
                           std::string_view color, std::int64_t joinedTimestamp,
                           ExemptionItemType itemType) const;
  ExemptionItem createChatItem(const ChatDto& chat) const;
  ExemptionItem createCommunityItem(const CommunityDto& community) const;

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::profile_section::notifications
