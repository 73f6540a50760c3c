/*
 * Pins the role numbers that list models and their readers share. The first tests walk the tables
 * as data: numbering, a few fixed numbers, and one reader per role where a model reads through its
 * table. The later ones go through live objects, asking one-row models for each role of their
 * table and for the numbers just outside it, and letting the roleNames callback fill a bridge
 * hash. Tests that create model objects install the fake bridge first.
 */
#include "dispatch/role_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/class_list.h"
#include "app/role_table_list.h"
#include "bridge_probe.h"
#include "dispatch/model_callbacks.h"
#include "modules/main/communities/discord_channels_model.h"
#include "modules/main/communities/discord_file_list_model.h"
#include "modules/main/profile_section/contacts/models.h"
#include "modules/main/profile_section/profile/models.h"
#include "modules/main/section_model.h"
#include "modules/main_market/model.h"
#include "modules/onboarding/login_accounts_model.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/member_model.h"
#include "modules/shared/message_model.h"
#include "modules/shared/token_model.h"
#include "test_classes.h"

namespace dispatch_test {
namespace {

using dispatch::RoleTable;
namespace roles = dispatch::roles;

// The profile-showcase models number their roles from 0; every other from 257.
bool isShowcase(const RoleTable& t) {
  // The class name prefix alone decides the expected first number, so a table numbered from 0
  // under another prefix fails the numbering test.
  return t.className.starts_with("Showcase");
}

TEST(RoleTablesTest, NumberFromTheirFirstRoleWithoutGapsOrRepeats) {
  // An exact count: adding or removing a table means changing this number, and the showcase count
  // at the end of the test if its class name starts with "Showcase".
  EXPECT_EQ(app::allRoleTables().size(), 76u);
  int showcase = 0;
  for (const RoleTable* table : app::allRoleTables()) {
    SCOPED_TRACE(std::string(table->className) + " " + std::string(table->names[0]));
    EXPECT_EQ(table->first, isShowcase(*table) ? 0 : 257);
    showcase += isShowcase(*table);
    // A set drops repeated names, so a table naming a role twice gives a set smaller than the
    // table.
    std::set<std::string_view> seen(table->names.begin(), table->names.end());
    EXPECT_EQ(seen.size(), table->size());
    for (std::size_t i = 0; i < table->size(); ++i) {
      // A role's number is the first number plus its position: the third name of a table starting
      // at 257 must be 259.
      EXPECT_EQ(table->number(table->names[i]), table->first + static_cast<int>(i));
    }
  }
  EXPECT_EQ(showcase, 5);
}

TEST(RoleTablesTest, RoleNumbersOtherCodeDependsOn) {
  struct Case {
    const RoleTable& table;
    std::string_view role;
    int number;
  };
  // Each number fixes a role's position in its table. "isRouteEnabled" at 258 must stay second
  // after 257, and "compressedKey" at 322 has 65 names before it, so inserting or moving a name
  // ahead of one of these breaks its case.
  const Case cases[] = {
      {roles::sendScreenNetworkRoutes, "isRouteEnabled", 258},
      {modules::main::communities::discordChannelRoles, "selected", 262},
      {modules::main::communities::discordFileRoles, "selected", 260},
      {modules::main::communities::discordFileRoles, "validated", 261},
      {modules::main::profile_section::profile::genericRoleTable, "showcaseKey", 0},
      {modules::main::profile_section::profile::socialLinkRoleTable, "url", 0},
      {modules::main::profile_section::contacts::accountRoleTable, "address", 0},
      {roles::sendScreenSuggestedRoutes, "route", 257},
      {modules::shared::message_model::roleTable, "compressedKey", 322},
      {roles::routerPaths, "estimatedTime", 313},
      {modules::main::sectionRoles, "tokensLoading", 293},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table.className) + "." + std::string(c.role));
    EXPECT_EQ(c.table.number(c.role), c.number);
  }
  EXPECT_EQ(roles::sendScreenSuggestedRoutes.size(), 1u);
  EXPECT_EQ(modules::shared::keyPairRoles.size(), 1u);
  // An unknown name gives -1, which stays distinct from 0, a real role number in the showcase
  // tables.
  EXPECT_EQ(modules::shared::message_model::roleTable.number("nosuchrole"), -1);
}

// A model class that reads its rows through its table has a reader for every role it names;
// a table that waits for its model names roles only.
TEST(RoleTablesTest, EveryRoleOfAModelClassIsRead) {
  int readByTable = 0;
  for (const dispatch::ClassInfo* info : app::programClasses()) {
    const RoleTable* table = info->roles();
    // Passes over classes without a table and tables that carry names only.
    if (table == nullptr || table->readers.empty()) continue;
    SCOPED_TRACE(std::string(table->className));
    ++readByTable;
    // Readers are matched to names by position, so the two lists must have the same length before
    // the single entries mean anything.
    ASSERT_EQ(table->readers.size(), table->size());
    for (const auto reader : table->readers) EXPECT_NE(reader, nullptr);
  }
  // Keeps the test from passing with nothing checked, should the loop skip nearly every class.
  EXPECT_GE(readByTable, 10);
  for (const RoleTable* table : roles::allTables) EXPECT_TRUE(table->readers.empty());
}

// Models of the program with one row: the roles of their table answer, any other role answers an
// invalid variant.
TEST(RoleTablesTest, ARoleTheTableLacksGivesAnInvalidVariant) {
  installFakeBridge();
  // Static storage lets the captureless lambda below return its address, and keeps the page alive
  // for as long as the market model may ask for it. It holds one default item.
  static const std::vector<services::market::MarketItem> marketPage(1);
  // The makers return different model types; std::function converts each result to the common base
  // so that one loop can test them all.
  const std::vector<std::function<std::shared_ptr<dispatch::QAbstractListModelBase>()>> makers = {
      [] {
        auto model = dispatch::make<modules::main::SectionModel>();
        modules::shared::SectionItem item;
        // The nested models are filled in before the item is stored, because the loop below
        // expects a value for every role of the section table.
        item.membersModel = dispatch::make<modules::shared::member_model::Model>();
        item.communityTokensModel = dispatch::make<modules::shared::TokenModel>();
        model->setItems({item});
        return model;
      },
      [] {
        auto model = dispatch::make<modules::shared::member_model::Model>();
        model->setItems({std::make_shared<modules::shared::MemberItem>()});
        return model;
      },
      [] {
        auto model = dispatch::make<modules::shared::TokenModel>();
        model->setItems({modules::shared::CommunityTokenItem{}});
        return model;
      },
      [] {
        auto model = dispatch::make<modules::shared::TokenOwnersModel>();
        model->setItems({modules::shared::TokenOwnersItem{}});
        return model;
      },
      [] {
        auto model = dispatch::make<modules::onboarding::LoginAccountsModel>();
        model->setItems({modules::onboarding::LoginAccountItem{}});
        return model;
      },
      [] {
        return dispatch::make<modules::main_market::MarketLeaderboardModel>(
            [] { return &marketPage; });
      },
  };
  const auto at = [](int row) { return dispatch::ModelIndex::adopt(newIndex(row, true)); };
  for (const auto& make : makers) {
    const auto model = make();
    // Dereferenced without a check, so a model added to the makers must have a role table in its
    // descriptor.
    const RoleTable& table = *model->classInfo().roles();
    SCOPED_TRACE(std::string(table.className));
    // The last valid number. A table of two roles from 257 ends at 258, so the checks after the
    // loop probe 256 and 259.
    const int last = table.first + static_cast<int>(table.size()) - 1;
    for (int role = table.first; role <= last; ++role) {
      const auto value = model->data(at(0), role);
      EXPECT_TRUE(value.has_value()) << table.names[role - table.first];
    }
    EXPECT_FALSE(model->data(at(0), table.first - 1).has_value());
    EXPECT_FALSE(model->data(at(0), last + 1).has_value());
    // Row 1 lies just past the only row, so even a valid role must give nothing.
    EXPECT_FALSE(model->data(at(1), table.first).has_value());
    model->release();
  }
}

TEST(RoleNamesCallbackTest, FillsTheBridgeHashFromTheClassTable) {
  installFakeBridge();
  auto model = dispatch::make<PagedModel>();
  DosQHashIntQByteArray* hash = newRoleHash();
  dispatch::modelCallbacks().roleNames(model.get(), hash);
  // The numbers come from the table given to PagedModel's descriptor: 257 for the first name, 258
  // for the second.
  EXPECT_EQ(roleHashContents(hash), (std::map<int, std::string>{{257, "name"}, {258, "position"}}));

  // BareModel has no descriptor of its own and no roles, so the callback must leave the hash
  // empty.
  auto bare = dispatch::make<BareModel>();
  hash = newRoleHash();
  dispatch::modelCallbacks().roleNames(bare.get(), hash);
  EXPECT_TRUE(roleHashContents(hash).empty());
}

}  // namespace
}  // namespace dispatch_test
