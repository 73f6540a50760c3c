/*
 * Joins the QML-facing view to the controller that sends messages and unfurls links; most methods
 * here are one-step relays between the two. Loading puts the view under a context name that all
 * composers share, and `published` records which module holds it, so that releasing one composer
 * leaves another's view in place. The link-preview switch is carried out here rather than in the
 * controller: the mode is saved, then cached, then announced.
 */
#include "modules/main/chat_section/chat_content/input_area/module.h"

#include <utility>

#include "global/global_singleton.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"

namespace modules::main::chat_section::chat_content::input_area {

namespace {

constexpr std::string_view kPublishedName = "chatSectionChatContentInputArea";

// The composer whose view QML sees under the published name, so that a composer going away
// takes the name with it and QML never reads a released view.
const Module* published = nullptr;

}  // namespace

Module::Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
               const shared::Services& services)
    : Module(std::move(sectionId), std::move(chatId), belongsToCommunity,
             std::make_shared<const shared::Services>(services)) {}

// Members are initialized in declaration order, so settingsService_ is copied out of the bundle
// before controller_, declared last, takes the bundle by move.
Module::Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
               shared::SharedServices services)
    : settingsService_(services->settingsService),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, std::move(sectionId), std::move(chatId), belongsToCommunity,
                  std::move(services)) {}

void Module::load() {
  global::engineInstance()->setRootContextProperty(kPublishedName, view_.variant());
  published = this;
  controller_.init();
  view_->load();
}

void Module::release() {
  controller_.release();
  // If A loads and then B, `published` is B, so releasing A leaves the name alone. The released
  // check must come before view_.release() below.
  if (published == this && !view_.released()) {
    // An empty variant replaces the view while the view still exists, so the name never points at
    // a released object.
    global::engineInstance()->setRootContextProperty(kPublishedName, dispatch::QVariant());
    published = nullptr;
  }
  view_.release();
}

void Module::sendChatMessage(std::string_view msg, std::string_view replyTo,
                             std::int64_t contentType, const LinkPreviews& linkPreviews,
                             const PaymentRequests& paymentRequests) {
  controller_.sendChatMessage(msg, replyTo, contentType, linkPreviews, paymentRequests);
}

void Module::sendImages(std::string_view imagePathsJson, std::string_view msg,
                        std::string_view replyTo, const LinkPreviews& linkPreviews,
                        const PaymentRequests& paymentRequests) {
  controller_.sendImages(imagePathsJson, msg, replyTo, linkPreviews, paymentRequests);
}

void Module::setText(std::string_view text, bool unfurlNewUrls) {
  controller_.setText(text, unfurlNewUrls);
}

void Module::setLinkPreviewUrls(const std::vector<std::string>& urls) {
  // The rows have to match the urls first; the second call then fills them with the previews
  // already cached.
  view_->linkPreviewModel().updateUrls(urls);
  view_->updateLinkPreviewsFromCache(urls);
}

void Module::updateLinkPreviewsFromCache(const std::vector<std::string>& urls) {
  view_->updateLinkPreviewsFromCache(urls);
}

PreviewTable Module::linkPreviewsFromCache(const std::vector<std::string>& urls) {
  return controller_.linkPreviewsFromCache(urls);
}

void Module::loadLinkPreviews(const std::vector<std::string>& urls) {
  controller_.loadLinkPreviews(urls);
}

void Module::setLinkPreviewEnabled(bool enabled) {
  using services::settings::UrlUnfurlingMode;
  if (!settingsService_) return;
  const UrlUnfurlingMode mode = enabled ? UrlUnfurlingMode::Enabled : UrlUnfurlingMode::Disabled;
  if (!settingsService_->saveSetting("url-unfurling-mode", static_cast<std::int64_t>(mode))) return;
  // The cached mode changes before the event goes out, so a handler that reads the settings sees
  // the new value.
  settingsService_->settings.urlUnfurlingMode = mode;
  auto args = std::make_shared<services::settings::UnfurlingModeSettingArgs>();
  args->value = mode;
  // Without an event bus the mode is still saved and cached; only the announcement is left out.
  if (controller_.events())
    backend::emit(*controller_.events(), services::settings::urlUnfurlingModeUpdated, args);
}

void Module::setLinkPreviewEnabledForThisMessage(bool enabled) {
  controller_.setLinkPreviewEnabledForThisMessage(enabled);
}

services::contacts::ContactDetails Module::getContactDetails(std::string_view contactId) {
  return controller_.getContactDetails(contactId);
}

}  // namespace modules::main::chat_section::chat_content::input_area
