// Deep links: the fixed in-app targets, links to one-to-one and group chats, share links of a
// community, a channel or a user; and the name lookups that user links and QML start.
#include <cctype>
#include <string>

#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "modules/main/communities/share_links.h"
#include "modules/main/module.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/shared_urls/dto/shared_url.h"

namespace modules::main {

namespace topics = core::logging::topics;
using communities::stripSharedUrlPrefix;
using communities::stripUrlQueryAndFragment;

namespace {

constexpr std::string_view kDisplayUserProfileReason = "MirvokUrlDisplayUserProfile";

std::string ownKey() {
  return global::userProfileInstance()->pubKey;
}

// The path a fixed target is compared with: no prefix, query or fragment, no outer '/'.
std::string fixedTarget(std::string_view link) {
  std::string target = stripUrlQueryAndFragment(stripSharedUrlPrefix(link));
  const auto first = target.find_first_not_of('/');
  if (first == std::string::npos) return {};
  const auto last = target.find_last_not_of('/');
  return target.substr(first, last - first + 1);
}

// Only web links go on to QML as links to open: a link from another process could name any
// scheme.
bool isWebLink(std::string_view link) {
  const auto colon = link.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(link.substr(0, colon));
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

}  // namespace

void Module::activateMirvokDeepLink(std::string_view link) {
  // Until the sections exist a link is only remembered; the last one is replayed once they do.
  if (!chatSectionsBuilt_) {
    mirvokDeepLinkToActivate_ = std::string(link);
    return;
  }
  if (link.find("/wc?") != std::string_view::npos) {
    view_->emitSignal("wcLinkActivated", std::string(link));
    return;
  }
  const std::string target = fixedTarget(link);
  if (target == "ac") {
    view_->emitSignal("openActivityCenter", std::int64_t{0});
    return;
  }
  if (target == "contact-requests") {
    view_->emitSignal("openActivityCenter", std::int64_t{5});
    return;
  }
  if (target == "chats") {
    setActiveSectionById(ownKey());
    view_->emitSignal("navigateToMessageList");
    return;
  }
  LOG_INFO(topics::appController, "No generic navigation target found in deep link");
  if (openPrivateChatLink(link)) return;

  const auto parsed = submodules_.sharedUrlsModule->parseSharedUrl(link);
  if (parsed.unsupportedLink) {
    if (!isWebLink(link)) {
      LOG_WARN(topics::appController, "Deep link with an unsupported scheme dropped");
      return;
    }
    view_->emitSignal("openUrl", std::string(link));
  } else if (!parsed.channel.uuid.empty()) {
    onMirvokUrlRequested(backend::UrlAction::OpenCommunityChannel, parsed.community.communityId,
                         parsed.channel.uuid, "");
  } else if (!parsed.community.communityId.empty()) {
    onMirvokUrlRequested(backend::UrlAction::OpenCommunity, parsed.community.communityId, "", "");
  } else if (!parsed.contact.publicKey.empty()) {
    onMirvokUrlRequested(backend::UrlAction::DisplayUserProfile, "", "", parsed.contact.publicKey);
  }
}

bool Module::openPrivateChatLink(std::string_view link) {
  const std::string rest = stripSharedUrlPrefix(link);
  const std::string own = ownKey();
  auto* personal = chatSectionModules_.find(own);
  if (rest.starts_with("p/")) {
    const std::string key = stripUrlQueryAndFragment(std::string_view(rest).substr(2));
    if (!key.empty()) {
      view_->emitSignal("navigateToMessageDetails");
      if (personal) personal->switchToOrCreateOneToOneChat(key);
      return true;
    }
  }
  const auto marker = rest.find("a2=");
  if (!rest.starts_with("g/") || marker == std::string::npos) return false;
  const std::string chatId = stripUrlQueryAndFragment(std::string_view(rest).substr(marker + 3));
  if (chatId.empty()) return false;
  if (getActiveSectionId() != own) setActiveSectionById(own);
  if (personal && personal->communityContainsChat(chatId)) {
    view_->emitSignal("navigateToMessageDetails");
    personal->setActiveItem(chatId);
    return true;
  }
  LOG_WARN(topics::appController, "Unable to resolve private group chat deep link", "groupChatId",
           chatId);
  return true;
}

void Module::onMirvokUrlRequested(backend::UrlAction action, std::string_view communityId,
                                  std::string_view channelId, std::string_view userId) {
  const bool isSection = !view_->model().getItemById(communityId).id.empty();
  const auto& communityService = controller_->communityService();
  switch (action) {
    case backend::UrlAction::OpenCommunity:
      if (isSection) {
        controller_->switchTo(communityId, "", "");
      } else if (communityService && !communityService->getCommunityById(communityId).id.empty()) {
        communityService->spectateCommunity(communityId);
      } else {
        setPendingSpectateRequest(std::string(communityId), "");
        submodules_.communitiesModule->requestCommunityInfo(communityId, false);
      }
      return;
    case backend::UrlAction::OpenCommunityChannel: {
      const std::string chatId = std::string(communityId) + std::string(channelId);
      if (isSection) {
        controller_->switchTo(communityId, chatId, "");
      } else {
        setPendingSpectateRequest(std::string(communityId), std::string(channelId));
        submodules_.communitiesModule->requestCommunityInfo(communityId, false);
      }
      return;
    }
    default:
      if (global::isCompressedPubKey(userId)) {
        showContactOrProfile(global::decompressPubKeySafe(userId));
      } else {
        resolveENS(userId, "", kDisplayUserProfileReason);
      }
  }
}

void Module::resolveENS(std::string_view ensName, std::string_view uuid, std::string_view reason) {
  if (ensName.empty()) {
    LOG_ERROR(topics::appController, "error: cannot do a lookup for empty ens name");
    return;
  }
  // Without the app network (the application is then quitting) the service posts nothing.
  if (const auto& contacts = controller_->contactsService())
    contacts->lookupContact(ensName, uuid, reason);
}

}  // namespace modules::main
