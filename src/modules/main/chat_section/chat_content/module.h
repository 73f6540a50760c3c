#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/controller.h"
#include "modules/main/chat_section/chat_content/input_area/module.h"
#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "modules/main/chat_section/chat_content/users/module.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "modules/main/chat_section/io_interface.h"
#include "modules/main/section_services.h"

namespace modules::main::chat_section::chat_content {

// The screen of one open chat: its load and load report, what becoming the active chat does
// (the first unseen message asked for, the message list's loading state, the chat details'
// active flag), scrolling to a message and the other party's mutual-contact flag. UI thread
// only.
class Module : public ModuleInterface {
 public:
  Module(chat_section::ModuleInterface& delegate, std::string sectionId,
         const services::chat::ChatDto& chat, bool belongsToCommunity,
         const SectionServices& services);

  // Subscribes, works out the header, loads the member list, the composer and the message list;
  // the chat section hears once all three have loaded.
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void inputAreaDidLoad() override { checkAllSubmodulesLoaded(); }
  void messagesDidLoad() override { checkAllSubmodulesLoaded(); }

  void onMadeActive() override;
  // The new-messages marker goes once nothing is left unread; the details turn inactive.
  void onMadeInactive() override;
  void scrollToMessage(std::string_view messageId) override;
  void onMutualContactChanged() override;
  void onChatUpdated(const Item& item) override;
  void onNotificationsUpdated(bool hasUnreadMessages, std::int64_t notificationsCount) override;
  void onUnpinMessage(std::string_view messageId) override;
  dispatch::QVariant getModuleAsVariant() override { return viewVariant_.copy(); }
  void release() override;

  Controller& controller() { return controller_; }
  View& view() { return *view_; }
  input_area::Module& inputAreaModule() { return *inputAreaModule_; }
  messages::Module& messagesModule() { return *messagesModule_; }
  users::Module& usersModule() { return *usersModule_; }

 private:
  // A mutual contact has added us and been added, and is neither removed nor blocked.
  bool isMutualContact();
  // The first run that finds the composer, the message list and the member list loaded marks
  // the chat loaded and tells the section.
  void checkAllSubmodulesLoaded();

  chat_section::ModuleInterface& delegate_;
  std::shared_ptr<View> view_;
  dispatch::QVariant viewVariant_;
  Controller controller_;
  std::unique_ptr<input_area::Module> inputAreaModule_;
  std::unique_ptr<messages::Module> messagesModule_;
  std::unique_ptr<users::Module> usersModule_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::chat_section::chat_content
