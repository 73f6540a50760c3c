#pragma once

// The composer of one open chat as QML sees it (QML class "View"): the properties it keeps
// across chat switches, the urls of the text, its link previews and payment requests, whether a
// send is under way and whether to ask about link previews for this message. The input area
// module owns it; it owns the four objects, whose variants stay the same for its whole life. UI
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/input_area/io_interface.h"
#include "modules/main/chat_section/chat_content/input_area/preserved_properties.h"
#include "modules/main/chat_section/chat_content/input_area/urls_model.h"
#include "modules/shared/link_preview_model.h"
#include "modules/shared/payment_request_model.h"
#include "modules/shared/screen.h"

namespace modules::main::chat_section::chat_content::input_area {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  // The view's own bridge object, then the four objects it owns.
  void release() override;

  PreservedProperties& preservedProperties() const { return *preservedProperties_; }
  shared::link_preview_model::Model& linkPreviewModel() const { return *linkPreviewModel_; }
  shared::payment_request_model::Model& paymentRequestModel() const {
    return *paymentRequestModel_;
  }
  UrlsModel& urlsModel() const { return *urlsModel_; }

  const dispatch::QVariant& getPreservedProperties() const { return preservedPropertiesVariant_; }
  const dispatch::QVariant& getPaymentRequestModel() const { return paymentRequestModelVariant_; }
  const dispatch::QVariant& getLinkPreviewModel() const { return linkPreviewModelVariant_; }
  const dispatch::QVariant& getUrlsModel() const { return urlsModelVariant_; }
  bool getAskToEnableLinkPreview() const { return askToEnableLinkPreview_; }
  bool getSendingInProgress() const { return sendingInProgress_; }

  // Each assignment announces itself, changed or not.
  void setAskToEnableLinkPreview(bool value);
  void setSendingInProgress(bool value);

  // A send: the flag goes up, the text's plan is asked for without unfurling, and the text
  // leaves with the unfurled previews and a copy of the payment requests.
  void sendMessage(std::string_view msg, std::string_view replyTo, std::int64_t contentType);
  void sendImages(std::string_view imagePathsJson, std::string_view msg, std::string_view replyTo);
  void setText(std::string_view text) { delegate_.setText(text, true); }
  // The composer's text as plain text (the bridge strips the markup).
  std::string getPlainText() const;
  void reloadLinkPreview(std::string_view link) { delegate_.loadLinkPreviews({std::string(link)}); }
  void enableLinkPreview() { delegate_.setLinkPreviewEnabled(true); }
  void disableLinkPreview() { delegate_.setLinkPreviewEnabled(false); }
  void removeLinkPreviewData(int index) { linkPreviewModel_->removePreviewData(index); }
  void addPaymentRequest(const std::string& receiver, const std::string& amount,
                         const std::string& tokenKey, const std::string& symbol,
                         const std::string& logoUri);
  // An index outside the rows does nothing.
  void removePaymentRequestPreviewData(int index);
  void removeAllPaymentRequestPreviewData() { paymentRequestModel_->clearItems(); }

  // The preview rows of those urls take the cached previews; contact previews the contact's
  // details when the contacts service knows a name.
  void updateLinkPreviewsFromCache(const std::vector<std::string>& urls);

 private:
  // The flag goes up and the text's plan is asked for; gives what the send carries.
  std::pair<LinkPreviews, PaymentRequests> startSending(std::string_view msg);

  std::shared_ptr<PreservedProperties> preservedProperties_;
  dispatch::QVariant preservedPropertiesVariant_;
  std::shared_ptr<shared::link_preview_model::Model> linkPreviewModel_;
  dispatch::QVariant linkPreviewModelVariant_;
  std::shared_ptr<shared::payment_request_model::Model> paymentRequestModel_;
  dispatch::QVariant paymentRequestModelVariant_;
  std::shared_ptr<UrlsModel> urlsModel_;
  dispatch::QVariant urlsModelVariant_;
  bool sendingInProgress_ = false;
  bool askToEnableLinkPreview_ = false;
};

}  // namespace modules::main::chat_section::chat_content::input_area
