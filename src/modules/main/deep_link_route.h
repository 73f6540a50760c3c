#pragma once

// The text path of a deep link once the sections exist: WalletConnect, the fixed in-app
// targets, one-to-one and group chat links, then share links. What it does to the window goes
// through `DeepLinkTargets`, which the main module implements.

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/urls_manager.h"
#include "services/shared_urls/dto/shared_url.h"

namespace modules::main {

class DeepLinkTargets {
 public:
  virtual ~DeepLinkTargets() = default;
  // The personal chats section's id.
  virtual std::string ownPublicKey() = 0;
  virtual std::string activeSectionId() = 0;
  virtual void setActiveSectionById(std::string_view sectionId) = 0;
  // The main view's signals.
  virtual void wcLinkActivated(std::string_view link) = 0;
  virtual void openActivityCenter(std::int64_t group) = 0;
  virtual void navigateToMessageList() = 0;
  virtual void navigateToMessageDetails() = 0;
  virtual void openUrl(std::string_view link) = 0;
  // The personal chats section.
  virtual void switchToOrCreateOneToOneChat(std::string_view publicKey) = 0;
  virtual bool personalSectionContainsChat(std::string_view chatId) = 0;
  virtual void setActivePersonalChat(std::string_view chatId) = 0;
  virtual services::shared_urls::SharedUrlDto parseSharedUrl(std::string_view link) = 0;
  virtual void onMirvokUrlRequested(backend::UrlAction action, std::string_view communityId,
                                    std::string_view channelId, std::string_view userId) = 0;
};

// The activity-center groups the fixed targets open.
inline constexpr std::int64_t kActivityCenterGroupAll = 0;
inline constexpr std::int64_t kActivityCenterGroupContactRequests = 5;

// The path a fixed target is compared with: no prefix, query or fragment, no outer '/'.
std::string fixedDeepLinkTarget(std::string_view link);
// Whether QML may be handed the link to open: http and https only (any letter case).
bool isWebLink(std::string_view link);

void routeDeepLink(std::string_view link, DeepLinkTargets& targets);
// True when the link named a one-to-one or group chat (handled, or logged as unknown).
bool openPrivateChatLink(std::string_view link, DeepLinkTargets& targets);

}  // namespace modules::main
