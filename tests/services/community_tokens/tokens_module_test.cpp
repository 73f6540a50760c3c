// The community tokens module over the services: its view's face, the events it relays to
// QML, the owner token details, and the fee requests with the pending action they record.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "backend/accounts.h"
#include "global/text_helpers.h"
#include "modules/main/communities/tokens/fee_inputs.h"
#include "modules/shared/class_table.h"
#include "services/community/dto/token_permission.h"
#include "services/community/event_args.h"
#include "services/currency/currency_amount.h"
#include "services/network/service.h"
#include "services/transaction/event_args.h"
#include "tokens_screen_fixture.h"

namespace services::community_tokens::testing {
namespace {

namespace tokens_screen = modules::main::communities::tokens;
using community::CommunityDto;
using community::TokenPermissionType;
using core::types::CommunityTokenType;
using test_support::FakeValue;
using tokens_screen::ContractAction;

constexpr const char* kFromAddress = "0x00000000000000000000000000000000000000a1";
// The two numbers differ by one and sit on either side of the limit: this one is the first that no
// longer fits in 256 bits, the next one is the largest that does.
const std::string kTwoTo256 =
    "115792089237316195423570985008687907853269984665640564039457584007913129639936";
const std::string kMaxUInt256 =
    "115792089237316195423570985008687907853269984665640564039457584007913129639935";

// A permission with a single criterion, whose map gives the contract's address by chain id. This
// is where the module finds the owner and master tokens of a community.
community::CommunityTokenPermissionDto permission(TokenPermissionType type,
                                                  std::map<std::int64_t, std::string> contracts) {
  community::CommunityTokenPermissionDto p;
  p.type = type;
  community::TokenCriteriaDto criterion;
  criterion.contractAddresses = std::move(contracts);
  p.tokenCriteria = {criterion};
  return p;
}

class TokensModuleTest : public TokensScreenTest {
 protected:
  // A community of the user with this name, its owner and master tokens on chain 10 when asked.
  void holdOwned(const std::string& id, const std::string& name, bool ownerAndMaster) {
    CommunityDto c;
    c.id = id;
    c.name = name;
    c.joined = true;
    c.memberRole = core::types::MemberRole::Owner;
    // These permissions are how the module knows the two tokens exist. With them collectibles and
    // assets can be deployed and the owner tokens cannot; without them it is the other way round.
    if (ownerAndMaster) {
      c.tokenPermissions = {
          {"a", permission(TokenPermissionType::BecomeTokenOwner, {{10, "0xowner"}})},
          {"b", permission(TokenPermissionType::BecomeTokenMaster, {{10, "0xmaster"}})}};
    }
    // Goes through the service's own update path, so a second call with the same id replaces the
    // community. The naming test uses this to rename one community again and again.
    communities->handleCommunityUpdates({c}, {});
  }
  // Looks at the calls since the last mark(), so a request made on purpose beforehand does not
  // count.
  bool askedRoutes() { return !paramsOf("wallet_getSuggestedRoutesAsync").empty(); }
  // A community id as the stand-in makes them, which the key conversions read.
  static std::string communityKey() { return "0x02" + std::string(64, 'c'); }
};

TEST_F(TokensModuleTest, TheViewsFaceInOrder) {
  using shared_test::ClassTable;
  // The whole table is compared as text and in order. Renaming, retyping, adding or moving a
  // property, signal or slot fails here, which matters because QML reaches the view by these names
  // and argument lists.
  EXPECT_EQ(
      shared_test::classTable(tokens_screen::View::staticClassInfo()),
      (ClassTable{
          "View",
          {"property ownerTokenDetails: QString read getOwnerTokenDetails notify "
           "ownerTokenDetailsChanged"},
          {"signal signingRequested(keyUid: QString, txHash: QString, path: QString, address: "
           "QString)",
           "signal transactionError(error: QString)",
           "signal ownerTokenReceived(communityId: QString, communityName: QString, chainId: "
           "qlonglong, contractAddress: QString)",
           "signal communityTokenReceived(name: QString, symbol: QString, image: QString, "
           "communityId: QString, communityName: QString, balance: QString, chainId: qlonglong, "
           "txHash: QString, isFirst: bool, tokenType: qlonglong, accountName: QString, "
           "accountAddress: QString)",
           "signal ownershipNodeLost(communityId: QString, communityName: QString)",
           "signal ownerTokenDetailsChanged()",
           "signal suggestedRoutesReady(uuid: QString, nativeCryptoCurrency: QVariant, "
           "fiatCurrency: QVariant, costPerPath: QString, errCode: QString, errDescription: "
           "QString)"},
          {"slot authenticateAndTransfer(): void", "slot onSigningResult(signature: QString): void",
           "slot computeDeployCollectiblesFee(uuid: QString, communityId: QString, fromAddress: "
           "QString, name: QString, symbol: QString, description: QString, supply: QString, "
           "infiniteSupply: bool, transferable: bool, selfDestruct: bool, chainId: qlonglong, "
           "imageCropInfoJson: QString): void",
           "slot computeDeployAssetsFee(uuid: QString, communityId: QString, fromAddress: "
           "QString, name: QString, symbol: QString, description: QString, supply: QString, "
           "infiniteSupply: bool, chainId: qlonglong, imageCropInfoJson: QString): void",
           "slot computeDeployTokenOwnerFee(uuid: QString, communityId: QString, fromAddress: "
           "QString, ownerName: QString, ownerSymbol: QString, ownerDescription: QString, "
           "masterName: QString, masterSymbol: QString, masterDescription: QString, chainId: "
           "qlonglong, imageCropInfoJson: QString): void",
           "slot removeCommunityToken(communityId: QString, chainId: qlonglong, address: QString): "
           "void",
           "slot refreshCommunityToken(chainId: qlonglong, address: QString): void",
           "slot computeAirdropFee(uuid: QString, communityId: QString, tokensJsonString: "
           "QString, walletsJsonString: QString, addressFrom: QString): void",
           "slot computeSetSignerFee(uuid: QString, communityId: QString, chainId: qlonglong, "
           "contractAddress: QString, addressFrom: QString): void",
           "slot computeSelfDestructFee(uuid: QString, collectiblesToBurnJsonString: QString, "
           "contractUniqueKey: QString, addressFrom: QString): void",
           "slot computeBurnFee(uuid: QString, contractUniqueKey: QString, amount: QString, "
           "addressFrom: QString): void",
           "slot declineOwnership(communityId: QString): void",
           "slot asyncGetOwnerTokenDetails(communityId: QString): void",
           "slot getOwnerTokenDetails(): QString", "slot stopUpdatesForSuggestedRoute(): void"}}));
  auto& module = tokensScreen();
  // Before an answer has come in the details are an empty text, not an empty JSON object.
  EXPECT_EQ(call(module.view(), "getOwnerTokenDetails"), FakeValue(std::string()));
}

TEST_F(TokensModuleTest, LoadPublishesAndSubscribesEightHandlersThatDeleteDrops) {
  const std::vector<std::string> events = {"communityTokens-ownerTokenReceived",
                                           "communityTokens-communityTokenReceived",
                                           "communityLostOwnership",
                                           "communityTokens-ownerTokenOwnerAddress",
                                           "communityTokensChanged",
                                           "suggestedRoutesReady",
                                           "signRouterTransactions",
                                           "transactionSent"};
  // Other services may listen to the same events, so the counts are taken first and the module is
  // judged by the difference.
  std::vector<std::size_t> before;
  for (const auto& e : events) before.push_back(bus->handlerCount(e));
  auto& module = tokensScreen();
  bool published = false;
  // The second argument of the call is the property's name. Other context properties may be set as
  // well, so one match among them is enough.
  for (const auto& c : fake().callsTo("dos_qqmlcontext_setcontextproperty"))
    published = published || std::get<std::string>(c.args.at(1)) == "communityTokensModule";
  EXPECT_TRUE(published);
  // Exactly one more handler per event: with two, each relay would reach QML twice.
  for (std::size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(bus->handlerCount(events[i]), before[i] + 1) << events[i];
  // Releasing the module must bring every count back. A handler left behind would run on an object
  // that no longer exists.
  module.release();
  for (std::size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(bus->handlerCount(events[i]), before[i]) << events[i];
}

TEST_F(TokensModuleTest, EventsReachQmlAsTheRelaysSay) {
  auto& module = tokensScreen();
  // Image, community name, transaction hash and the first-time mark are left at their defaults,
  // which explains the empty fields and the false in the expected text.
  const auto received = [&](double amount, bool watchOnly) {
    auto a = std::make_shared<CommunityTokenReceivedArgs>();
    a->name = "Coin";
    a->symbol = "CN";
    a->communityId = kCommunity;
    a->chainId = 10;
    a->amount = amount;
    a->tokenType = 1;
    a->accountName = "Main";
    a->accountAddress = kAlice;
    a->isWatchOnlyAccount = watchOnly;
    backend::emit(*bus, communityTokenReceived, a);
  };
  // Three tokens are emitted and two are relayed: the watch-only one stops at the module. An
  // amount of zero on the user's own account still goes through, as "0.0".
  received(3, true);
  received(0, false);
  received(1.5, false);
  auto lost = std::make_shared<community::CommunityIdArgs>();
  // The service does not know this community, so its name cannot be looked up. The loss is relayed
  // all the same, with an empty name.
  lost->communityId = "0xunknown";
  backend::emit(*bus, community::communityLostOwnership, lost);
  auto owner = std::make_shared<OwnerTokenReceivedArgs>();
  owner->communityId = kCommunity;
  owner->communityName = "C";
  owner->chainId = 10;
  owner->contractAddress = "0xowner";
  backend::emit(*bus, ownerTokenReceived, owner);
  // The end of the signal shared by both tokens: chain 10, no hash, not the first, token type 1,
  // then the account's name and address.
  const std::string tail = ",10,,false,1,Main," + std::string(kAlice) + ")";
  EXPECT_EQ(signalsOf(module.view()),
            (Lines{"communityTokenReceived(Coin,CN,," + std::string(kCommunity) + ",,0.0" + tail,
                   "communityTokenReceived(Coin,CN,," + std::string(kCommunity) + ",,1.5" + tail,
                   "ownershipNodeLost(0xunknown,)",
                   "ownerTokenReceived(" + std::string(kCommunity) + ",C,10,0xowner)"}));
}

TEST_F(TokensModuleTest, OwnerTokenDetailsFollowTheHoldersAnswer) {
  CommunityDto c;
  c.id = kCommunity;
  c.name = "Owned";
  // The master permission is placed first, so the owner's contract has to be picked by type and
  // not by position.
  c.tokenPermissions = {
      {"a", permission(TokenPermissionType::BecomeTokenMaster, {{10, "0xmaster"}})},
      {"b", permission(TokenPermissionType::BecomeTokenOwner, {{10, "0xowner"}})}};
  // Both entries have the address 0xowner but sit on chains 1 and 10. The symbol OWN in the answer
  // shows that chain and address are matched together; by address alone NOPE would win.
  c.communityTokensMetadata = {{{{1, "0xowner"}}, "", "", "NOPE", "", CommunityTokenType::ERC721},
                               {{{10, "0xowner"}}, "", "", "OWN", "", CommunityTokenType::ERC721}};
  communities->handleCommunityUpdates({c}, {});
  holdOwned("0xplain", "Plain", false);
  auto& module = tokensScreen();
  // The worker's call of the holder's address since the last one.
  const auto contractAsked = [&] {
    // The call is made on a worker thread, so it is polled for every 5 ms and given up after 10
    // seconds. The mark() at the end clears it, so the next question sees only its own call.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<JsonNode> params;
    while ((params = paramsOf("communitytokens_ownerTokenOwnerAddress")).empty() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    mark();
    // If time runs out this gives a null node, and the comparison fails instead of reading from an
    // empty list.
    return params.empty() ? JsonNode() : params.back();
  };
  mark();
  call(module.view(), "asyncGetOwnerTokenDetails", {std::string(kCommunity)});
  EXPECT_EQ(contractAsked(), JsonNode::array({10, "0xowner"}));
  // A community without an owner permission is still asked about, with chain 0 and an empty
  // address.
  call(module.view(), "asyncGetOwnerTokenDetails", {std::string("0xplain")});
  EXPECT_EQ(contractAsked(), JsonNode::array({0, ""}));
  call(module.view(), "asyncGetOwnerTokenDetails", {std::string("0xnone")});
  EXPECT_EQ(errorLines("No community with id").size(), 1u);
  EXPECT_NE(errorLines("No community with id").back().find("communityId=0xnone"),
            std::string::npos);

  // The answer is read against the community asked for last that the service knows.
  call(module.view(), "asyncGetOwnerTokenDetails", {std::string(kCommunity)});
  // The answer is emitted by hand, so the outcome does not depend on what the worker brings back
  // or when.
  auto answer = std::make_shared<OwnerTokenOwnerAddressArgs>();
  answer->chainId = 10;
  answer->contractAddress = "0xowner";
  answer->address = kAlice;
  answer->addressName = "Main";
  backend::emit(*bus, ownerTokenOwnerAddress, answer);
  // The chain's name is read from the same service the module uses, so the test does not fix a
  // name of its own. An unknown network gives an empty one.
  const auto network = networkService->getNetworkByChainId(10);
  const std::string chainName = network ? network->chainName() : "";
  // The details are compared as text, so the order of the keys counts too.
  EXPECT_EQ(call(module.view(), "getOwnerTokenDetails"),
            FakeValue(R"({"symbol":"OWN","chainName":")" + chainName +
                      R"(","accountName":"Main","accountAddress":")" + kAlice +
                      R"(","chainId":10,"contractAddress":"0xowner"})"));
  Lines changes;
  for (const auto& line : signalsOf(module.view()))
    if (line == "ownerTokenDetailsChanged") changes.push_back(line);
  // One answer raises one change; asking raises none.
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TokensModuleTest, OwnerAndMasterParametersComeFromTheCommunitysName) {
  const std::string id = communityKey();
  ASSERT_FALSE(id.empty());
  // The symbols are OWN and TM followed by the first three characters of the name in upper case:
  // "Tokens" gives TOK, and "ab", being shorter, gives AB. Characters are counted, not bytes: the
  // first three letters of "Привет" take six bytes, and the emoji of the last name counts as one
  // character.
  for (const auto& [name, owner, master, ownerSymbol, masterSymbol] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>>{
           {"ab", "Owner-ab", "TMaster-ab", "OWNAB", "TMAB"},
           {"Tokens", "Owner-Tokens", "TMaster-Tokens", "OWNTOK", "TMTOK"},
           // Whole characters, upper-cased: a cut inside one would leave no UTF-8 text.
           {"Привет", "Owner-Привет", "TMaster-Привет", "OWNПРИ", "TMПРИ"},
           {"Ελλάδα", "Owner-Ελλάδα", "TMaster-Ελλάδα", "OWNΕΛΛ", "TMΕΛΛ"},
           {"🙂Guild", "Owner-🙂Guild", "TMaster-🙂Guild", "OWN🙂GU", "TM🙂GU"}}) {
    SCOPED_TRACE(name);
    // Held without owner and master tokens, since with them the request would be refused before it
    // sets any parameters.
    holdOwned(id, name, false);
    auto& module = tokensScreen();
    // The names and symbols passed here ("any", "ANY", "other", "OTH") match nothing expected
    // below, so they prove to be ignored. Of the texts passed in, the two descriptions are the
    // ones that are used.
    call(module.view(), "computeDeployTokenOwnerFee",
         {std::string("u"), id, std::string(kFromAddress), std::string("any"), std::string("ANY"),
          std::string("owner text"), std::string("other"), std::string("OTH"),
          std::string("master text"), std::int64_t{10},
          std::string(R"({"imagePath":"file:///pictures/a%20b.png"})")});
    EXPECT_EQ(module.tempContractAction(), ContractAction::DeployOwnerToken);
    const auto& o = module.tempOwnerDeploymentParams();
    const auto& m = module.tempMasterDeploymentParams();
    EXPECT_EQ(o.name, owner);
    EXPECT_EQ(m.name, master);
    EXPECT_EQ(o.symbol, ownerSymbol);
    EXPECT_EQ(m.symbol, masterSymbol);
    // The route request carries them as JSON text: it refuses bytes that are not UTF-8.
    EXPECT_NO_THROW(JsonNode::array({o.symbol, m.symbol}).dump());
    EXPECT_EQ(o.description, "owner text");
    EXPECT_EQ(m.description, "master text");
    // The file scheme is removed and %20 is decoded to a space, which leaves a plain path.
    EXPECT_EQ(o.base64image, "/pictures/a b.png");
    // The JSON has a path but no cropRect, so there is no crop to keep. With a cropRect the whole
    // text is kept, as the assets test shows.
    EXPECT_EQ(o.croppedImageJson, "");
    // The two tokens are set up differently: a single transferable owner token, against master
    // tokens of unlimited number that can be destroyed remotely.
    EXPECT_EQ(core::types::toDecimal(o.supply), "1");
    EXPECT_TRUE(o.transferable);
    EXPECT_TRUE(m.infiniteSupply);
    EXPECT_TRUE(m.remoteSelfDestruct);
    // The id in its other form.
    EXPECT_EQ(o.tokenUri, backend::compressPk(backend::decompressCommunityKey(id)) + "/");
    // If the conversion gave an empty text, both sides above would be just "/" and still agree.
    // The leading z rules that out.
    EXPECT_EQ(o.tokenUri.substr(0, 1), "z");
    EXPECT_EQ(o.tokenType, core::types::TokenType::ERC721);
    // The next name gets a new module, so none of its parameters can be left over from this one.
    tokensModule->release();
  }
}

TEST_F(TokensModuleTest, RefusedRequestsAskNothingAndKeepThePendingAction) {
  const std::string id = communityKey();
  // The communities are chosen so that each request fails at the intended check. The first one can
  // deploy collectibles but not owner tokens.
  holdOwned(id, "Deployed", true);
  holdOwned("0xbare", "Bare", false);
  // It has both tokens and so passes the ownership check; the id itself is the only thing wrong
  // with it.
  holdOwned("nokey", "Nokey", true);
  auto cached = token(CommunityTokenType::ERC20, kContract);
  // This token is in the cache, so an airdrop of it gets past the lookup and is refused for its
  // type.
  auto unknown = token(CommunityTokenType::Unknown, "0xunknown00000000000000000000000000000000");
  tokens->communityTokensCache = {cached, unknown};
  // A contract is named by chain id and lower-case address joined with an underscore. A key with
  // the address in capitals would not be the one used here.
  const std::string key = "1_" + global::asciiLower(kContract);
  const std::string unknownKey = "1_" + unknown.address;
  const std::string crop = R"({"imagePath":""})";
  struct Case {
    std::string name;
    std::function<void(tokens_screen::Module&)> ask;
    std::string logged;
  };
  const auto collectibles = [&](std::string community, std::string supply, std::string image) {
    // The returned function runs long after this helper has ended, so it must hold its own copies
    // of the arguments. Capturing them by reference would leave it reading dead strings.
    return [=](tokens_screen::Module& m) {
      m.computeDeployCollectiblesFee("x", community, kFromAddress, "N", "S", "D", supply, false,
                                     true, true, 10, image);
    };
  };
  const auto airdrop = [&](std::string tokensJson, std::string wallets) {
    return [=](tokens_screen::Module& m) {
      m.computeAirdropFee("x", tokensJson, wallets, kFromAddress);
    };
  };
  const auto burn = [&](std::string list) {
    return
        [=](tokens_screen::Module& m) { m.computeSelfDestructFee("x", list, key, kFromAddress); };
  };
  // A valid airdrop list. It is used first with broken wallets and at the end with good ones, so
  // only the wallets differ.
  const std::string one = R"([{"contractUniqueKey":")" + key + R"(","amount":"2"}])";
  // Several airdrops start with a good element and break on the second, so the whole list has to
  // be read before anything is sent. The amount of 2^256 with a zero added is ten times 2^256: cut
  // to 256 bits it would read as 0 and look like a valid number.
  const std::vector<Case> cases = {
      {"collectibles without owner and master tokens", collectibles("0xbare", "1", crop),
       "Owner token and master token not deployed"},
      {"owner tokens while they are deployed",
       [&](tokens_screen::Module& m) {
         // The module's own method takes no names or symbols, only the two descriptions, left
         // empty here. The view's slot accepts them but they go no further.
         m.computeDeployTokenOwnerFee("x", id, kFromAddress, "", "", 10, crop);
       },
       "Owner token and master token are deployed or pending"},
      {"a supply that is not decimal", collectibles(id, "12a", crop), "argument=supply"},
      // Wrapped, a supply of 2^256 or more would be priced as its low 256 bits.
      {"a supply of 2^256", collectibles(id, kTwoTo256, crop), "argument=supply"},
      {"a supply far beyond 256 bits", collectibles(id, std::string(90, '9'), crop),
       "argument=supply"},
      {"a community id the conversions cannot read", collectibles("nokey", "1", crop),
       "argument=communityId"},
      {"a crop that is not an object", collectibles(id, "1", "[]"), "argument=imageCropInfoJson"},
      {"a crop without a text path", collectibles(id, "1", R"({"imagePath":5})"),
       "argument=imageCropInfoJson"},
      {"an airdrop whose second element is not cached",
       airdrop(R"([{"contractUniqueKey":")" + key +
                   R"(","amount":"1"},{"contractUniqueKey":"1_0xnone","amount":"1"}])",
               "[]"),
       "msg=\"Contract not found\""},
      {"an airdrop amount that is not decimal",
       airdrop(R"([{"contractUniqueKey":")" + key + R"(","amount":"0x1"}])", "[]"),
       "Error getTokenAndAmountList"},
      {"an airdrop element that is not an object", airdrop("[1]", "[]"),
       "Error getTokenAndAmountList"},
      {"an airdrop amount of 2^256",
       airdrop(R"([{"contractUniqueKey":")" + key + R"(","amount":")" + kTwoTo256 + R"("}])", "[]"),
       "Error getTokenAndAmountList"},
      {"an airdrop whose second amount is beyond 256 bits",
       airdrop(R"([{"contractUniqueKey":")" + key + R"(","amount":"1"},{"contractUniqueKey":")" +
                   key + R"(","amount":")" + kTwoTo256 + R"(0"}])",
               "[]"),
       "Error getTokenAndAmountList"},
      {"an airdrop of an Unknown token",
       airdrop(R"([{"contractUniqueKey":")" + key + R"(","amount":"1"},{"contractUniqueKey":")" +
                   unknownKey + R"(","amount":"1"}])",
               "[]"),
       "contractUniqueKey=" + unknownKey},
      {"an empty airdrop", airdrop("[]", "[]"), "No tokens to airdrop"},
      {"wallets that are not texts", airdrop(one, "[1]"), "argument=walletsJsonString"},
      {"wallets that are no array", airdrop(one, "{}"), "argument=walletsJsonString"},
      {"a burn list of no objects", burn("[1]"), "argument=collectiblesToBurnJsonString"},
      {"a burn list that is no array", burn("{}"), "argument=collectiblesToBurnJsonString"},
      {"an empty burn list", burn("[]"), "No collectibles/assets to burn"},
  };
  auto& module = tokensScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts a known request in place before each case. It comes before mark(), so its own question
    // to the router is not mistaken for one by the refused request.
    module.computeBurnFee("pending", key, "1", kFromAddress);
    clearConsole();
    mark();
    c.ask(module);
    EXPECT_FALSE(askedRoutes());
    // The refused requests use the uuid "x". Still finding "pending" and Burn shows that nothing
    // is recorded until all checks have passed; otherwise a refused request would replace the
    // action the user is about to sign.
    EXPECT_EQ(module.tempUuid(), "pending");
    EXPECT_EQ(module.tempContractAction(), ContractAction::Burn);
    EXPECT_FALSE(errorLines(c.logged).empty());
  }
  // The same airdrop with its wallets read goes out.
  mark();
  // With the same module and cache and a readable wallet list the request goes out, so the
  // refusals above come from the arguments and not from the setup.
  module.computeAirdropFee("drop", one, R"(["0xw"])", kFromAddress);
  EXPECT_TRUE(askedRoutes());
  EXPECT_EQ(module.tempContractAction(), ContractAction::Airdrop);
}

// The largest 256-bit number is an amount like any other: read, never wrapped.
TEST_F(TokensModuleTest, SuppliesAndAmountsUpTo256BitsAreReadAsTyped) {
  struct Case {
    std::string text;
    std::string read;  // in decimal; empty when refused
  };
  // Underscores between digits are skipped, so "1_000" is 1000, and an empty text is zero.
  // Hexadecimal is refused, as is a number with a letter in it, instead of being read up to that
  // letter.
  const Case cases[] = {{kMaxUInt256, kMaxUInt256},
                        {"1_000", "1000"},
                        {"", "0"},
                        {kTwoTo256, ""},
                        {"12a", ""},
                        {"0x1", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // An empty expectation marks a refusal. The empty input is not one of those: it expects "0".
    if (c.read.empty()) {
      // The reader throws; the module turns this into the logged error and the unchanged request
      // that the test before checks.
      EXPECT_THROW(tokens_screen::readSupply(c.text), core::ValueError);
    } else {
      EXPECT_EQ(core::types::toDecimal(tokens_screen::readSupply(c.text)), c.read);
    }
  }
  const std::string id = communityKey();
  // Both tokens are needed, or the deployment below would be refused for their absence and the
  // supply never read.
  holdOwned(id, "Deployed", true);
  tokens->communityTokensCache = {token(CommunityTokenType::ERC20, kContract)};
  const std::string key = "1_" + global::asciiLower(kContract);
  auto& module = tokensScreen();
  mark();
  // The limit holds for airdrop amounts as well: the largest value is accepted here, while one
  // more is refused in the cases above.
  module.computeAirdropFee(
      "drop", R"([{"contractUniqueKey":")" + key + R"(","amount":")" + kMaxUInt256 + R"("}])",
      R"(["0xw"])", kFromAddress);
  EXPECT_TRUE(askedRoutes());
  module.computeDeployCollectiblesFee("deploy", id, kFromAddress, "N", "S", "D", kMaxUInt256, false,
                                      true, true, 10, R"({"imagePath":""})");
  EXPECT_EQ(module.tempUuid(), "deploy");
  // All 78 digits come back, so the supply did not pass through a narrower or floating-point type
  // on its way.
  EXPECT_EQ(core::types::toDecimal(module.tempDeploymentParams().supply), kMaxUInt256);
}

TEST_F(TokensModuleTest, AnAssetsRequestKeepsTheCollectiblesMarksAndAsksTheRouter) {
  const std::string id = communityKey();
  holdOwned(id, "Deployed", true);
  auto& module = tokensScreen();
  const std::string crop =
      R"({"imagePath":"file:///pictures/a%20b.png","cropRect":{"x":0,"y":0,"width":8,"height":8}})";
  // After the supply come infinite, transferable and self-destruct. The last two are set to true
  // here, because the assets request that follows has no such arguments.
  call(module.view(), "computeDeployCollectiblesFee",
       {std::string("c"), id, std::string(kFromAddress), std::string("Badge"), std::string("BDG"),
        std::string("d"), std::string("7"), false, true, true, std::int64_t{10}, crop});
  EXPECT_EQ(module.tempDeploymentParams().tokenType, core::types::TokenType::ERC721);
  // Separates the two requests, so that exactly one question to the router is found below.
  mark();
  call(module.view(), "computeDeployAssetsFee",
       {std::string("a"), id, std::string(kFromAddress), std::string("Coin"), std::string("CN"),
        std::string("d"), std::string("1000"), true, std::int64_t{10}, crop});
  const auto& p = module.tempDeploymentParams();
  EXPECT_EQ(module.tempUuid(), "a");
  EXPECT_EQ(module.tempContractAction(), ContractAction::Deploy);
  // An assets request leaves these two marks as the collectibles request before it set them, so
  // their values depend on the order of the requests. Type, decimals and supply are set anew.
  EXPECT_TRUE(p.transferable);
  EXPECT_TRUE(p.remoteSelfDestruct);
  EXPECT_EQ(p.tokenType, core::types::TokenType::ERC20);
  EXPECT_EQ(p.decimals, 18);
  EXPECT_EQ(core::types::toDecimal(p.supply), "1000");
  // The addresses come from the community's permissions on chain 10, the chain of this request.
  EXPECT_EQ(p.ownerTokenAddress, "0xowner");
  EXPECT_EQ(p.masterTokenAddress, "0xmaster");
  // This JSON has a cropRect, so it is kept word for word, and the path is still taken out of it
  // separately.
  EXPECT_EQ(p.croppedImageJson, crop);
  EXPECT_EQ(p.base64image, "/pictures/a b.png");
  const auto routes = paramsOf("wallet_getSuggestedRoutesAsync");
  ASSERT_EQ(routes.size(), 1u);
  // The send type tells the router that assets are deployed, not collectibles, although both
  // requests fill the same parameters.
  EXPECT_EQ(routes[0][0]["sendType"], static_cast<int>(backend::SendType::CommunityDeployAssets));
  const JsonNode& sentParams = routes[0][0]["communityRouteInputParams"]["deploymentParameters"];
  // The kept marks are not just held in the module: they are part of what the router is asked to
  // price.
  EXPECT_EQ(sentParams["transferable"], true);
  EXPECT_EQ(sentParams["remoteSelfDestruct"], true);
}

TEST_F(TokensModuleTest, AnAirdropIsTheSameForAnyCommunityId) {
  auto cached = token(CommunityTokenType::ERC20, kContract);
  tokens->communityTokensCache = {cached};
  const std::string list =
      R"([{"contractUniqueKey":"1_)" + global::asciiLower(kContract) + R"(","amount":"5"}])";
  auto& module = tokensScreen();
  // Collects the community parameters of both requests. Everything but the community id is the
  // same, so any difference between them could only come from the id.
  std::vector<JsonNode> asked;
  for (const std::string& communityId : {std::string(kCommunity), std::string("0xother")}) {
    mark();
    call(module.view(), "computeAirdropFee",
         {std::string("drop"), communityId, list, std::string(R"(["0xw"])"),
          std::string(kFromAddress)});
    const auto routes = paramsOf("wallet_getSuggestedRoutesAsync");
    ASSERT_EQ(routes.size(), 1u);
    asked.push_back(routes[0][0]["communityRouteInputParams"]);
  }
  // The view's slot takes a community id, but the module's airdrop method has no argument for it.
  // Tokens are found by their contract key alone.
  EXPECT_EQ(asked[0], asked[1]);
  EXPECT_EQ(module.tempContractAction(), ContractAction::Airdrop);
}

TEST_F(TokensModuleTest, TheBurnListCountsAnAmountGivenAsTextAsZero) {
  // An amount counts only when it is a JSON number: 3 is read as 3, while the text "2" becomes 0
  // without an error and its wallet stays in the list. Airdrop lists differ, as they give their
  // amounts as text.
  const auto list = tokens_screen::readBurnList(
      R"([{"walletAddress":"0xa","amount":"2"},{"walletAddress":"0xb","amount":3}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].walletAddress, "0xa");
  EXPECT_EQ(list[0].amount, 0);
  EXPECT_EQ(list[1].amount, 3);
}

TEST_F(TokensModuleTest, OnlyCommunityFeeAnswersReachQml) {
  auto& module = tokensScreen();
  // Emits a complete answer, error texts included, so that the send type alone decides whether it
  // is relayed. Without a cost the list of paths stays empty.
  const auto answer = [&](backend::SendType type, bool withCost) {
    auto a = std::make_shared<transaction::SuggestedRoutesArgs>();
    a->uuid = "u";
    a->sendType = type;
    a->errCode = "-1";
    a->errDescription = "why";
    a->totalCostNativeCryptoCurrency = currency::newCurrencyAmount(1.5, "ETH", "ETH", 4, true);
    a->totalCostFiatCurrency = currency::newCurrencyAmount(3, "USD", "USD", 2, false);
    if (withCost)
      a->costPerPath = {{"1_0xc", currency::newCurrencyAmount(0.5, "ETH", "ETH", 4, true),
                         currency::newCurrencyAmount(1, "USD", "USD", 2, false)}};
    backend::emit(*bus, transaction::suggestedRoutesReady, a);
  };
  // Transfers and swaps answer through the same event. Relaying them would hand the community
  // screens fees for a request they never made.
  answer(backend::SendType::Transfer, true);
  answer(backend::SendType::Swap, true);
  EXPECT_TRUE(signalsOf(module.view()).empty());
  // With no paths the cost is the text "[]", which QML can still parse as a list.
  answer(backend::SendType::CommunityBurn, false);
  answer(backend::SendType::CommunitySetSignerPubKey, true);
  // The text is compared exactly, so key order and number form count: the fiat fee given as 1 is
  // written as 1.0, and the contract key stands last although it comes first in the struct.
  const std::string cost =
      R"([{"nativeCryptoFee":{"amount":0.5,"tokenKey":"ETH","symbol":"ETH","displayDecimals":4,)"
      R"("stripTrailingZeroes":true},"fiatFee":{"amount":1.0,"tokenKey":"USD","symbol":"USD",)"
      R"("displayDecimals":2,"stripTrailingZeroes":false},"contractUniqueKey":"1_0xc"}])";
  // The two totals are passed as objects and the cost per path as JSON text. The error code and
  // its description go through unchanged even when costs are present.
  EXPECT_EQ(signalsOf(module.view()),
            (Lines{"suggestedRoutesReady(u,<object>,<object>,[],-1,why)",
                   "suggestedRoutesReady(u,<object>,<object>," + cost + ",-1,why)"}));
}

}  // namespace
}  // namespace services::community_tokens::testing
