#pragma once

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/controller.h"
#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "services/chat/service.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content {

// The screen of one open chat. For now what becoming the active chat does: the first unseen
// message asked for, the message list's loading state, the chat details' active flag. The
// composer, the member list, the pinned messages and the chat's events join it with the chat
// content screen.
class Module : public ModuleInterface {
 public:
  Module(std::string sectionId, const services::chat::ChatDto& chat, bool belongsToCommunity,
         std::shared_ptr<services::chat::Service> chatService,
         std::shared_ptr<services::message::Service> messageService);

  void onMadeActive() override;
  dispatch::QVariant getModuleAsVariant() override { return viewVariant_.copy(); }
  void release() override;

  View& view() { return *view_; }
  messages::Module& messagesModule() { return *messagesModule_; }

 private:
  std::shared_ptr<View> view_;
  dispatch::QVariant viewVariant_;
  Controller controller_;
  std::unique_ptr<messages::Module> messagesModule_;
};

}  // namespace modules::main::chat_section::chat_content
