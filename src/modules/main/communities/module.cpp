#include "modules/main/communities/module.h"

#include <chrono>

#include "modules/main/communities/tokens/module.h"
#include "services/community/service.h"

namespace modules::main::communities {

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
  communityTokensModule_->load();
  loadView();
}

void Module::release() {
  dispatch::releaseModule(communityTokensModule_);
  LeafScreenModule::release();
}

void Module::spectateCommunity(std::string_view communityId) {
  controller_.spectateCommunity(communityId);
}

void Module::requestCommunityInfo(std::string_view communityId, bool importing) {
  controller_.requestCommunityInfo(communityId, importing);
}

}  // namespace modules::main::communities
