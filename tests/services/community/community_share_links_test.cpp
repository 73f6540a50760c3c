// The four share links of a community and its channels, made by the stand-in and read back by
// the client's own road for links: the shared URLs service's parse and the deep-link routing
// that opens the community or the channel.
#include <string>
#include <vector>

#include "community_admin_fixture.h"
#include "modules/main/deep_link_route.h"
#include "services/shared_urls/service.h"

namespace services::community {
namespace {

using testing::CommunityAdminTest;

// Records what a routed link asks the main module to open; the link parse is the service's.
class OpenedLinks : public modules::main::DeepLinkTargets {
 public:
  // Keeps a reference and takes no ownership, so the service must outlive this object.
  explicit OpenedLinks(shared_urls::Service& urls) : urls_(urls) {}
  struct Opened {
    backend::UrlAction action;
    std::string communityId;
    std::string channelId;
  };
  std::vector<Opened> opened;
  std::vector<std::string> browsed;

  // The overrides that return fixed values or do nothing are there to satisfy the interface; the
  // test draws its conclusions from the opened and browsed lists.
  std::string ownPublicKey() override { return "0x04me"; }
  std::string activeSectionId() override { return {}; }
  void setActiveSectionById(std::string_view) override {}
  void wcLinkActivated(std::string_view) override {}
  void openActivityCenter(std::int64_t) override {}
  void navigateToMessageList() override {}
  void navigateToMessageDetails() override {}
  // Collects links that routing hands on as plain web addresses. A share link ending up here would
  // mean that it was not recognised as one.
  void openUrl(std::string_view link) override { browsed.emplace_back(link); }
  void switchToOrCreateOneToOneChat(std::string_view) override {}
  bool personalSectionContainsChat(std::string_view) override { return false; }
  void setActivePersonalChat(std::string_view) override {}
  shared_urls::SharedUrlDto parseSharedUrl(std::string_view link) override {
    return urls_.parseSharedUrl(link);
  }
  void onMirvokUrlRequested(backend::UrlAction action, std::string_view communityId,
                            std::string_view channelId, std::string_view) override {
    // The arguments are views that may end with the call, so the ids are copied into owned strings
    // before they are stored.
    opened.push_back({action, std::string(communityId), std::string(channelId)});
  }

 private:
  shared_urls::Service& urls_;
};

class CommunityShareLinksTest : public CommunityAdminTest {
 protected:
  // The class info is declared first, then the base is set up, and the URL service is made last
  // from the fixture's bus and pool. TearDown goes the other way round.
  void SetUp() override {
    declare(shared_urls::Service::staticClassInfo());
    CommunityAdminTest::SetUp();
    urls = shared_urls::newService(bus, pool);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the pointer may still be
    // null here.
    if (urls) urls->release();
    urls.reset();
    CommunityAdminTest::TearDown();
  }
  std::shared_ptr<shared_urls::Service> urls;
};

// Makes each kind of link for one freshly created community, then checks it twice: by parsing it
// directly and by following where routing sends it.
TEST_F(CommunityShareLinksTest, EachLinkRoutesBackToItsCommunityOrChannel) {
  initAndLoad();
  create("Bakers");
  const auto communities = service->getAllCommunities();
  ASSERT_EQ(communities.size(), 1u);
  const std::string id = communities[0].id;
  ASSERT_EQ(communities[0].chats.size(), 1u);
  const std::string chatId = communities[0].chats[0].id;
  ASSERT_TRUE(chatId.starts_with(id));
  // A channel id starts with its community's id, and a routed link reports just the rest: "0x02ab"
  // and "0x02abc1" would give "c1". The prefix check above keeps this cut valid.
  const std::string uuid = chatId.substr(id.size());

  using A = backend::UrlAction;
  struct Case {
    std::string link;
    A action;
    // Empty for a link to the community itself, otherwise the channel's short id.
    std::string channel;
  };
  const Case cases[] = {
      {service->shareCommunityUrlWithChatKey(id), A::OpenCommunity, ""},
      {service->shareCommunityUrlWithData(id), A::OpenCommunity, ""},
      {service->shareCommunityChannelUrlWithChatKey(id, chatId), A::OpenCommunityChannel, uuid},
      {service->shareCommunityChannelUrlWithData(id, chatId), A::OpenCommunityChannel, uuid},
  };
  OpenedLinks targets(*urls);
  for (const auto& c : cases) {
    ASSERT_FALSE(c.link.empty());
    const auto parsed = urls->parseSharedUrl(c.link);
    EXPECT_FALSE(parsed.unsupportedLink) << c.link;
    EXPECT_EQ(parsed.community.displayName, "Bakers") << c.link;
    // Cleared for each link so that the count of one below belongs to the link at hand.
    targets.opened.clear();
    modules::main::routeDeepLink(c.link, targets);
    ASSERT_EQ(targets.opened.size(), 1u) << c.link;
    EXPECT_EQ(targets.opened[0].action, c.action) << c.link;
    EXPECT_EQ(targets.opened[0].communityId, id) << c.link;
    EXPECT_EQ(targets.opened[0].channelId, c.channel) << c.link;
  }
  // This list is not cleared between links, so one check after the loop covers all four.
  EXPECT_TRUE(targets.browsed.empty());

  // A community the backend does not know gives no link, and the failure is logged.
  clearConsole();
  EXPECT_EQ(service->shareCommunityUrlWithData("0x02unknown"), "");
  // Here the community is known and the channel is not, so the failure comes from the channel
  // alone.
  EXPECT_EQ(service->shareCommunityChannelUrlWithChatKey(id, id + "gone"), "");
  EXPECT_EQ(errorLines("error while getting community url with data").size(), 1u);
  EXPECT_EQ(errorLines("error while getting community channel url with chat key ").size(), 1u);
}

}  // namespace
}  // namespace services::community
