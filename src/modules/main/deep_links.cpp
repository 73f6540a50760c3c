// Deep links: the fixed in-app targets, links to one-to-one and group chats, share links of a
// community, a channel or a user; and the name lookups that user links and QML start.
#include <string>

#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "modules/main/deep_link_route.h"
#include "modules/main/module.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/shared_urls/dto/shared_url.h"

namespace modules::main {

namespace topics = core::logging::topics;

namespace {

// Marks a name lookup that a user link started, as opposed to lookups whose caller passes its own
// reason.
constexpr std::string_view kDisplayUserProfileReason = "MirvokUrlDisplayUserProfile";

// The user's public key is also the id of the personal chats section, which is why the lookups
// below search the sections for it. It is read afresh on each call.
std::string ownKey() {
  return global::userProfileInstance()->pubKey;
}

// The window as the deep-link path sees it.
class ModuleTargets : public DeepLinkTargets {
 public:
  // Holds plain references, so an instance must not outlive the module or its view; the members
  // below build one on the stack for a single call.
  ModuleTargets(Module& module, View& view) : module_(module), view_(view) {}

  std::string ownPublicKey() override { return ownKey(); }
  std::string activeSectionId() override { return module_.getActiveSectionId(); }
  void setActiveSectionById(std::string_view sectionId) override {
    module_.setActiveSectionById(sectionId);
  }
  void wcLinkActivated(std::string_view link) override {
    view_.emitSignal("wcLinkActivated", std::string(link));
  }
  void openActivityCenter(std::int64_t group) override {
    view_.emitSignal("openActivityCenter", group);
  }
  void navigateToMessageList() override { view_.emitSignal("navigateToMessageList"); }
  void navigateToMessageDetails() override { view_.emitSignal("navigateToMessageDetails"); }
  void openUrl(std::string_view link) override { view_.emitSignal("openUrl", std::string(link)); }
  void switchToOrCreateOneToOneChat(std::string_view publicKey) override {
    // With no section under the user's key, the request is dropped without a message.
    if (auto* personal = module_.chatSectionModules().find(ownKey()))
      personal->switchToOrCreateOneToOneChat(publicKey);
  }
  bool personalSectionContainsChat(std::string_view chatId) override {
    auto* personal = module_.chatSectionModules().find(ownKey());
    // False covers both a missing personal section and a section without that chat.
    return personal && personal->communityContainsChat(chatId);
  }
  void setActivePersonalChat(std::string_view chatId) override {
    if (auto* personal = module_.chatSectionModules().find(ownKey()))
      personal->setActiveItem(chatId);
  }
  services::shared_urls::SharedUrlDto parseSharedUrl(std::string_view link) override {
    return module_.submodules().sharedUrlsModule->parseSharedUrl(link);
  }
  void onMirvokUrlRequested(backend::UrlAction action, std::string_view communityId,
                            std::string_view channelId, std::string_view userId) override {
    module_.onMirvokUrlRequested(action, communityId, channelId, userId);
  }

 private:
  Module& module_;
  View& view_;
};

}  // namespace

void Module::activateMirvokDeepLink(std::string_view link) {
  // Until the sections exist a link is only remembered; the last one is replayed once they do.
  if (!chatSectionsBuilt_) {
    // There is room for one link: if A and then B arrive early, B overwrites A.
    mirvokDeepLinkToActivate_ = std::string(link);
    return;
  }
  ModuleTargets targets(*this, *view_);
  routeDeepLink(link, targets);
}

bool Module::openPrivateChatLink(std::string_view link) {
  ModuleTargets targets(*this, *view_);
  // The qualifier is needed: inside this member the bare name finds the member itself, which takes
  // no targets.
  return main::openPrivateChatLink(link, targets);
}

void Module::onMirvokUrlRequested(backend::UrlAction action, std::string_view communityId,
                                  std::string_view channelId, std::string_view userId) {
  // The model hands back an item with an empty id when nothing matches, so an empty id here means
  // that the community is not among the sections.
  const bool isSection = !view_->model().getItemById(communityId).id.empty();
  const auto& communityService = controller_->communityService();
  switch (action) {
    case backend::UrlAction::OpenCommunity:
      if (isSection) {
        controller_->switchTo(communityId, "", "");
      } else if (communityService && !communityService->getCommunityById(communityId).id.empty()) {
        // The service already knows the community, so it can be spectated without asking for its
        // info first.
        communityService->spectateCommunity(communityId);
      } else {
        // Recorded before the info is requested, so that it is in place whenever the answer comes.
        // The empty channel stands for the community alone.
        setPendingSpectateRequest(std::string(communityId), "");
        submodules_.communitiesModule->requestCommunityInfo(communityId, false);
      }
      return;
    case backend::UrlAction::OpenCommunityChannel: {
      // A chat id is the community id with the channel id straight after it: "0xab" and "12" give
      // "0xab12". The switch takes the joined id, while the pending request keeps the two parts
      // separate.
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
      // Every action other than the two above is handled as a user link. A compressed key is
      // converted and shown at once; other text goes to the name lookup, which logs and drops an
      // empty name.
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
