// The communities screen's side of joining over the community and chat services, the stand-in
// and the recording fake bridge: the permission checks' flags and signals, and sending the
// signed join (or edit) from the joining details.
#include <gtest/gtest.h>

#include "communities_screen_fixture.h"
#include "modules/main/communities/module.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"
#include "services/chat/service.h"
#include "services/community/join_events.h"
#include "services/wallet_account/event_args.h"

namespace services::community::testing {
namespace {

namespace screen = modules::main::communities;
using modules::main::chat_section::RequestToJoinProgress;

// The main module as the communities screen sees it: the request-to-join states it is given.
class MainDouble : public modules::main::ModuleInterface {
 public:
  // Each call is kept as one string, the section id and the state's numeric value, such as
  // "0xg:1". The tests compare these numbers, so renumbering the enumerators changes what they
  // must expect.
  void updateRequestToJoinState(std::string_view sectionId, RequestToJoinProgress state) override {
    states.push_back(std::string(sectionId) + ":" + std::to_string(static_cast<int>(state)));
  }
  std::vector<std::string> states;
};

class CommunitiesModuleJoinTest : public CommunityServiceTest {
 protected:
  // The chat service is built before the module because the module is constructed with it.
  // Recording markWalletAddressesAsShown is what lets the tests read that event back through
  // eventNames and events.
  void SetUp() override {
    declare(chat::Service::staticClassInfo());
    declareCommunitiesScreen();
    CommunityServiceTest::SetUp();
    chats = chat::newService(bus, pool, nullptr);
    module = newCommunitiesScreen(main, bus, service, chats);
    record({markWalletAddressesAsShown});
  }
  // Runs in the reverse order of SetUp: the module goes first, while the chat service it was given
  // still exists, and the base fixture is torn down last.
  void TearDown() override {
    module->release();
    module.reset();
    chats->release();
    CommunityServiceTest::TearDown();
  }
  // The view's signals since the last call, by name.
  std::vector<std::string> viewSignals() {
    // The fake returns its whole call history, so seen_ marks where the previous read stopped:
    // after 5 emissions, a call that finds 7 looks at indexes 5 and 6 only. Emissions from other
    // objects are filtered out by the pointer in args[0], yet still move seen_ forward. Calling
    // this and dropping the result sets a new baseline.
    const auto calls = services::testing::fake().callsTo("dos_qobject_signal_emit");
    std::vector<std::string> names;
    for (std::size_t i = seen_; i < calls.size(); ++i)
      if (std::get<const void*>(calls[i].args[0]) == module->view().vptr())
        names.push_back(std::get<std::string>(calls[i].args[1]));
    seen_ = calls.size();
    return names;
  }
  // Writes through the reference, so the entry inside the given details changes. An empty
  // signature leaves the address listed but unsigned.
  void sign(screen::JoiningCommunityDetails& details, const std::string& address, bool airdrop,
            const std::string& signature) {
    auto& entry = details.addressToShare(address);
    entry.address = address;
    entry.isAirdropAddress = airdrop;
    entry.signature = signature;
  }

  MainDouble main;
  std::shared_ptr<chat::Service> chats;
  std::unique_ptr<screen::Module> module;

 private:
  std::size_t seen_ = 0;
};

TEST_F(CommunitiesModuleJoinTest, ACheckRaisesEachFlagOnceAndPostsBothChecksEveryTime) {
  seed({{"communities", {{{"id", "0xg"}, {"name", "Gated"}}}}});
  // Both flags start at true so that the check has a value to change; their change signals are
  // part of the expected list.
  module->view().setJoinPermissionsCheckCompletedWithoutErrors(true);
  module->view().setChannelsPermissionsCheckSuccessful(true);
  viewSignals();
  mark();
  module->checkPermissions("0xg", {"0xa1"});
  EXPECT_EQ(viewSignals(), (std::vector<std::string>{"joinPermissionsCheckSuccessfulChanged",
                                                     "checkingPermissionToJoinInProgressChanged",
                                                     "channelsPermissionsCheckSuccessfulChanged",
                                                     "checkingPermissionsInProgressChanged"}));
  EXPECT_EQ(module->joiningCommunityDetails().communityIdForPermissions, "0xg");
  EXPECT_TRUE(module->checkingPermissionToJoinInProgress());
  EXPECT_TRUE(module->checkingAllChannelPermissionsInProgress());
  EXPECT_TRUE(module->view().getCheckingPermissionsInProgress());
  // The first check's results have not been taken yet, so the flags already hold their in-progress
  // values and no signal is raised. The requests are posted again all the same.
  module->checkPermissions("0xg", {"0xa1"});
  EXPECT_TRUE(viewSignals().empty());
  // Two calls with two checks each give four results.
  takeResults(4);
  EXPECT_EQ(paramsOf("tevuext_checkPermissionsToJoinCommunity").size(), 2u);
  EXPECT_EQ(paramsOf("tevuext_checkAllCommunityChannelsPermissions").size(), 2u);
}

TEST_F(CommunitiesModuleJoinTest, TheSignedJoinSendsTheLaterAirdropAddress) {
  seed({{"communities", {{{"id", "0xg"}, {"name", "Gated"}, {"joined", false}}}}});
  initAndLoad();
  auto& details = module->joiningCommunityDetails();
  details.communityId = "0xg";
  details.ensName = "me.eth";
  details.action = screen::CommunityJoinAction::JoinCommunity;
  // Two addresses are marked for the airdrop, 0xa1 and 0xa3, so the request shows which one wins:
  // the later, 0xa3.
  sign(details, "0xa1", true, "s1");
  sign(details, "0xa2", false, "s2");
  sign(details, "0xa3", true, "s3");
  mark();
  module->joinCommunityOrEditSharedAddresses();
  // Checked before any result is taken, so the state is reported on sending and does not wait for
  // the backend's answer.
  EXPECT_EQ(main.states, std::vector<std::string>{"0xg:1"});
  ASSERT_EQ(eventNames(), std::vector<std::string>{"markWalletAddressesAsShown"});
  EXPECT_EQ(backend::argsAs<wallet_account::WalletAddressesArgs>(events[0].second)->addresses,
            (std::vector<std::string>{"0xa1", "0xa2", "0xa3"}));
  takeResults(1);
  // Signatures are matched to addresses by position, so both lists must keep the same order: s2
  // belongs to 0xa2.
  EXPECT_EQ(paramsOf("tevuext_requestToJoinCommunity").at(0),
            JsonNode::parse(R"([{"communityId":"0xg","ensName":"me.eth",
              "addressesToReveal":["0xa1","0xa2","0xa3"],"signatures":["s1","s2","s3"],
              "airdropAddress":"0xa3"}])"));
}

TEST_F(CommunitiesModuleJoinTest, NothingIsSentBeforeEveryAddressIsSignedOrForNoAction) {
  struct Case {
    screen::CommunityJoinAction action;
    const char* signature;
    const char* error;
  };
  // The first two cases leave 0xa2 unsigned. The last signs both addresses, so it gets past the
  // signature check and fails on the action alone.
  const std::vector<Case> cases = {
      {screen::CommunityJoinAction::JoinCommunity, "",
       "unexpected call to join community function before all addresses are signed"},
      {screen::CommunityJoinAction::EditSharedAddresses, "",
       "unexpected call to join community function before all addresses are signed"},
      {screen::CommunityJoinAction::None, "s1", "unexpected action"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    main.states.clear();
    // A refused attempt clears the shared addresses and the action, as asserted below, so every
    // round has to fill the details again.
    auto& details = module->joiningCommunityDetails();
    details.communityId = "0xg";
    details.action = c.action;
    sign(details, "0xa1", true, "s1");
    sign(details, "0xa2", false, c.signature);
    mark();
    viewSignals();
    module->joinCommunityOrEditSharedAddresses();
    EXPECT_EQ(viewSignals(), std::vector<std::string>{"communityAccessFailed"});
    EXPECT_EQ(main.states, std::vector<std::string>{"0xg:0"});
    EXPECT_TRUE(eventNames().empty());
    EXPECT_TRUE(module->joiningCommunityDetails().addressesToShare.empty());
    EXPECT_EQ(module->joiningCommunityDetails().action, screen::CommunityJoinAction::None);
  }
  // The log is not cleared between rounds, so the three cases add up to three error lines, one
  // each.
  EXPECT_EQ(linesAt("ERR", "communities: ").size(), cases.size());
  EXPECT_EQ(countOf("tevuext_requestToJoinCommunity"), 0u);
  EXPECT_EQ(countOf("tevuext_editSharedAddressesForCommunity"), 0u);
}

}  // namespace
}  // namespace services::community::testing
