// The main module's operations behind the view's slots, the shared popups, the community token
// events, the re-evaluation decision and the membership events, over the stand-in and the fake
// bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/tasks/thread_pool.h"
#include "global/global_singleton.h"
#include "modules/main/activity_center/module.h"
#include "modules/main/main_fixture.h"
#include "modules/shared/bridge_events.h"
#include "services/community/event_args.h"
#include "services/community_tokens/event_args.h"
#include "services/wallet_account/event_args.h"

namespace main_test {
namespace {

using core::json::JsonNode;
using modules::shared::CommunityTokenItem;
using services::community::CommunityTokenDto;
using services::community::DeployState;
using services::community::PrivilegesLevel;
using shared_test::fake;
using Status = services::community_tokens::ContractTransactionStatus;
using State = core::types::MembershipRequestState;
namespace tokens = services::community_tokens;

constexpr const char* kCommunity = "0xc1";
// A public key in the uncompressed form: the prefix 04 and then 128 hex digits. It is the one
// member besides the user that load() puts into the community.
const std::string kOther = "0x04" + std::string(128, 'b');

// The symbol comes from the address, so address "A" has symbol "SA". Chain 10 is the default
// because the permissions and the holder calls below mostly use that chain.
CommunityTokenDto token(const std::string& address, std::int64_t chainId = 10,
                        PrivilegesLevel level = PrivilegesLevel::Community) {
  CommunityTokenDto t;
  t.communityId = kCommunity;
  t.address = address;
  t.chainId = chainId;
  t.symbol = "S" + address;
  t.privilegesLevel = level;
  return t;
}

// An empty error stands for a token that was stored; a text stands for a failed attempt, which the
// module must not add to the list.
tokens::CommunityTokenDeploymentArgs stored(const CommunityTokenDto& t, const std::string& error) {
  tokens::CommunityTokenDeploymentArgs a;
  a.communityToken = t;
  a.error = error;
  return a;
}

services::community::CommunityMemberArgs memberArgs(const std::string& pubKey) {
  services::community::CommunityMemberArgs a;
  a.communityId = kCommunity;
  a.pubKey = pubKey;
  a.requestId = "r";
  return a;
}

// Runs the main module over community and token services that post to a real thread pool, while
// the bridge and the backend calls are recorded. A test changes the module through the bus, the
// view or the module itself, then reads the section's models, the posted requests and the console
// lines.
class CommunityEvents : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    bindProfileSettings();
    // One worker answers the requests in the order they were posted.
    pool = core::tasks::newThreadPool(1);
    // The base fixture's two services are released before they are replaced by ones that use this
    // pool. The token service is given the community service, so that one has to be made first.
    communityTokens->release();
    communities->release();
    communities = services::community::newService(bus, pool, nullptr, activityCenter, nullptr);
    communityTokens = services::community_tokens::newService(
        bus, pool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, communities, nullptr);
    // Comes last because the first load() builds the module, which has to find the new services in
    // place.
    load(1, false);
  }
  void TearDown() override {
    // The pool goes down first, then the answers it has already queued are delivered while the
    // module and the services still exist. Only after that does the base fixture take them apart.
    core::tasks::teardown(*pool);
    fake().deliverSignals();
    MainModuleTest::TearDown();
  }

  std::shared_ptr<core::tasks::ThreadPool> pool;

  // The community with the user in this role (and on its control node when told), the user and
  // one other member, and a permission on token "0xabcdef" of chain 10.
  void load(int role, bool controlNode, JsonNode permissions = JsonNode::object()) {
    // The role argument sets the user's role in the community record itself. The user's entry in
    // the member list has role 1 in any case, and the other member has no roles.
    JsonNode record = {{"id", kCommunity},
                       {"name", "Tokens"},
                       {"joined", true},
                       {"isMember", true},
                       {"memberRole", role},
                       {"isControlNode", controlNode},
                       {"tokenPermissions", permissions},
                       {"members", {{ownKey(), {{"roles", {1}}}}, {kOther, JsonNode::object()}}}};
    loadCommunities(JsonNode::array({record}));
    // The first call builds the module and sends the three load reports. Later calls keep the
    // module and announce the changed record as an edit, so a test can go through several roles or
    // permissions without a new module.
    if (!module) {
      buildAndLoad();
      for (const char* report : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
        bus->emit(report);
    } else {
      // The community is read back from the service after loadCommunities, so the event carries
      // the new record and not the one from the call before.
      auto args = std::make_shared<services::community::CommunityArgs>();
      args->community = communities->getCommunityById(kCommunity);
      bus->emit("communityEdited", args);
    }
    // The member list is filled when QML asks; what that posts is answered here.
    main().loadMembersForSectionId(kCommunity);
    // Waits for the requests that loading the members caused and throws their lines away. Without
    // this they would show up in the test's own first posted().
    posted();
    mark();
  }

  modules::shared::TokenModel& tokenList() {
    return *view().model().getItemById(kCommunity).communityTokensModel;
  }
  modules::shared::member_model::Model& memberList() {
    return *view().model().getItemById(kCommunity).membersModel;
  }
  // Addresses in row order, so a comparison checks the order of the tokens as well as which ones
  // are there.
  std::vector<std::string> addresses() {
    std::vector<std::string> out;
    for (const auto& item : tokenList().items()) out.push_back(item.tokenDto.address);
    return out;
  }
  // Puts the row straight into the section's model and does not tell the token service, which
  // therefore does not know the token. Each row gets its own owners model.
  void addToken(const CommunityTokenDto& t) {
    CommunityTokenItem item;
    item.tokenDto = t;
    item.tokenOwnersModel = dispatch::make<modules::shared::TokenOwnersModel>();
    tokenList().appendItem(item);
  }
  // The arguments are wrapped as exactly the type passed in, so a test has to pass the type that
  // the event's handler reads.
  template <class Args>
  void emit(std::string_view event, Args args) {
    bus->emit(event, std::make_shared<Args>(std::move(args)));
  }
  // What was posted to the pool since the last call, as "slot communityId", once every task has
  // answered (a sentinel request goes last); the answers are delivered.
  Lines posted() {
    // With one worker the answers arrive in the order of the requests. Once the sentinel's answer
    // is queued, the answers to all earlier requests are queued too.
    communities->asyncReevaluateCommunityMembersPermissions("sentinel");
    auto sentinelArrived = [] {
      for (const auto& queued : fake().queuedSignals())
        if (queued.payload.find("sentinel") != std::string::npos) return true;
      return false;
    };
    // The wait ends after ten seconds at the latest, and then the lines hold whatever has arrived
    // by that time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!sentinelArrived() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Lines out;
    for (const auto& queued : fake().queuedSignals()) {
      // The sentinel is the helper's own request and must not count as one of the test's.
      if (queued.payload.find("sentinel") != std::string::npos) continue;
      const auto json = JsonNode::parse(queued.payload);
      out.push_back(queued.slot + " " + json.value("communityId", std::string()));
    }
    // The lines are collected before the delivery empties the queue. A request that a delivered
    // answer causes in turn belongs to the next call of posted().
    fake().deliverSignals();
    return out;
  }
  // Counts exact matches among all recorded backend calls, starting from the first one and not
  // from the last mark().
  std::size_t requestsOf(const std::string& method) {
    std::size_t n = 0;
    for (const auto& m : methodsFrom(0)) n += m == method;
    return n;
  }
};

// Without an owner token the summary keeps its shape with empty texts, and the unique key is chain
// 0, an underscore and no address. With several, the first owner token in the list wins: "A" on
// chain 10 gives "10_A", although "B" is an owner token too, and the community token before it is
// passed over.
TEST_F(CommunityEvents, TheOwnerTokenSummary) {
  EXPECT_EQ(main().getOwnerTokenAsJson(kCommunity),
            R"({"symbol":"","chainName":"","accountName":"","accountAddress":"",)"
            R"("contractUniqueKey":"0_"})");
  addToken(token("0xcommunity"));
  addToken(token("A", 10, PrivilegesLevel::Owner));
  addToken(token("B", 5, PrivilegesLevel::Owner));
  EXPECT_EQ(main().getOwnerTokenAsJson(kCommunity),
            R"({"symbol":"SA","chainName":"","accountName":"","accountAddress":"",)"
            R"("contractUniqueKey":"10_A"})");
  // An unknown community gives an empty text, which is not JSON, unlike the empty summary of a
  // known community without an owner token.
  EXPECT_EQ(main().getOwnerTokenAsJson("0xnone"), "");
}

TEST_F(CommunityEvents, SlotOperationsCallWhatTheyShould) {
  const auto before = methodsFrom(0).size();
  main().addressWasShown("");
  EXPECT_EQ(methodsFrom(0).size(), before);
  main().windowActivated();
  main().windowDeactivated();
  const Lines after = methodsFrom(0);
  ASSERT_EQ(after.size(), before + 2);
  // The order tells the two apart: activating the window slows the archive import down, and
  // deactivating it speeds the import up.
  EXPECT_EQ(Lines(after.end() - 2, after.end()),
            (Lines{"tevuext_slowdownArchivesImport", "tevuext_speedupArchivesImport"}));

  Lines keychain;
  bus->on("keychainServiceSuccess", backend::newUuid(), lifetime, [&](const backend::ArgsPtr& a) {
    auto r = backend::argsAs<services::wallet_account::PasswordProvidedArgs>(a);
    keychain.push_back("success " + r->keyUid + "|" + r->password);
  });
  bus->on("keychainServiceError", backend::newUuid(), lifetime, [&](const backend::ArgsPtr& a) {
    auto r = backend::argsAs<services::wallet_account::KeychainErrorArgs>(a);
    keychain.push_back("error " + r->errCode + "|" + r->errType + "|" + r->errDescription);
  });
  // The view passes on only whether storing worked, so the events carry empty fields: "success |"
  // has no key uid and no password, "error ||" no code, type or description.
  view().credentialStoredToKeychainResult(true);
  view().credentialStoredToKeychainResult(false);
  EXPECT_EQ(keychain, (Lines{"success |", "error ||"}));
}

TEST_F(CommunityEvents, HoldersLoadingIsMarkedOnlyForATokenWithoutHolders) {
  addToken(token("0xheld"));
  addToken(token("0xbare"));
  backend::collectibles::CollectibleOwner owner;
  owner.address = "0xwallet";
  tokenList().setCommunityTokenOwners(
      10, "0xheld",
      {{"", "", "", std::make_shared<backend::collectibles::CollectibleOwner>(owner)}}, false);
  // Clears the flag before the calls, so a true value afterwards could only come from
  // startTokenHoldersManagement.
  tokenList().setCommunityTokenHoldersLoading(10, "0xheld", false);
  // Neither token is in the service's list, so the service refuses both.
  main().startTokenHoldersManagement(kCommunity, 10, "0xheld");
  main().startTokenHoldersManagement(kCommunity, 10, "0xbare");
  // The flag depends on the row's holders and not on the service's answer: both calls are refused,
  // yet the token without holders is marked as loading and the one with a holder is not.
  EXPECT_FALSE(tokenList().items()[0].tokenHoldersLoading);
  EXPECT_TRUE(tokenList().items()[1].tokenHoldersLoading);
  EXPECT_EQ(consoleLinesWith("can't get token holders - not privileged user").size(), 2u);
  EXPECT_FALSE(communityTokens->tokenHoldersManagementStarted());
}

TEST_F(CommunityEvents, PopupsArePreparedOnceAndDestroyedSafely) {
  EXPECT_EQ(shared_test::objectOf(view().getAuthenticationModule()), nullptr);
  view().prepareSigningModule();
  const void* first = shared_test::objectOf(view().getSigningModule());
  // Preparing again keeps the object that is already there, so a pointer QML holds stays valid,
  // but the change signal is sent a second time.
  view().prepareSigningModule();
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(shared_test::objectOf(view().getSigningModule()), first);
  EXPECT_EQ(shared_test::take(view()), (Lines{"signingModuleChanged", "signingModuleChanged"}));
  // This popup was never prepared. Destroying it is harmless and is still announced.
  view().destroyQuenletManagementModule();
  EXPECT_EQ(shared_test::take(view()), Lines{"quenletManagementModuleChanged"});
  view().prepareAuthenticationModule();
  EXPECT_NE(shared_test::objectOf(view().getAuthenticationModule()), nullptr);
  view().destroyAuthenticationModule();
  EXPECT_EQ(shared_test::objectOf(view().getAuthenticationModule()), nullptr);

  EXPECT_EQ(shared_test::objectOf(view().getChatSectionModule()) != nullptr, true);
  view().prepareCommunitySectionModuleForCommunityId(kCommunity);
  // A prepared community section can be read once. The next read gives null, and the console holds
  // one line about a community key that does not exist.
  EXPECT_NE(shared_test::objectOf(view().getCommunitySectionModule()), nullptr);
  EXPECT_EQ(shared_test::objectOf(view().getCommunitySectionModule()), nullptr);
  EXPECT_EQ(consoleLinesWith("main-module, unexisting community key").size(), 1u);
}

TEST_F(CommunityEvents, PopupsPreparedAndDestroyedThreeTimesLeaveNoHandler) {
  const Lines events = {"quenletStateUpdated", "quenletExportPublicKeysFinished",
                        "quenletSignFinished"};
  std::vector<std::size_t> before;
  // Other parts of the module may listen to these events as well, so the counts are compared with
  // those from before the first popup and not with zero.
  for (const auto& event : events) before.push_back(bus->handlerCount(event));
  for (int round = 0; round < 3; ++round) {
    view().prepareAuthenticationModule();
    view().prepareSigningModule();
    // Each of the two popups adds one handler. If destroying them left the handlers behind, the
    // second round would show four more than at the start instead of two.
    EXPECT_EQ(bus->handlerCount("quenletStateUpdated"), before[0] + 2);
    view().destroyAuthenticationModule();
    view().destroySigningModule();
  }
  for (std::size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(bus->handlerCount(events[i]), before[i]) << events[i];
}

TEST_F(CommunityEvents, ChatSectionBeforeTheChatsLoadIsEmpty) {
  // The fixture's module has already had its load reports. It is built again here without them, so
  // no chat section exists yet.
  module.reset();
  build();
  EXPECT_EQ(shared_test::objectOf(view().getChatSectionModule()), nullptr);
}

TEST_F(CommunityEvents, StoredDeploymentsAndDeployStates) {
  emit("communityTokens-communityTokenDeploymentStored", stored(token("0xerr"), "failed"));
  EXPECT_EQ(addresses(), Lines{});
  EXPECT_EQ(consoleLinesWith("due to error storing community token").size(), 1u);

  tokens::OwnerTokenDeploymentArgs pair;
  // Until the contracts have addresses, the pair is listed under the transaction hash with a
  // suffix. With hash "h" these are "h-owner" and "h-master", and the status event below finds the
  // rows by that hash and gives them the real addresses.
  pair.ownerToken = token("h-owner", 10, PrivilegesLevel::Owner);
  pair.masterToken = token("h-master", 10, PrivilegesLevel::Master);
  emit("communityTokens-ownerTokenDeploymentStored", pair);
  EXPECT_EQ(addresses(), (Lines{"h-owner", "h-master"}));

  tokens::OwnerTokenDeployStatusArgs status;
  status.communityId = kCommunity;
  status.chainId = 10;
  status.ownerContractAddress = "0xowner";
  status.masterContractAddress = "0xmaster";
  status.transactionHash = "h";
  status.deployState = DeployState::Deployed;
  emit("communityTokens-ownerTokenDeployStatus", status);
  EXPECT_EQ(addresses(), (Lines{"0xowner", "0xmaster"}));
  EXPECT_EQ(tokenList().items()[0].tokenDto.deployState, DeployState::Deployed);
  EXPECT_EQ(tokenList().items()[1].tokenDto.deployState, DeployState::Deployed);

  shared_test::take(tokenList());
  // The rows now carry the contract addresses, and a second event with the same hash still reaches
  // them. Only the state differs, so each row announces that one role and nothing else.
  status.deployState = DeployState::Failed;
  emit("communityTokens-ownerTokenDeployStatus", status);
  const auto deployState = modules::shared::tokenRoles.role("deployState");
  EXPECT_EQ(shared_test::take(tokenList()),
            (Lines{"dataChanged 0 0: " + std::to_string(deployState),
                   "dataChanged 1 1: " + std::to_string(deployState)}));
}

// The order matters to whoever reacts to the burn state: by the time that role is announced, the
// row already holds the new supply.
TEST_F(CommunityEvents, BurnsAirdropsAndDestructionsRefreshTheSupplyFirst) {
  addToken(token("0xt"));
  shared_test::take(tokenList());
  tokens::CommunityTokenTransactionArgs burn;
  burn.communityToken = token("0xt");
  burn.communityToken.supply = core::types::UInt256(7);
  burn.status = Status::InProgress;
  emit("communityTokens-communityTokenBurnStatus", burn);
  const Lines lines = shared_test::take(tokenList());
  // The supply (the remaining supply did not change), then the burn state.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.front(),
            "dataChanged 0 0: " + std::to_string(modules::shared::tokenRoles.role("supply")));
  EXPECT_EQ(lines.back(),
            "dataChanged 0 0: " + std::to_string(modules::shared::tokenRoles.role("burnState")));
  EXPECT_EQ(tokenList().items()[0].tokenDto.supply, core::types::UInt256(7));

  burn.communityToken.supply = core::types::UInt256(9);
  emit("communityTokens-communityTokenBurnActionReceived", burn);
  EXPECT_EQ(tokenList().items()[0].tokenDto.supply, core::types::UInt256(9));
  // The second event changed the supply from 7 to 9, and the burn state is still the one from the
  // first event.
  EXPECT_EQ(tokenList().items()[0].burnState, Status::InProgress);
}

// Makes a permission with a single token criterion. The addresses are an object from the chain id
// as text to the contract address, such as "10" to "0xabcdef".
JsonNode permission(int type, const JsonNode& addresses) {
  return {{"type", type}, {"token_criteria", {{{"contract_addresses", addresses}}}}};
}

TEST_F(CommunityEvents, OnlyACompletedAirdropOrDestructionAsksForReevaluation) {
  load(1, false, {{"p", permission(2, {{"10", "0xabcdef"}})}});
  for (const Status status : {Status::Failed, Status::Completed}) {
    SCOPED_TRACE(static_cast<int>(status));
    tokens::AirdropArgs airdrop;
    airdrop.communityToken = token("0xabcdef");
    airdrop.status = status;
    tokens::CommunityTokenTransactionArgs destruct;
    destruct.communityToken = airdrop.communityToken;
    destruct.status = status;
    emit("communityTokens-airdropStatus", airdrop);
    emit("communityTokens-communityTokenRemoteDestructStatus", destruct);
    // Airdrop and destruction ask separately, so a completed pair gives two requests for the same
    // community, and a failed pair gives none.
    const std::size_t asked = status == Status::Completed ? 2 : 0;
    EXPECT_EQ(posted(), Lines(asked, "onAsyncReevaluateCommunityMembersPermissionsCompleted 0xc1"));
  }
}

// A request is due when a permission other than BecomeTokenOwner names the token's address on the
// same chain. Addresses are compared without regard to case, so "0xABCdef" matches "0xAbCdEf", and
// "0xabcdef" on chain 5 does not match chain 10. Two matching permissions still give one request.
TEST_F(CommunityEvents, ReevaluationDecision) {
  struct Case {
    const char* name;
    JsonNode permissions;
    const char* communityId;
    const char* address;
    bool asked;
  };
  const Case cases[] = {
      {"uncached community", JsonNode::object(), "0xnone", "0xabcdef", false},
      {"no criteria", {{"p", {{"type", 2}}}}, kCommunity, "0xabcdef", false},
      {"only BecomeTokenOwner",
       {{"p", permission(6, {{"10", "0xabcdef"}})}},
       kCommunity,
       "0xabcdef",
       false},
      {"two permissions on the token",
       {{"p", permission(2, {{"10", "0xabcdef"}})}, {"q", permission(4, {{"10", "0xabcdef"}})}},
       kCommunity,
       "0xabcdef",
       true},
      {"mixed case", {{"p", permission(2, {{"10", "0xABCdef"}})}}, kCommunity, "0xAbCdEf", true},
      {"another chain", {{"p", permission(2, {{"5", "0xabcdef"}})}}, kCommunity, "0xabcdef", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the permissions of the cached community through an edit and drains the requests
    // that causes, so posted() below shows only the decision's own.
    load(1, false, c.permissions);
    main().onRequestReevaluateMembersPermissionsIfRequired(c.communityId, 10, c.address);
    EXPECT_EQ(posted(),
              c.asked
                  ? Lines{std::string("onAsyncReevaluateCommunityMembersPermissionsCompleted ") +
                          c.communityId}
                  : Lines{});
  }
}

TEST_F(CommunityEvents, TokenDetailsReplaceTheListAndClearTheLoadingFlag) {
  struct Case {
    const char* name;
    JsonNode tokens;
    JsonNode details;
    Lines addresses;
    bool logged;
  };
  const JsonNode a = {{"address", "0xa"}, {"chainId", 10}, {"communityId", kCommunity}};
  const JsonNode b = {{"address", "0xb"}, {"chainId", 10}, {"communityId", kCommunity}};
  // Holds the fields that a readable entry has in these cases. The malformed case has the address
  // alone, and that makes reading the details fail.
  auto detail = [](const char* address, const char* remaining) {
    return JsonNode{{"address", address},
                    {"remainingSupply", remaining},
                    {"burnState", 2},
                    {"remoteDestructedAddresses", JsonNode::array()},
                    {"destructedAmount", "0"}};
  };
  const Case cases[] = {
      {"empty", JsonNode::array(), JsonNode::array(), {}, false},
      {"first equal address wins",
       JsonNode::array({a}),
       {detail("0xa", "5"), detail("0xa", "6")},
       {"0xa"},
       false},
      {"a token without details gets no item",
       {a, b},
       JsonNode::array({detail("0xa", "5")}),
       {"0xa"},
       true},
      {"malformed details keep the tokens",
       JsonNode::array({a}),
       {{{"address", "0xa"}}},
       {"0xold"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts with one old row and the loading flag set, so the result shows whether the
    // list was replaced or kept. The flag has to be cleared in both cases, or the view would go on
    // showing a loading state.
    tokenList().setItems({});
    addToken(token("0xold"));
    view().model().setTokensLoading(kCommunity, true);
    tokens::CommunityTokensDetailsArgs args;
    args.communityId = kCommunity;
    for (const auto& t : c.tokens)
      args.communityTokens.push_back(services::community::toCommunityTokenDto(t));
    args.communityTokenJsonItems = c.details;
    // The console lines add up over the rounds, so only the difference belongs to this case.
    const auto before = consoleLinesWith("Token details not found for token").size();
    emit("communityTokens-communityTokenDetailsLoaded", args);
    EXPECT_EQ(addresses(), c.addresses);
    EXPECT_FALSE(view().model().getItemById(kCommunity).tokensLoading);
    EXPECT_EQ(consoleLinesWith("Token details not found for token").size() - before,
              c.logged ? 1u : 0u);
  }
  EXPECT_EQ(consoleLinesWith("Token details could not be read").size(), 1u);
  // The malformed case runs last and keeps the old list, so its single row is still there.
  EXPECT_EQ(tokenList().items().size(), 1u);
}

TEST_F(CommunityEvents, HoldersFetchedPassTheOwnerFlag) {
  // The owner token of a community the user owns shows the user's own key on every holder row.
  for (const int role : {1, 4}) {
    SCOPED_TRACE(role);
    load(role, false);
    // Loading the members as an owner sets this flag, as the members test below shows, so it is
    // put back before the owners arrive.
    view().model().setTokensLoading(kCommunity, false);
    tokenList().setItems({});
    addToken(token("0xo", 10, PrivilegesLevel::Owner));
    backend::collectibles::CollectibleOwner owner;
    owner.address = "0xwallet";
    tokens::CommunityTokenOwnersArgs args;
    args.communityId = kCommunity;
    args.chainId = 10;
    args.contractAddress = "0xo";
    args.owners = {
        {kOther, "Other", "", std::make_shared<backend::collectibles::CollectibleOwner>(owner)}};
    emit("communityTokens-communityTokenOwnersFetched", args);
    const auto& holders = *tokenList().items()[0].tokenOwnersModel;
    ASSERT_EQ(holders.getCount(), 1);
    // The fetched holder is the other member. With role 1 the row shows the user's own key
    // instead, and with role 4 it does not.
    EXPECT_EQ(holders.items()[0].contactId == ownKey(), role == 1);
  }
}

TEST_F(CommunityEvents, InfiniteSupplyAsksNoRemainingSupply) {
  auto t = token("0xinf");
  t.infiniteSupply = true;
  t.deployState = DeployState::Deployed;
  // The service knows this token as well, so a missing request is due to the infinite supply and
  // not to an unknown token.
  communityTokens->communityTokensCache = {t};
  emit("communityTokens-communityTokenDeploymentStored", stored(t, ""));
  EXPECT_EQ(addresses(), Lines{"0xinf"});
  EXPECT_EQ(requestsOf("communitytokens_remainingSupply"), 0u);
}

TEST_F(CommunityEvents, RequestsToJoinAndMembership) {
  // Progress flags, cancellation, airdrop addresses.
  emit("acceptRequestToJoinLoading", memberArgs(kOther));
  // Dereferencing rowOf() needs the member to have a row, which load() has made sure of. The
  // progress flag is set by the loading event and cleared by the approval below.
  EXPECT_TRUE(memberList().items()[*memberList().rowOf(kOther)]->requestToJoinLoading);
  emit("communityMemberApproved", memberArgs(kOther));
  EXPECT_FALSE(memberList().items()[*memberList().rowOf(kOther)]->requestToJoinLoading);

  services::community::CommunityRequestArgs accepted;
  accepted.communityRequest.id = "r";
  accepted.communityRequest.communityId = kCommunity;
  accepted.communityRequest.publicKey = kOther;
  emit("requestToJoinCommunityAccepted", accepted);
  EXPECT_EQ(consoleLinesWith("Request to join doesn't have an airdrop address").size(), 1u);
  // The last value of an entry marks an address chosen for airdrops. Two are marked here, and the
  // later one, "0xlater", ends up on the member's row.
  accepted.communityRequest.revealedAccounts = {
      {"0xfirst", {}, true}, {"0xnot", {}, false}, {"0xlater", {}, true}};
  emit("requestToJoinCommunityAccepted", accepted);
  EXPECT_EQ(memberList().items()[*memberList().rowOf(kOther)]->airdropAddress, "0xlater");

  const auto before = memberList().getCount();
  services::community::CanceledCommunityRequestArgs canceled;
  canceled.communityId = kCommunity;
  canceled.requestId = "r";
  canceled.pubKey = kOther;
  // The same cancellation is sent twice. The first removes the member's row and the second finds
  // none, so the count falls by one and not by two.
  for (int i = 0; i < 2; ++i) emit("requestToJoinCommunityCanceled", canceled);
  EXPECT_EQ(memberList().getCount(), before - 1);
  EXPECT_FALSE(memberList().rowOf(kOther).has_value());
}

TEST_F(CommunityEvents, MembershipStateChanges) {
  struct Case {
    const char* name;
    int role;
    bool controlNode;
    bool own;
    State state;
    bool banned;          // the row's ban flag afterwards
    Lines viewSignals;    // the main view's
    Lines globalSignals;  // GlobalEvents'
    State memberState;    // the other member's afterwards
  };
  const std::string name = "Tokens";
  // A change to the user's own membership is told through GlobalEvents, and only the ban sets the
  // section's ban flag. A change to another member reaches that member's row for roles 1 and 4 but
  // not for role 0, and the view's notification comes only for the ban on the control node, not
  // for the cancellation there.
  const Case cases[] = {
      {"own kick",
       0,
       false,
       true,
       State::Kicked,
       false,
       {},
       {"showCommunityMemberKickedNotification"},
       State::None},
      {"own ban with messages",
       0,
       false,
       true,
       State::BannedWithAllMessagesDelete,
       true,
       {},
       {"showCommunityMemberBannedNotification"},
       State::None},
      {"other cancel on control node",
       1,
       true,
       false,
       State::Canceled,
       false,
       {},
       {},
       State::Canceled},
      {"other ban on control node",
       1,
       true,
       false,
       State::Banned,
       false,
       {"communityMemberStatusEphemeralNotification"},
       {},
       State::Banned},
      {"other ban by an admin off the node",
       4,
       false,
       false,
       State::Banned,
       false,
       {},
       {},
       State::Banned},
      {"other ban seen by a member", 0, false, false, State::Banned, false, {}, {}, State::None},
  };
  auto events = global::globalEventsInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.role, c.controlNode);
    // The module is kept between the rounds, so the ban flag and the member's state are put back
    // by hand, and signals from loading are drained before the event is sent.
    view().model().setAmIBanned(kCommunity, false);
    memberList().setMembershipRequestState(kOther, State::None);
    shared_test::take(view());
    shared_test::take(*events);
    services::community::CommunityMemberStatusUpdatedArgs status;
    status.communityId = kCommunity;
    // The own cases name the user's key, so the other member's row has to stay at None in them.
    status.memberPubkey = c.own ? ownKey() : kOther;
    status.state = c.state;
    emit("communityMemberStatusChanged", status);
    EXPECT_EQ(view().model().getItemById(kCommunity).isBanned, c.banned);
    EXPECT_EQ(shared_test::take(view()), c.viewSignals);
    EXPECT_EQ(shared_test::take(*events), c.globalSignals);
    EXPECT_EQ(memberList().items()[*memberList().rowOf(kOther)]->membershipRequestState,
              c.memberState);
  }
  EXPECT_EQ(consoleLinesWith("You were kicked from Tokens").size(), 0u);  // a signal, not a log
}

TEST_F(CommunityEvents, LoadingMembersAsksForTokenDetailsOnlyForOwnersAndTokenMasters) {
  // Role 4 runs first and role 1 second, so the expected false for role 4 has to hold even after
  // the fixture's own load as role 1.
  for (const int role : {4, 1}) {
    SCOPED_TRACE(role);
    load(role, false);
    // load() has already loaded the members once and drained the answers. This second load shows
    // that the requests of an owner are sent again and are not skipped because the members are
    // there.
    view().loadMembersForSectionId(kCommunity);
    EXPECT_TRUE(view().model().getItemById(kCommunity).membersLoaded);
    // Read before posted() delivers the answers, because the arrival of the token details clears
    // the flag.
    EXPECT_EQ(view().model().getItemById(kCommunity).tokensLoading, role == 1);
    const Lines expected = role == 1
                               ? Lines{"onCommunityTokensDetailsLoaded 0xc1",
                                       "onAsyncGetRevealedAccountsForAllMembersCompleted 0xc1"}
                               : Lines{};
    EXPECT_EQ(posted(), expected);
  }
  // A section that does not exist is reported on the console and leaves the known one alone.
  view().loadMembersForSectionId("0xnone");
  EXPECT_EQ(consoleLinesWith("Cannot load members for section").size(), 1u);
}

TEST_F(CommunityEvents, ActivityCenterShowsOnlyTheStatesItKnows) {
  using modules::main::activity_center::toActivityCenterMembershipStatus;
  using AC = services::chat::ActivityCenterMembershipStatus;
  EXPECT_EQ(toActivityCenterMembershipStatus(State::Pending), AC::Pending);
  EXPECT_EQ(toActivityCenterMembershipStatus(State::DeclinedPending), AC::DeclinedPending);
  // A state without a counterpart gives no value instead of a default, so the caller has to check
  // the result before using it.
  EXPECT_EQ(toActivityCenterMembershipStatus(State::Banned), std::nullopt);
}

}  // namespace
}  // namespace main_test
