// The community tokens module end to end over the real bridge offscreen: QML creates a
// community, asks the fee of its owner and master tokens, deploys them signing each hash it is
// asked for, and a second transfer finds nothing pending; then the communities screen loads its
// token list.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
