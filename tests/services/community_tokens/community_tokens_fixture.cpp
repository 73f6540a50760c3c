/*
 * Builds the services around the community tokens service on top of the transaction fixture, and
 * takes them down again in reverse order. Tests fill these services through their own update and
 * store methods, and write the token cache directly where they need to. Backend replies are
 * scripted as JSON-RPC texts before the call that uses them, while outgoing timer calls are read
 * back from the fake bridge. Setup ends by clearing the recorded calls and marking the events, so
 * a test starts counting from zero. The clock and the user's public key are shared state that
 * tests rely on.
 */
#include "community_tokens_fixture.h"

#include "backend/rpc.h"
#include "global/debouncer.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "services/accounts/dto/keypair.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace services::community_tokens::testing {

CommunityTokenDto token(CommunityTokenType type, const std::string& address,
                        community::DeployState state, std::int64_t chainId, std::int64_t supply) {
  CommunityTokenDto out;
  out.tokenType = type;
  out.communityId = kCommunity;
  out.address = address;
  // The name takes the first six characters of the address, so "0xC0117A..." gives "Token 0xC011".
  // A shorter address such as "0xo" is used whole and gives "Token 0xo".
  out.name = "Token " + address.substr(0, 6);
  out.symbol = "TKN";
  out.description = "about " + address;
  // The cast turns a negative supply into a huge number, so callers should pass zero or more.
  out.supply = core::types::UInt256(static_cast<std::uint64_t>(supply));
  out.chainId = chainId;
  out.deployState = state;
  return out;
}

// Enums are written as their numbers and the supply as decimal text, "10" for ten, because a
// 256-bit amount does not fit a JSON number without loss.
JsonNode tokenJson(const CommunityTokenDto& token) {
  return JsonNode{{"tokenType", static_cast<int>(token.tokenType)},
                  {"communityId", token.communityId},
                  {"address", token.address},
                  {"name", token.name},
                  {"symbol", token.symbol},
                  {"description", token.description},
                  {"supply", core::types::toDecimal(token.supply)},
                  {"infiniteSupply", token.infiniteSupply},
                  {"transferable", token.transferable},
                  {"remoteSelfDestruct", token.remoteSelfDestruct},
                  {"chainId", token.chainId},
                  {"deployState", static_cast<int>(token.deployState)},
                  {"image", token.image},
                  {"decimals", token.decimals},
                  {"deployer", token.deployer},
                  {"privilegesLevel", static_cast<int>(token.privilegesLevel)}};
}

void CommunityTokensTest::SetUp() {
  static const dispatch::ClassInfo* const classes[] = {
      &Service::staticClassInfo(), &wallet_account::Service::staticClassInfo(),
      &activity_center::Service::staticClassInfo(), &community::Service::staticClassInfo(),
      &global::Debouncer::staticClassInfo()};
  fake();
  // The static flag makes the comma expression run once in the process, at the first SetUp. The
  // meta objects are built before any of the services in the list is created.
  static const bool built = (dispatch::buildMetaObjects(classes), true);
  (void)built;
  // The base runs first because the bus, the pool and the transaction, network, settings and
  // currency services passed on below come from it.
  TransactionServiceTest::SetUp();
  walletAccounts =
      wallet_account::newService(bus, pool, nullptr, nullptr, nullptr, nullptr, nullptr);
  activityCenter = activity_center::newService(bus, nullptr, nullptr);
  communities = community::newService(bus, pool, nullptr, activityCenter, nullptr);
  tokens = newService(bus, pool, networkService, transactions, service, settingsService,
                      walletAccounts, activityCenter, communities, currencyService);
  // The lambda reads the member at each call, so a test moves the service's time by assigning
  // `now`. It holds a pointer to the fixture and must not be called after the fixture is gone.
  tokens->setClock([this] { return now; });
  record(
      {"communityTokens-communityTokenDetailsLoaded", "communityTokens-communityTokenOwnersFetched",
       "communityTokens-communityTokenOwnersLoadingFailed",
       "communityTokens-ownerTokenOwnerAddress", "communityTokens-communityTokenDeploymentStored",
       "communityTokens-ownerTokenDeploymentStored", "communityTokens-communityTokenRemoved",
       "communityTokens-removeCommunityTokenFailed", "communityTokens-communityTokenDeployStatus",
       "communityTokens-ownerTokenDeployStatus", "communityTokens-airdropStatus",
       "communityTokens-communityTokenRemoteDestructStatus",
       "communityTokens-communityTokenBurnStatus", "communityTokens-finaliseOwnershipStatus",
       "communityTokens-communityTokenReceived", "communityTokens-ownerTokenReceived",
       "communityTokens-communityTokenBurnActionReceived", "parseRawActivityCenterNotifications"});
  // The profile is shared by the whole process, so TearDown empties the key again and it does not
  // leak into other tests. The fee tests expect this value as the signer's public key.
  global::userProfileInstance()->pubKey = "0x04me";
  // Creating the services may already have used the bridge; those calls and events are dropped
  // here.
  fake().clearCalls();
  mark();
}

void CommunityTokensTest::TearDown() {
  // The pool stops first, so no task is still running while the services it reports to are
  // released. Signals left over are then taken out so the next test does not receive them.
  core::tasks::teardown(*pool);
  fake().takeSignals();
  global::userProfileInstance()->pubKey.clear();
  tokens->release();
  communities->release();
  activityCenter->release();
  walletAccounts->release();
  TransactionServiceTest::TearDown();
}

void CommunityTokensTest::holdCommunity(core::types::MemberRole role, bool isControlNode,
                                        const std::string& id) {
  community::CommunityDto held;
  held.id = id;
  held.name = "Community " + id;
  held.memberRole = role;
  held.isControlNode = isControlNode;
  held.joined = true;
  // The community goes in through the service's own update path, as a list of one with an empty
  // second list.
  communities->handleCommunityUpdates({held}, {});
}

void CommunityTokensTest::holdAccount(const std::string& address, const std::string& name,
                                      bool watchOnly) {
  auto account = std::make_shared<wallet_account::WalletAccountDto>();
  account->address = address;
  account->name = name;
  // A watch-only account is stored on its own, without a key pair, so this branch returns before
  // one is made.
  if (watchOnly) {
    account->walletType = "watch";
    walletAccounts->storeWatchOnlyAccount(account);
    return;
  }
  // Each address gets a key pair of its own, so two accounts held this way do not share one.
  account->keyUid = "key-" + address;
  auto keypair = std::make_shared<accounts::KeypairDto>();
  keypair->keyUid = account->keyUid;
  keypair->accounts.push_back(account);
  walletAccounts->storeKeypair(keypair);
}

void CommunityTokensTest::scriptResult(const std::string& method, const JsonNode& result) {
  const JsonNode reply = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
  standin_script_reply(method.c_str(), reply.dump().c_str());
}

void CommunityTokensTest::scriptError(const std::string& method, const std::string& message) {
  // The code -32000 lies in the range JSON-RPC leaves to servers for their own errors.
  standin_script_error(method.c_str(), -32000, message.c_str());
}

std::vector<std::int64_t> CommunityTokensTest::timerIntervals() const {
  std::vector<std::int64_t> out;
  // The bridge records the calls of all timers, so the first argument is compared with the holders
  // timer's pointer. The second argument is the interval and has to be stored as a 64-bit integer,
  // or std::get throws.
  for (const auto& call : fake().callsTo("dos_qtimer_set_interval"))
    if (call.args.at(0) ==
        test_support::FakeValue(static_cast<const void*>(tokens->tokenHoldersTimer())))
      out.push_back(std::get<std::int64_t>(call.args.at(1)));
  return out;
}

std::size_t CommunityTokensTest::timerStarts() const {
  std::size_t starts = 0;
  // Starts are filtered by the same pointer, so other timers started through the bridge do not
  // count.
  for (const auto& call : fake().callsTo("dos_qtimer_start"))
    if (call.args.at(0) ==
        test_support::FakeValue(static_cast<const void*>(tokens->tokenHoldersTimer())))
      ++starts;
  return starts;
}

std::vector<JsonNode> CommunityTokensTest::takeAnswers(std::size_t count) {
  std::vector<JsonNode> out;
  for (const auto& result : takeResults(count)) out.push_back(JsonNode::parse(result.payload));
  return out;
}

}  // namespace services::community_tokens::testing
