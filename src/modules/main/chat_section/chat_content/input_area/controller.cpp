#include "modules/main/chat_section/chat_content/input_area/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "global/user_profile.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/settings/service.h"

namespace modules::main::chat_section::chat_content::input_area {

using backend::row;

namespace {

namespace chat = services::chat;
namespace message = services::message;
namespace settings = services::settings;

constexpr std::array<backend::EventRow<Controller>, 5> kRows{{
    row<message::urlsUnfurled, &Controller::onUrlsUnfurled>(),
    row<settings::urlUnfurlingModeUpdated, &Controller::onUrlUnfurlingModeUpdated>(),
    row<message::urlsUnfurlingPlanReady, &Controller::onUrlsUnfurlingPlanReady>(),
    row<chat::messageSendingSuccess, &Controller::onSendingSuccess>(),
    row<chat::messageSendingFailed, &Controller::onSendingFailure>(),
}};

UrlUnfurlingMode savedMode(const shared::Services& services) {
  return services.settingsService ? services.settingsService->settings.urlUnfurlingMode
                                  : UrlUnfurlingMode::AlwaysAsk;
}

}  // namespace

Controller::Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
                       bool belongsToCommunity, shared::SharedServices services)
    : delegate_(delegate),
      sectionId_(std::move(sectionId)),
      chatId_(std::move(chatId)),
      subscriptions_(services->events),
      belongsToCommunity_(belongsToCommunity),
      services_(std::move(services)),
      linkPreviewPersistentSetting_(savedMode(*services_)),
      linkPreviewCurrentMessageSetting_(linkPreviewPersistentSetting_) {}

void Controller::init() {
  if (!services_->events || subscriptions_.size() > 0) return;
  backend::subscribeRows<Controller>(subscriptions_, kRows, *this);
}

void Controller::sendChatMessage(std::string_view msg, std::string_view replyTo,
                                 std::int64_t contentType, const LinkPreviews& linkPreviews,
                                 const PaymentRequests& paymentRequests) {
  const std::string preferredUsername = global::userProfileInstance()->getPreferredName();
  resetLinkPreviews();
  if (services_->chatService)
    services_->chatService->sendChatMessage(chatId_, msg, replyTo, contentType, preferredUsername,
                                            linkPreviews, paymentRequests);
}

void Controller::sendImages(std::string_view imagePathsJson, std::string_view msg,
                            std::string_view replyTo, const LinkPreviews& linkPreviews,
                            const PaymentRequests& paymentRequests) {
  const std::string preferredUsername = global::userProfileInstance()->getPreferredName();
  resetLinkPreviews();
  if (services_->chatService)
    services_->chatService->sendImages(chatId_, imagePathsJson, msg, replyTo, preferredUsername,
                                       linkPreviews, paymentRequests);
}

void Controller::onSendingSuccess(const chat::MessageSendingSuccessArgs& args) {
  if (args.chat.id == chatId_) delegate_.onSendingMessageSuccess();
}

void Controller::onSendingFailure(const chat::MessageSendingFailureArgs& args) {
  if (args.chatId == chatId_) delegate_.onSendingMessageFailure();
}

services::contacts::ContactDetails Controller::getContactDetails(std::string_view contactId) const {
  if (!services_->contactsService) return {};
  return services_->contactsService->getContactDetails(contactId);
}

}  // namespace modules::main::chat_section::chat_content::input_area
