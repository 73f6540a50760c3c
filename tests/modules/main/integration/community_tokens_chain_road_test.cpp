// A community's collectible end to end over the real bridge offscreen: a profile owning a
// seeded community deploys it through the router, airdrops it to a member whom QML then sees
// among its holders, destroys one remotely; then a peer community hands the profile its owner
// token and the profile takes over as its signer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/activity_center/service.h"
#include "services/community_tokens/service.h"
#include "services/general/service.h"
#include "services/transaction/service.h"
#include "support/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using services::community_tokens::FinaliseOwnershipStatusArgs;

// Signs up the profile, and its hash reopens it after the restart and signs every transaction
// hash.
constexpr const char* kPassword = "community-tokens-chain-road";
// The seed lists this as the peer's revealed account, so a token airdropped here can be traced
// back to the peer as a contact.
constexpr const char* kMemberWallet = "0xb0b0000000000000000000000000000000000002";

// The test walks one profile through four transactions that share the route, sign and send steps
// in send(). Those steps sign with `from`, so the test has to fill it before the first call.
class CommunityTokensChainRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  // The route of `uuid`, once answered, transferred, signed and sent; its pending transaction.
  std::shared_ptr<backend::TransactionDto> send(const std::string& uuid,
                                                backend::PendingTransactionTypeDto type) {
    // Call this right after the matching compute call, with the same uuid and no pumping in
    // between: the wait below counts only answers that arrive after it starts. Timeouts return
    // null because gtest's fatal assertions need a void function, so callers assert on the result
    // instead.
    auto& transactions = *controller().transactionService();
    const auto& routes = watch("suggestedRoutesReady");
    const auto& toSign = watch("signRouterTransactions");
    // The sizes are noted before pumping so that entries already in the lists are not taken for
    // this route's answer. With two earlier answers listed, only a third one ends the wait.
    const std::size_t answered = routes.size();
    const std::size_t asked = toSign.size();
    if (!pumpUntil([&] { return routes.size() > answered; })) return nullptr;
    EXPECT_EQ(transactions.transfer(uuid), "");
    if (!pumpUntil([&] { return toSign.size() > asked; })) return nullptr;
    const auto signing =
        backend::argsAs<services::transaction::RouterTransactionsForSigningArgs>(toSign.back());
    backend::TransactionSignatures signatures;
    for (const auto& hash : signing->data.signingDetails->hashes) {
      const auto signed_ = transactions.signMessage(from, global::hashPassword(kPassword), hash);
      // The signature is "0x" followed by 65 bytes in hex, 132 characters. Characters 2 to 65 and
      // 66 to 129 are its two 32-byte halves, each given its own "0x", and the rest from 130 is
      // the last byte, passed without a prefix.
      signatures[hash] = {"0x" + signed_.signature.substr(2, 64),
                          "0x" + signed_.signature.substr(66, 64), signed_.signature.substr(130)};
    }
    EXPECT_EQ(transactions.sendRouterTransactions(uuid, signatures), "");
    // Nothing is pumped between sending and this lookup. The test sends each type once, so the
    // last entry of the type is the transaction just sent.
    const auto pending = transactions.getPendingTransactionsForType(type);
    return pending.empty() ? nullptr : pending.back();
  }
  // Keeps what the documents print themselves and cuts each line at the marker, so a prefix put
  // before it by the logger does not spoil exact comparisons.
  std::vector<std::string> qmlLines(std::string_view document) {
    std::vector<std::string> seen;
    for (const auto& line : runQml(document)) {
      const auto at = line.find("road ");
      if (at != std::string::npos) seen.push_back(line.substr(at));
    }
    return seen;
  }
  std::string from;
};

TEST_F(CommunityTokensChainRoad, DeployAirdropDestroyAndTakeOverOwnership) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string own = global::userProfileInstance()->pubKey;
  // Has the shape of an uncompressed public key: the 04 prefix and 64 bytes, 128 hex digits.
  const std::string peer = "0x04" + std::string(128, 'b');
  // The extra brace layer around each entry makes a one-element array of objects; without it the
  // pairs would merge into a single object. `members` is an object keyed by public key, where the
  // peer has no roles.
  const Json seed = {
      {"contacts", {{{"id", peer}, {"displayName", "Bea"}, {"added", true}, {"hasAddedUs", true}}}},
      {"communities",
       {{{"id", "0xowned"},
         {"name", "Owned"},
         {"joined", true},
         {"isMember", true},
         {"memberRole", 1},
         {"isControlNode", true},
         {"members", {{own, {{"roles", {1}}}}, {peer, Json::object()}}}}}},
      {"revealedAccounts",
       {{{"communityId", "0xowned"},
         {"publicKey", peer},
         {"revealedAccounts", {{{"address", kMemberWallet}}}}}}}};
  // Seeding comes before the restart, so that the client builds its sections with the community
  // already there.
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  const auto& sectionsBuilt = watch("signalMainLoaded");
  ASSERT_TRUE(
      pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));
  // There is no break, so the last account flagged as a wallet wins. An entry without the flag
  // counts as false.
  for (const auto& entry : backend::callPrivateRPC("accounts_getAccounts", Json::array()).result)
    if (entry.value("wallet", false)) from = entry["address"];
  ASSERT_FALSE(from.empty());
  // 10^18 of the smallest unit is one whole native coin on chain 1, the chain the collectible is
  // deployed on.
  const Json balance = {{"tokenAddress", "0x0000000000000000000000000000000000000000"},
                        {"tokenChainId", 1},
                        {"rawBalance", "1000000000000000000"},
                        {"hasError", false}};
  backend::callPrivateRPC("standin_setWalletBalances", Json::array({from, Json::array({balance})}));
  runQml(R"(import QtQml
QtObject { Component.onCompleted: mainModule.loadMembersForSectionId("0xowned") })");
  auto& model = controller().mainModule()->view().model();
  // The row is looked up anew on each turn, so the wait sees the current flag and not an old copy.
  ASSERT_TRUE(pumpUntil([&] { return !model.getItemById("0xowned").tokensLoading; }));

  // Deployed through the router: stored in deploy state 1, then 2 once the chain applied it.
  auto& tokens = *controller().communityTokensService();
  // The later steps depend on these values: a supply of 3 covers the airdrop of 2, and
  // remoteSelfDestruct is set for the remote destruction.
  backend::router::DeploymentParameters params;
  params.name = "Badge";
  params.symbol = "BDG";
  params.supply = 3;
  params.remoteSelfDestruct = true;
  params.communityId = "0xowned";
  params.tokenType = core::types::TokenType::ERC721;
  tokens.computeDeployFee("road-deploy", 1, from, "0xowned", params);
  const auto deployment =
      send("road-deploy", backend::PendingTransactionTypeDto::DeployCommunityToken);
  ASSERT_TRUE(deployment);
  // The pending transaction's `to` serves as the contract address, and its hash is stored with the
  // token. All later lookups use this address.
  tokens.storeDeployedContract(backend::SendType::CommunityDeployCollectibles, from, deployment->to,
                               1, deployment->txHash, params);
  const std::string contract = deployment->to;
  // Gives -1 while the row has no token at this address, so a missing token cannot pass for either
  // deploy state.
  const auto rowState = [&] {
    for (const auto& item : model.getItemById("0xowned").communityTokensModel->items())
      if (item.tokenDto.address == contract) return static_cast<int>(item.tokenDto.deployState);
    return -1;
  };
  // Checked before any pumping: once events run, the state may already have moved on to 2.
  EXPECT_EQ(rowState(), 1);
  ASSERT_TRUE(pumpUntil([&] { return rowState() == 2; }));
  // The numbers are item roles, counted up from Qt's user role 256, and must match the models: 257
  // is the section's id and 288 its tokens; in a token, 259 is the address, 268 the state and 272
  // the holders' model.
  const std::string readTokens = R"(import QtQml
QtObject { Component.onCompleted: {
  const sections = mainModule.sectionsModel
  for (let i = 0; i < sections.count; ++i) {
    const row = sections.index(i, 0)
    if (sections.data(row, 257) !== "0xowned") continue
    const tokens = sections.data(row, 288)
    for (let t = 0; t < tokens.count; ++t) {
      const at = tokens.index(t, 0)
      console.log("road token: " + tokens.data(at, 259) + " state " + tokens.data(at, 268) +
                  " holders " + tokens.data(at, 272).count)
    }
  }
} })";
  EXPECT_EQ(qmlLines(readTokens),
            (std::vector<std::string>{"road token: " + contract + " state 2 holders 0"}));

  // An airdrop of 2 to the member, whose holdings QML then sees.
  const auto token = tokens.getCommunityToken(1, contract);
  tokens.computeAirdropFee("road-airdrop", {{token, 2}}, {kMemberWallet}, from);
  ASSERT_TRUE(send("road-airdrop", backend::PendingTransactionTypeDto::AirdropCommunityToken));
  // send() pumps nothing after handing the transaction over, so the status is awaited here.
  const auto& airdrops = watch("communityTokens-airdropStatus");
  ASSERT_TRUE(pumpUntil([&] { return !airdrops.empty(); }));
  // The first raw string ends just after an opening quote and the second begins with the closing
  // one, so the address lands in QML as a string literal.
  runQml(R"(import QtQml
QtObject { Component.onCompleted: mainModule.startTokenHoldersManagement("0xowned", 1, ")" +
         contract + R"(") })");
  // Owners are listed per wallet: two tokens in one wallet still make one entry, which is why QML
  // also counts 1 holder below.
  ASSERT_TRUE(pumpUntil([&] { return tokens.getCommunityTokenOwners(1, contract).size() == 1; }));
  EXPECT_EQ(tokens.getCommunityTokenOwners(1, contract)[0].collectibleOwner->address,
            kMemberWallet);
  EXPECT_EQ(tokens.getCommunityTokenOwners(1, contract)[0].contactId, peer);
  ASSERT_TRUE(pumpUntil([&] {
    return qmlLines(readTokens) ==
           std::vector<std::string>{"road token: " + contract + " state 2 holders 1"};
  }));

  // One of them destroyed remotely.
  tokens.computeSelfDestructFee("road-destroy", {{kMemberWallet, 1}},
                                "1_" + global::asciiLower(contract), from);
  ASSERT_TRUE(send("road-destroy", backend::PendingTransactionTypeDto::RemoteDestructCollectible));
  const auto& destroyed = watch("communityTokens-communityTokenRemoteDestructStatus");
  ASSERT_TRUE(pumpUntil([&] { return !destroyed.empty(); }));
  EXPECT_EQ(tokens.getRemoteDestructedAmount(1, contract), core::types::UInt256(1));

  // A peer community hands the profile its owner token; setting the signer ends the hand-over.
  const std::string peerKey = backend::takeLibraryText(standin_peer_create("Carl"));
  ASSERT_FALSE(peerKey.empty());
  const std::string peerCommunityId = backend::takeLibraryText(standin_create_peer_community(
      peerKey.c_str(), Json{{"name", "Carl's"}, {"color", "#00aa00"}}.dump().c_str()));
  ASSERT_FALSE(peerCommunityId.empty());
  const auto& received = watch("communityTokens-ownerTokenReceived");
  const auto& finalise = watch("communityTokens-finaliseOwnershipStatus");
  ASSERT_EQ(standin_peer_send_owner_token(peerCommunityId.c_str(), from.c_str()), 1);
  // Both events are needed: `received` carries the contract used for the signer fee, and
  // `finalise` must hold its pending entry before the next one is counted.
  ASSERT_TRUE(pumpUntil([&] { return !received.empty() && !finalise.empty(); }));
  EXPECT_TRUE(backend::argsAs<FinaliseOwnershipStatusArgs>(finalise.back())->isPending);
  auto notification =
      controller().activityCenterService()->findOwnerTokenReceivedNotification(peerCommunityId);
  ASSERT_TRUE(notification);
  EXPECT_FALSE(notification->read);

  const auto ownerToken =
      backend::argsAs<services::community_tokens::OwnerTokenReceivedArgs>(received.back());
  tokens.computeSetSignerFee("road-signer", peerCommunityId, ownerToken->chainId,
                             ownerToken->contractAddress, from);
  ASSERT_TRUE(send("road-signer", backend::PendingTransactionTypeDto::SetSignerPublicKey));
  // Exactly two entries are accepted, the pending one and the one that ends it. A repeated status
  // event would push the size past 2 and let the wait time out.
  ASSERT_TRUE(pumpUntil([&] {
    return finalise.size() == 2 &&
           !backend::argsAs<FinaliseOwnershipStatusArgs>(finalise.back())->isPending;
  }));
  // Fetched again, so that the check looks at the service's present state and not at the object
  // found while it was unread.
  notification =
      controller().activityCenterService()->findOwnerTokenReceivedNotification(peerCommunityId);
  ASSERT_TRUE(notification);
  EXPECT_TRUE(notification->read);
}

}  // namespace
