#include "dispatch/role_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/role_table_list.h"
#include "bridge_probe.h"
#include "dispatch/model_callbacks.h"
#include "test_classes.h"

namespace dispatch_test {
namespace {

using dispatch::RoleTable;
namespace roles = dispatch::roles;

// The profile-showcase models number their roles from 0; every other from 257.
bool isShowcase(const RoleTable& t) {
  return t.className.starts_with("Showcase");
}

TEST(RoleTablesTest, NumberFromTheirFirstRoleWithoutGapsOrRepeats) {
  EXPECT_EQ(app::allRoleTables().size(), 70u);
  int showcase = 0;
  for (const RoleTable* table : app::allRoleTables()) {
    SCOPED_TRACE(std::string(table->className) + " " + std::string(table->names[0]));
    EXPECT_EQ(table->first, isShowcase(*table) ? 0 : 257);
    showcase += isShowcase(*table);
    std::set<std::string_view> seen(table->names.begin(), table->names.end());
    EXPECT_EQ(seen.size(), table->size());
    for (std::size_t i = 0; i < table->size(); ++i) {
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
  const Case cases[] = {
      {roles::sendScreenNetworkRoutes, "isRouteEnabled", 258},
      {roles::communityImportChannels, "selected", 262},
      {roles::communityImportFiles, "selected", 260},
      {roles::communityImportFiles, "validated", 261},
      {roles::ownProfileShowcaseGenericEntries, "showcaseKey", 0},
      {roles::ownProfileShowcaseSocialLinks, "url", 0},
      {roles::contactsProfileShowcaseAccounts, "address", 0},
      {roles::sendScreenSuggestedRoutes, "route", 257},
      {roles::messages, "compressedKey", 322},
      {roles::routerPaths, "estimatedTime", 313},
      {roles::mainWindowSections, "tokensLoading", 293},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table.className) + "." + std::string(c.role));
    EXPECT_EQ(c.table.number(c.role), c.number);
  }
  EXPECT_EQ(roles::sendScreenSuggestedRoutes.size(), 1u);
  EXPECT_EQ(roles::keyPairs.size(), 1u);
  EXPECT_EQ(roles::messages.number("nosuchrole"), -1);
}

TEST(RoleNamesCallbackTest, FillsTheBridgeHashFromTheClassTable) {
  installFakeBridge();
  auto model = dispatch::make<PagedModel>();
  DosQHashIntQByteArray* hash = newRoleHash();
  dispatch::modelCallbacks().roleNames(model.get(), hash);
  EXPECT_EQ(roleHashContents(hash), (std::map<int, std::string>{{257, "name"}, {258, "position"}}));

  auto bare = dispatch::make<BareModel>();
  hash = newRoleHash();
  dispatch::modelCallbacks().roleNames(bare.get(), hash);
  EXPECT_TRUE(roleHashContents(hash).empty());
}

}  // namespace
}  // namespace dispatch_test
