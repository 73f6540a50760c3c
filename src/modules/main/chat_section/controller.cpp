#include "modules/main/chat_section/controller.h"

#include <utility>

#include "modules/main/chat_section/io_interface.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section {

Controller::Controller(std::string sectionId, bool isCommunity, SectionServices services)
    : sectionId_(std::move(sectionId)),
      isCommunitySection_(isCommunity),
      services_(std::move(services)) {}

void Controller::init(ModuleInterface& delegate) {
  if (!isCommunitySection_ || !services_.events) return;
  const auto subscribe = [this](const auto& event, auto handler) {
    const backend::Uuid id = backend::newUuid();
    backend::on(*services_.events, event, id, lifetime_, std::move(handler));
    connectionIds_.push_back(id);
  };
  subscribe(services::community::communityMetricsUpdated,
            [this, &delegate](const services::community::CommunityMetricsArgs& metrics) {
              if (metrics.communityId == sectionId_) delegate.setCommunityMetrics();
            });
  subscribe(services::chat::checkChannelPermissionsResponse,
            [this, &delegate](const services::chat::CheckChannelPermissionsResponseArgs& check) {
              if (check.communityId == sectionId_)
                delegate.onCommunityCheckChannelPermissionsResponse(
                    check.chatId, check.checkChannelPermissionsResponse);
            });
}

void Controller::release() {
  if (services_.events)
    for (const auto& id : connectionIds_) services_.events->disconnect(id);
  connectionIds_.clear();
}

std::vector<services::chat::ChatDto> Controller::loadSectionChats() const {
  if (!services_.chatService) return {};
  if (!isCommunitySection_) return services_.chatService->getActivePersonalChats();
  std::vector<services::chat::ChatDto> held;
  for (auto& chat : services_.chatService->getAllChats())
    if (chat.communityId == sectionId_) held.push_back(std::move(chat));
  std::vector<services::chat::ChatDto> chats;
  if (!services_.communityService) return chats;
  for (const auto& channel : services_.communityService->getCommunityById(sectionId_).chats) {
    for (const auto& chat : held) {
      if (chat.id != channel.id) continue;
      auto& copy = chats.emplace_back(chat);
      copy.position = channel.position;
      copy.canPostReactions = channel.canPostReactions;
      copy.viewersCanPostReactions = channel.viewersCanPostReactions;
      copy.categoryId = channel.categoryId;
      copy.members = channel.members;
      break;
    }
  }
  return chats;
}

void Controller::acceptContactRequest(std::string_view publicKey,
                                      std::string_view contactRequestId) {
  services_.contactsService->acceptContactRequest(publicKey, contactRequestId);
}

void Controller::dismissContactRequest(std::string_view publicKey,
                                       std::string_view contactRequestId) {
  services_.contactsService->dismissContactRequest(publicKey, contactRequestId);
}

}  // namespace modules::main::chat_section
