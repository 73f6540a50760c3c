// An owned community's members and tokens end to end: a seeded profile whose user owns a
// joined community and its owner token, logged in again over the real bridge offscreen; QML
// switches sections by position and by kind, reads the chat and community section modules,
// loads the members, reads the members, the tokens and the owner token, and opens and closes
// the authentication popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "global/local_account_sensitive_settings.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

// The restart logs in with the hash of this same password, so both logins must use the one
// constant.
constexpr const char* kPassword = "community-tokens-road";

class CommunityTokensRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
};

TEST_F(CommunityTokensRoad, QmlLoadsTheMembersAndTokensOfAnOwnedCommunity) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string own = global::userProfileInstance()->pubKey;
  const std::string peer = "0x04" + std::string(128, 'a');
  // Amounts are decimal strings. This token has no entry under `supplies`, so the remaining supply
  // of 1 that QML reads later matches the supply given here.
  const Json owner = {
      {"tokenType", 2},      {"communityId", "0xowned"}, {"address", "0xownertoken"},
      {"name", "Owner"},     {"symbol", "OWN"},          {"supply", "1"},
      {"chainId", 10},       {"deployState", 2},         {"deployer", "0xdeployer"},
      {"privilegesLevel", 0}};
  // The figures are chosen to add up: of 5 tokens, 2 are destroyed and 3 remain, as `supplies`
  // states below.
  const Json master = {{"tokenType", 2},   {"communityId", "0xowned"}, {"address", "0xmaster"},
                       {"name", "Master"}, {"symbol", "MST"},          {"supply", "5"},
                       {"chainId", 10},    {"deployState", 2},         {"privilegesLevel", 1}};
  // Only the peer reveals an account, marked as its airdrop address, so the two members can be
  // told apart later: one has an address and the other has none.
  const Json seed = {
      {"contacts", {{{"id", peer}, {"displayName", "Ann"}, {"added", true}, {"hasAddedUs", true}}}},
      {"communities",
       {{{"id", "0xowned"},
         {"name", "Owned"},
         {"joined", true},
         {"isMember", true},
         {"memberRole", 1},
         {"isControlNode", true},
         {"members", {{own, {{"roles", {1}}}}, {peer, Json::object()}}}}}},
      {"communityTokens", {owner, master}},
      {"supplies",
       {{{"chainId", 10},
         {"address", "0xmaster"},
         {"remainingSupply", "3"},
         {"destructedAmount", "2"}}}},
      {"revealedAccounts",
       {{{"communityId", "0xowned"},
         {"publicKey", peer},
         {"revealedAccounts", {{{"address", "0xannairdrop"}, {"isAirdropAddress", true}}}}}}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);

  // Read while the first login is still in place, since the restart needs it to reopen the same
  // profile.
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  const auto& sectionsBuilt = watch("signalMainLoaded");
  ASSERT_TRUE(
      pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));

  // The two setters count differently: setNthEnabledSectionActive takes a position from 0, while
  // setActiveSectionBySectionType takes a kind, so 3 gives the browser in one and the community in
  // the other. A QObject prints as its class name and an address in brackets; splitting at the
  // bracket keeps the part that is the same on every run.
  const Lines lines = runQml(R"(import QtQml
QtObject { Component.onCompleted: {
  mainModule.setNthEnabledSectionActive(3)
  console.log("road active: " + mainModule.activeSection.id)
  mainModule.setActiveSectionBySectionType(3)
  console.log("road active: " + mainModule.activeSection.id)
  mainModule.setNthEnabledSectionActive(0)
  console.log("road active: " + mainModule.activeSection.id)
  mainModule.setActiveSectionBySectionType(1)
  console.log("road active: " + mainModule.activeSection.id)
  const chats = mainModule.getChatSectionModule()
  console.log("road chats: " + (chats ? chats.toString().split("(")[0] : "none"))
  mainModule.prepareCommunitySectionModuleForCommunityId("0xowned")
  console.log("road community: " + (mainModule.getCommunitySectionModule() ? "yes" : "no"))
  mainModule.loadMembersForSectionId("0xowned")
  mainModule.prepareAuthenticationModule()
  console.log("road popup: " + (mainModule.authenticationModule ? "yes" : "no"))
  mainModule.destroyAuthenticationModule()
  console.log("road popup after: " + (mainModule.authenticationModule ? "yes" : "no"))
} })");
  Lines road;
  // Only lines with the marker count, cut where it starts, so other console output cannot disturb
  // the exact list below.
  for (const auto& line : lines) {
    const auto at = line.find("road ");
    if (at != std::string::npos) road.push_back(line.substr(at));
  }
  // The fourth enabled row, the first community, the first row, then the wallet.
  EXPECT_EQ(road, (Lines{"road active: browser", "road active: 0xowned", "road active: homePage",
                         "road active: wallet", "road chats: View", "road community: yes",
                         "road popup: yes", "road popup after: no"}));
  // The last switch above went to the wallet, and the choice must also have reached the stored
  // settings.
  EXPECT_EQ(global::localAccountSensitiveSettingsInstance()->getActiveSection(), "wallet");

  auto& model = controller().mainModule()->view().model();
  // The count is checked along with the flag, because a row that is not loading but still empty
  // would otherwise end the wait too early.
  ASSERT_TRUE(pumpUntil([&] {
    const auto row = model.getItemById("0xowned");
    return !row.tokensLoading && row.communityTokensModel->getCount() == 2;
  }));
  // Taken only after the wait, so the member and token checks that follow read one settled row.
  const auto row = model.getItemById("0xowned");
  EXPECT_TRUE(row.membersLoaded);
  Lines members;
  for (const auto& member : row.membersModel->items()) members.push_back(member->pubKey);
  // Both lists are sorted, so the test does not depend on the order in which members are loaded.
  std::sort(members.begin(), members.end());
  Lines expectedMembers{own, peer};
  std::sort(expectedMembers.begin(), expectedMembers.end());
  EXPECT_EQ(members, expectedMembers);
  const auto& tokens = row.communityTokensModel->items();
  // Tokens are read by position, unlike the members: the owner token comes first and the master
  // token second, as in the seed.
  EXPECT_EQ(tokens[0].tokenDto.address, "0xownertoken");
  EXPECT_EQ(core::types::toDecimal(tokens[1].remainingSupply), "3");
  EXPECT_EQ(core::types::toDecimal(tokens[1].destructedAmount), "2");
  // The airdrop address gets a wait of its own, as the wait above covers only the tokens. The
  // position is tested before use, so a peer not yet in the list just means another turn.
  ASSERT_TRUE(pumpUntil([&] {
    const auto& m = *model.getItemById("0xowned").membersModel;
    const auto r = m.rowOf(peer);
    return r && m.items()[*r]->airdropAddress == "0xannairdrop";
  }));
  // Compared as exact text, so key order and spacing matter. The two literals join with nothing
  // between them. The unique key is the chain id and the address, 10_0xownertoken, and the account
  // name is empty for this deployer.
  EXPECT_EQ(
      controller().mainModule()->getOwnerTokenAsJson("0xowned"),
      R"({"symbol":"OWN","chainName":"Optimism","accountName":"","accountAddress":"0xdeployer",)"
      R"("contractUniqueKey":"10_0xownertoken"})");

  // What QML reads of the community's row: its members (key, airdrop address), its tokens
  // (address, remaining supply, supply, the holders' model) and the owner token's summary.
  Lines seen;
  // Roles 257 and 281 of a member are its key and airdrop address. In a token, 259 is the address,
  // 276 the remaining supply, 263 the supply and 272 the holders' model.
  for (const auto& line : runQml(R"(import QtQml
QtObject { Component.onCompleted: {
  const sections = mainModule.sectionsModel
  for (let i = 0; i < sections.count; ++i) {
    const row = sections.index(i, 0)
    if (sections.data(row, 257) !== "0xowned") continue
    const members = sections.data(row, 283)
    for (let m = 0; m < members.count; ++m) {
      const at = members.index(m, 0)
      console.log("road member: " + members.data(at, 257) + " [" + members.data(at, 281) + "]")
    }
    const tokens = sections.data(row, 288)
    for (let t = 0; t < tokens.count; ++t) {
      const at = tokens.index(t, 0)
      console.log("road token: " + tokens.data(at, 259) + " remaining " + tokens.data(at, 276) +
                  " supply " + tokens.data(at, 263) + " holders " + tokens.data(at, 272).count)
    }
  }
  console.log("road owner token: " + mainModule.getOwnerTokenAsJson("0xowned"))
} })")) {
    const auto at = line.find("road ");
    if (at != std::string::npos) seen.push_back(line.substr(at));
  }
  // Two members, two tokens and one summary make five lines. This has to stop the test on a
  // mismatch, because the checks below index into the list.
  ASSERT_EQ(seen.size(), 5u) << testing::PrintToString(seen);
  // The document prints members before tokens, so the first two lines are theirs; they are sorted
  // because their order is not fixed here.
  Lines memberLines(seen.begin(), seen.begin() + 2);
  std::sort(memberLines.begin(), memberLines.end());
  Lines expectedLines{"road member: " + own + " []", "road member: " + peer + " [0xannairdrop]"};
  std::sort(expectedLines.begin(), expectedLines.end());
  EXPECT_EQ(memberLines, expectedLines);
  EXPECT_EQ(seen[2], "road token: 0xownertoken remaining 1 supply 1 holders 0");
  // The supply QML reads is 3, not the seeded 5: the 2 destroyed tokens are no longer counted. It
  // equals the remaining supply here because nobody holds one.
  EXPECT_EQ(seen[3], "road token: 0xmaster remaining 3 supply 3 holders 0");
  EXPECT_EQ(seen[4],
            "road owner token: "
            R"({"symbol":"OWN","chainName":"Optimism","accountName":"","accountAddress":)"
            R"("0xdeployer","contractUniqueKey":"10_0xownertoken"})");
}

}  // namespace
