// The community tokens module end to end over the real bridge offscreen: QML creates a
// community, asks the fee of its owner and master tokens, deploys them signing each hash it is
// asked for, and a second transfer finds nothing pending; then the communities screen loads its
// token list. Once the chain has the owner and master tokens, the community holds their
// permissions and QML deploys a collectible; and a deployment still in flight when the client
// and the backend restart is reported when it finishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/community/event_args.h"
#include "services/community_tokens/event_args.h"
#include "services/general/service.h"
#include "services/transaction/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "community-tokens-module-road";

// Prints what the community tokens module tells QML; kept alive by the engine.
constexpr const char* kListener = R"(import QtQml
QtObject {
  property var tokens: Connections {
    target: communityTokensModule
    function onSuggestedRoutesReady(uuid, nativeCost, fiatCost, costPerPath, errCode, errDescription) {
      console.info("road fee: " + uuid + " [" + errCode + "] " + errDescription)
    }
    function onSigningRequested(keyUid, txHash, path, address) {
      console.info("road sign: " + txHash)
    }
    function onTransactionError(error) { console.info("road error: " + error) }
  }
})";

class CommunityTokensModuleRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  void qml(const std::string& body) {
    runQml("import QtQml\nQtObject { Component.onCompleted: { " + body + " } }");
  }
  Lines printed(const std::string& marker) { return consoleLinesFrom(marker); }

  // Logged in on a new profile with the native coin on chain 1; the sending account.
  std::string logInAndFund() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    EXPECT_TRUE(pumpUntil([&] { return rootContextHas("communityTokensModule"); }));
    runQml(kListener);
    return fund();
  }
  std::string fund() {
    std::string from;
    for (const auto& entry : backend::callPrivateRPC("accounts_getAccounts", Json::array()).result)
      if (entry.value("wallet", false)) from = entry["address"];
    const Json balance = {{"tokenAddress", "0x0000000000000000000000000000000000000000"},
                          {"tokenChainId", 1},
                          {"rawBalance", "1000000000000000000"},
                          {"hasError", false}};
    backend::callPrivateRPC("standin_setWalletBalances",
                            Json::array({from, Json::array({balance})}));
    return from;
  }
  // A community QML creates; its id.
  std::string createCommunity(const std::string& name) {
    const auto& created = watch(services::community::communityCreated);
    const std::size_t before = created.size();
    qml(R"(communitiesModule.createCommunity(")" + name +
        R"(", "about", "hi", "bye", 1, "#123456", "", "", 0, 0, 0, 0, false, false, )"
        R"('{"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}}'))");
    EXPECT_EQ(created.size(), before + 1);
    return created.empty()
               ? ""
               : backend::argsAs<services::community::CommunityArgs>(created.back())->community.id;
  }
  // QML's transfer of the pending action, each hash it is asked for signed, until `done` holds.
  void transferSigningEach(const std::string& from, const std::function<bool()>& done) {
    const std::size_t signedBefore = printed("road sign: ").size();
    std::size_t signedHashes = signedBefore;
    qml("communityTokensModule.authenticateAndTransfer()");
    for (;;) {
      ASSERT_TRUE(
          pumpUntil([&] { return printed("road sign: ").size() > signedHashes || done(); }));
      if (done()) return;
      const std::string hash =
          printed("road sign: ").at(signedHashes).substr(std::string("road sign: ").size());
      const auto signature = controller().transactionService()->signMessage(
          from, global::hashPassword(kPassword), hash);
      ASSERT_EQ(signature.error, "");
      ++signedHashes;
      qml("communityTokensModule.onSigningResult(\"" + signature.signature + "\")");
    }
  }
  // QML's fee answer of a uuid, once it came.
  std::string feeOf(const std::string& uuid) {
    EXPECT_TRUE(pumpUntil([&] { return !printed("road fee: " + uuid).empty(); }));
    const Lines answers = printed("road fee: " + uuid);
    return answers.empty() ? "" : answers.back();
  }
  // QML asks the fee of the owner and master tokens and deploys them; the stored event.
  void deployOwnerTokens(const std::string& id, const std::string& from) {
    qml(R"(communityTokensModule.computeDeployTokenOwnerFee("road-owner", ")" + id + R"(", ")" +
        from + R"(", "o", "O", "the owner", "m", "M", "the master", 1, '{"imagePath":""}'))");
    EXPECT_EQ(feeOf("road-owner"), "road fee: road-owner [] ");
    const auto& stored = watch(services::community_tokens::ownerTokenDeploymentStored);
    const std::size_t before = stored.size();
    transferSigningEach(from, [&] { return stored.size() > before; });
  }
  // How the cached owner token of the community stands.
  int ownerTokenState(const std::string& id) {
    for (const auto& token : controller().communityTokensService()->getCommunityTokens(id))
      if (token.privilegesLevel == services::community::PrivilegesLevel::Owner)
        return static_cast<int>(token.deployState);
    return -1;
  }
};

TEST_F(CommunityTokensModuleRoad, QmlDeploysTheOwnerTokensAndLoadsTheTokenList) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return rootContextHas("communityTokensModule"); }));
  runQml(kListener);
  std::string from;
  for (const auto& entry : backend::callPrivateRPC("accounts_getAccounts", Json::array()).result)
    if (entry.value("wallet", false)) from = entry["address"];
  ASSERT_FALSE(from.empty());
  const Json balance = {{"tokenAddress", "0x0000000000000000000000000000000000000000"},
                        {"tokenChainId", 1},
                        {"rawBalance", "1000000000000000000"},
                        {"hasError", false}};
  backend::callPrivateRPC("standin_setWalletBalances", Json::array({from, Json::array({balance})}));

  const auto& created = watch(services::community::communityCreated);
  qml(R"(communitiesModule.createCommunity("Tokens", "about", "hi", "bye", 1, "#123456", "", "",
      0, 0, 0, 0, false, false, '{"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}}'))");
  ASSERT_EQ(created.size(), 1u);
  const std::string id =
      backend::argsAs<services::community::CommunityArgs>(created.at(0))->community.id;

  // The fee answer for the uuid QML gave.
  qml(R"(communityTokensModule.computeDeployTokenOwnerFee("road-owner", ")" + id + R"(", ")" +
      from + R"(", "o", "O", "the owner", "m", "M", "the master", 1, '{"imagePath":""}'))");
  ASSERT_TRUE(pumpUntil([&] { return !printed("road fee: road-owner").empty(); }));
  EXPECT_EQ(printed("road fee: road-owner"), Lines{"road fee: road-owner [] "});

  // Each hash QML is asked for, signed with the account's key.
  const auto& stored = watch(services::community_tokens::ownerTokenDeploymentStored);
  qml("communityTokensModule.authenticateAndTransfer()");
  std::size_t signedHashes = 0;
  for (;;) {
    ASSERT_TRUE(
        pumpUntil([&] { return printed("road sign: ").size() > signedHashes || !stored.empty(); }));
    if (!stored.empty()) break;
    const std::string hash =
        printed("road sign: ").at(signedHashes).substr(std::string("road sign: ").size());
    const auto signature =
        controller().transactionService()->signMessage(from, global::hashPassword(kPassword), hash);
    ASSERT_EQ(signature.error, "");
    ++signedHashes;
    qml("communityTokensModule.onSigningResult(\"" + signature.signature + "\")");
  }
  const auto deployment =
      backend::argsAs<services::community_tokens::OwnerTokenDeploymentArgs>(stored.at(0));
  EXPECT_EQ(deployment->error, "");
  EXPECT_EQ(deployment->ownerToken.symbol, "OWNTOK");
  EXPECT_EQ(deployment->masterToken.symbol, "TMTOK");
  EXPECT_EQ(deployment->ownerToken.communityId, id);
  EXPECT_EQ(signedHashes, 1u);
  EXPECT_TRUE(printed("road error: ").empty());

  // Nothing is pending any more.
  qml("communityTokensModule.authenticateAndTransfer()");
  EXPECT_EQ(printed("road error: "), Lines{"road error: COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START"});
  EXPECT_EQ(stored.size(), 1u);

  // The token list, with the community token the stand-in's wallet knows.
  qml("communitiesModule.loadTokenList()");
  const std::string readList = R"(const list = communitiesModule.tokenList
  for (let i = 0; i < list.count; ++i)
    console.info("road row: " + list.data(list.index(i, 0), 257) + " " +
                 list.data(list.index(i, 0), 264))
  console.info("road loading: " + communitiesModule.tokenListLoading))";
  ASSERT_TRUE(pumpUntil([&] {
    qml(readList);
    return !printed("road loading: false").empty();
  }));
  const Lines rows = printed("road row: ");
  EXPECT_NE(std::find(rows.begin(), rows.end(),
                      "road row: 1-0xc0ffee00000000000000000000000000000000b1 0x03c0ffee"),
            rows.end());
}

// The owner and master tokens on chain give the community their permissions: the collectible
// that could not be priced before them is priced and deployed.
TEST_F(CommunityTokensModuleRoad, QmlDeploysTheOwnerTokensThenACollectible) {
  const std::string from = logInAndFund();
  const std::string id = createCommunity("Badges");
  ASSERT_FALSE(id.empty());
  // Without them a collectible cannot be priced.
  const std::string collectible =
      R"(", "Badge", "BDG", "badges", "3", false, true, true, 1, )"
      R"('{"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}}'))";
  qml(R"(communityTokensModule.computeDeployCollectiblesFee("road-early", ")" + id + R"(", ")" +
      from + collectible);
  EXPECT_TRUE(printed("road fee: road-early").empty());

  const auto& deployed = watch(services::community_tokens::ownerTokenDeployStatus);
  deployOwnerTokens(id, from);
  ASSERT_TRUE(pumpUntil([&] { return !deployed.empty(); }));
  EXPECT_EQ(
      backend::argsAs<services::community_tokens::OwnerTokenDeployedStatusArgs>(deployed.back())
          ->deployState,
      services::community::DeployState::Deployed);
  // The community now holds the owner and master permissions, naming the tokens' contracts.
  ASSERT_TRUE(pumpUntil([&] {
    return controller().communityService()->getCommunityById(id).tokenPermissions.size() == 2;
  }));
  const auto ownerAddress =
      backend::argsAs<services::community_tokens::OwnerTokenDeployedStatusArgs>(deployed.back())
          ->ownerContractAddress;
  bool namesOwner = false;
  for (const auto& [permissionId, permission] :
       controller().communityService()->getCommunityById(id).tokenPermissions)
    for (const auto& criterion : permission.tokenCriteria)
      for (const auto& [chainId, contract] : criterion.contractAddresses)
        namesOwner = namesOwner || (chainId == 1 && contract == global::asciiLower(ownerAddress));
  EXPECT_TRUE(namesOwner);

  // Now the collectible is priced and deployed, and the chain has it.
  qml(R"(communityTokensModule.computeDeployCollectiblesFee("road-badge", ")" + id + R"(", ")" +
      from + collectible);
  EXPECT_EQ(feeOf("road-badge"), "road fee: road-badge [] ");
  const auto& stored = watch(services::community_tokens::communityTokenDeploymentStored);
  const auto& status = watch(services::community_tokens::communityTokenDeployStatus);
  transferSigningEach(from, [&] { return !stored.empty(); });
  EXPECT_EQ(
      backend::argsAs<services::community_tokens::CommunityTokenDeployedArgs>(stored.back())->error,
      "");
  ASSERT_TRUE(pumpUntil([&] { return !status.empty(); }));
  EXPECT_EQ(
      backend::argsAs<services::community_tokens::CommunityTokenDeployedStatusArgs>(status.back())
          ->deployState,
      services::community::DeployState::Deployed);
  EXPECT_TRUE(printed("road error: ").empty());
}

// A deployment still in flight when the client and the backend stop is listed after the
// restart and reported once the chain has it.
TEST_F(CommunityTokensModuleRoad, ADeploymentInFlightAcrossARestartIsReportedWhenItFinishes) {
  const std::string from = logInAndFund();
  const std::string id = createCommunity("Later");
  ASSERT_FALSE(id.empty());
  backend::callPrivateRPC("standin_holdTransactionStatuses", Json::array({true}));
  deployOwnerTokens(id, from);
  ASSERT_EQ(ownerTokenState(id), 1);

  restartClient();
  backend::callPrivateRPC("standin_holdTransactionStatuses", Json::array({true}));
  logInAndWaitFor(services::general::messengerStartedSignal, false, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return ownerTokenState(id) == 1; }));
  const auto pending = controller().transactionService()->getPendingTransactionsForType(
      backend::PendingTransactionTypeDto::DeployOwnerToken);
  ASSERT_EQ(pending.size(), 1u);

  const auto& deployed = watch(services::community_tokens::ownerTokenDeployStatus);
  backend::callPrivateRPC("standin_holdTransactionStatuses", Json::array({false}));
  ASSERT_TRUE(pumpUntil([&] { return !deployed.empty(); }));
  const auto status =
      backend::argsAs<services::community_tokens::OwnerTokenDeployedStatusArgs>(deployed.back());
  EXPECT_EQ(status->deployState, services::community::DeployState::Deployed);
  EXPECT_EQ(status->transactionHash, pending[0]->txHash);
  EXPECT_EQ(ownerTokenState(id), 2);
  EXPECT_TRUE(controller().transactionService()->getPendingTransactions().empty());
}

}  // namespace
