// The dApp permissions service over the stand-in backend: reading permission texts, the fetch
// once (whole or not at all), and the changes that reach the records only once the backend
// took them.
#include <gtest/gtest.h>

#include <functional>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/dapp_permissions/service.h"

namespace services::dapp_permissions {
namespace {

using core::json::JsonNode;
using P = DappPermission;

class DappPermissions : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
    service = newService();
    mark();
  }
  static void replyPermissions(const JsonNode& result) {
    const JsonNode full = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
    standin_script_reply("permissions_getDappPermissions", full.dump().c_str());
  }
  std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (const auto& d : service->getDapps()) out.push_back(dappKey(d.name, d.address));
    return out;
  }

  std::shared_ptr<Service> service;
};

TEST_F(DappPermissions, PermissionTextsAreReadPastTheirFirstCharacter) {
  const std::tuple<const char*, P, bool> cases[] = {
      {"web3", P::Web3, false},
      {"contact-code", P::ContactCode, false},
      {"contact_-code", P::ContactCode, false},
      {"contact-Code", P::ContactCode, false},
      {"WEB3", P::Unknown, true},
      {"Web3", P::Unknown, true},
      {"unknown", P::Unknown, false},
      {"", P::Unknown, true},
      {"camera", P::Unknown, true},
  };
  for (const auto& [text, kind, warned] : cases) {
    clearConsole();
    EXPECT_EQ(toPermission(text), kind) << text;
    EXPECT_EQ(linesAt("WRN", "Unknown permission requested").size(), warned ? 1u : 0u) << text;
  }
}

TEST_F(DappPermissions, TheFetchDropsEmptyAddressesAndKeepsTheLaterOfAKey) {
  replyPermissions({{{"dapp", "ab"}, {"address", "c"}, {"permissions", {"web3"}}},
                    {{"dapp", "x"}, {"address", ""}, {"permissions", {"web3"}}},
                    {{"dapp", "u"}, {"address", "0x1"}, {"permissions", {"web3", 7}}},
                    {{"dapp", "a"}, {"address", "bc"}, {"permissions", {"contact-code"}}},
                    "no record"});
  const auto dapps = service->getDapps();
  ASSERT_EQ(dapps.size(), 2u);
  EXPECT_EQ(dapps[0].name, "a");  // the later record of the key "abc", in the earlier place
  EXPECT_EQ(dapps[0].permissions, (std::set<P>{P::ContactCode}));
  EXPECT_EQ(dapps[1].permissions, (std::set<P>{P::Web3, P::Unknown}));
  EXPECT_FALSE(service->hasPermission("ab", "c", P::Web3));
  EXPECT_TRUE(service->hasPermission("ab", "c", P::ContactCode));
  EXPECT_EQ(errorLines("permissions_getDappPermissions").size(), 1u);
  service->getDapps();
  EXPECT_EQ(countOf("permissions_getDappPermissions"), 1u);
}

TEST_F(DappPermissions, AnElementWithoutPermissionsFailsTheWholeFetch) {
  EXPECT_FALSE(service->hasPermission("d", "0x1", P::Web3));
  replyPermissions({{{"dapp", "d"}, {"address", "0x1"}, {"permissions", {"web3"}}},
                    {{"dapp", "e"}, {"address", "0x2"}}});
  EXPECT_TRUE(service->getDapps().empty());
  EXPECT_EQ(errorLines("error fetching permissions: ").size(), 1u);
  EXPECT_FALSE(service->hasPermission("d", "0x1", P::Web3));
  service->getDapps();
  EXPECT_EQ(countOf("permissions_getDappPermissions"), 2u);
}

TEST_F(DappPermissions, AGrantIsSavedAndKeptOnlyOnceTheBackendTookIt) {
  standin_script_error("permissions_addDappPermissions", -32000, "refused");
  const auto failed = service->addPermission("app.org", "0xa", P::Web3);
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.error.find("refused"), std::string::npos);
  EXPECT_FALSE(service->hasPermission("app.org", "0xa", P::Web3));
  EXPECT_EQ(errorLines("errDescription").size(), 1u);

  ASSERT_TRUE(service->addPermission("app.org", "0xa", P::ContactCode).ok());
  ASSERT_TRUE(service->addPermission("app.org", "0xa", P::Web3).ok());
  ASSERT_TRUE(service->addPermission("app.org", "0xa", P::Web3).ok());  // sent again
  const auto sent = paramsOf("permissions_addDappPermissions");
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].dump(),
            R"([{"dapp":"app.org","address":"0xa","permissions":["web3","contact-code"]}])");
  EXPECT_TRUE(service->hasPermission("app.org", "0xa", P::Web3));
}

TEST_F(DappPermissions, APermissionNeedsADappAndAnAddressWhichMatchesInAnyCase) {
  for (const auto& [dapp, address] : {std::pair<const char*, const char*>{"", ""},
                                      {"app.org", ""},
                                      {"", "0xAbC0000000000000000000000000000000000001"}}) {
    SCOPED_TRACE(std::string(dapp) + "/" + address);
    const auto refused = service->addPermission(dapp, address, P::Web3);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error, "a permission needs a dApp and an address");
    EXPECT_FALSE(service->hasPermission(dapp, address, P::Web3));
  }
  EXPECT_TRUE(paramsOf("permissions_addDappPermissions").empty());
  EXPECT_TRUE(service->getDapps().empty());

  const std::string mixed = "0xAbC0000000000000000000000000000000000001";
  ASSERT_TRUE(service->addPermission("app.org", mixed, P::Web3).ok());
  for (const std::string& asked : {mixed, global::asciiLower(mixed),
                                   std::string("0xABC0000000000000000000000000000000000001")})
    EXPECT_TRUE(service->hasPermission("app.org", asked, P::Web3)) << asked;
  EXPECT_FALSE(service->hasPermission("app.org", mixed, P::ContactCode));
  EXPECT_FALSE(service->hasPermission("App.org", mixed, P::Web3));  // a dApp's name is exact
  EXPECT_FALSE(service->hasPermission("app.org", "0xabc", P::Web3));
}

// An address in another letter case is the same address: a grant joins the record held, and a
// removal or disconnect reaches every stored form.
TEST_F(DappPermissions, AddressesInAnyLetterCaseAreOneAddress) {
  const std::string lower = "0xabc0000000000000000000000000000000000001";
  const std::string upper = "0xABC0000000000000000000000000000000000001";
  ASSERT_TRUE(service->addPermission("d", lower, P::Web3).ok());
  const auto joined = service->addPermission("d", upper, P::ContactCode);
  ASSERT_TRUE(joined.ok());
  EXPECT_EQ(joined.dapp->address, lower);
  EXPECT_EQ(paramsOf("permissions_addDappPermissions").back().dump(),
            R"([{"dapp":"d","address":")" + lower + R"(","permissions":["web3","contact-code"]}])");
  EXPECT_EQ(keys(), std::vector<std::string>{"d" + lower});
  mark();
  EXPECT_TRUE(service->revokePermission("d", upper, P::ContactCode));
  EXPECT_TRUE(service->revokePermission("d", upper, P::Web3));
  EXPECT_EQ(paramsOf("permissions_deleteDappPermissionsByNameAndAddress"),
            std::vector<JsonNode>{JsonNode::array({"d", lower})});
  EXPECT_FALSE(service->hasPermission("d", lower, P::Web3));
  EXPECT_TRUE(keys().empty());

  // Two records of one address, as an earlier run stored them: each form goes.
  const struct {
    const char* what;
    std::function<bool(Service&)> remove;
  } removals[] = {
      {"revoke", [&](Service& s) { return s.revokePermission("d", upper, P::Web3); }},
      {"disconnect the address", [&](Service& s) { return s.disconnectAddress("d", lower); }},
      {"disconnect the dApp", [&](Service& s) { return s.disconnect("d"); }},
  };
  for (const auto& removal : removals) {
    SCOPED_TRACE(removal.what);
    for (const auto& form : {lower, upper})
      backend::callPrivateRPC(
          "permissions_addDappPermissions",
          JsonNode::array({{{"dapp", "d"}, {"address", form}, {"permissions", {"web3"}}}}));
    auto fresh = newService();
    ASSERT_EQ(fresh->getDapps().size(), 2u);
    mark();
    EXPECT_TRUE(removal.remove(*fresh));
    EXPECT_EQ(
        paramsOf("permissions_deleteDappPermissionsByNameAndAddress"),
        (std::vector<JsonNode>{JsonNode::array({"d", lower}), JsonNode::array({"d", upper})}));
    for (const auto& asked : {lower, upper})
      EXPECT_FALSE(fresh->hasPermission("d", asked, P::Web3)) << asked;
    EXPECT_TRUE(fresh->getDapps().empty());
  }
}

TEST_F(DappPermissions, RevokingSavesTheRestOrDeletesTheRecord) {
  EXPECT_FALSE(service->revokePermission("d", "0xa", P::Web3));
  ASSERT_TRUE(service->addPermission("d", "0xa", P::Web3).ok());
  ASSERT_TRUE(service->addPermission("d", "0xa", P::ContactCode).ok());
  mark();
  EXPECT_TRUE(service->revokePermission("d", "0xa", P::Unknown));
  EXPECT_TRUE(methods().empty());

  EXPECT_TRUE(service->revokePermission("d", "0xa", P::ContactCode));
  EXPECT_EQ(paramsOf("permissions_addDappPermissions").at(0).dump(),
            R"([{"dapp":"d","address":"0xa","permissions":["web3"]}])");
  standin_script_error("permissions_deleteDappPermissionsByNameAndAddress", -32000, "busy");
  EXPECT_FALSE(service->revokePermission("d", "0xa", P::Web3));
  EXPECT_TRUE(service->hasPermission("d", "0xa", P::Web3));  // a failed revoke keeps it
  EXPECT_TRUE(service->revokePermission("d", "0xa", P::Web3));
  EXPECT_EQ(paramsOf("permissions_deleteDappPermissionsByNameAndAddress").back().dump(),
            R"(["d","0xa"])");
  EXPECT_TRUE(keys().empty());
}

TEST_F(DappPermissions, DisconnectingDeletesEveryRecordOfTheDappUpToAFailure) {
  for (const char* address : {"0x1", "0x2", "0x3"})
    ASSERT_TRUE(service->addPermission("d", address, P::Web3).ok());
  ASSERT_TRUE(service->addPermission("other", "0x1", P::Web3).ok());
  mark();
  EXPECT_TRUE(service->disconnect("none"));
  EXPECT_TRUE(methods().empty());
  EXPECT_TRUE(service->disconnect("d"));
  EXPECT_EQ(paramsOf("permissions_deleteDappPermissionsByNameAndAddress").size(), 3u);
  EXPECT_EQ(keys(), (std::vector<std::string>{"other0x1"}));

  // The backend holds only the first of three records the fetch listed: its deletion goes
  // through, the second fails, and the walk stops there.
  ASSERT_TRUE(service->addPermission("e", "0x1", P::Web3).ok());
  mark();
  auto fresh = newService();
  replyPermissions({{{"dapp", "e"}, {"address", "0x1"}, {"permissions", {"web3"}}},
                    {{"dapp", "e"}, {"address", "0x2"}, {"permissions", {"web3"}}},
                    {{"dapp", "e"}, {"address", "0x3"}, {"permissions", {"web3"}}}});
  ASSERT_EQ(fresh->getDapps().size(), 3u);
  EXPECT_FALSE(fresh->disconnect("e"));
  EXPECT_EQ(paramsOf("permissions_deleteDappPermissionsByNameAndAddress").size(), 2u);
  EXPECT_FALSE(fresh->hasPermission("e", "0x1", P::Web3));
  EXPECT_TRUE(fresh->hasPermission("e", "0x2", P::Web3));
  EXPECT_TRUE(fresh->hasPermission("e", "0x3", P::Web3));

  for (const char* address : {"0x1", "0x2"})
    ASSERT_TRUE(service->addPermission("d", address, P::Web3).ok());
  EXPECT_FALSE(service->disconnectAddress("d", "0x9"));
  EXPECT_TRUE(service->disconnectAddress("d", "0x2"));
  EXPECT_EQ(keys(), (std::vector<std::string>{"other0x1", "e0x1", "d0x1"}));
}

// A change saves a record's whole set, so the first change of a run reads what is stored first: a
// grant keeps the other permissions, a revoke and a disconnect act on the stored records. When
// that read fails, nothing is sent.
TEST_F(DappPermissions, TheFirstChangeReadsTheStoredRecordsFirstAndAFailedReadSendsNothing) {
  struct Case {
    const char* name;
    std::function<bool(Service&)> change;
    const char* method;  // what it sends once the read succeeded
    const char* params;
  };
  const Case cases[] = {
      {"grant", [](Service& s) { return s.addPermission("d", "0xa", P::ContactCode).ok(); },
       "permissions_addDappPermissions",
       R"([{"dapp":"d","address":"0xa","permissions":["web3","contact-code"]}])"},
      {"revoke", [](Service& s) { return s.revokePermission("d", "0xa", P::Web3); },
       "permissions_addDappPermissions",
       R"([{"dapp":"d","address":"0xa","permissions":["contact-code"]}])"},
      {"disconnect", [](Service& s) { return s.disconnect("d"); },
       "permissions_deleteDappPermissionsByNameAndAddress", R"(["d","0xa"])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fresh = newService();
    replyPermissions(
        {{{"dapp", "d"}, {"address", "0xa"}, {"permissions", {"web3", "contact-code"}}}});
    mark();
    EXPECT_TRUE(c.change(*fresh));
    EXPECT_EQ(methods(), (std::vector<std::string>{"permissions_getDappPermissions", c.method}));
    ASSERT_EQ(paramsOf(c.method).size(), 1u);
    EXPECT_EQ(paramsOf(c.method)[0].dump(), c.params);

    // The read fails (an element without "permissions"): one ERROR, nothing sent.
    auto unread = newService();
    replyPermissions({{{"dapp", "d"}, {"address", "0xa"}}});
    mark();
    clearConsole();
    EXPECT_FALSE(c.change(*unread));
    EXPECT_EQ(methods(), std::vector<std::string>{"permissions_getDappPermissions"});
    EXPECT_EQ(errorLines("error fetching permissions: ").size(), 1u);
  }
  // The failed grant says why.
  auto unread = newService();
  replyPermissions({{{"dapp", "d"}, {"address", "0xa"}}});
  const auto outcome = unread->addPermission("d", "0xa", P::Web3);
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error, "the stored permissions could not be read");
}

}  // namespace
}  // namespace services::dapp_permissions
