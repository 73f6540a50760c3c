#include "modules/main/chat_section/controller.h"

#include <utility>

#include "services/contacts/service.h"

namespace modules::main::chat_section {

Controller::Controller(std::string sectionId, bool isCommunity, SectionServices services)
    : sectionId_(std::move(sectionId)),
      isCommunitySection_(isCommunity),
      services_(std::move(services)) {}

void Controller::acceptContactRequest(std::string_view publicKey,
                                      std::string_view contactRequestId) {
  services_.contactsService->acceptContactRequest(publicKey, contactRequestId);
}

void Controller::dismissContactRequest(std::string_view publicKey,
                                       std::string_view contactRequestId) {
  services_.contactsService->dismissContactRequest(publicKey, contactRequestId);
}

}  // namespace modules::main::chat_section
