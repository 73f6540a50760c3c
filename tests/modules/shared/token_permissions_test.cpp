// The token permission models over the recording fake bridge: the criterion key and the roles
// that repeat others, the channel order of a built permission, an update that keeps the nested
// objects and reports once, the count notices, a channel rename and the `belongsToChat` slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"
#include "modules/shared/token_permissions/permissions_model.h"

namespace {

using modules::shared::token_permissions::buildTokenPermissionItem;
using modules::shared::token_permissions::channelsOfAPermission;
using modules::shared::token_permissions::CommunityTokenPermissionDto;
using modules::shared::token_permissions::communityTokenPermissions;
using modules::shared::token_permissions::initTokenCriteriaItem;
using modules::shared::token_permissions::initTokenPermissionItem;
using modules::shared::token_permissions::TokenCriteriaItem;
using modules::shared::token_permissions::TokenCriteriaModel;
using modules::shared::token_permissions::tokenCriteriaOfAPermission;
using modules::shared::token_permissions::TokenPermissionChatListModel;
using modules::shared::token_permissions::TokenPermissionItem;
using modules::shared::token_permissions::TokenPermissionsModel;
using modules::shared::token_permissions::TokenPermissionState;
using modules::shared::token_permissions::TokenPermissionType;
using modules::shared::token_permissions::TokenType;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// The role name goes through the model's own role table to get its number, and `dataText` renders
// the value as text. Expected values below are therefore strings, also for numbers and booleans,
// such as "4" or "true".
std::string read(const dispatch::QObjectBase& model, const dispatch::RoleTable& table, int row,
                 std::string_view role) {
  return dataText(model, row, table.number(role));
}

// Only the id and the name are set, the two values the channel rows are checked for; the other
// fields keep their defaults.
services::chat::ChatDto chat(const std::string& id, const std::string& name) {
  services::chat::ChatDto dto;
  dto.id = id;
  dto.name = name;
  return dto;
}

// A permission with an ERC20 criterion on chain 10 and an ENS criterion, for chats c2, c1.
CommunityTokenPermissionDto permission(const std::string& id) {
  // The values are picked so that a wrong source shows up: the amount differs from its smallest
  // unit, the ENS criterion also has an address, and the chat ids are not in sorted order.
  CommunityTokenPermissionDto dto;
  dto.id = id;
  dto.type = TokenPermissionType::ViewAndPost;
  dto.isPrivate = true;
  dto.state = TokenPermissionState::UpdatePending;
  services::community::TokenCriteriaDto erc20;
  erc20.type = TokenType::ERC20;
  erc20.symbol = "TK";
  erc20.name = "Token";
  erc20.amount = "1.5";
  // 1.5 tokens at 18 decimals. The `amount` role is expected to show this text, not "1.5".
  erc20.amountInWei = "1500000000000000000";
  erc20.contractAddresses = {{10, "0xabc"}};
  services::community::TokenCriteriaDto ens;
  ens.type = TokenType::ENS;
  ens.ensPattern = "*.mirvok.eth";
  // The address is here to be ignored: were it used, the key would read "1-0xens" instead of the
  // pattern.
  ens.contractAddresses = {{1, "0xens"}};
  dto.tokenCriteria = {erc20, ens};
  dto.chatIds = {"c2", "c1"};
  return dto;
}

class TokenPermissionsTest : public ::testing::Test {
 protected:
  // The fake bridge is reached before the model is made, and the events are cleared afterwards, so
  // that a test's first `take` shows only what the test itself caused.
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<TokenPermissionsModel>();
    shared_test::clearEvents();
  }
  std::shared_ptr<TokenPermissionsModel> model;
};

// Compares the whole declared table of each class: properties, signals and slots with their
// parameter names and types. Renaming a slot parameter or adding a signal fails here, even if the
// behaviour stays the same.
TEST_F(TokenPermissionsTest, ClassTables) {
  const std::string count = "property count: int read getCount notify countChanged";
  EXPECT_EQ(
      shared_test::classTable(TokenCriteriaModel::staticClassInfo()),
      (shared_test::ClassTable{
          "TokenCriteriaModel", {count}, {"signal countChanged()"}, {"slot getCount(): int"}}));
  EXPECT_EQ(shared_test::classTable(TokenPermissionChatListModel::staticClassInfo()),
            (shared_test::ClassTable{"TokenPermissionChatListModel",
                                     {count},
                                     {"signal countChanged()"},
                                     {"slot getCount(): int"}}));
  EXPECT_EQ(shared_test::classTable(TokenPermissionsModel::staticClassInfo()),
            (shared_test::ClassTable{
                "TokenPermissionsModel",
                {count},
                {"signal countChanged()", "signal tokenCriteriaUpdated()"},
                {"slot getCount(): int",
                 "slot belongsToChat(permissionId: QString, chatId: QString): bool"}}));
  const auto names = shared_test::fake().roleNames(model->vptr());
  // An assertion that ends the test, because the next lines dereference `rbegin()`, which an empty
  // map does not allow.
  ASSERT_EQ(names.size(), 8u);
  // The highest role number: eight roles counted up from 257 end at 264.
  EXPECT_EQ(names.rbegin()->first, 264);
  EXPECT_EQ(names.rbegin()->second, "permissionState");
}

// Builds one permission and reads it back through three models: the permission row, its criteria
// and its channels. The nested models are filled while the item is built, so their resets are
// recorded before the row is inserted.
TEST_F(TokenPermissionsTest, ABuiltPermissionShowsItsCriteriaAndChannels) {
  // The callers give the chats in the permission's order: c2 before c1.
  TokenPermissionItem item =
      buildTokenPermissionItem(permission("p1"), {chat("c2", "second"), chat("c1", "first")});
  // `take` also empties the model's record, so each later expectation covers only what happened
  // since the previous one.
  EXPECT_EQ(take(*item.tokenCriteria), (Lines{"reset", "countChanged"}));
  EXPECT_EQ(take(*item.chatList), (Lines{"reset", "countChanged"}));
  model->addItem(item);
  EXPECT_EQ(take(*model), (Lines{"insert 0 0", "countChanged"}));

  const TokenCriteriaModel& criteria = *item.tokenCriteria;
  const dispatch::RoleTable& c = tokenCriteriaOfAPermission;
  struct Case {
    int row;
    std::string_view role;
    std::string value;
  };
  // Rows 0 and 1 follow the order of `tokenCriteria` in the DTO: first the ERC20 criterion, then
  // the ENS one.
  for (const Case& k : std::vector<Case>{
           {0, "key", "10-0xabc"},
           {1, "key", "*.mirvok.eth"},  // an ENS criterion's key is its pattern
           {0, "type", "1"},
           {0, "symbol", "TK"},
           {0, "shortName", "TK"},
           {0, "name", "Token"},
           {0, "amount", "1500000000000000000"},  // the smallest unit, not the amount
           {0, "available", "false"},
       }) {
    EXPECT_EQ(read(criteria, c, k.row, k.role), k.value) << k.role;
  }
  const dispatch::RoleTable& p = communityTokenPermissions;
  for (const Case& k : std::vector<Case>{
           {0, "id", "p1"},
           {0, "key", "p1"},
           {0, "permissionType", "4"},
           {0, "holdingsListModel", "<object>"},
           {0, "channelsListModel", "<object>"},
           {0, "isPrivate", "true"},
           {0, "tokenCriteriaMet", "false"},
           {0, "permissionState", "2"},
       }) {
    // "<object>" only proves that the role gives an object; the contents of the nested models are
    // checked through `item` itself.
    EXPECT_EQ(read(*model, p, k.row, k.role), k.value) << k.role;
  }
  // Three reads outside the tables: 265 is one past the last permission role, row 1 is past the
  // only row, and the criteria have no role 264 although the permissions do. Each gives no value
  // instead of an error.
  EXPECT_EQ(dataText(*model, 0, 265), "<none>");
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");
  EXPECT_EQ(dataText(criteria, 0, 264), "<none>");
  EXPECT_EQ(read(*item.chatList, channelsOfAPermission, 0, "key"), "c2");
  EXPECT_EQ(read(*item.chatList, channelsOfAPermission, 1, "channelName"), "first");
  EXPECT_EQ(dispatch_test::callSlot(*item.chatList, "getCount").toInt64(), 2);
}

// The key needs no model, so this test runs without the fixture. The addresses are a map ordered
// by chain number, so {137, 1} gives "1-0xm" whatever order they are written in, and a criterion
// with no address has an empty key.
TEST(TokenCriteriaKey, FromThePatternOrTheLowestChain) {
  struct Case {
    TokenType type;
    std::map<std::int64_t, std::string> addresses;
    std::string key;
  } cases[] = {
      {TokenType::ERC721, {{10, "0xabc"}}, "10-0xabc"},
      {TokenType::ERC20, {{137, "0xp"}, {1, "0xm"}}, "1-0xm"},
      {TokenType::ERC20, {}, ""},
      {TokenType::ENS, {{1, "0xm"}}, "x.eth"},
  };
  for (const auto& c : cases) {
    // The pattern "x.eth" is passed in every case, so the token cases also show that it is ignored
    // unless the type is ENS.
    const TokenCriteriaItem item =
        initTokenCriteriaItem("S", "N", "1", c.type, "x.eth", false, c.addresses);
    // No using-declaration names `criterionKeyOf`; it is found through the namespace of its
    // argument's type.
    EXPECT_EQ(criterionKeyOf(item), c.key);
  }
}

TEST_F(TokenPermissionsTest, AnUpdateKeepsTheNestedObjectsAndReportsOnce) {
  // The updated permission sits in row 1, so a notice sent for the first row by mistake would be
  // caught.
  model->setItems({buildTokenPermissionItem(permission("p0"), {}),
                   buildTokenPermissionItem(permission("p1"), {chat("c1", "one")})});
  const TokenPermissionItem before = model->getItemById("p1");
  // The identities are kept to compare after the update: QML may hold these objects, so an update
  // must refill them and not put others in their place.
  const void* criteriaObject = before.tokenCriteria->vptr();
  const void* channelsObject = before.chatList->vptr();
  // Building the items has already reset the nested models. Without this, those resets would mix
  // with the ones the update must cause.
  shared_test::clearEvents();

  // Every value differs from what "p1" holds, including the id, which the row must not take over.
  TokenPermissionItem next = initTokenPermissionItem(
      "other-id", TokenPermissionType::BecomeMember,
      {initTokenCriteriaItem("X", "Ex", "7", TokenType::ERC20, "", true, {{5, "0x5"}})},
      {{"c3", "three"}, {"c4", "four"}}, false, true, TokenPermissionState::Approved);
  model->updateItem("p1", next);
  // One notice carries all six roles and the signal follows it. `id` and `key` are missing because
  // the row keeps its id.
  EXPECT_EQ(
      take(*model),
      (Lines{shared_test::changedLine(1, 1,
                                      {"permissionType", "holdingsListModel", "channelsListModel",
                                       "isPrivate", "tokenCriteriaMet", "permissionState"},
                                      communityTokenPermissions),
             "tokenCriteriaUpdated"}));
  const TokenPermissionItem after = model->getItemById("p1");
  EXPECT_EQ(after.tokenCriteria->vptr(), criteriaObject);
  EXPECT_EQ(after.chatList->vptr(), channelsObject);
  // One reset each, recorded on the row's own nested models: the new criteria and channels were
  // put into the existing objects.
  EXPECT_EQ(take(*after.tokenCriteria), (Lines{"reset", "countChanged"}));
  EXPECT_EQ(take(*after.chatList), (Lines{"reset", "countChanged"}));
  EXPECT_EQ(after.id, "p1");
  // The old channel c1 is gone and c3 and c4 are there, so the list is replaced, not extended.
  EXPECT_EQ(after.chatList->items().size(), 2u);
  EXPECT_EQ(read(*after.tokenCriteria, tokenCriteriaOfAPermission, 0, "available"), "true");
  EXPECT_EQ(read(*model, communityTokenPermissions, 1, "permissionType"), "2");
  EXPECT_EQ(model->getCount(), 2);
  // The item passed in keeps its own models; the row does not take them.
  EXPECT_NE(next.tokenCriteria->vptr(), criteriaObject);

  // An unknown id is passed over silently, with neither a notice nor the `tokenCriteriaUpdated`
  // signal.
  model->updateItem("nope", next);
  EXPECT_EQ(take(*model), Lines{});
}

TEST_F(TokenPermissionsTest, RowsComeAndGoWithOneCountNoticeEach) {
  model->addItem(buildTokenPermissionItem(permission("p1"), {}));
  model->addItem(buildTokenPermissionItem(permission("p2"), {chat("c1", "one")}));
  take(*model);
  // Removing an id that is not there must not report a count change, since the count stays the
  // same.
  model->removeItemById("p9");
  EXPECT_EQ(take(*model), Lines{});
  model->removeItemById("p1");
  EXPECT_EQ(take(*model), (Lines{"remove 0 0", "countChanged"}));
  // Taking out row 0 moves "p2" from row 1 to row 0; -1 stands for an id without a row.
  EXPECT_EQ(model->findIndexById("p2"), 0);
  EXPECT_EQ(model->findIndexById("p1"), -1);

  // A miss returns a default item, not an error. Its nested models are null, so a caller that may
  // ask for an unknown id has to check before it dereferences them.
  const TokenPermissionItem missing = model->getItemById("p1");
  EXPECT_TRUE(missing.id.empty());
  EXPECT_EQ(missing.tokenCriteria, nullptr);
  EXPECT_EQ(missing.chatList, nullptr);
  EXPECT_EQ(missing.type, TokenPermissionType::Unknown);
}

TEST_F(TokenPermissionsTest, BelongsToChatAsksTheChannelList) {
  // Both permissions name c2 and c1 in `chatIds`, but "p1" is built with c1 alone and "empty" with
  // no chat. The answers below follow the channels that were passed in, not the ids in the DTO.
  model->setItems({buildTokenPermissionItem(permission("p1"), {chat("c1", "one")}),
                   buildTokenPermissionItem(permission("empty"), {})});
  // Goes through the slot table by name, with string arguments and a converted result, instead of
  // calling the C++ method.
  const auto belongs = [&](const std::string& permissionId, const std::string& chatId) {
    return dispatch_test::callSlot(
               *model, "belongsToChat",
               dispatch_test::params(std::string_view(permissionId), std::string_view(chatId)))
        .toBool();
  };
  EXPECT_TRUE(belongs("p1", "c1"));
  EXPECT_FALSE(belongs("p1", "c2"));
  EXPECT_FALSE(belongs("empty", "c1"));
  EXPECT_FALSE(belongs("empty", ""));
  // An unknown permission answers false, the same as a known one without the channel.
  EXPECT_FALSE(belongs("p9", "c1"));
}

TEST_F(TokenPermissionsTest, RenameChannelRenamesTheFirstMatchOnly) {
  auto channels = dispatch::make<TokenPermissionChatListModel>();
  // The id "b" stands twice, in rows 1 and 2, to show where the search stops.
  channels->setItems({{"a", "A"}, {"b", "B"}, {"b", "B2"}});
  take(*channels);
  channels->renameChannel("b", "Bee");
  channels->renameChannel("zz", "none");
  // A single notice for the two calls: row 1 was renamed, and the unknown "zz" left no trace.
  EXPECT_EQ(take(*channels),
            (Lines{shared_test::changedLine(1, 1, {"channelName"}, channelsOfAPermission)}));
  EXPECT_EQ(channels->items()[1].channelName, "Bee");
  EXPECT_EQ(channels->items()[2].channelName, "B2");
}

}  // namespace
