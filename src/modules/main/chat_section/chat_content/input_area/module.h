#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/main/chat_section/chat_content/input_area/controller.h"
#include "modules/main/chat_section/chat_content/input_area/io_interface.h"
#include "modules/main/chat_section/chat_content/input_area/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::chat_section::chat_content::input_area {

// The composer of one open chat: its view and what QML keeps in it, the sends with their link
// previews and payment requests, the unfurling of the text's links and the profile's
// link-preview switch. It reports its load to nobody: its owner asks once `load` returns. UI
// thread only.
class Module : public ModuleInterface {
 public:
  Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
         const shared::Services& services);
  // The same over a bundle shared with others.
  Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
         shared::SharedServices services);

  // Publishes the view as "chatSectionChatContentInputArea" (the composer loaded last owns the
  // name), subscribes, then the view loads.
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { moduleLoaded_ = true; }
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  // Handlers first, then the view with its objects; the published name goes with it.
  void release() override;

  void sendChatMessage(std::string_view msg, std::string_view replyTo, std::int64_t contentType,
                       const LinkPreviews& linkPreviews,
                       const PaymentRequests& paymentRequests) override;
  void sendImages(std::string_view imagePathsJson, std::string_view msg, std::string_view replyTo,
                  const LinkPreviews& linkPreviews,
                  const PaymentRequests& paymentRequests) override;
  void setText(std::string_view text, bool unfurlNewUrls) override;
  std::string getPlainText() override { return view_->getPlainText(); }
  void setLinkPreviewUrls(const std::vector<std::string>& urls) override;
  void updateLinkPreviewsFromCache(const std::vector<std::string>& urls) override;
  void clearLinkPreviewCache() override { controller_.clearLinkPreviewCache(); }
  PreviewTable linkPreviewsFromCache(const std::vector<std::string>& urls) override;
  void reloadUnfurlingPlan() override { controller_.reloadUnfurlingPlan(); }
  void loadLinkPreviews(const std::vector<std::string>& urls) override;
  // Saves "url-unfurling-mode" (Enabled or Disabled); only a save that worked changes the cached
  // setting and emits "urlUnfurlingModeUpdated".
  void setLinkPreviewEnabled(bool enabled) override;
  void setAskToEnableLinkPreview(bool value) override { view_->setAskToEnableLinkPreview(value); }
  void setLinkPreviewEnabledForThisMessage(bool enabled) override;
  void setUrls(const std::vector<std::string>& urls) override { view_->urlsModel().setUrls(urls); }
  services::contacts::ContactDetails getContactDetails(std::string_view contactId) override;
  void onSendingMessageSuccess() override { view_->setSendingInProgress(false); }
  void onSendingMessageFailure() override { view_->setSendingInProgress(false); }

  Controller& controller() { return controller_; }
  View& view() const { return view_.view(); }

 private:
  std::shared_ptr<services::settings::Service> settingsService_;
  shared::OwnedView<View> view_;
  Controller controller_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::chat_section::chat_content::input_area
