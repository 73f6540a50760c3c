#pragma once

#include <memory>
#include <string_view>

#include "modules/main/chat_section/controller.h"
#include "modules/main/chat_section/io_interface.h"

namespace modules::main::chat_section {

// A chat or community section. For now it holds only the answers to contact requests; the
// section's chats, view and models join it with the chat section screen.
class Module : public ModuleInterface {
 public:
  explicit Module(std::shared_ptr<services::contacts::Service> contactsService);

  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId) override;
  void dismissContactRequest(std::string_view publicKey,
                             std::string_view contactRequestId) override;

 private:
  Controller controller_;
};

}  // namespace modules::main::chat_section
