// A community member's messages, as the member messages list of the section shows them.
#include <string>

#include "modules/main/chat_section/module.h"
#include "modules/shared/message_sender.h"
#include "services/community/service.h"
#include "services/message/message_html.h"
#include "services/message/service.h"

namespace modules::main::chat_section {

// Clears before asking for the load, so that the rows of a member shown earlier do not stay while
// the asynchronous request runs. Without a message service the list is left empty.
void Module::loadCommunityMemberMessages(std::string_view communityId,
                                         std::string_view memberPubKey) {
  view_->memberMessagesModel().clear();
  if (const auto& messages = controller_.services().messageService)
    messages->asyncLoadCommunityMemberAllMessages(communityId, memberPubKey);
}

// Joins what the controller knows of the sender with the text rendered from the message's parsed
// form; the raw text is passed along beside it. Without a message service the rendered text stays
// empty and the item is still built.
shared::message_item::ItemPtr Module::createMemberMessageItem(
    const services::chat::MessageDto& message) {
  const auto& services = controller_.services();
  const auto sender = controller_.getContactDetails(message.from);
  const bool isCurrentUser = shared::isCurrentUserSender(message, sender, services);
  std::string messageText;
  if (services.messageService) {
    // The renderer takes the community's chats as well; without a community service it gets an
    // empty list.
    const auto chats =
        services.communityService
            ? services.communityService->getAllCommunityChats(controller_.sectionId())
            : std::vector<services::chat::ChatDto>{};
    messageText =
        services::message::renderBlock(*services.messageService, message.parsedText, chats);
  }
  return shared::message_item::createMessageItem(message, message.communityId, sender,
                                                 isCurrentUser, messageText, message.text, {}, {},
                                                 {}, {}, "", "", "");
}

}  // namespace modules::main::chat_section
