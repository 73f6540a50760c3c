// The unfurling of the links in the text being written: the plan the backend makes of a text,
// the unfurl requests and the cache of their answers, and the two link-preview settings.
#include <algorithm>
#include <utility>

#include "modules/main/chat_section/chat_content/input_area/controller.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content::input_area {

using services::message::UrlUnfurlingPermission;

namespace {

// Previews a plan asks for at most.
constexpr std::size_t kMaxLinkPreviews = 5;

}  // namespace

void Controller::setText(std::string_view text, bool unfurlNewUrls) {
  if (text.empty()) {
    resetLinkPreviews();
    delegate_.setUrls({});
    return;
  }
  if (!services_->messageService) return;
  unfurlingPlanActiveRequestUnfurlAfter_ = unfurlNewUrls;
  unfurlingPlanActiveRequest_ = services_->messageService->asyncGetTextURLsToUnfurl(text);
}

void Controller::resetLinkPreviews() {
  delegate_.setLinkPreviewUrls({});
  linkPreviewCache_.clear();
  linkPreviewCurrentMessageSetting_ = linkPreviewPersistentSetting_;
  delegate_.setAskToEnableLinkPreview(false);
  // A plan still on its way belongs to a text that is sent or erased: it must not bring its
  // rows back into the emptied composer (nor into the next message).
  unfurlingPlanActiveRequest_.clear();
}

void Controller::onUrlsUnfurlingPlanReady(
    const services::message::UrlsUnfurlingPlanDataArgs& args) {
  if (unfurlingPlanActiveRequest_.empty() || args.requestUuid != unfurlingPlanActiveRequest_)
    return;
  unfurlingPlan_ = args.plan ? *args.plan : services::message::UrlUnfurlingPlan{};
  unfurlingPlanActiveRequest_.clear();
  const bool unfurlAfter = unfurlingPlanActiveRequestUnfurlAfter_;

  std::vector<std::string> allUrls;
  std::vector<std::string> linkPreviewUrls;
  std::vector<std::string> sharedUrls;
  std::vector<std::string> otherUrls;
  bool ask = false;
  for (const auto& metadata : unfurlingPlan_.urls) {
    if (!metadata) continue;
    allUrls.push_back(metadata->url);
    switch (metadata->permission) {
      case UrlUnfurlingPermission::UrlUnfurlingForbiddenBySettings:
      case UrlUnfurlingPermission::UrlUnfurlingNotSupported:
        break;
      case UrlUnfurlingPermission::UrlUnfurlingAskUser:
        // Asked about while the user has not decided; unfurled once allowed for this message;
        // left alone once refused.
        if (linkPreviewCurrentMessageSetting_ == UrlUnfurlingMode::AlwaysAsk) {
          ask = true;
        } else if (linkPreviewCurrentMessageSetting_ == UrlUnfurlingMode::Enabled) {
          otherUrls.push_back(metadata->url);
          linkPreviewUrls.push_back(metadata->url);
        }
        break;
      case UrlUnfurlingPermission::UrlUnfurlingAllowed:
        if (linkPreviewUrls.size() >= kMaxLinkPreviews) break;
        (metadata->isMirvokSharedUrl ? sharedUrls : otherUrls).push_back(metadata->url);
        linkPreviewUrls.push_back(metadata->url);
        break;
    }
  }

  delegate_.setUrls(allUrls);
  delegate_.setLinkPreviewUrls(linkPreviewUrls);
  delegate_.setAskToEnableLinkPreview(ask);
  if (!unfurlAfter) return;
  // The application's own links first: they are answered from local data.
  unfurlUrls(linkPreviewCache_.urlsToRequest(sharedUrls));
  unfurlUrls(linkPreviewCache_.urlsToRequest(otherUrls));
}

void Controller::unfurlUrls(const std::vector<std::string>& urls) {
  if (urls.empty() || !services_->messageService) return;
  unfurlRequests_.push_back(services_->messageService->asyncUnfurlUrls(urls));
  for (const auto& url : urls) linkPreviewCache_.requests.insert(url);
}

void Controller::onUrlsUnfurled(const services::message::LinkPreviewDataArgs& args) {
  const auto request = std::find(unfurlRequests_.begin(), unfurlRequests_.end(), args.requestUuid);
  if (request == unfurlRequests_.end()) return;
  unfurlRequests_.erase(request);
  std::vector<std::string> urls;
  for (const auto& [url, preview] : args.linkPreviews) {
    linkPreviewCache_.requests.erase(url);
    if (!preview) continue;
    urls.push_back(url);
    linkPreviewCache_.cache[url] = preview;
  }
  delegate_.updateLinkPreviewsFromCache(urls);
}

PreviewTable Controller::linkPreviewsFromCache(const std::vector<std::string>& urls) const {
  PreviewTable previews;
  for (const auto& url : urls) {
    const auto found = linkPreviewCache_.cache.find(url);
    if (found != linkPreviewCache_.cache.end()) previews.emplace(url, found->second);
  }
  return previews;
}

void Controller::loadLinkPreviews(const std::vector<std::string>& urls) {
  if (linkPreviewPersistentSetting_ == UrlUnfurlingMode::Enabled ||
      linkPreviewCurrentMessageSetting_ == UrlUnfurlingMode::Enabled)
    unfurlUrls(urls);
}

void Controller::reloadUnfurlingPlan() {
  setText(delegate_.getPlainText(), true);
}

void Controller::setLinkPreviewEnabledForThisMessage(bool enabled) {
  linkPreviewCurrentMessageSetting_ =
      enabled ? UrlUnfurlingMode::Enabled : UrlUnfurlingMode::Disabled;
  delegate_.setAskToEnableLinkPreview(false);
  reloadUnfurlingPlan();
}

void Controller::onUrlUnfurlingModeUpdated(
    const services::settings::UnfurlingModeSettingArgs& args) {
  linkPreviewPersistentSetting_ = args.value;
  setText(delegate_.getPlainText(), true);
}

}  // namespace modules::main::chat_section::chat_content::input_area
