// Share links read by the shared URLs service over the stand-in's parser (its own link forms and
// scripted replies), and the three JSON views the shared URLs module makes of a parse.
#include <gtest/gtest.h>

#include "libmirvok.h"
#include "modules/main/io_interface.h"
#include "modules/main_shared_urls/module.h"
#include "service_fixture.h"
#include "services/shared_urls/service.h"

namespace services::shared_urls {
namespace {

using core::json::JsonNode;

// Each test gets its own service, made after the login and released while the base fixture's bus
// and pool are still there.
class SharedUrls : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    declare(Service::staticClassInfo());
    declare(modules::main_shared_urls::View::staticClassInfo());
    logIn();
    service = newService(bus, pool);
  }
  void TearDown() override {
    service->release();
    ServiceTest::TearDown();
  }
  // Wraps a result in the JSON-RPC envelope and scripts it for the parse call. A script serves one
  // call: in the last test, the parses after the scripted one are answered from their links again.
  static void reply(const JsonNode& result) {
    const JsonNode full = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
    standin_script_reply("sharedurls_parseSharedURL", full.dump().c_str());
  }
  std::shared_ptr<Service> service;
};

TEST_F(SharedUrls, TheStandInFormsUnderTheShareLinkBase) {
  // One community with one member and one chat. The members map gives the count of 1 expected
  // below, and the chat's key "u-1" comes back as the channel's uuid.
  const JsonNode seed = {{"communities",
                          {{{"id", "0xc1"},
                            {"name", "Bakers"},
                            {"description", "Bread"},
                            {"color", "#112233"},
                            {"members", {{"0x04aa", JsonNode::object()}}},
                            {"chats", {{"u-1", {{"name", "general"}, {"emoji", "🍞"}}}}}}}}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  // For a community the id follows the #; the checked fields take nothing from the "abc" in the
  // path.
  const auto community = service->parseSharedUrl("https://mirvok.app/c/abc#0xc1");
  EXPECT_FALSE(community.unsupportedLink);
  EXPECT_EQ(community.community.communityId, "0xc1");
  EXPECT_EQ(community.community.displayName, "Bakers");
  EXPECT_EQ(community.community.membersCount, 1);
  EXPECT_EQ(community.channel.uuid, "");
  // A channel link carries two ids, the channel's in the path and its community's after the #, and
  // fills both records.
  const auto channel = service->parseSharedUrl("https://mirvok.app/cc/u-1#0xc1");
  EXPECT_EQ(channel.channel.uuid, "u-1");
  EXPECT_EQ(channel.channel.displayName, "general");
  EXPECT_EQ(channel.community.communityId, "0xc1");
  const auto user = service->parseSharedUrl("https://mirvok.app/u/data#zQ3shKey");
  EXPECT_EQ(user.contact.publicKey, "zQ3shKey");
  // No share link: no log line, nothing but the flag.
  clearConsole();
  // The path and the fragment are those of the community link above, so only the host makes it
  // unsupported.
  const auto web = service->parseSharedUrl("https://example.com/c/abc#0xc1");
  EXPECT_TRUE(web.unsupportedLink);
  EXPECT_EQ(web.community.communityId, "");
  EXPECT_TRUE(errorLines("failed to parse shared url").empty());
  // Nothing is kept: each parse asks again.
  mark();
  service->parseSharedUrl("https://mirvok.app/c/abc#0xc1");
  service->parseSharedUrl("https://mirvok.app/c/abc#0xc1");
  EXPECT_EQ(methods(),
            (std::vector<std::string>{"sharedurls_parseSharedURL", "sharedurls_parseSharedURL"}));
}

TEST_F(SharedUrls, RepliesAreReadMemberByMember) {
  // Each member of the wrong kind falls back alone and its siblings are still read: 5 gives an
  // empty name, "12" a count of 0, and "x" a 0 that holds its place between 3 and 5. A contact
  // that is no object gives an empty contact.
  reply({{"community",
          {{"displayName", 5},
           {"membersCount", "12"},
           {"tagIndices", {3, "x", 5}},
           {"communityId", "0xc"}}},
         {"channel", {{"uuid", "u-1"}, {"emoji", "e"}}},
         {"contact", "not an object"}});
  // The link can be any text here, as the scripted reply answers whatever is asked.
  const auto parsed = service->parseSharedUrl("l");
  EXPECT_FALSE(parsed.unsupportedLink);
  EXPECT_EQ(parsed.community.displayName, "");
  EXPECT_EQ(parsed.community.membersCount, 0);
  EXPECT_EQ(parsed.community.tagIndices, (std::vector<std::int64_t>{3, 0, 5}));
  EXPECT_EQ(parsed.community.communityId, "0xc");
  EXPECT_EQ(parsed.channel.uuid, "");  // "channelUuid" is the member
  EXPECT_EQ(parsed.channel.emoji, "e");
  EXPECT_EQ(parsed.contact.publicKey, "");

  // A number where the list belongs gives an empty list, not a list of one.
  reply({{"community", {{"tagIndices", 4}}}});
  EXPECT_TRUE(service->parseSharedUrl("l").community.tagIndices.empty());
}

TEST_F(SharedUrls, FailuresGiveTheEmptyRecordAndOneLogLine) {
  clearConsole();
  // An "error" member in the result means failure even when it is null, and the community beside
  // it is thrown away.
  reply({{"error", nullptr}, {"community", {{"communityId", "0xc"}}}});
  const auto nullError = service->parseSharedUrl("link-1");
  EXPECT_TRUE(nullError.unsupportedLink);
  EXPECT_EQ(nullError.community.communityId, "");
  // This failure comes from the call itself, not from inside a result, and must end in the same
  // flagged record.
  standin_script_error("sharedurls_parseSharedURL", -32000, "boom");
  EXPECT_TRUE(service->parseSharedUrl("link-2").unsupportedLink);
  const auto lines = errorLines("failed to parse shared url");
  ASSERT_EQ(lines.size(), 2u);
  // The first line names the link that was asked for, the second carries the backend's message.
  EXPECT_NE(lines[0].find("link-1"), std::string::npos);
  EXPECT_NE(lines[1].find("boom"), std::string::npos);
  // This message is the backend's answer to a link that is simply no share link, so the flag is
  // set but nothing is logged and the count below stays at 2. The "x: " in front shows that the
  // text need not be the whole message.
  standin_script_error("sharedurls_parseSharedURL", -32000, "x: not a mirvok shared url");
  EXPECT_TRUE(service->parseSharedUrl("link-3").unsupportedLink);
  EXPECT_EQ(errorLines("failed to parse shared url").size(), 2u);
}

TEST_F(SharedUrls, TheModulesJsonHasEveryMemberInItsOrder) {
  modules::main::ModuleInterface parent;
  modules::shared::Services services;
  // Only the bus and the shared URLs service are filled in; the three parses need no other
  // service.
  services.events = bus;
  services.sharedUrlsService = service;
  modules::main_shared_urls::Module module(parent, services);
  reply({{"community",
          {{"communityId", "0xc"}, {"color", "#1"}, {"membersCount", 3}, {"displayName", "N"}}}});
  // The views are compared as text, not as parsed JSON, so a changed member order fails too. The
  // description is missing from the reply and still appears, empty.
  EXPECT_EQ(
      module.parseCommunitySharedUrl("l"),
      R"({"displayName":"N","description":"","membersCount":3,"color":"#1","communityId":"0xc"})");
  // An unsupported link still gives every member, so a reader of the JSON need not test for
  // missing ones.
  EXPECT_EQ(module.parseCommunitySharedUrl("https://example.com"),
            R"({"displayName":"","description":"","membersCount":0,"color":"","communityId":""})");
  // A contact link read as a channel gives an empty channel; nothing of the contact leaks into it.
  EXPECT_EQ(module.parseCommunityChannelSharedUrl("https://mirvok.app/u#zQ3shKey"),
            R"({"displayName":"","description":"","emoji":"","color":"","uuid":""})");
  // The key is also found without a data part between "u" and the #.
  EXPECT_EQ(module.parseContactSharedUrl("https://mirvok.app/u#zQ3shKey"),
            R"({"displayName":"","description":"","publicKey":"zQ3shKey"})");
  module.release();
}

}  // namespace
}  // namespace services::shared_urls
