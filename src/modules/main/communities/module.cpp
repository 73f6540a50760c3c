/*
 * Sets up and tears down the communities screen and answers its basic membership questions.
 * Loading publishes the view object and starts the controller before the tokens submodule and the
 * view load. Navigation decides from the view's own rows, while membership and request queries go
 * to the community service and answer false without it.
 */
#include "modules/main/communities/module.h"

#include "modules/main/communities/tokens/module.h"
#include "services/community/service.h"

namespace modules::main::communities {

// The controller and the tokens submodule receive this object while it is still being built: the
// permission check flags and the joining details are initialised only after them.
Module::Module(main::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      controller_(*this, services),
      communityTokensModule_(std::make_unique<tokens::Module>(*this, services)) {}

Module::~Module() {
  dispatch::releaseModule(communityTokensModule_);
}

void Module::load() {
  publish("communitiesModule");
  controller_.init();
  communityTokensModule_->load();
  loadView();
}

void Module::release() {
  LeafScreenModule::release();
  dispatch::releaseModule(communityTokensModule_);
  controller_.release();
}

void Module::navigateToCommunity(std::string_view communityId) {
  const SectionItem item = view().model().getItemById(communityId);
  // An empty id means the model has no row for the community. An unknown community, or one neither
  // joined nor spectated, is spectated instead of activated.
  if (!item.id.empty() && (item.joined || item.spectated)) {
    delegate_.setActiveSectionById(communityId);
  } else {
    controller_.spectateCommunity(communityId);
  }
}

void Module::spectateCommunity(std::string_view communityId) {
  controller_.spectateCommunity(communityId);
}

bool Module::isUserMemberOfCommunity(std::string_view communityId) {
  const auto& service = controller_.communityService();
  if (!service) return false;
  const auto community = service->getCommunityById(communityId);
  // An empty id marks a community the service does not know, which counts as not joined.
  return !community.id.empty() && community.joined;
}

bool Module::isMyCommunityRequestPending(std::string_view communityId) {
  const auto& service = controller_.communityService();
  return service && service->isMyCommunityRequestPending(std::string(communityId));
}

void Module::cancelRequestToJoinCommunity(std::string_view communityId) {
  if (const auto& service = controller_.communityService())
    service->cancelRequestToJoinCommunity(communityId);
}

void Module::requestCommunityInfo(std::string_view communityId, bool importing) {
  controller_.requestCommunityInfo(communityId, importing);
}

}  // namespace modules::main::communities
