#include "modules/main/chat_section/module.h"

#include <utility>

namespace modules::main::chat_section {

Module::Module(std::shared_ptr<services::contacts::Service> contactsService)
    : controller_(std::move(contactsService)) {}

void Module::acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  controller_.acceptContactRequest(publicKey, contactRequestId);
}

void Module::dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId) {
  controller_.dismissContactRequest(publicKey, contactRequestId);
}

}  // namespace modules::main::chat_section
