/*
 * Gives QML the composer's properties and slots, and turns its calls into requests to the
 * delegate. Both kinds of send go through startSending, which raises the progress flag, has the
 * text planned and collects the attachments. Link previews travel the other way: once the module
 * reports urls, the view pulls their cached previews from the delegate and adds contact details.
 * The four owned objects reach QML through variants made once in the constructor.
 */
#include "modules/main/chat_section/chat_content/input_area/view.h"

#include "dispatch/class_builder.h"
#include "global/utils.h"

namespace modules::main::chat_section::chat_content::input_area {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using M = ModuleInterface;
  using V = View;
  // A `forward` entry calls the delegate's method directly, with no View method between. The
  // properties name no setter, so QML cannot assign to them; askToEnableLinkPreview changes
  // through its slot instead. The first three models have no change signal because their variants
  // stay the same while the view lives.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("askToEnableLinkPreviewChanged")
          .signal("urlsModelChanged")
          .signal("sendingInProgressChanged")
          .slot("sendMessage", &V::sendMessage, {"msg", "replyTo", "contentType"})
          .slot("sendImages", &V::sendImages, {"imagePathsJson", "msg", "replyTo"})
          .slot("getPreservedProperties", &V::getPreservedProperties)
          .slot("getPaymentRequestModel", &V::getPaymentRequestModel)
          .slot("getLinkPreviewModel", &V::getLinkPreviewModel)
          .slot("getAskToEnableLinkPreview", &V::getAskToEnableLinkPreview)
          .slot("setAskToEnableLinkPreview", &V::setAskToEnableLinkPreview, {"value"})
          .slot("setText", &V::setText, {"text"})
          .slot("getPlainText", &V::getPlainText)
          .forward("clearLinkPreviewCache", &M::clearLinkPreviewCache)
          .slot("reloadLinkPreview", &V::reloadLinkPreview, {"link"})
          .slot("enableLinkPreview", &V::enableLinkPreview)
          .slot("disableLinkPreview", &V::disableLinkPreview)
          .forward("setLinkPreviewEnabledForCurrentMessage",
                   &M::setLinkPreviewEnabledForThisMessage, {"enabled"})
          .slot("removeLinkPreviewData", &V::removeLinkPreviewData, {"index"})
          .slot("addPaymentRequest", &V::addPaymentRequest,
                {"receiver", "amount", "tokenKey", "symbol", "logoUri"})
          .slot("removePaymentRequestPreviewData", &V::removePaymentRequestPreviewData, {"index"})
          .slot("removeAllPaymentRequestPreviewData", &V::removeAllPaymentRequestPreviewData)
          .slot("getUrlsModel", &V::getUrlsModel)
          .slot("getSendingInProgress", &V::getSendingInProgress)
          .property(PropertyDefinition{"preservedProperties", MetaType::QVariant,
                                       "getPreservedProperties", "", ""})
          .property(PropertyDefinition{"paymentRequestModel", MetaType::QVariant,
                                       "getPaymentRequestModel", "", ""})
          .property(PropertyDefinition{"linkPreviewModel", MetaType::QVariant,
                                       "getLinkPreviewModel", "", ""})
          .property(PropertyDefinition{"askToEnableLinkPreview", MetaType::Bool,
                                       "getAskToEnableLinkPreview", "",
                                       "askToEnableLinkPreviewChanged"})
          .property(PropertyDefinition{"urlsModel", MetaType::QVariant, "getUrlsModel", "",
                                       "urlsModelChanged"})
          .property(PropertyDefinition{"sendingInProgress", MetaType::Bool, "getSendingInProgress",
                                       "", "sendingInProgressChanged"})
          .build();
  return info;
}

// Each variant wraps the object initialized just before it, so the members must stay declared in
// these pairs, object first.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      preservedProperties_(dispatch::make<PreservedProperties>()),
      preservedPropertiesVariant_(*preservedProperties_),
      linkPreviewModel_(dispatch::make<shared::link_preview_model::Model>()),
      linkPreviewModelVariant_(*linkPreviewModel_),
      paymentRequestModel_(dispatch::make<shared::payment_request_model::Model>()),
      paymentRequestModelVariant_(*paymentRequestModel_),
      urlsModel_(dispatch::make<UrlsModel>()),
      urlsModelVariant_(*urlsModel_) {}

// Each variant is emptied before its object is released, so none is left referring to a released
// object.
void View::release() {
  ScreenView::release();
  preservedPropertiesVariant_ = dispatch::QVariant();
  preservedProperties_->release();
  linkPreviewModelVariant_ = dispatch::QVariant();
  linkPreviewModel_->release();
  paymentRequestModelVariant_ = dispatch::QVariant();
  paymentRequestModel_->release();
  urlsModelVariant_ = dispatch::QVariant();
  urlsModel_->release();
}

void View::setAskToEnableLinkPreview(bool value) {
  // Stored before the signal, because a binding reads the getter again as soon as it is told.
  askToEnableLinkPreview_ = value;
  emitSignal("askToEnableLinkPreviewChanged");
}

void View::setSendingInProgress(bool value) {
  sendingInProgress_ = value;
  emitSignal("sendingInProgressChanged");
}

std::pair<LinkPreviews, PaymentRequests> View::startSending(std::string_view msg) {
  // The flag stays up after the send call returns; the module lowers it in onSendingMessageSuccess
  // or onSendingMessageFailure.
  setSendingInProgress(true);
  // This must come before the models are read. An empty msg, such as images without a caption,
  // takes the controller's reset path, which empties the list of preview urls. Any other msg
  // starts a new plan request whose id replaces the awaited one, so an older plan that arrives
  // later is ignored.
  delegate_.setText(msg, false);
  // The pair holds its own lists, so clearing the models during the send does not shorten what is
  // sent.
  return {linkPreviewModel_->getUnfurledLinkPreviews(), paymentRequestModel_->items()};
}

void View::sendMessage(std::string_view msg, std::string_view replyTo, std::int64_t contentType) {
  const auto [linkPreviews, paymentRequests] = startSending(msg);
  delegate_.sendChatMessage(msg, replyTo, contentType, linkPreviews, paymentRequests);
}

void View::sendImages(std::string_view imagePathsJson, std::string_view msg,
                      std::string_view replyTo) {
  const auto [linkPreviews, paymentRequests] = startSending(msg);
  delegate_.sendImages(imagePathsJson, msg, replyTo, linkPreviews, paymentRequests);
}

std::string View::getPlainText() const {
  // Works from the text QML stored in the preserved properties, not from the last setText
  // argument. Reloading the unfurling plan therefore uses the text as last stored there.
  return global::utilsInstance()->plainText(preservedProperties_->getText());
}

void View::addPaymentRequest(const std::string& receiver, const std::string& amount,
                             const std::string& tokenKey, const std::string& symbol,
                             const std::string& logoUri) {
  paymentRequestModel_->addPaymentRequest(receiver, amount, tokenKey, symbol, logoUri);
}

void View::removePaymentRequestPreviewData(int index) {
  paymentRequestModel_->removeItemWithIndex(index);
}

void View::updateLinkPreviewsFromCache(const std::vector<std::string>& urls) {
  // The table holds only urls that have a cached preview. The others are missing from it, and the
  // controller calls back here once their answers arrive.
  linkPreviewModel_->setLinkPreviews(delegate_.linkPreviewsFromCache(urls));
  // Covers the contact previews of the whole model, not just those of the given urls, so details
  // learned since the last call are picked up too.
  for (const auto& contactId : linkPreviewModel_->getContactIdsOfPreviews()) {
    const auto details = delegate_.getContactDetails(contactId);
    // Without a display name the contact is passed over and its preview stays as it was unfurled.
    if (!details.dto.displayName.empty()) linkPreviewModel_->setContactInfo(details);
  }
}

}  // namespace modules::main::chat_section::chat_content::input_area
