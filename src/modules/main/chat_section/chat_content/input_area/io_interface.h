#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/chat/dto/link_preview.h"
#include "services/chat/dto/payment_request.h"
#include "services/contacts/dto/contacts.h"

namespace modules::main::chat_section::chat_content::input_area {

using LinkPreviews = std::vector<std::shared_ptr<services::chat::LinkPreview>>;
using PaymentRequests = std::vector<services::chat::PaymentRequest>;
// Previews by url.
using PreviewTable = std::unordered_map<std::string, std::shared_ptr<services::chat::LinkPreview>>;

// What the composer's view, controller and parent ask of the input area module. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The send itself, after the view has gathered the previews and payment requests.
  virtual void sendChatMessage(std::string_view /*msg*/, std::string_view /*replyTo*/,
                               std::int64_t /*contentType*/, const LinkPreviews& /*linkPreviews*/,
                               const PaymentRequests& /*paymentRequests*/) {
    dispatch::noImplementation();
  }
  virtual void sendImages(std::string_view /*imagePathsJson*/, std::string_view /*msg*/,
                          std::string_view /*replyTo*/, const LinkPreviews& /*linkPreviews*/,
                          const PaymentRequests& /*paymentRequests*/) {
    dispatch::noImplementation();
  }
  // The text being written: asks for its unfurling plan; an empty text resets the previews.
  virtual void setText(std::string_view /*text*/, bool /*unfurlNewUrls*/) {
    dispatch::noImplementation();
  }
  // The composer's text without its markup.
  virtual std::string getPlainText() { dispatch::noImplementation(); }
  // The preview rows follow the urls; cached previews fill their rows at once.
  virtual void setLinkPreviewUrls(const std::vector<std::string>& /*urls*/) {
    dispatch::noImplementation();
  }
  virtual void updateLinkPreviewsFromCache(const std::vector<std::string>& /*urls*/) {
    dispatch::noImplementation();
  }
  virtual void clearLinkPreviewCache() { dispatch::noImplementation(); }
  // The cached previews of those urls; urls not cached are left out.
  virtual PreviewTable linkPreviewsFromCache(const std::vector<std::string>& /*urls*/) {
    dispatch::noImplementation();
  }
  virtual void reloadUnfurlingPlan() { dispatch::noImplementation(); }
  // Unfurls the urls again, cached or not, when previews are enabled.
  virtual void loadLinkPreviews(const std::vector<std::string>& /*urls*/) {
    dispatch::noImplementation();
  }
  // Turns link previews on or off for the whole profile.
  virtual void setLinkPreviewEnabled(bool) { dispatch::noImplementation(); }
  virtual void setAskToEnableLinkPreview(bool /*value*/) { dispatch::noImplementation(); }
  // Turns link previews on or off for the message being written only.
  virtual void setLinkPreviewEnabledForThisMessage(bool /*enabled*/) {
    dispatch::noImplementation();
  }
  // The urls the text holds, whatever may be unfurled.
  virtual void setUrls(const std::vector<std::string>& /*urls*/) { dispatch::noImplementation(); }
  virtual services::contacts::ContactDetails getContactDetails(std::string_view /*contactId*/) {
    dispatch::noImplementation();
  }
  // This chat's send has an outcome: the composer may send again.
  virtual void onSendingMessageSuccess() { dispatch::noImplementation(); }
  virtual void onSendingMessageFailure() { dispatch::noImplementation(); }
};

}  // namespace modules::main::chat_section::chat_content::input_area
