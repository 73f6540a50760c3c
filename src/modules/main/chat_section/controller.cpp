#include "modules/main/chat_section/controller.h"

#include <utility>

namespace modules::main::chat_section {

Controller::Controller(std::shared_ptr<services::contacts::Service> contactsService)
    : contactsService_(std::move(contactsService)) {}

void Controller::acceptContactRequest(std::string_view publicKey,
                                      std::string_view contactRequestId) {
  contactsService_->acceptContactRequest(publicKey, contactRequestId);
}

void Controller::dismissContactRequest(std::string_view publicKey,
                                       std::string_view contactRequestId) {
  contactsService_->dismissContactRequest(publicKey, contactRequestId);
}

}  // namespace modules::main::chat_section
