/*
 * Decides where a deep link leads and calls the matching operation on `DeepLinkTargets`, holding
 * no state of its own. `routeDeepLink` tries fixed destinations first, then private chats, and
 * only then has the link parsed as a shared URL, so an earlier match hides the later ones.
 */
#include "modules/main/deep_link_route.h"

#include <cctype>

#include "core/logging/log.h"
#include "modules/main/communities/share_links.h"

namespace modules::main {

namespace topics = core::logging::topics;
using communities::stripSharedUrlPrefix;
using communities::stripUrlQueryAndFragment;

std::string fixedDeepLinkTarget(std::string_view link) {
  const std::string target = stripUrlQueryAndFragment(stripSharedUrlPrefix(link));
  const auto first = target.find_first_not_of('/');
  // Text that is empty or only slashes has no first character to keep; without this return,
  // `substr` would throw on `npos`.
  if (first == std::string::npos) return {};
  const auto last = target.find_last_not_of('/');
  // Slashes inside are kept. For "//chats/" first is 2 and last is 6, so 5 characters remain:
  // "chats".
  return target.substr(first, last - first + 1);
}

bool isWebLink(std::string_view link) {
  const auto colon = link.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(link.substr(0, colon));
  // Schemes ignore case, so "HTTPS" must pass. The cast to unsigned char is needed because
  // `tolower` is undefined for negative values.
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

void routeDeepLink(std::string_view link, DeepLinkTargets& targets) {
  // Tested on the untouched link, since the stripping below would remove the query.
  if (link.find("/wc?") != std::string_view::npos) {
    targets.wcLinkActivated(link);
    return;
  }
  const std::string target = fixedDeepLinkTarget(link);
  if (target == "ac") {
    targets.openActivityCenter(kActivityCenterGroupAll);
    return;
  }
  if (target == "contact-requests") {
    targets.openActivityCenter(kActivityCenterGroupContactRequests);
    return;
  }
  if (target == "chats") {
    targets.setActiveSectionById(targets.ownPublicKey());
    targets.navigateToMessageList();
    return;
  }
  LOG_INFO(topics::appController, "No generic navigation target found in deep link");
  if (openPrivateChatLink(link, targets)) return;

  // The channel is tested before the community because its branch needs both ids; the other way
  // round, a channel link would open just the community. If nothing was recognised, nothing
  // happens.
  const auto parsed = targets.parseSharedUrl(link);
  if (parsed.unsupportedLink) {
    // A link from another process could name any scheme: only web links are opened.
    if (!isWebLink(link)) {
      LOG_WARN(topics::appController, "Deep link with an unsupported scheme dropped");
      return;
    }
    targets.openUrl(link);
  } else if (!parsed.channel.uuid.empty()) {
    targets.onMirvokUrlRequested(backend::UrlAction::OpenCommunityChannel,
                                 parsed.community.communityId, parsed.channel.uuid, "");
  } else if (!parsed.community.communityId.empty()) {
    targets.onMirvokUrlRequested(backend::UrlAction::OpenCommunity, parsed.community.communityId,
                                 "", "");
  } else if (!parsed.contact.publicKey.empty()) {
    targets.onMirvokUrlRequested(backend::UrlAction::DisplayUserProfile, "", "",
                                 parsed.contact.publicKey);
  }
}

// Returns true once the link is dealt with, which stops `routeDeepLink` from parsing it.
bool openPrivateChatLink(std::string_view link, DeepLinkTargets& targets) {
  const std::string rest = stripSharedUrlPrefix(link);
  if (rest.starts_with("p/")) {
    const std::string key = stripUrlQueryAndFragment(std::string_view(rest).substr(2));
    if (!key.empty()) {
      targets.navigateToMessageDetails();
      targets.switchToOrCreateOneToOneChat(key);
      return true;
    }
  }
  const auto marker = rest.find("a2=");
  if (!rest.starts_with("g/") || marker == std::string::npos) return false;
  // The value is cut out before stripping, as the marker may sit in the query. In "g/?a2=room" the
  // marker is at 3, so the id starts at 6.
  const std::string chatId = stripUrlQueryAndFragment(std::string_view(rest).substr(marker + 3));
  if (chatId.empty()) return false;
  const std::string own = targets.ownPublicKey();
  if (targets.activeSectionId() != own) targets.setActiveSectionById(own);
  if (targets.personalSectionContainsChat(chatId)) {
    targets.navigateToMessageDetails();
    targets.setActivePersonalChat(chatId);
    return true;
  }
  LOG_WARN(topics::appController, "Unable to resolve private group chat deep link", "groupChatId",
           chatId);
  // An unknown chat still counts as handled; the personal section stays active.
  return true;
}

}  // namespace modules::main
