#pragma once

#include <memory>
#include <string_view>

#include "services/contacts/service.h"

namespace modules::main::chat_section {

// The section's way to the services; each call is a one-line forward.
class Controller {
 public:
  explicit Controller(std::shared_ptr<services::contacts::Service> contactsService);

  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId);
  void dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId);

 private:
  std::shared_ptr<services::contacts::Service> contactsService_;
};

}  // namespace modules::main::chat_section
