// The administrator's operations on a community against the stand-in and the call recorder:
// the exact requests, the cache and the events they leave.
#include <cstdlib>

#include "community_admin_fixture.h"
#include "libmirvok.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/message/service.h"

namespace services::community {
namespace {

using core::json::JsonNode;
using testing::kMe;

using testing::CommunityAdminTest;
using testing::kBanner;
using testing::keysOf;

// Drives createCommunity through the fixture's create helper and looks at both ends of the call:
// the request the recorder kept and the cache entry the result left. mark() comes first so that
// the loading traffic stays out of the recorded calls and events.
TEST_F(CommunityAdminTest, CreateSendsItsRequestAndCachesTheNewCommunityWithItsChannel) {
  initAndLoad();
  mark();
  create("Bakers");
  const auto params = paramsOf("tevuext_createCommunity");
  ASSERT_EQ(params.size(), 1u);
  const JsonNode& request = params[0][0];
  // The whole key list is compared, so an added, missing or respelled key fails. Spelling counts:
  // create sends "Membership" with a capital, while the edit request further down has "membership"
  // and a leading "CommunityID".
  EXPECT_EQ(keysOf(request),
            (std::vector<std::string>{
                "Membership", "name", "description", "introMessage", "outroMessage", "ensOnly",
                "color", "tags", "image", "imageAx", "imageAy", "imageBx", "imageBy",
                "historyArchiveSupportEnabled", "pinMessageAllMembersEnabled", "banner"}));
  EXPECT_EQ(request["ensOnly"], false);
  EXPECT_EQ(request["tags"], JsonNode::array());
  EXPECT_EQ(request["image"], "/tmp/logo.png");
  // The banner's rectangle sits beside imagePath as x, y, width and height. The logo goes another
  // way, as the four edges imageAx to imageBy.
  EXPECT_EQ(
      request["banner"],
      (JsonNode{
          {"imagePath", "/tmp/banner.png"}, {"x", 1}, {"y", 2}, {"width", 30}, {"height", 40}}));

  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityCreated"});
  const auto& created = static_cast<const CommunityArgs&>(*events[0].second).community;
  const CommunityDto cached = service->getCommunityById(created.id);
  EXPECT_EQ(cached.name, "Bakers");
  EXPECT_EQ(cached.memberRole, MemberRole::Owner);
  EXPECT_TRUE(cached.settings.historyArchiveSupportEnabled);
  ASSERT_EQ(cached.chats.size(), 1u);
  EXPECT_EQ(cached.chats[0].name, "general");
  EXPECT_TRUE(chats->hasChat(cached.chats[0].id));

  // The same name again is refused by the stand-in without repeating it.
  mark();
  // The console is emptied as well as the event record, so the single error line counted below
  // belongs to this second create.
  clearConsole();
  create("Bakers");
  EXPECT_TRUE(eventNames().empty());
  const auto failed = errorLines("Error creating community");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].find("Bakers"), std::string::npos) << failed[0];
}

// Both calls must stop before the backend: no method is recorded and each logs its own error line.
// The edit's logo text has an imagePath but no cropRect, whereas the edit in the next test gives
// both and goes through.
TEST_F(CommunityAdminTest, CreateOrEditWithoutAReadableBannerSendsNothing) {
  initAndLoad();
  mark();
  service->createCommunity("X", "", "", "", 1, "", "", "", 0, 0, 0, 0, false, false, "");
  service->editCommunity("0xo", "X", "", "", "", 1, "", "", R"({"imagePath":""})", kBanner, false,
                         false);
  EXPECT_TRUE(methods().empty());
  EXPECT_EQ(errorLines("Error creating community").size(), 1u);
  EXPECT_EQ(errorLines("Error editing community").size(), 1u);
}

TEST_F(CommunityAdminTest, EditSendsTheCropEdgesAndReplacesTheCachedCommunity) {
  loadOwned();
  service->editCommunity(
      "0xo", "Renamed", "d", "i", "o", 2, "#000", R"(["Art"])",
      R"({"imagePath":"file:///tmp/l.png","cropRect":{"x":10.7,"y":5,"width":100.6,"height":50}})",
      kBanner, false, true);
  const auto params = paramsOf("tevuext_editCommunity");
  ASSERT_EQ(params.size(), 1u);
  const JsonNode& request = params[0][0];
  EXPECT_EQ(keysOf(request),
            (std::vector<std::string>{
                "CommunityID", "membership", "name", "description", "introMessage", "outroMessage",
                "ensOnly", "color", "tags", "image", "imageAx", "imageAy", "imageBx", "imageBy",
                "banner", "historyArchiveSupportEnabled", "pinMessageAllMembersEnabled"}));
  // The far edges are origin plus size, cut to whole numbers after the sum: 10.7 + 100.6 = 111.3
  // gives 111, where cutting each part first would give 110. The near edge 10.7 becomes 10, and 5
  // + 50 gives 55.
  EXPECT_EQ((std::vector<JsonNode>{request["imageAx"], request["imageAy"], request["imageBx"],
                                   request["imageBy"]}),
            (std::vector<JsonNode>{10, 5, 111, 55}));
  // The service takes the tags as JSON text and the request carries them parsed, so this is an
  // array with one entry and not a quoted string.
  EXPECT_EQ(request["tags"], JsonNode::array({"Art"}));
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityEdited"});
  EXPECT_EQ(service->getCommunityById("0xo").name, "Renamed");
  EXPECT_TRUE(service->getCommunityById("0xo").adminSettings.pinMessageAllMembersEnabled);
}

TEST_F(CommunityAdminTest, LeaveAnnouncesTheUpdateBeforeLeavingAndKeepsTheCommunity) {
  loadOwned();
  service->leaveCommunity("0xo");
  // The list is compared in order: listeners hear of the changed community first and of the
  // leaving second. The check on events[1] below relies on that order.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityUpdated", "communityLeft"}));
  EXPECT_FALSE(service->getCommunityById("0xo").joined);
  EXPECT_EQ(static_cast<const CommunityIdArgs&>(*events[1].second).communityId, "0xo");

  // A null result: logged, nothing changes.
  mark();
  scriptResult("tevuext_leaveCommunity", nullptr);
  service->leaveCommunity("0xo");
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("result is nil").size(), 1u);
}

TEST_F(CommunityAdminTest, MuteTypesSevenUnmutesOneToSixMuteOthersAreNeverSent) {
  loadOwned();
  // The order matters. Type 7 follows two mutes, so the unmute has something to change, and the
  // closing 3 leaves the community muted, which the loop over refused types relies on.
  const std::pair<int, bool> sent[] = {{1, true}, {6, true}, {7, false}, {3, true}};
  for (const auto& [type, muted] : sent) {
    // Each round starts a fresh record, so exactly one event is expected and at(0) is this round's
    // request.
    mark();
    service->setCommunityMuted("0xo", type);
    EXPECT_EQ(service->getCommunityById("0xo").muted, muted) << type;
    ASSERT_EQ(eventNames(), std::vector<std::string>{"communityMuted"}) << type;
    EXPECT_EQ(static_cast<const CommunityMutedArgs&>(*events[0].second).muted, muted);
    EXPECT_EQ(paramsOf("tevuext_setCommunityMuted").at(0)[0]["mutedType"], type);
  }
  // 0 and 8 lie just outside the accepted 1 to 7. The community was muted by the last accepted
  // type, so finding it still muted shows that a refused type leaves the cache alone.
  for (int refused : {0, 8}) {
    mark();
    clearConsole();
    service->setCommunityMuted("0xo", refused);
    EXPECT_TRUE(methods().empty()) << refused;
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(errorLines("Error setting community un/muted").size(), 1u);
    EXPECT_TRUE(service->getCommunityById("0xo").muted);
  }
}

TEST_F(CommunityAdminTest, ExportedKeyGivesThePublicKeyBackAndNeitherIsLogged) {
  initAndLoad();
  create("Keys");
  const std::string id = static_cast<const CommunityArgs&>(*events.at(0).second).community.id;
  const std::string key = service->exportCommunity(id);
  // The key is a text of "0x" and 64 more characters, 66 in all.
  ASSERT_EQ(key.size(), 66u);
  EXPECT_TRUE(key.starts_with("0x"));
  // Two leading characters are dropped from the key and four from the id before comparing, so a
  // key that merely repeats the id's digits under another prefix would be caught.
  EXPECT_NE(key.substr(2), id.substr(4));
  EXPECT_EQ(service->getCommunityPublicKeyFromPrivateKey(key), id);
  EXPECT_EQ(service->getCommunityPublicKeyFromPrivateKey("0xnot-a-key"), "");
  // The search leaves out the "0x", so a line that printed the digits without their prefix would
  // be found too. The recorder's dump is searched the same way, since the key also passes through
  // backend calls.
  EXPECT_EQ(consoleLinesWith(key.substr(2)).size(), 0u);
  EXPECT_EQ(calls().dump().find(key.substr(2)), std::string::npos);
  // A member who is not the control node has nothing to export.
  EXPECT_EQ(service->exportCommunity("0xnone"), "");
}

TEST_F(CommunityAdminTest, ShareMarkReadPromoteAndNameChecks) {
  loadOwned();
  // A key that is not a text goes as "".
  service->shareCommunityToUsers("0xo", R"(["0x04a", 7])", "join us");
  EXPECT_EQ(paramsOf("tevuext_shareCommunity").at(0)[0]["users"], JsonNode::array({"0x04a", ""}));
  // An object in place of a list of keys comes back to the caller as error text. rfind with
  // position 0 matches only at the start, so this is a prefix check.
  EXPECT_EQ(service->shareCommunityToUsers("0xo", R"({"a":1})", "x")
                .rfind("Error sharing community: ", 0),
            0u);
  char* created = standin_peer_create("Pia");
  const std::string peer = created;
  std::free(created);
  EXPECT_EQ(service->shareCommunityToUsers("0xo", "[\"" + peer + "\"]", "join us"), "");
  // An empty return means the share succeeded. Its effect shows in the chat service, which now has
  // a chat whose id is the invited peer's key.
  bool invited = false;
  for (const auto& chat : chats->getAllChats()) invited = invited || chat.id == peer;
  EXPECT_TRUE(invited);

  mark();
  service->markAllReadInCommunity("0xo");
  ASSERT_EQ(eventNames(), std::vector<std::string>{"chatUpdate"});
  ASSERT_EQ(static_cast<const chat::ChatUpdateArgs&>(*events[0].second).chats.size(), 1u);

  mark();
  // A reply with an empty communities list is treated like a null result: one "result is nil" line
  // and no event.
  scriptResult("tevuext_promoteSelfToControlNode", {{"communities", JsonNode::array()}});
  service->promoteSelfToControlNode("0xo");
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("result is nil").size(), 1u);
  service->promoteSelfToControlNode("0xo");
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityUpdated"});

  EXPECT_FALSE(service->isDisplayNameDupeOfCommunityMember("Nobody"));
  // A link result that is not a text gives no link.
  scriptResult("sharedurls_shareCommunityURLWithChatKey", 7);
  EXPECT_EQ(service->shareCommunityUrlWithChatKey("0xo"), "");
  EXPECT_EQ(service->shareCommunityUrlWithChatKey("0xo"), "https://mirvok.app/c#0xo");
}

}  // namespace
}  // namespace services::community

namespace services::community::testing {
namespace {

// Leaving must reach into the message service and drop the cursor of each channel the community
// has, while the cursor of a chat outside it stays.
TEST_F(CommunityAdminTest, LeavingDropsTheMessageCursorsOfTheCommunitysChannelsOnly) {
  declare(message::Service::staticClassInfo());
  auto messages = message::newService(bus, pool, chats, nullptr, nullptr, nullptr, nullptr);
  // The service is rebuilt because it takes the message service at construction. The old one is
  // released first so that its handlers do not stay on the bus beside the new one's, and
  // loadOwned() follows so that the community lands in the new cache.
  service->release();
  service = newService(bus, pool, chats, nullptr, messages);
  loadOwned();
  const std::vector<std::string> channels = {service->getCommunityById("0xo").chats.at(0).id};
  // The channel id is pinned here because the cursor checks below use it literally.
  ASSERT_EQ(channels, std::vector<std::string>{"0xoc1"});
  messages->loadInitialMessagesForChat("0xoc1");
  messages->loadInitialMessagesForChat("0xelsewhere");
  // Without this check the test could pass with no cursor ever made, since a missing one also
  // looks dropped after the leave.
  ASSERT_TRUE(messages->msgCursor().contains("0xoc1"));

  service->leaveCommunity("0xo");
  EXPECT_FALSE(messages->msgCursor().contains("0xoc1"));
  EXPECT_TRUE(messages->msgCursor().contains("0xelsewhere"));
  // The community service is released before the message service it was built with.
  service->release();
  service.reset();
  messages->release();
}

}  // namespace
}  // namespace services::community::testing
