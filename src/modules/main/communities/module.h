#pragma once

#include <memory>
#include <string_view>

#include "backend/event_emitter.h"
#include "modules/main/communities/controller.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::communities {

// The communities screen: published as "communitiesModule" at load, with its community tokens
// submodule; tells the main module once its view has loaded; spectates through the community
// service. Activating the portal joins it with the communities screen. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
         std::shared_ptr<services::community::Service> communityService,
         std::shared_ptr<services::community_tokens::Service> communityTokensService,
         std::shared_ptr<services::network::Service> networkService,
         std::shared_ptr<services::transaction::Service> transactionService,
         std::shared_ptr<services::token::Service> tokenService,
         std::shared_ptr<services::chat::Service> chatService,
         std::shared_ptr<services::wallet_account::Service> walletAccountService);
  ~Module() override;

  void load() override;
  void release() override;
  void onActivated() override {}
  void spectateCommunity(std::string_view communityId) override;
  void requestCommunityInfo(std::string_view communityId, bool importing) override;

 private:
  void didLoad() override { delegate_.communitiesModuleDidLoad(); }

  main::ModuleInterface& delegate_;
  Controller controller_;
  std::unique_ptr<tokens::ModuleInterface> communityTokensModule_;
};

}  // namespace modules::main::communities
