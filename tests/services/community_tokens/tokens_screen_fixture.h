#pragma once

// The communities screen and its community tokens module over the community tokens, community,
// token, network, transaction and wallet account services of a profile logged into the
// stand-in, on the recording fake bridge. `main` is the screens' parent.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/class_list.h"
#include "community_tokens_fixture.h"
#include "modules/main/communities/module.h"
#include "modules/main/communities/tokens/module.h"
#include "modules/main/io_interface.h"

namespace services::community_tokens::testing {

using Lines = std::vector<std::string>;

class MainDouble : public modules::main::ModuleInterface {
 public:
  void communitiesModuleDidLoad() override {}
  void updateRequestToJoinState(std::string_view,
                                modules::main::chat_section::RequestToJoinProgress) override {}
};

// The communities screen as the community tokens module sees it: nothing is asked of it.
class CommunitiesDouble : public modules::main::communities::ModuleInterface {};

class TokensScreenTest : public CommunityTokensTest {
 protected:
  void SetUp() override {
    fake();
    dispatch::buildMetaObjects(app::programClasses());
    CommunityTokensTest::SetUp();
    record({"suggestedRoutesReady", "signRouterTransactions", "transactionSent"});
  }
  void TearDown() override {
    if (tokensModule) tokensModule->release();
    tokensModule.reset();
    if (communitiesModule) communitiesModule->release();
    communitiesModule.reset();
    CommunityTokensTest::TearDown();
  }
  modules::main::Services bundle() const {
    modules::main::Services s;
    s.events = bus;
    s.communityService = communities;
    s.communityTokensService = tokens;
    s.transactionService = transactions;
    s.networkService = networkService;
    s.tokenService = service;
    s.walletAccountService = walletAccounts;
    return s;
  }
  // The communities screen, loaded.
  modules::main::communities::Module& communitiesScreen() {
    communitiesModule = std::make_unique<modules::main::communities::Module>(main, bundle());
    communitiesModule->load();
    return *communitiesModule;
  }
  // The community tokens module, loaded.
  modules::main::communities::tokens::Module& tokensScreen() {
    tokensModule = std::make_unique<modules::main::communities::tokens::Module>(parent, bundle());
    tokensModule->load();
    return *tokensModule;
  }
  // A slot of a view called as QML calls it.
  test_support::FakeValue call(const dispatch::QObjectBase& view, std::string_view slot,
                               std::vector<test_support::FakeValue> args = {}) {
    return fake().callSlot(view.vptr(), slot, std::move(args));
  }
  // The signals of one object since the test began, each "name(arg,...)"; an object argument
  // shows as "<object>", an empty one as "<none>".
  Lines signalsOf(const dispatch::QObjectBase& object) const;
  // The bridge calls of this name made for one object since the test began.
  std::size_t callsFor(const dispatch::QObjectBase& object, std::string_view name) const;

  MainDouble main;
  CommunitiesDouble parent;
  std::unique_ptr<modules::main::communities::Module> communitiesModule;
  std::unique_ptr<modules::main::communities::tokens::Module> tokensModule;
};

}  // namespace services::community_tokens::testing
