#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/class_list.h"
#include "community_fixture.h"
#include "dispatch/class_info.h"
#include "modules/main/communities/module.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"
#include "services/chat/service.h"
#include "services/wallet_account/service.h"

namespace services::community::testing {

// Every meta-object the communities screen makes: the view and the models it owns.
inline void declareCommunitiesScreen() {
  services::testing::fake();
  dispatch::buildMetaObjects(app::programClasses());
}

// The communities screen over these services, as the main module makes it.
inline std::unique_ptr<modules::main::communities::Module> newCommunitiesScreen(
    modules::main::ModuleInterface& main, std::shared_ptr<backend::EventEmitter> bus,
    std::shared_ptr<Service> communities, std::shared_ptr<chat::Service> chats = nullptr,
    std::shared_ptr<wallet_account::Service> wallet = nullptr) {
  modules::main::Services services;
  services.events = std::move(bus);
  services.communityService = std::move(communities);
  services.chatService = std::move(chats);
  services.walletAccountService = std::move(wallet);
  return std::make_unique<modules::main::communities::Module>(main, services);
}

// The communities screen over the community service, with `Main` as its parent; `call` reaches
// the view's slots as QML does.
template <class Main>
class CommunitiesScreenFixture : public CommunityServiceTest {
 protected:
  void SetUp() override {
    declareCommunitiesScreen();
    CommunityServiceTest::SetUp();
    module = newCommunitiesScreen(main, bus, service);
  }
  void TearDown() override {
    module->release();
    module.reset();
    CommunityServiceTest::TearDown();
  }
  test_support::FakeValue call(std::string_view slot,
                               std::vector<test_support::FakeValue> args = {}) {
    return services::testing::fake().callSlot(module->view().vptr(), slot, std::move(args));
  }

  Main main;
  std::unique_ptr<modules::main::communities::Module> module;
};

}  // namespace services::community::testing
