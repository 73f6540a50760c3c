#include "modules/main/communities/module.h"

#include <chrono>
#include <utility>

#include "modules/main/communities/tokens/module.h"
#include "services/community/service.h"

namespace modules::main::communities {

Module::Module(main::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
               std::shared_ptr<services::community::Service> communityService,
               std::shared_ptr<services::community_tokens::Service> communityTokensService,
               std::shared_ptr<services::network::Service> networkService,
               std::shared_ptr<services::transaction::Service> transactionService,
               std::shared_ptr<services::token::Service> tokenService,
               std::shared_ptr<services::chat::Service> chatService,
               std::shared_ptr<services::wallet_account::Service> walletAccountService)
    : delegate_(delegate),
      events_(events),
      controller_(*this, events, communityService, communityTokensService, networkService,
                  transactionService, std::move(tokenService), std::move(chatService),
                  std::move(walletAccountService)),
      communityTokensModule_(std::make_unique<tokens::Module>(
          *this, std::move(events), std::move(communityTokensService),
          std::move(transactionService), std::move(networkService), std::move(communityService))) {}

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
