#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/chat_section/chat_content/input_area/io_interface.h"
#include "modules/main/chat_section/chat_content/input_area/link_preview_cache.h"
#include "modules/shared/services.h"
#include "services/chat/event_args.h"
#include "services/message/event_args.h"
#include "services/settings/event_args.h"

namespace modules::main::chat_section::chat_content::input_area {

using services::settings::UrlUnfurlingMode;

// The composer's way to the services: the sends, the send outcomes of its chat, and the
// unfurling of the links in the text being written (the plan of the text, the unfurl requests
// and their cache, the saved and the current message's link-preview settings). Its five events
// are held in one `Subscriptions` that `release` drops. A plan is taken only from the request
// last made, an unfurl answer only once and only for a request it made. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
             bool belongsToCommunity, shared::SharedServices services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the composer's events, once.
  void init();
  void release() { subscriptions_.clear(); }
  std::size_t subscriptionCount() const { return subscriptions_.size(); }

  // Resets the link previews, then hands the send to the chat service with the user's
  // preferred name.
  void sendChatMessage(std::string_view msg, std::string_view replyTo, std::int64_t contentType,
                       const LinkPreviews& linkPreviews, const PaymentRequests& paymentRequests);
  void sendImages(std::string_view imagePathsJson, std::string_view msg, std::string_view replyTo,
                  const LinkPreviews& linkPreviews, const PaymentRequests& paymentRequests);

  // A text asks for its plan (unfurled afterwards when unfurlNewUrls); an empty one resets the
  // previews and empties the url list.
  void setText(std::string_view text, bool unfurlNewUrls);
  // No preview rows, an empty cache, the saved setting for the next message, no question; the
  // plan asked for an older text is forgotten.
  void resetLinkPreviews();
  void unfurlUrls(const std::vector<std::string>& urls);
  PreviewTable linkPreviewsFromCache(const std::vector<std::string>& urls) const;
  void loadLinkPreviews(const std::vector<std::string>& urls);
  void reloadUnfurlingPlan();
  void setLinkPreviewEnabledForThisMessage(bool enabled);
  void clearLinkPreviewCache() { linkPreviewCache_.clear(); }
  services::contacts::ContactDetails getContactDetails(std::string_view contactId) const;

  void onUrlsUnfurlingPlanReady(const services::message::UrlsUnfurlingPlanDataArgs& args);
  void onUrlsUnfurled(const services::message::LinkPreviewDataArgs& args);
  void onUrlUnfurlingModeUpdated(const services::settings::UnfurlingModeSettingArgs& args);
  void onSendingSuccess(const services::chat::MessageSendingSuccessArgs& args);
  void onSendingFailure(const services::chat::MessageSendingFailureArgs& args);

  const std::shared_ptr<backend::EventEmitter>& events() const { return services_->events; }
  const std::string& sectionId() const { return sectionId_; }
  const std::string& chatId() const { return chatId_; }
  bool belongsToCommunity() const { return belongsToCommunity_; }
  const LinkPreviewCache& linkPreviewCache() const { return linkPreviewCache_; }
  UrlUnfurlingMode linkPreviewPersistentSetting() const { return linkPreviewPersistentSetting_; }
  UrlUnfurlingMode linkPreviewCurrentMessageSetting() const {
    return linkPreviewCurrentMessageSetting_;
  }
  // In the order they were posted.
  const std::vector<std::string>& unfurlRequests() const { return unfurlRequests_; }
  const std::string& unfurlingPlanActiveRequest() const { return unfurlingPlanActiveRequest_; }
  const services::message::UrlUnfurlingPlan& unfurlingPlan() const { return unfurlingPlan_; }

 private:
  ModuleInterface& delegate_;
  std::string sectionId_;
  std::string chatId_;
  backend::Subscriptions subscriptions_;
  bool belongsToCommunity_ = false;
  shared::SharedServices services_;
  LinkPreviewCache linkPreviewCache_;
  UrlUnfurlingMode linkPreviewPersistentSetting_ = UrlUnfurlingMode::AlwaysAsk;
  UrlUnfurlingMode linkPreviewCurrentMessageSetting_ = UrlUnfurlingMode::AlwaysAsk;
  std::vector<std::string> unfurlRequests_;  // ids, each once
  std::string unfurlingPlanActiveRequest_;
  bool unfurlingPlanActiveRequestUnfurlAfter_ = false;
  services::message::UrlUnfurlingPlan unfurlingPlan_;
};

}  // namespace modules::main::chat_section::chat_content::input_area
