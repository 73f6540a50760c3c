/*
 * Exercises the model of community tokens together with the model of holders that each token item
 * carries. Tokens are found by chain id and exact address, and an update is announced with just
 * the roles that changed, or not at all when the value is already stored. The holder model is
 * shared by pointer between copies of an item, so the tests can watch it from outside while they
 * call the token model. Both models write to the event record, which take drains for one model at
 * a time.
 */
#include "modules/shared/token_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/role_tables.h"
#include "dispatch/slot_call.h"
#include "global/user_profile.h"

namespace {

using backend::collectibles::CollectibleBalance;
using backend::collectibles::CollectibleOwner;
using core::types::CommunityTokenType;
using core::types::UInt256;
using modules::shared::CommunityCollectibleOwner;
using modules::shared::CommunityTokenDto;
using modules::shared::CommunityTokenItem;
using modules::shared::DeployState;
using modules::shared::initTokenItem;
using modules::shared::TokenActionState;
using modules::shared::TokenModel;
using modules::shared::TokenOwnersModel;
using services::community::PrivilegesLevel;
using shared_test::dataText;
using shared_test::take;

// Short names for the two role tables, so that rows can be read and notices written by role name.
constexpr const dispatch::RoleTable& tokenRoles = modules::shared::tokenRoles;
constexpr const dispatch::RoleTable& ownerRoles = modules::shared::tokenOwnersRoles;

// A token with supply 100 at Community level, the baseline for the tests; they change single
// fields where another type or level matters.
CommunityTokenDto token(std::int64_t chainId, const std::string& address,
                        CommunityTokenType type = CommunityTokenType::ERC721) {
  CommunityTokenDto dto;
  dto.chainId = chainId;
  dto.address = address;
  dto.tokenType = type;
  dto.name = "Token " + address;
  dto.supply = 100;
  dto.deployer = "0xdeployer";
  dto.privilegesLevel = PrivilegesLevel::Community;
  return dto;
}

// The balances become separate entries of one owner, so a holder can have several: {5, 7} gives
// two entries that the model adds up to 12.
CommunityCollectibleOwner holder(const std::string& contactId, const std::string& address,
                                 std::vector<std::uint64_t> balances = {1}) {
  auto owner = std::make_shared<CollectibleOwner>();
  owner->address = address;
  for (auto balance : balances) owner->balances.push_back(CollectibleBalance{1, balance});
  return CommunityCollectibleOwner{contactId, "name " + contactId, "img " + contactId, owner};
}

// Stores a remaining supply of 5, nothing destroyed and a completed burn state. The update tests
// pass these same values to show that an unchanged value is silent, so they have to be kept in
// step.
CommunityTokenItem item(const CommunityTokenDto& dto,
                        std::vector<CommunityCollectibleOwner> holders = {}) {
  return initTokenItem(dto, nullptr, holders, "Account", TokenActionState::Completed, {}, 5, 0);
}

std::string tokenData(const TokenModel& model, int row, std::string_view role) {
  return dataText(model, row, tokenRoles.number(role));
}

std::string ownerData(const TokenOwnersModel& model, int row, std::string_view role) {
  return dataText(model, row, ownerRoles.number(role));
}

// Writes the expected notice from role names; for holder notices the owner table has to be passed,
// since the default is the token table.
std::string changed(int first, int last, std::vector<std::string_view> roles,
                    const dispatch::RoleTable& table = tokenRoles) {
  return shared_test::changedLine(first, last, roles, table);
}

// Each test starts with an empty token model and an event record cleared after the model was made.
class TokenModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<TokenModel>();
    shared_test::clearEvents();
  }
  std::shared_ptr<TokenModel> model;
};

TEST_F(TokenModelTest, ClassTables) {
  EXPECT_EQ(shared_test::classTable(TokenModel::staticClassInfo()),
            (shared_test::ClassTable{"TokenModel",
                                     {"property count: int read getCount notify countChanged"},
                                     {"signal countChanged()"},
                                     {"slot getCount(): int"}}));
  EXPECT_EQ(shared_test::classTable(TokenOwnersModel::staticClassInfo()),
            (shared_test::ClassTable{"TokenOwnersModel",
                                     {"property count: int read count notify countChanged"},
                                     {"signal countChanged()"},
                                     {"slot count(): int"}}));
  const auto tokenNames = shared_test::fake().roleNames(model->vptr());
  // Twenty-five roles numbered from 257 end at 281; the seven roles of the holder model end at 263
  // in the same way.
  ASSERT_EQ(tokenNames.size(), 25u);
  EXPECT_EQ(tokenNames.begin()->second, "contractUniqueKey");
  EXPECT_EQ(tokenNames.rbegin()->first, 281);
  auto owners = dispatch::make<TokenOwnersModel>();
  const auto ownerNames = shared_test::fake().roleNames(owners->vptr());
  ASSERT_EQ(ownerNames.size(), 7u);
  EXPECT_EQ(ownerNames.rbegin()->first, 263);
  EXPECT_EQ(ownerNames.rbegin()->second, "remotelyDestructState");
}

TEST_F(TokenModelTest, RowsShowTheTokenAndItsItem) {
  core::json::records::NetworkDto chain;
  chain.chainId = 10;
  chain.chainName = "Optimism";
  chain.iconUrl = "network/optimism";
  // Only a plain pointer to this goes into the token item, so it is kept in a local variable while
  // the model is in use.
  auto network = services::network::newNetworkItem(chain);
  CommunityTokenDto erc20 = token(10, "0xABCdef", CommunityTokenType::ERC20);
  erc20.privilegesLevel = PrivilegesLevel::Master;
  erc20.decimals = 18;
  // Of the supply of 100, 30 count as destroyed and 40 remain. Only the destroyed part lowers the
  // supply shown: 100 - 30 = 70.
  model->setItems(
      {initTokenItem(erc20, network.get(), {}, "Main", TokenActionState::InProgress, {}, 40, 30),
       item(token(1, "0x2"))});
  EXPECT_EQ(take(*model), (std::vector<std::string>{"reset", "countChanged"}));
  // The unique key joins chain id and lower-cased address, so 10 and "0xABCdef" give
  // "10_0xabcdef", while tokenAddress keeps its case. Enums show as their numbers, such as 1 for a
  // burn in progress. The multiplier index follows the decimals of the ERC20 token, 18, and is 0
  // for the ERC721 one.
  struct Case {
    int row;
    std::string_view role;
    std::string value;
  } cases[] = {
      {0, "contractUniqueKey", "10_0xabcdef"},
      {0, "tokenType", "1"},
      {0, "tokenAddress", "0xABCdef"},
      {0, "supply", "70"},
      {0, "chainName", "Optimism"},
      {0, "chainIcon", "network/optimism"},
      {0, "tokenOwnersModel", "<object>"},
      {0, "tokenHoldersLoading", "false"},
      {0, "accountName", "Main"},
      {0, "accountAddress", "0xdeployer"},
      {0, "remainingSupply", "40"},
      {0, "decimals", "18"},
      {0, "burnState", "1"},
      {0, "remotelyDestructState", "2"},
      {0, "privilegesLevel", "1"},
      {0, "multiplierIndex", "18"},
      {1, "multiplierIndex", "0"},
      {1, "chainName", ""},  // no network item
      {1, "chainIcon", ""},
      {1, "deployState", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenData(*model, c.row, c.role), c.value) << c.role;
  // With two rows, row 2 is the first one missing, and 282 is the first number after the last
  // role.
  EXPECT_EQ(dataText(*model, 2, 257), "<none>");
  EXPECT_EQ(dataText(*model, 0, 282), "<none>");
  EXPECT_EQ(dispatch_test::callSlot(*model, "getCount").toInt64(), 2);

  EXPECT_EQ(model->findIndexOfToken(10, "0xABCdef"), 0);
  EXPECT_EQ(model->findIndexOfToken(10, "0xabcdef"), -1);  // the address compares exactly
  EXPECT_EQ(model->findIndexOfToken(1, "0xABCdef"), -1);
}

TEST_F(TokenModelTest, UpdatesReportOnlyChanges) {
  // The updates go to the second token, so the notices must name row 1 and a row fixed at 0 would
  // be noticed.
  model->setItems({item(token(1, "0x1")), item(token(10, "0xA"))});
  take(*model);
  // Supply 100 with 0 destroyed is what the item was built with, so nothing may be announced.
  model->updateSupply(10, "0xA", 100, 0);  // stored values
  EXPECT_TRUE(take(*model).empty());
  // The total stays at 100, but 30 destroyed lower the shown supply to 70, which is a change of
  // the supply role.
  model->updateSupply(10, "0xA", 100, 30);
  EXPECT_EQ(take(*model), (std::vector<std::string>{changed(1, 1, {"supply"})}));
  EXPECT_EQ(tokenData(*model, 1, "supply"), "70");

  // Of these two equal calls the first changes the state and the second finds it stored, so the
  // list below has a single deployState line.
  model->updateDeployState(10, "0xA", DeployState::Deployed);
  model->updateDeployState(10, "0xA", DeployState::Deployed);
  model->updateRemainingSupply(10, "0xA", 5);  // stored
  model->updateRemainingSupply(10, "0xA", 6);
  model->updateBurnState(10, "0xA", TokenActionState::Completed);  // stored
  model->updateBurnState(10, "0xA", TokenActionState::InProgress);
  model->setCommunityTokenHoldersLoading(10, "0xA", true);
  model->setCommunityTokenHoldersLoading(10, "0xA", true);
  // From here on the token is found under "0xB"; a call with the old address would miss it.
  model->updateAddress(10, "0xA", "0xB");
  model->updateAddress(10, "0xa", "0xC");  // not found: exact address
  // The address exists but not on chain 99, so this changes nothing: both parts have to match.
  model->updateBurnState(99, "0xB", TokenActionState::Failed);
  EXPECT_EQ(take(*model), (std::vector<std::string>{
                              changed(1, 1, {"deployState"}), changed(1, 1, {"remainingSupply"}),
                              changed(1, 1, {"burnState"}), changed(1, 1, {"tokenHoldersLoading"}),
                              // the unique key is made of the address too
                              changed(1, 1, {"tokenAddress", "contractUniqueKey"})}));
  EXPECT_EQ(tokenData(*model, 1, "tokenAddress"), "0xB");
  EXPECT_EQ(tokenData(*model, 1, "contractUniqueKey"), "10_0xb");
  // Only the case changes: the unique key stays as it was.
  model->updateAddress(10, "0xB", "0xb");
  EXPECT_EQ(take(*model), (std::vector<std::string>{changed(1, 1, {"tokenAddress"})}));
  model->updateAddress(10, "0xb", "0xB");
  take(*model);

  // Now rows 0 and 2 hold the same chain and address. Removal takes the first match, row 0, and
  // leaves the other; the call for chain 5 finds nothing and also sends no count change.
  model->appendItem(item(token(1, "0x1")));  // a duplicate is accepted
  model->removeItemByChainIdAndAddress(1, "0x1");
  model->removeItemByChainIdAndAddress(5, "0x1");
  EXPECT_EQ(take(*model),
            (std::vector<std::string>{"insert 2 2", "countChanged", "remove 0 0", "countChanged"}));
  // Three rows became two: the "0xB" token moved up to row 0 and the appended copy to row 1.
  EXPECT_EQ(tokenData(*model, 1, "tokenAddress"), "0x1");  // the later copy stays
}

TEST_F(TokenModelTest, HoldersAndRemoteDestruction) {
  // The first holder's amount is the sum 5 + 7 = 12. The third has the first one's address in
  // another case, which the destruction check below relies on.
  CommunityTokenItem first = item(
      token(1, "0xA"), {holder("c1", "0xh1", {5, 7}), holder("c2", "0xh2"), holder("c3", "0xH1")});
  // Taken before the item is copied into the token model. The copy shares the same holder model,
  // so changes made through the token model can be watched here.
  TokenOwnersModel& holders = *first.tokenOwnersModel;
  EXPECT_EQ(take(holders), (std::vector<std::string>{"reset", "countChanged"}));
  model->setItems({first});
  take(*model);
  EXPECT_EQ(ownerData(holders, 0, "amount"), "12");
  EXPECT_EQ(ownerData(holders, 0, "walletAddress"), "0xh1");
  EXPECT_EQ(ownerData(holders, 0, "name"), "name c1");
  EXPECT_EQ(ownerData(holders, 0, "imageSource"), "img c1");
  EXPECT_EQ(ownerData(holders, 1, "numberOfMessages"), "0");
  EXPECT_EQ(ownerData(holders, 2, "remotelyDestructState"), "2");
  EXPECT_EQ(ownerData(holders, 3, "name"), "<none>");
  EXPECT_EQ(dataText(holders, 0, 264), "<none>");
  EXPECT_EQ(dispatch_test::callSlot(holders, "count").toInt64(), 3);
  // No address is listed for destruction yet, so the token shows 2, as its holders do.
  EXPECT_EQ(tokenData(*model, 0, "remotelyDestructState"), "2");

  // The token reports its own state and then its holder model in two notices. The holder model
  // reports one range over its three rows, though only the state of row 0 changes.
  model->updateRemoteDestructedAddresses(1, "0xA", {"0xh1"});
  EXPECT_EQ(take(*model), (std::vector<std::string>{changed(0, 0, {"remotelyDestructState"}),
                                                    changed(0, 0, {"tokenOwnersModel"})}));
  EXPECT_EQ(take(holders),
            (std::vector<std::string>{changed(0, 2, {"remotelyDestructState"}, ownerRoles)}));
  // One address in the list is enough to put the whole token into state 1.
  EXPECT_EQ(tokenData(*model, 0, "remotelyDestructState"), "1");
  std::vector<std::string> states;
  for (int row = 0; row < 3; ++row)
    states.push_back(ownerData(holders, row, "remotelyDestructState"));
  EXPECT_EQ(states, (std::vector<std::string>{"1", "2", "2"}));  // "0xH1" is another address

  // The same list again is recognised as stored, so both models stay silent.
  model->updateRemoteDestructedAddresses(1, "0xA", {"0xh1"});  // the stored list
  EXPECT_TRUE(take(*model).empty());
  EXPECT_TRUE(take(holders).empty());
}

// The names of the holders are replaced by the user's own under two conditions together: the token
// has Owner level and the caller says the community is the user's. Either one alone leaves the
// holders as they were given.
TEST_F(TokenModelTest, OwnerTokenOfTheUsersCommunityShowsTheUser) {
  // This profile comes from a global accessor and outlives the test, which is why its fields are
  // emptied again at the end.
  auto profile = global::userProfileInstance();
  profile->pubKey = "0xme";
  profile->username = "Gentle Otter";
  profile->setDisplayName("Me");
  CommunityTokenDto ownerToken = token(1, "0xOwner");
  ownerToken.privilegesLevel = PrivilegesLevel::Owner;
  model->setItems({item(ownerToken), item(token(1, "0xOther"))});
  const std::vector<CommunityCollectibleOwner> holders = {holder("c1", "0xh1"),
                                                          holder("c2", "0xh2")};
  // Each expected row is the contact id and the name of a holder. In the first case both holders
  // turn into the user, although their wallet addresses differ and neither is tied to the profile.
  struct Case {
    const char* address;
    bool isCommunityOwner;
    std::vector<std::string> rows;
  } cases[] = {
      {"0xOwner", true, {"0xme Me", "0xme Me"}},
      {"0xOwner", false, {"c1 name c1", "c2 name c2"}},
      {"0xOther", true, {"c1 name c1", "c2 name c2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.address) + (c.isCommunityOwner ? " owned" : ""));
    // Switches loading on first, so that its return to false when the owners arrive is a real
    // change in every round.
    model->setCommunityTokenHoldersLoading(1, c.address, true);
    // Drops the notice of the loading switch, so that the comparison holds only what setting the
    // owners sends.
    shared_test::clearEvents();
    model->setCommunityTokenOwners(1, c.address, holders, c.isCommunityOwner);
    const int row = model->findIndexOfToken(1, c.address);
    const TokenOwnersModel& owners = *model->items()[row].tokenOwnersModel;
    EXPECT_EQ(take(owners), (std::vector<std::string>{"reset", "countChanged"}));
    // The new holders and the end of loading arrive in one notice with both roles, so a reader
    // never sees a notice for the one without the other.
    EXPECT_EQ(
        take(*model),
        (std::vector<std::string>{changed(row, row, {"tokenOwnersModel", "tokenHoldersLoading"})}));
    std::vector<std::string> rows;
    for (int r = 0; r < 2; ++r) {
      rows.push_back(ownerData(owners, r, "contactId") + " " + ownerData(owners, r, "name"));
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(tokenData(*model, row, "tokenHoldersLoading"), "false");
  }
  // Puts the shared profile back to empty values, so that tests run later don't find this user.
  profile->setDisplayName("");
  profile->pubKey.clear();
  profile->username.clear();
}

}  // namespace
