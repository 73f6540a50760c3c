// The communities screen's administration slots over the community service, the stand-in and
// the recording fake bridge: each reaches its backend method with QML's arguments unchanged, and
// the private key a public key is derived from never reaches the log or the call record.
#include <gtest/gtest.h>

#include <cstdint>

#include "communities_screen_fixture.h"
#include "modules/main/communities/module.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"

namespace services::community::testing {
namespace {

namespace screen = modules::main::communities;
using test_support::FakeValue;

class MainDouble : public modules::main::ModuleInterface {};

using CommunitiesModuleAdminTest = CommunitiesScreenFixture<MainDouble>;

TEST_F(CommunitiesModuleAdminTest, EachSlotReachesItsBackendMethodWithQmlsArguments) {
  const std::string banner =
      R"({"imagePath":"file:///tmp/b.png","cropRect":{"x":1,"y":2,"width":3,"height":4}})";
  const std::int64_t huge = std::int64_t{1} << 32 | 1;
  struct Case {
    std::string slot;
    std::vector<FakeValue> args;
    std::string method;
    // Each JSON pointer into the params with the value it must hold.
    std::vector<std::pair<std::string, JsonNode>> expected;
  };
  const std::vector<Case> cases = {
      {"createCommunity",
       {std::string("N"), std::string("D"), std::string("in"), std::string("out"), std::int64_t{1},
        std::string("#fff"), std::string(R"(["gaming"])"), std::string("file:///tmp/logo.png"),
        std::int64_t{1}, std::int64_t{2}, std::int64_t{30}, std::int64_t{40}, true, false, banner},
       "tevuext_createCommunity",
       {{"/0/Membership", 1},
        {"/0/name", "N"},
        {"/0/outroMessage", "out"},
        {"/0/tags", {"gaming"}},
        {"/0/image", "/tmp/logo.png"},
        {"/0/imageAx", 1},
        {"/0/imageAy", 2},
        {"/0/imageBx", 30},
        {"/0/imageBy", 40},
        {"/0/historyArchiveSupportEnabled", true},
        {"/0/pinMessageAllMembersEnabled", false},
        {"/0/banner/imagePath", "/tmp/b.png"}}},
      // An access type past int is held at its top, never wrapped to 1.
      {"createCommunity",
       {std::string("N"), std::string(""), std::string(""), std::string(""), huge, std::string(""),
        std::string(""), std::string(""), std::int64_t{0}, std::int64_t{0}, std::int64_t{0},
        std::int64_t{0}, false, false, banner},
       "tevuext_createCommunity",
       {{"/0/Membership", std::numeric_limits<int>::max()}}},
      {"isDisplayNameDupeOfCommunityMember",
       {std::string("Bob")},
       "tevuext_isDisplayNameDupeOfCommunityMember",
       {{"", {"Bob"}}}},
      {"shareCommunityUrlWithChatKey",
       {std::string("0xc")},
       "sharedurls_shareCommunityURLWithChatKey",
       {{"", {"0xc"}}}},
      {"shareCommunityUrlWithData",
       {std::string("0xc")},
       "sharedurls_shareCommunityURLWithData",
       {{"", {"0xc"}}}},
      {"shareCommunityChannelUrlWithChatKey",
       {std::string("0xc"), std::string("0xcc1")},
       "sharedurls_shareCommunityChannelURLWithChatKey",
       {{"", {"0xc", "0xcc1"}}}},
      {"shareCommunityChannelUrlWithData",
       {std::string("0xc"), std::string("0xcc1")},
       "sharedurls_shareCommunityChannelURLWithData",
       {{"", {"0xc", "0xcc1"}}}},
      {"promoteSelfToControlNode",
       {std::string("0xc")},
       "tevuext_promoteSelfToControlNode",
       {{"", {"0xc"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    mark();
    call(c.slot, c.args);
    const auto params = paramsOf(c.method);
    ASSERT_EQ(params.size(), 1u);
    for (const auto& [pointer, value] : c.expected)
      EXPECT_EQ(params[0].at(JsonNode::json_pointer(pointer)), value) << pointer;
  }
}

TEST_F(CommunitiesModuleAdminTest, ThePrivateKeyReachesTheBackendButNeitherTheLogNorTheRecord) {
  struct Case {
    std::string key;
    bool derived;
  };
  // A well-formed key derives a public key; a malformed one fails, and the failure is logged.
  for (const auto& c :
       std::vector<Case>{{"0x" + std::string(64, 'a'), true}, {"0xsecret-not-a-key", false}}) {
    SCOPED_TRACE(c.key);
    mark();
    clearConsole();
    const auto key = std::get<std::string>(call("getCommunityPublicKeyFromPrivateKey", {c.key}));
    const auto params = paramsOf("tevuext_getCommunityPublicKeyFromPrivateKey");
    ASSERT_EQ(params.size(), 1u);
    // The recorder keeps a fingerprint in its place.
    EXPECT_NE(params[0].dump().find("sha256:"), std::string::npos);
    EXPECT_EQ(params[0].dump().find(c.key), std::string::npos);
    EXPECT_EQ(key.empty(), !c.derived);
    EXPECT_NE(key, c.key);
    EXPECT_EQ(errorLines("error while getting community public key").size(), c.derived ? 0u : 1u);
    EXPECT_TRUE(linesAt("", c.key).empty());
  }
}

}  // namespace
}  // namespace services::community::testing
