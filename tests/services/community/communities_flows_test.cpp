// The communities screen's flows over the community, chat and wallet account services, the
// stand-in and the recording fake bridge: the permission checks and their flags, signing the
// shared addresses key pair by key pair, the curated directory and the Discord import wizard.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "communities_screen_fixture.h"
#include "services/community/admin_events.h"
#include "services/community/join_events.h"
#include "services/wallet_account/event_args.h"

namespace services::community::testing {
namespace {

namespace screen = modules::main::communities;
using modules::main::chat_section::RequestToJoinProgress;
using test_support::FakeValue;
using Lines = std::vector<std::string>;

// Drives the communities screen the way QML and the services do: slots are called by name through
// the fake bridge, answers are handed to the module or emitted on the bus, and the tests look at
// the signals, models and backend requests that follow. The fixture builds the chat and wallet
// services and the module on what its base class sets up. Permission tests prepare a token model
// and then fold answers into it; signing tests prepare key pairs, answer one request at a time and
// then join; the remaining tests cover the directory and the import.
const JsonNode kCriterion = {{"type", 1},
                             {"contract_addresses", {{"1", "0xT0KEN"}}},
                             {"symbol", "TK"},
                             {"amount", "10"},
                             {"decimals", 0}};

// Two permissions: p1 (to join, one criterion), p2 (to view the chat 0xgchat, two criteria).
const JsonNode kGated = {{"id", "0xg"},
                         {"name", "Gated"},
                         {"description", "A gated guild"},
                         {"chats", {{"0xgchat", {{"id", "0xgchat"}, {"name", "general"}}}}},
                         {"tokenPermissions",
                          {{"p1", {{"id", "p1"}, {"type", 2}, {"token_criteria", {kCriterion}}}},
                           {"p2",
                            {{"id", "p2"},
                             {"type", 4},
                             {"chat_ids", {"0xg0xgchat"}},
                             {"token_criteria", {kCriterion, kCriterion}}}}}}};

// Stands in for the main module and keeps each reported state as text, such as "0xg:1", so a test
// can compare the community and the state's number in one step.
class MainDouble : public modules::main::ModuleInterface {
 public:
  void communitiesModuleDidLoad() override {}
  void updateRequestToJoinState(std::string_view sectionId, RequestToJoinProgress state) override {
    states.push_back(std::string(sectionId) + ":" + std::to_string(static_cast<int>(state)));
  }
  Lines states;
};

// Holds one truth value per criterion, in the order of the permission's criteria: met({true})
// answers the first and leaves a second without a result.
chat::CheckPermissionsResultDto met(std::vector<bool> criteria) {
  return {std::move(criteria)};
}

class CommunitiesFlowsTest : public CommunityServiceTest {
 protected:
  // The class infos are declared before the base SetUp, and the services come after it because
  // they are built on its bus and pool. The module is last, as it takes both new services.
  void SetUp() override {
    declare(chat::Service::staticClassInfo());
    declare(wallet_account::Service::staticClassInfo());
    declareCommunitiesScreen();
    CommunityServiceTest::SetUp();
    chats = chat::newService(bus, pool, nullptr);
    wallet = wallet_account::newService(bus, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    module = newCommunitiesScreen(main, bus, service, chats, wallet);
    // Asks the fixture to note this event, so that the joining tests can find it among the event
    // names.
    record({markWalletAddressesAsShown});
  }
  // The module goes first because it was given the two services; the base TearDown comes last
  // because the services were given its bus.
  void TearDown() override {
    module->release();
    module.reset();
    wallet->release();
    chats->release();
    CommunityServiceTest::TearDown();
  }
  screen::View& view() { return module->view(); }
  // Goes through the bridge by the slot's name, as QML would, so it also covers the passing of
  // arguments and results. A slot without a result gives an empty FakeValue.
  FakeValue call(std::string_view slot, std::vector<FakeValue> args = {}) {
    return services::testing::fake().callSlot(view().vptr(), slot, std::move(args));
  }
  // The view's signals since the last call, by name.
  Lines viewSignals() {
    // The fake records the signals of all objects in one list. The first argument is the sender
    // and the second the signal's name, so the sender has to be compared with the view.
    const auto calls = services::testing::fake().callsTo("dos_qobject_signal_emit");
    Lines names;
    for (std::size_t i = seen_; i < calls.size(); ++i)
      if (std::get<const void*>(calls[i].args[0]) == view().vptr())
        names.push_back(std::get<std::string>(calls[i].args[1]));
    // The position moves past the signals of other objects too. Tests therefore call this method
    // and ignore its result when they want to forget what came before.
    seen_ = calls.size();
    return names;
  }
  std::size_t count(const Lines& lines, const std::string& name) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), name));
  }
  // The community must be seeded before loading, since loading fetches it. mark() comes last, so
  // later checks of events and requests start after the load.
  void loadGated() {
    seed({{"communities", {kGated}}});
    initAndLoad();
    mark();
  }
  // Each permission row as "id:met/criterion,criterion".
  Lines permissionRows() {
    Lines rows;
    for (const auto& row : view().spectatedCommunityPermissionModel().items()) {
      std::string line = row.id + ":" + (row.tokenCriteriaMet ? "met" : "unmet") + "/";
      // The digits stand side by side without a comma: a p2 whose first criterion is met and
      // second is not reads "p2:unmet/10".
      for (const auto& c : row.tokenCriteria->items()) line += c.criteriaMet ? "1" : "0";
      rows.push_back(line);
    }
    return rows;
  }
  // Puts a key pair straight into the wallet service. An empty coldWallet makes a regular key
  // pair, and the path ends in the address as spelled here, which lets a test see whose spelling
  // was kept.
  void keypair(const std::string& keyUid, const std::string& type, const std::string& coldWallet,
               const Lines& addresses) {
    auto keypair = std::make_shared<accounts::KeypairDto>();
    keypair->keyUid = keyUid;
    keypair->keypairType = type;
    keypair->coldWalletType = coldWallet;
    for (const auto& address : addresses) {
      auto account = std::make_shared<wallet_account::WalletAccountDto>();
      account->address = address;
      account->keyUid = keyUid;
      account->path = "m/44'/60'/0'/0/" + address;
      keypair->accounts.push_back(account);
    }
    wallet->storeKeypair(keypair);
  }
  // The joining details as "address:keyUid:path:airdrop:signature".
  Lines entries() {
    Lines out;
    for (const auto& [address, e] : module->joiningCommunityDetails().addressesToShare)
      out.push_back(address + ":" + e.keyUid + ":" + e.path + ":" +
                    (e.isAirdropAddress ? "a" : "") + ":" + e.signature);
    return out;
  }
  bool verified(const std::string& keyUid) {
    const auto item = view().keypairsSigningModel()->findItemByKeyUid(keyUid);
    // False also when no key pair has this id, so a wrong id looks like a missing signature. The
    // signing model must exist, so the key pairs have to be prepared first.
    return item && item->getOwnershipVerified();
  }
  // The addresses the last signingRequested signals asked for.
  Lines requested() {
    // Reads the same record as viewSignals but with a position of its own, so neither method hides
    // signals from the other. The address is the signal's last argument.
    const auto calls = services::testing::fake().callsTo("dos_qobject_signal_emit");
    Lines out;
    for (std::size_t i = asked_; i < calls.size(); ++i)
      if (std::get<const void*>(calls[i].args[0]) == view().vptr() &&
          std::get<std::string>(calls[i].args[1]) == "signingRequested")
        out.push_back(std::get<std::string>(calls[i].args.back()));
    asked_ = calls.size();
    return out;
  }

  // Declared before the module, so it is destroyed after it; the module is created with this
  // object and reports to it.
  MainDouble main;
  std::shared_ptr<chat::Service> chats;
  std::shared_ptr<wallet_account::Service> wallet;
  std::unique_ptr<screen::Module> module;

 private:
  // Both positions are indexes into the fake's list of emitted signals: this one for viewSignals,
  // the next for requested. They start at 0 with the fixture, so a test's first call may also
  // return signals from the setup.
  std::size_t seen_ = 0;
  std::size_t asked_ = 0;
};

// ---- the permission checks ----

TEST_F(CommunitiesFlowsTest, TheCommonFlagFallsOnlyWhenBothChecksHaveEnded) {
  loadGated();
  enum Outcome { JoinAnswer, ChannelsAnswer, JoinFailed, ChannelsFailed };
  struct Case {
    const char* name;
    std::vector<Outcome> outcomes;
    // One value per outcome at the same index: {true, false} means the common flag still stands
    // after the first answer and falls after the second.
    std::vector<bool> pendingAfter;
    bool joinOk;
    bool channelsOk;
  };
  const std::vector<Case> cases = {
      {"answers", {JoinAnswer, ChannelsAnswer}, {true, false}, true, true},
      {"channels first", {ChannelsAnswer, JoinAnswer}, {true, false}, true, true},
      {"join after a failed channel check",
       {ChannelsFailed, JoinAnswer},
       {true, false},
       true,
       false},
      {"failures", {JoinFailed, ChannelsFailed}, {true, false}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewSignals();
    module->checkPermissions("0xg", {});
    // One call starts both checks, yet the common flag changes once and so signals once.
    EXPECT_EQ(count(viewSignals(), "checkingPermissionsInProgressChanged"), 1u);
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
      switch (c.outcomes[i]) {
        case JoinAnswer:
          module->onCommunityCheckPermissionsToJoinResponse("0xg", {});
          break;
        case ChannelsAnswer:
          module->onCommunityCheckAllChannelsPermissionsResponse("0xg", {});
          break;
        case JoinFailed:
          module->onCommunityCheckPermissionsToJoinFailed("0xg", "no");
          break;
        case ChannelsFailed:
          module->onCommunityCheckAllChannelPermissionsFailed("0xg", "no");
          break;
      }
      // Asked after each outcome and not just at the end, which is what shows that the first ended
      // check, whether answered or failed, leaves the flag up.
      EXPECT_EQ(call("getCheckingPermissionsInProgress"), FakeValue(bool(c.pendingAfter[i])));
    }
    // Each check keeps its own success flag. In the third row the channel check has failed and the
    // join check still ends as successful, and an empty answer counts as a success.
    EXPECT_EQ(call("getJoinPermissionsCheckSuccessful"), FakeValue(c.joinOk));
    EXPECT_EQ(call("getChannelsPermissionsCheckSuccessful"), FakeValue(c.channelsOk));
    EXPECT_EQ(call("getCheckingPermissionToJoinInProgress"), FakeValue(false));
  }
}

TEST_F(CommunitiesFlowsTest, AnAnswerAboutAnotherCommunityIsDroppedEvenWhileACheckRuns) {
  loadGated();
  module->prepareTokenModelForCommunity("0xg");
  CheckPermissionsToJoinResponseDto answer;
  answer.permissions = {{"p1", met({true})}};
  module->onCommunityCheckPermissionsToJoinResponse("0xother", answer);
  chat::CheckAllChannelsPermissionsResponseDto channels;
  module->onCommunityCheckAllChannelsPermissionsResponse("0xother", channels);
  // Preparing the model has started both checks for "0xg". An answer for another community must
  // not end them, or the screen would show the rows as final while the real answers are still to
  // come.
  EXPECT_TRUE(module->checkingPermissionToJoinInProgress());
  EXPECT_TRUE(module->checkingAllChannelPermissionsInProgress());
  // The foreign answer said that p1 is met; the row staying unmet shows it was dropped before any
  // row was touched.
  EXPECT_EQ(permissionRows(), (Lines{"p1:unmet/0", "p2:unmet/00"}));
}

TEST_F(CommunitiesFlowsTest, ResultsFoldIntoTheRowsAndUnknownIdsAreLoggedAndSkipped) {
  loadGated();
  EXPECT_EQ(call("prepareTokenModelForCommunity", {std::string("0xg")}), FakeValue());
  EXPECT_EQ(permissionRows(), (Lines{"p1:unmet/0", "p2:unmet/00"}));
  // The revealed accounts and both checks are asked on workers; no answer is delivered here.
  takeResults(3);
  EXPECT_EQ(paramsOf("tevuext_getRevealedAccounts").size(), 1u);
  // The model lacks p3 (the community gains it); nobody has p9.
  CheckPermissionsToJoinResponseDto answer;
  // p1 is a permission of the community and p9 is not. The answer names both, so the test sees
  // that an unknown id does not keep the known one from being used.
  answer.permissions = {{"p1", met({true})}, {"p9", met({true})}};
  module->onCommunityCheckPermissionsToJoinResponse("0xg", answer);
  EXPECT_EQ(permissionRows(), (Lines{"p1:met/1", "p2:unmet/00"}));
  EXPECT_EQ(linesAt("WRN", "unknown permission").size(), 1u);
  EXPECT_NE(linesAt("WRN", "unknown permission").at(0).find("p9"), std::string::npos);

  // A shorter result: the missing criterion counts as not met.
  chat::CheckAllChannelsPermissionsResponseDto channels;
  // A channel's key is the community id followed by the chat id: "0xg" and "0xgchat" give
  // "0xg0xgchat". p2 stands in both lists with one result, though it has two criteria.
  channels.channels["0xg0xgchat"].viewOnlyPermissions.permissions = {{"p2", met({true})}};
  channels.channels["0xg0xgchat"].viewAndPostPermissions.permissions = {{"p2", met({true})}};
  module->onCommunityCheckAllChannelsPermissionsResponse("0xg", channels);
  // The single result fills the first criterion, and the second stays unmet and keeps the whole
  // permission unmet. p1 keeps what the join check gave it, so one check does not wipe the other's
  // rows.
  EXPECT_EQ(permissionRows(), (Lines{"p1:met/1", "p2:unmet/10"}));

  // Criteria met already: no row changes.
  const std::size_t before =
      services::testing::fake().countOf("dos_qabstractitemmodel_dataChanged");
  // The second round brings the same result for p1, so the model has nothing to report. Without
  // that, views would redraw at each repeated check.
  module->checkPermissions("0xg", {});
  module->onCommunityCheckPermissionsToJoinResponse("0xg", answer);
  EXPECT_EQ(services::testing::fake().countOf("dos_qabstractitemmodel_dataChanged"), before);

  // The chat form keeps only the permissions naming the chat; a row it lacks is logged.
  module->prepareTokenModelForCommunityChat("0xg", "0xg0xgchat");
  // Preparing the model for a chat builds new rows: p1 names no chat and is gone, and p2 starts
  // again without its earlier result.
  EXPECT_EQ(permissionRows(), (Lines{"p2:unmet/00"}));
  answer.permissions = {{"p1", met({true})}};
  module->onCommunityCheckPermissionsToJoinResponse("0xg", answer);
  // p1 still belongs to the community but has no row in this smaller model, so its warning differs
  // from the one for p9, which the community does not know at all.
  EXPECT_EQ(linesAt("WRN", "no permission in model").size(), 1u);
  EXPECT_NE(linesAt("WRN", "no permission in model").at(0).find("p1"), std::string::npos);
}

TEST_F(CommunitiesFlowsTest, RevealedAccountsOfTheUserInThePreparedCommunityAreShown) {
  loadGated();
  module->prepareTokenModelForCommunity("0xg");
  const std::vector<RevealedAccount> accounts = {
      {"0xa1", {1}, true}, {"0xa2", {}, false}, {"0xa3", {1}, true}};
  viewSignals();
  // The first call has the right community and another member, the second the user and another
  // community. Both parts must match, so neither changes the view.
  module->onCommunityMemberRevealedAccountsLoaded("0xg", "0x04other", accounts);
  module->onCommunityMemberRevealedAccountsLoaded("0xh", kMe, accounts);
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(call("getMyRevealedAddressesStringForCurrentCommunity"), FakeValue(std::string()));
  module->onCommunityMemberRevealedAccountsLoaded("0xg", kMe, accounts);
  EXPECT_EQ(viewSignals(), Lines{"myRevealedAirdropAddressesForCurrentCommunityChanged"});
  // The addresses go to QML as the text of a JSON array, in the order of the answer.
  EXPECT_EQ(call("getMyRevealedAddressesStringForCurrentCommunity"),
            FakeValue(std::string(R"(["0xa1","0xa2","0xa3"])")));
  // Two of the three accounts are marked for the airdrop, 0xa1 and 0xa3, and the later one is
  // shown.
  EXPECT_EQ(call("getMyRevealedAirdropAddressStringForCurrentCommunity"),
            FakeValue(std::string("0xa3")));
}

// ---- signing the shared addresses ----

TEST_F(CommunitiesFlowsTest, ARegularKeyPairSignsByItselfAndTheCardKeyPairOnlyWhenAsked) {
  loadGated();
  // Three accounts, of which two will be shared. "0xR1" is spelled with a capital here and small
  // in the request, to show that addresses are matched without regard to case.
  keypair("0xkreg", "profile", "", {"0xR1", "0xr2", "0xr3"});
  keypair("0xkcard", "seed", "keycard", {"0xc1"});
  keypair("0xkidle", "seed", "", {"0xi1"});
  // The backend's answer decides which addresses are to be signed. It spells "0xR2" its own way
  // and includes an address that belongs to no key pair.
  scriptResult("tevuext_generateJoiningCommunityRequestsForSigning",
               {{{"data", "m1"}, {"account", "0xr1"}},
                {{"data", "m2"}, {"account", "0xR2"}},
                {{"data", "m3"}, {"account", "0xc1"}},
                {{"data", "m4"}, {"account", "0xnobody"}}});
  // The last address is the one for the airdrop, spelled "0xC1" while the wallet has "0xc1". The
  // final false asks for a join and not for an edit.
  call("prepareKeypairsForSigning",
       {std::string("0xg"), std::string("me.eth"),
        std::string(R"(["0xr1","0xr2","0xc1","0xnobody"])"), std::string("0xC1"), false});
  EXPECT_EQ(count(viewSignals(), "keypairsSigningModelChanged"), 1u);
  // The idle key pair shares nothing; the regular one keeps its two shared accounts.
  Lines shown;
  ASSERT_NE(view().keypairsSigningModel(), nullptr);
  for (const auto& k : view().keypairsSigningModel()->items()) shown.push_back(k->getKeyUid());
  // 0xkidle has no shared account and so is not offered for signing.
  EXPECT_EQ(shown, (Lines{"0xkreg", "0xkcard"}));
  // The entries keep the backend's spelling and order, while the path comes from the wallet, as
  // "0xR1" at its end shows. The capital "0xC1" still marks 0xc1 for the airdrop, and 0xnobody has
  // neither key pair nor path.
  EXPECT_EQ(entries(),
            (Lines{"0xr1:0xkreg:m/44'/60'/0'/0/0xR1::", "0xR2:0xkreg:m/44'/60'/0'/0/0xr2::",
                   "0xc1:0xkcard:m/44'/60'/0'/0/0xc1:a:", "0xnobody::::"}));
  requested();

  call("signProfileKeypairAndAllNonQuenletKeypairs");
  // One address is asked at a time, and the next request waits for the signature of the last:
  // 0xr1, then 0xR2, then 0xnobody, then none.
  EXPECT_EQ(requested(), Lines{"0xr1"});
  call("onSigningResult", {std::string("s1"), std::string("0xr1")});
  EXPECT_EQ(requested(), Lines{"0xR2"});
  viewSignals();
  call("onSigningResult", {std::string("s2"), std::string("0xR2")});
  // The key pair is verified once its two shared accounts are signed; its third account, 0xr3, is
  // not shared and does not hold it up.
  EXPECT_TRUE(verified("0xkreg"));
  EXPECT_EQ(requested(), Lines{"0xnobody"});  // no key pair: no card needed
  call("onSigningResult", {std::string("s4"), std::string("0xnobody")});
  EXPECT_TRUE(requested().empty());
  // The card's address is still unsigned, so the screen must not yet be told that the joining can
  // go on.
  EXPECT_EQ(count(viewSignals(), "allSharedAddressesSigned"), 0u);

  call("signSharedAddressesForKeypair", {std::string("0xkcard")});
  EXPECT_EQ(requested(), Lines{"0xc1"});
  call("onSigningResult", {std::string("s3"), std::string("0xc1")});
  EXPECT_EQ(count(viewSignals(), "allSharedAddressesSigned"), 1u);
  EXPECT_TRUE(verified("0xkcard"));

  mark();
  call("joinCommunityOrEditSharedAddresses");
  EXPECT_EQ(main.states, Lines{"0xg:1"});
  ASSERT_EQ(eventNames(), Lines{"markWalletAddressesAsShown"});
  // The event carries the addresses of the entries in their order, including the one that belongs
  // to no key pair.
  EXPECT_EQ(backend::argsAs<wallet_account::WalletAddressesArgs>(events[0].second)->addresses,
            (Lines{"0xr1", "0xR2", "0xc1", "0xnobody"}));
  takeResults(1);
  // The request is made on a worker, so its result has to be taken before the parameters can be
  // read; the two lookups give the first call and its first argument.
  const JsonNode sent = paramsOf("tevuext_requestToJoinCommunity").at(0).at(0);
  // The signatures follow the order of the entries, not the order of signing: s4 arrived before s3
  // and still stands last. This keeps each signature at the index of its address.
  EXPECT_EQ(sent.at("signatures"), JsonNode({"s1", "s2", "s3", "s4"}));
  // The stored spelling is sent, not the "0xC1" that was passed in.
  EXPECT_EQ(sent.at("airdropAddress"), "0xc1");
  EXPECT_EQ(sent.at("ensName"), "me.eth");
}

TEST_F(CommunitiesFlowsTest, AnAddressOfNoKeyPairIsAskedByBothWalks) {
  loadGated();
  scriptResult("tevuext_generateEditCommunityRequestsForSigning",
               {{{"data", "m"}, {"account", "0xnobody"}}});
  // The final true chooses editing, which asks the backend through a different method from the one
  // for joining; that is why another result is scripted above.
  module->prepareKeypairsForSigning("0xg", "", R"(["0xnobody"])", "", true);
  EXPECT_EQ(module->joiningCommunityDetails().action,
            screen::CommunityJoinAction::EditSharedAddresses);
  requested();
  // An address without a key pair has an empty key id, so the walk over the key pair "" finds it.
  module->signSharedAddressesForKeypair("");
  EXPECT_EQ(requested(), Lines{"0xnobody"});
  module->signProfileKeypairAndAllNonQuenletKeypairs();
  // No signature has been stored in between, so the second walk asks for the same address again.
  EXPECT_EQ(requested(), Lines{"0xnobody"});
  module->onSigningResult("s", "0xnobody");
  mark();
  module->joinCommunityOrEditSharedAddresses();
  EXPECT_TRUE(main.states.empty());  // editing leaves the request state alone
  EXPECT_EQ(eventNames(), Lines{"markWalletAddressesAsShown"});
}

TEST_F(CommunitiesFlowsTest, AnEmptyTableSignsAtOnceAndAJoinSendsEmptyLists) {
  loadGated();
  scriptResult("tevuext_generateJoiningCommunityRequestsForSigning", JsonNode::array());
  module->prepareKeypairsForSigning("0xg", "", "[]", "", false);
  viewSignals();
  module->signProfileKeypairAndAllNonQuenletKeypairs();
  module->signSharedAddressesForKeypair("0xk");
  // With no entry left to sign, each walk reports at once that signing is done, even the one for a
  // key pair that does not exist.
  EXPECT_EQ(viewSignals(), (Lines{"allSharedAddressesSigned", "allSharedAddressesSigned"}));
  module->joinCommunityOrEditSharedAddresses();
  takeResults(1);
  const JsonNode sent = paramsOf("tevuext_requestToJoinCommunity").at(0).at(0);
  // An empty list goes out as [] and not as null or a missing key.
  EXPECT_EQ(sent.at("addressesToReveal"), JsonNode::array());
  EXPECT_EQ(sent.at("signatures"), JsonNode::array());
}

TEST_F(CommunitiesFlowsTest, EachFailureIsLoggedClearsTheDetailsAndTellsQml) {
  loadGated();
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string error;
  };
  // Fills the details directly, without the backend or the wallet, so a case can start in the
  // middle of the flow. Asking twice for "0xa" gives the same entry, and an empty signature leaves
  // it unsigned.
  const auto prepared = [&](const char* signature) {
    auto& details = module->joiningCommunityDetails();
    details.communityId = "0xg";
    details.action = screen::CommunityJoinAction::JoinCommunity;
    details.addressToShare("0xa").address = "0xa";
    details.addressToShare("0xa").signature = signature;
  };
  const std::vector<Case> cases = {
      {"unreadable addresses",
       [&] { module->prepareKeypairsForSigning("0xg", "", "[not json", "", false); },
       "error parsing addresses: "},
      {"cancelled signature",
       [&] {
         prepared("");
         // An empty signature is how a cancelled signing arrives; the address itself is known, so
         // it is the signature that fails the flow.
         module->onSigningResult("", "0xa");
       },
       "signing was cancelled or failed"},
      {"unsigned join",
       [&] {
         prepared("");
         module->joinCommunityOrEditSharedAddresses();
       },
       "unexpected call to join community function before all addresses are signed"},
      {"no action",
       [&] {
         prepared("s");
         // The entry is signed, so the check for missing signatures passes and the missing action
         // is what fails.
         module->joiningCommunityDetails().action = screen::CommunityJoinAction::None;
         module->joinCommunityOrEditSharedAddresses();
       },
       "unexpected action"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearConsole();
    main.states.clear();
    viewSignals();
    c.act();
    EXPECT_EQ(viewSignals(), Lines{"communityAccessFailed"});
    // The state goes back to 0 for "0xg", so the community's id must be at hand when the details
    // are cleared; clearing them first would report an empty id.
    EXPECT_EQ(main.states, Lines{"0xg:0"});
    const auto logged = linesAt("ERR", "communities: ");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.error), std::string::npos) << logged[0];
    // After a failure the details are empty and the action is None, so a signature that comes late
    // finds no entry and cannot continue the old attempt.
    EXPECT_TRUE(module->joiningCommunityDetails().addressesToShare.empty());
    EXPECT_EQ(module->joiningCommunityDetails().action, screen::CommunityJoinAction::None);
  }
  // A signature for an address the details lack changes nothing.
  viewSignals();
  module->onSigningResult("s", "0xunknown");
  EXPECT_TRUE(viewSignals().empty());
}

// ---- the curated directory ----

CommunityDto curated(const std::string& id, bool featured = false) {
  CommunityDto c;
  c.id = id;
  // Name and description are filled in because a row without either is shown as not available.
  c.name = "Name";
  c.description = "About";
  c.featuredInDirectory = featured;
  return c;
}

TEST_F(CommunitiesFlowsTest, ThePortalAsksForTheDirectoryUntilAnAnswerOrAFailure) {
  record({curatedCommunitiesLoading});
  struct Case {
    const char* name;
    std::function<void()> answer;
  };
  // The functions capture by reference, so they reach the module that stands at the time of the
  // call and not the one from before the loop replaced it.
  const std::vector<Case> cases = {
      {"answer", [&] { module->curatedCommunitiesLoaded({curated("0xc1")}); }},
      {"failure", [&] { module->curatedCommunitiesLoadingFailed(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a module that has not asked yet, so the old one is released and a new one
    // built; TearDown releases the last.
    module->release();
    module = newCommunitiesScreen(main, bus, service, chats, wallet);
    mark();
    module->onActivated();
    module->onActivated();
    // Both activations come before an answer, and both ask.
    EXPECT_EQ(eventNames(), (Lines{"curatedCommunitiesLoading", "curatedCommunitiesLoading"}));
    module->curatedCommunitiesLoading();
    EXPECT_EQ(call("getCuratedCommunitiesLoading"), FakeValue(true));
    c.answer();
    EXPECT_EQ(call("getCuratedCommunitiesLoading"), FakeValue(false));
    mark();
    module->onActivated();
    // A failure ends the asking just as an answer does, so opening the portal again does not
    // retry.
    EXPECT_TRUE(eventNames().empty());
  }
}

TEST_F(CommunitiesFlowsTest, ADirectoryRowShowsTheCommunityAndOnlyTrueBans) {
  using B = CommunityMemberPendingBanOrKick;
  struct Case {
    std::string name;
    std::string description;
    // No value means that the user is not in the community's table of bans at all, which differs
    // from being there with a pending entry.
    std::optional<B> ban;
    bool available;
    bool banned;
  };
  const std::vector<Case> cases = {
      {"N", "D", std::nullopt, true, false},
      {"", "D", B::Banned, false, true},
      {"N", "", B::BanPending, false, false},
      {"N", "D", B::UnbanPending, true, false},
      {"N", "D", B::KickPending, true, false},
      {"N", "D", B::BannedWithAllMessagesDelete, true, true},
  };
  for (const auto& c : cases) {
    CommunityDto community = curated("0xc");
    community.name = c.name;
    community.description = c.description;
    if (c.ban) community.pendingAndBannedMembers[kMe] = *c.ban;
    // Another member's ban stands in each community, so a row that looked at the table as a whole
    // would wrongly show the user as banned.
    community.pendingAndBannedMembers["0x04other"] = B::Banned;
    const auto item = module->createCuratedCommunityItem(community);
    // Availability depends on the name and the description alone: the banned user of the last case
    // still sees an available row, and the two rows with an empty text are not available.
    EXPECT_EQ(item.available, c.available) << c.name << c.description;
    // The two finished bans count, and the pending ban, the pending unban and the pending kick do
    // not. The message prints -1 when there was no entry.
    EXPECT_EQ(item.amIBanned, c.banned) << (c.ban ? static_cast<int>(*c.ban) : -1);
    EXPECT_EQ(item.permissionModel->getCount(), 0);
  }
}

TEST_F(CommunitiesFlowsTest, AnEditKeepsTheRowsFeaturedFlagAndAddsNoCommunity) {
  module->load();
  auto loaded = std::make_shared<CommunitiesArgs>();
  loaded->communities = {curated("0xf", true), curated("0xn", false)};
  backend::emit(*bus, curatedCommunitiesLoaded, loaded);
  auto updated = std::make_shared<CommunitiesArgs>();
  // The update turns both featured flags round and brings a third community, so one event tests
  // both rules: flags stay and no row is added.
  updated->communities = {curated("0xf", false), curated("0xn", true), curated("0xnew", true)};
  updated->communities[0].name = "Renamed";
  backend::emit(*bus, curatedCommunitiesUpdated, updated);
  const auto& rows = view().curatedCommunitiesModel().items();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].featured);
  EXPECT_EQ(rows[0].name, "Renamed");
  EXPECT_FALSE(rows[1].featured);
  // The kept flag is written to the row and not to the event's own data, which is shared with
  // whoever else listens to the event.
  EXPECT_FALSE(updated->communities[0].featuredInDirectory);
  EXPECT_TRUE(updated->communities[1].featuredInDirectory);

  // "communityUpdated" edits the directory's row too; "curatedCommunityFound" adds one.
  auto edited = std::make_shared<CommunitiesArgs>();
  edited->communities = {curated("0xn")};
  edited->communities[0].description = "New";
  backend::emit(*bus, communityUpdated, edited);
  EXPECT_EQ(view().curatedCommunitiesModel().items()[1].description, "New");
  auto found = std::make_shared<CommunityArgs>();
  found->community = curated("0xfound");
  backend::emit(*bus, curatedCommunityFound, found);
  EXPECT_EQ(view().curatedCommunitiesModel().items().size(), 3u);
}

// ---- the Discord import ----

Lines fileRows(const screen::View& v) {
  // Each row reads as the path, then ":sel" when chosen and ":ok" when validated, so "/y.json:ok"
  // is a checked file that is not chosen.
  Lines rows;
  for (const auto& f : v.discordFileListModel().items())
    rows.push_back(f.filePath + (f.selected ? ":sel" : "") + (f.validated ? ":ok" : ""));
  return rows;
}

TEST_F(CommunitiesFlowsTest, AFileListIsTheCommaSeparatedPiecesAndClearsTheCounts) {
  struct Case {
    const char* paths;
    Lines rows;
  };
  const std::vector<Case> cases = {
      {"/a.json,file:///b.json", {"/a.json:sel", "file:///b.json:sel"}},
      {"", {":sel"}},
      {"a,,b", {"a:sel", ":sel", "b:sel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paths);
    // Counts other than 0 are set first, because a reset that changes nothing would send no signal
    // and the test could not see it.
    view().setDiscordImportErrorsCount(3);
    view().setDiscordImportWarningsCount(2);
    viewSignals();
    call("setFileListItems", {std::string(c.paths)});
    EXPECT_EQ(fileRows(view()), c.rows);
    EXPECT_EQ(viewSignals(),
              (Lines{"discordImportErrorsCountChanged", "discordImportWarningsCountChanged"}));
    EXPECT_EQ(call("getDiscordImportErrorsCount"), FakeValue(std::int64_t{0}));
  }
}

TEST_F(CommunitiesFlowsTest, RemovingAFileTakesItsChannelsAndAnEmptiedCategory) {
  call("setFileListItems", {std::string("file:///x.json,/y.json")});
  auto extracted = std::make_shared<DiscordCategoriesAndChannelsArgs>();
  extracted->categories = {{"k1", "One"}, {"k2", "Two"}};
  // Two of the channels come from x.json and one from y.json, and category k2 has a channel from
  // each file, so removing one file must empty k1 but not k2.
  extracted->channels = {{"c1", "k1", "a", "", "/x.json"},
                         {"c2", "k2", "b", "", "/x.json"},
                         {"c3", "k2", "c", "", "/y.json"}};
  extracted->errors["/y.json"] = {7, "bad"};
  extracted->errorsCount = 1;
  module->load();
  call("requestExtractDiscordChannelsAndCategories");
  EXPECT_EQ(call("getDiscordDataExtractionInProgress"), FakeValue(true));
  backend::emit(*bus, discordCategoriesAndChannelsExtracted, extracted);
  EXPECT_EQ(call("getDiscordDataExtractionInProgress"), FakeValue(false));
  EXPECT_EQ(call("getDiscordImportErrorsCount"), FakeValue(std::int64_t{1}));
  EXPECT_EQ(view().discordFileListModel().items()[1].errorMessage, "bad");
  // A file with an error is taken out of the selection, so the import will not use it unless it is
  // chosen again.
  EXPECT_FALSE(view().discordFileListModel().items()[1].selected);

  // The file is removed by its URL while the channels name the plain path "/x.json"; the two have
  // to be brought to one form, or the channels would stay behind.
  call("removeFileListItem", {std::string("file:///x.json")});
  // The remaining file counts as validated although it had an error: the mark says that it was
  // looked at, not that it can be used.
  EXPECT_EQ(fileRows(view()), Lines{"/y.json:ok"});
  Lines channels, categories;
  for (const auto& c : view().discordChannelsModel().items()) channels.push_back(c.id);
  for (const auto& c : view().discordCategoriesModel().items()) categories.push_back(c.id);
  EXPECT_EQ(channels, Lines{"c3"});
  EXPECT_EQ(categories, Lines{"k2"});  // k1 lost its last channel; k2 keeps c3
}

TEST_F(CommunitiesFlowsTest, ProgressIsATruncatedPercentAndEndsAtOneOrWhenStopped) {
  module->load();
  struct Case {
    double progress;
    bool stopped;
    std::int64_t percent;
    bool running;
  };
  const std::vector<Case> cases = {
      {0.5, false, 50, true},
      {0.999, false, 99, true},
      {1.0, false, 100, false},
      {0.2, true, 20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    // Set by hand for each case, because the two cases that end the import would leave the flag
    // down for the next one.
    view().setDiscordImportInProgress(true);
    auto progress = std::make_shared<DiscordImportProgressArgs>();
    progress->communityId = "0xd";
    progress->communityName = "Imported";
    progress->progress = c.progress;
    progress->stopped = c.stopped;
    progress->tasks = {{}};
    progress->tasks[0].type = "import.communityCreation";
    backend::emit(*bus, discordCommunityImportProgress, progress);
    // 0.999 gives 99 and not 100, since the fraction is cut off, so rounding cannot show a
    // finished import too early.
    EXPECT_EQ(call("getDiscordImportProgress"), FakeValue(c.percent));
    // The import ends at 1.0 or when stopped. A stopped import at 0.2 keeps its 20 percent but no
    // longer runs.
    EXPECT_EQ(call("getDiscordImportInProgress"), FakeValue(c.running));
    EXPECT_EQ(call("getDiscordImportCommunityName"), FakeValue(std::string("Imported")));
    // Four progress events with the same task leave one row, so a repeated task does not add
    // another.
    EXPECT_EQ(view().discordImportTasksModel().items().size(), 1u);
  }
}

TEST_F(CommunitiesFlowsTest, AChannelImportEndsByItsOwnEventsOnly) {
  module->load();
  auto progress = std::make_shared<DiscordImportChannelProgressArgs>();
  progress->channelId = "0xch";
  progress->channelName = "general";
  progress->progress = 0.3;
  view().setDiscordImportInProgress(true);
  // This event makes "0xch" the channel being imported, which is what the cancel events below are
  // compared with.
  backend::emit(*bus, discordChannelImportProgress, progress);
  auto other = std::make_shared<DiscordImportChannelArgs>();
  other->channelId = "0xelse";
  viewSignals();
  backend::emit(*bus, discordChannelImportCanceled, other);
  // A cancel for another channel is dropped, so an old import's end cannot stop the one that runs
  // now.
  EXPECT_TRUE(viewSignals().empty());
  auto own = std::make_shared<DiscordImportChannelArgs>();
  own->channelId = "0xch";
  backend::emit(*bus, discordChannelImportCanceled, own);
  EXPECT_EQ(call("getDiscordImportInProgress"), FakeValue(false));
  EXPECT_EQ(call("getDiscordImportProgressStopped"), FakeValue(true));
  // The progress stood at 30 percent from the event with 0.3; cancelling puts it back to 0.
  EXPECT_EQ(call("getDiscordImportProgress"), FakeValue(std::int64_t{0}));

  auto finished = std::make_shared<CommunityChatArgs>();
  finished->communityId = "0xcomm";
  finished->chatId = "0xnew";
  backend::emit(*bus, discordChannelImportFinished, finished);
  EXPECT_EQ(call("getDiscordImportedChannelId"), FakeValue(std::string("0xnew")));
  // The finish carries no progress value, so the 100 is set by its handler.
  EXPECT_EQ(call("getDiscordImportProgress"), FakeValue(std::int64_t{100}));
  mark();
  call("removeImportedDiscordChannel");
  // The community and chat ids come from the finish event and not from the progress event, whose
  // channel id was "0xch".
  EXPECT_EQ(paramsOf("tevuext_deleteCommunityChat").at(0), JsonNode({"0xcomm", "0xnew"}));
  EXPECT_EQ(call("getDiscordImportCancelled"), FakeValue(true));
}

TEST_F(CommunitiesFlowsTest, AnImportWithoutSelectedChannelsSendsNoFilesAndStillRuns) {
  // Leaves the import marked as cancelled, so the request below has something to change back and
  // sends that signal once.
  call("resetDiscordImport", {true});
  viewSignals();
  mark();
  call("requestImportDiscordChannel",
       {std::string("name"), std::string("0xdc"), std::string("0xc"), std::string("d"),
        std::string("#fff"), std::string(""), std::int64_t{5}});
  EXPECT_EQ(call("getDiscordImportInProgress"), FakeValue(true));
  // The files to import are worked out from the chosen channels; with none chosen an empty array
  // is sent and the import starts all the same.
  EXPECT_EQ(paramsOf("tevuext_requestImportDiscordChannel").at(0).at(0).at("filesToImport"),
            JsonNode::array());
  const Lines signals = viewSignals();
  EXPECT_EQ(count(signals, "discordImportCancelledChanged"), 1u);
  EXPECT_EQ(count(signals, "discordImportInProgressChanged"), 1u);
}

TEST_F(CommunitiesFlowsTest, ASecondResetSignalsNothingAndChoosingOneChannelAlwaysSignals) {
  // Gives the first reset something to change; the second then finds the defaults already in place
  // and must stay silent.
  view().setDiscordImportErrorsCount(1);
  call("resetDiscordImport", {false});
  viewSignals();
  call("resetDiscordImport", {false});
  EXPECT_TRUE(viewSignals().empty());

  view().discordChannelsModel().addItem(
      screen::initDiscordChannelItem("c1", "k", "a", "", "/x", false));
  // The second round chooses a channel that is already chosen and still signals, so QML can rely
  // on an answer to each click.
  for (int i = 0; i < 2; ++i) {
    call("toggleOneDiscordChannel", {std::string("c1")});
    EXPECT_EQ(viewSignals(), Lines{"discordImportChannelChanged"});
  }
  EXPECT_EQ(call("getDiscordImportChannelName"), FakeValue(std::string("a")));
}

TEST_F(CommunitiesFlowsTest, TheViewsSlotsStandInQmlsOrder) {
  const auto& slots = screen::View::staticClassInfo().slotDefinitions();
  // The size has to hold before the loop below indexes up to 83 without a check of its own.
  ASSERT_EQ(slots.size(), 84u);
  // Places count from 0. Adding or removing a slot moves those behind it, so a change in the
  // middle fails here; a slot whose place is not listed can trade places with another unlisted one
  // unnoticed.
  const std::vector<std::pair<std::size_t, std::string>> places = {
      {0, "cleanJoinEditCommunityData"},
      {1, "setDiscordOldestMessageTimestamp"},
      {16, "prepareTokenModelForCommunity"},
      {17, "prepareTokenModelForCommunityChat"},
      {18, "signProfileKeypairAndAllNonQuenletKeypairs"},
      {19, "signSharedAddressesForKeypair"},
      {20, "onSigningResult"},
      {31, "setDiscordDataExtractionInProgress"},
      {33, "setDiscordImportCommunityId"},
      {35, "setDiscordImportCommunityImage"},
      {37, "setDiscordImportCommunityName"},
      {42, "clearFileList"},
      {43, "clearDiscordCategoriesAndChannels"},
      {44, "resetDiscordImport"},
      {45, "requestImportDiscordCommunity"},
      {46, "requestImportDiscordChannel"},
      {52, "removeFileListItem"},
      {53, "setFileListItems"},
      {54, "requestExtractDiscordChannelsAndCategories"},
      {55, "requestCancelDiscordCommunityImport"},
      {56, "requestCancelDiscordChannelImport"},
      {57, "removeImportedDiscordChannel"},
      {58, "resetImport"},
      {59, "toggleDiscordCategory"},
      {60, "toggleDiscordChannel"},
      {61, "toggleOneDiscordChannel"},
      {62, "setDiscordImportChannelId"},
      {63, "getDiscordImportChannelId"},
      {64, "setDiscordImportChannelName"},
      {65, "getDiscordImportChannelName"},
      {66, "getTokenListModel"},
      {67, "getTokenListLoading"},
      {68, "loadTokenList"},
      {69, "getCollectiblesListModel"},
      {83, "promoteSelfToControlNode"},
  };
  for (const auto& [place, name] : places) EXPECT_EQ(slots[place].name, name) << place;
}

}  // namespace
}  // namespace services::community::testing
