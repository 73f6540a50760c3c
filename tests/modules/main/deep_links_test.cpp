// Deep links over the main module with its real sections, the stand-in's share-link parser and
// a contacts service with a worker pool: the fixed targets, chat links, share links of a
// community, a channel or a user, name lookups, and the link held until the sections exist.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "backend/urls_manager.h"
#include "core/tasks/thread_pool.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "libmirvok.h"
#include "modules/main/main_fixture.h"
#include "modules/shared/bridge_events.h"
#include "services/contacts/task_args.h"

namespace main_test {
namespace {

using core::json::JsonNode;
using shared_test::fake;

std::string keyOf(char digit) {
  return "0x04" + std::string(128, digit);
}

// The personal section: opening a one-to-one chat and a held group chat are logged.
class PersonalSectionDouble : public ChatSectionDouble {
 public:
  PersonalSectionDouble(std::string id, modules::main::ModuleInterface& main, Lines& log)
      : ChatSectionDouble(std::move(id), main, log), log_(log) {}
  std::set<std::string, std::less<>> chats;
  void switchToOrCreateOneToOneChat(std::string_view chatId) override {
    log_.push_back("open " + std::string(chatId));
  }
  bool communityContainsChat(std::string_view chatId) override { return chats.contains(chatId); }
  void setActiveItem(std::string_view itemId) override {
    log_.push_back("active item " + std::string(itemId));
  }

 private:
  Lines& log_;
};

class CommunitiesRequestDouble : public CommunitiesDouble {
 public:
  using CommunitiesDouble::CommunitiesDouble;
  void requestCommunityInfo(std::string_view communityId, bool importing) override {
    log_.push_back("request " + std::string(communityId) + (importing ? " true" : " false"));
  }
};

class DeepLinks : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    bindProfileSettings();
    pool = core::tasks::newThreadPool(1);
    contacts->release();
    contacts = services::contacts::newService(bus, pool, networks, settings);
    bus->on("makeSectionChatActive", backend::newUuid(), lifetime,
            [this](const backend::ArgsPtr& args) {
              if (auto a = backend::argsAs<backend::SectionChatArgs>(args))
                log.push_back("switch " + a->sectionId + " " + a->chatId);
            });
  }
  void TearDown() override {
    core::tasks::teardown(*pool);
    fake().deliverSignals();
    MainModuleTest::TearDown();
  }

  // Built, loaded, the communities cached, the sections built; the personal section and the
  // communities screen are doubles.
  void buildSections() {
    buildAndLoad();
    loadCommunities(JsonNode::array({community("0xjoined", true), community("0xcached", false)}));
    for (const char* report : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
      bus->emit(report);
    swapDoubles();
    mark();
  }
  void swapDoubles() {
    auto section = std::make_unique<PersonalSectionDouble>(ownKey(), *module, log);
    personal = section.get();
    module->chatSectionModules().put(ownKey(), std::move(section));
    dispatch::releaseModule(module->submodules().communitiesModule);
    module->submodules().communitiesModule =
        std::make_unique<CommunitiesRequestDouble>("communities", log, [] { return ""; });
  }
  static JsonNode community(const std::string& id, bool joined) {
    return {{"id", id},           {"name", "Community " + id}, {"joined", joined},
            {"isMember", joined}, {"canJoin", true},           {"chats", JsonNode::object()}};
  }

  // The main view's signals since the last mark, "name arg arg", then the module's log lines.
  Lines activate(std::string_view link) {
    mark();
    fake().clearCalls();
    rpcBefore = calls().size();
    main().activateMirvokDeepLink(link);
    Lines out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      if (std::get<const void*>(call.args.at(0)) != view().vptr()) continue;
      std::string line = std::get<std::string>(call.args.at(1));
      for (std::size_t i = 4; i < call.args.size(); ++i)
        line += " " + shared_test::render(call.args[i]);
      out.push_back(line);
    }
    // A section activation tells every chat section; that is the active section's own test.
    for (const auto& line : log)
      if (line.find(" told ") == std::string::npos) out.push_back(line);
    return out;
  }
  std::size_t rpcCount(const std::string& method) {
    std::size_t n = 0;
    for (const auto& name : methodsFrom(rpcBefore))
      if (name == method) ++n;
    return n;
  }

  std::shared_ptr<core::tasks::ThreadPool> pool;
  std::size_t rpcBefore = 0;
  PersonalSectionDouble* personal = nullptr;
};

struct LinkCase {
  std::string link;
  Lines expected;
};

TEST_F(DeepLinks, FixedTargetsAndWalletConnect) {
  buildSections();
  const std::vector<LinkCase> cases = {
      {"https://mirvok.app/ac", {"openActivityCenter 0"}},
      {"https://mirvok.app/ac/", {"openActivityCenter 0"}},
      {"https://mirvok.app//ac/", {"openActivityCenter 0"}},
      {"https://mirvok.app/ac?x=1", {"openActivityCenter 0"}},
      {"http://mirvok.app/ac#x", {"openActivityCenter 0"}},
      {"mirvok-app://ac", {"openActivityCenter 0"}},
      {"https://mirvok.app/contact-requests", {"openActivityCenter 5"}},
      // Not a fixed target: the parser has it, and a web link is opened.
      {"https://mirvok.app/AC", {"openUrl https://mirvok.app/AC"}},
      {"https://mirvok.app/acx", {"openUrl https://mirvok.app/acx"}},
      // WalletConnect wins over everything, with or without a prefix.
      {"https://mirvok.app/ac/wc?uri=x", {"wcLinkActivated https://mirvok.app/ac/wc?uri=x"}},
      {"x/wc?uri=y", {"wcLinkActivated x/wc?uri=y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(activate(c.link), c.expected);
  }
  // The chats: the personal section becomes active before the list is shown.
  const auto chats = activate("mirvok-app://chats");
  EXPECT_EQ(chats.front(), "navigateToMessageList");
  EXPECT_EQ(main().getActiveSectionId(), ownKey());
  // Only the links that reached the parser wrote the line.
  EXPECT_EQ(consoleLinesWith("No generic navigation target found in deep link").size(), 2u);
}

TEST_F(DeepLinks, PrivateChatLinks) {
  buildSections();
  personal->chats.insert("group-1");
  const std::string key = keyOf('b');
  const std::vector<LinkCase> cases = {
      // The key alone, without its fragment.
      {"https://mirvok.app/p/" + key + "#f", {"navigateToMessageDetails", "open " + key}},
      // Nothing after p/: no chat link; the parser does not know it either.
      {"https://mirvok.app/p/", {"openUrl https://mirvok.app/p/"}},
      {"https://mirvok.app/p/?x=1", {"openUrl https://mirvok.app/p/?x=1"}},
      // A group link without a2= goes to the parser.
      {"https://mirvok.app/g/abc", {"openUrl https://mirvok.app/g/abc"}},
      {"mirvok-app://g/x?a2=group-1&b=2", {"navigateToMessageDetails", "active item group-1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(activate(c.link), c.expected);
  }
  // A group link makes the personal section the active one.
  EXPECT_EQ(main().getActiveSectionId(), ownKey());
  // A group chat the personal section lacks: logged, and handled (not parsed).
  const auto unknown = activate("mirvok-app://g/x?a2=group-9");
  EXPECT_EQ(rpcCount("sharedurls_parseSharedURL"), 0u);
  EXPECT_TRUE(std::find(unknown.begin(), unknown.end(), "navigateToMessageDetails") ==
              unknown.end());
  const auto warned = consoleLinesWith("Unable to resolve private group chat deep link");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find("group-9"), std::string::npos);
  // Without a prefix the link is never a chat link: the parser gets it, and a link that is
  // no web link is dropped rather than opened.
  EXPECT_EQ(activate("p/" + key), Lines{});
  EXPECT_EQ(consoleLinesWith("Deep link with an unsupported scheme dropped").size(), 1u);
}

TEST_F(DeepLinks, ShareLinksOfCommunitiesAndChannels) {
  buildSections();
  EXPECT_EQ(activate("https://mirvok.app/c/data#0xjoined"), Lines{"switch 0xjoined "});
  EXPECT_EQ(activate("https://mirvok.app/cc/uuid-1#0xjoined"),
            Lines{"switch 0xjoined 0xjoineduuid-1"});
  // Cached but not a section: spectated at once, nothing pending.
  activate("https://mirvok.app/c/data#0xcached");
  EXPECT_EQ(rpcCount("tevuext_spectateCommunity"), 1u);
  EXPECT_EQ(main().pendingSpectateCommunityId(), "");
  // Unknown: asked for and kept pending; a channel link never looks at the cache.
  EXPECT_EQ(activate("https://mirvok.app/c/data#0xunknown"), Lines{"request 0xunknown false"});
  EXPECT_EQ(main().pendingSpectateCommunityId(), "0xunknown");
  EXPECT_EQ(main().pendingSpectateChannelUuid(), "");
  EXPECT_EQ(activate("https://mirvok.app/cc/uuid-2#0xcached"), Lines{"request 0xcached false"});
  EXPECT_EQ(main().pendingSpectateCommunityId(), "0xcached");
  EXPECT_EQ(main().pendingSpectateChannelUuid(), "uuid-2");
}

TEST_F(DeepLinks, OnlyWebLinksAreOpened) {
  buildSections();
  const std::vector<LinkCase> cases = {
      {"HTTPS://example.com/x", {"openUrl HTTPS://example.com/x"}},
      {"http://example.com", {"openUrl http://example.com"}},
      {"file:///etc/passwd", {}},
      {"javascript://alert(1)", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(activate(c.link), c.expected);
  }
  EXPECT_EQ(consoleLinesWith("Deep link with an unsupported scheme dropped").size(), 3u);
}

TEST_F(DeepLinks, OnlyTheLastLinkBeforeTheSectionsIsActedOnOnceAfter) {
  buildAndLoad();
  mark();
  fake().clearCalls();
  main().activateMirvokDeepLink("https://mirvok.app/ac");
  main().activateMirvokDeepLink("https://mirvok.app/contact-requests");
  // The URL manager's event takes the same road.
  auto data = std::make_shared<backend::UrlData>();
  data->url = "https://mirvok.app/contact-requests";
  bus->emit(backend::urlActivatedEvent, data);
  EXPECT_EQ(fake().callsTo("dos_qobject_signal_emit").size(), 0u);
  for (const char* report : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
    bus->emit(report);
  std::vector<std::string> opened;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
    if (std::get<std::string>(call.args.at(1)) == "openActivityCenter")
      opened.push_back(shared_test::render(call.args.at(4)));
  EXPECT_EQ(opened, std::vector<std::string>{"5"});
}

TEST_F(DeepLinks, UserLinksOpenTheProfileOrTheChat) {
  buildSections();
  const std::string stranger = keyOf('c');
  const std::string compressed = global::compressPubKeySafe(stranger);
  ASSERT_TRUE(compressed.starts_with("zQ3sh")) << compressed;
  // Not a contact: the profile, with the decompressed key.
  EXPECT_EQ(activate("https://mirvok.app/u#" + compressed),
            Lines{"displayUserProfile " + stranger});

  // An ENS name: looked up on the pool, answered through "ensResolved"; no "resolvedENS".
  standin_set_ens_name("carol.eth", stranger.c_str(), "0xC0C0");
  activate("https://mirvok.app/u#carol.eth");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fake().queuedSignals().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  fake().clearCalls();
  fake().deliverSignals();
  Lines shown;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
    if (std::get<const void*>(call.args.at(0)) == view().vptr())
      shown.push_back(std::get<std::string>(call.args.at(1)) + " " +
                      shared_test::render(call.args.at(4)));
  EXPECT_EQ(shown, Lines{"displayUserProfile " + stranger});

  // A lookup without a reason is QML's own: its answer is the view's "resolvedENS".
  fake().clearCalls();
  main().resolvedENS(stranger, "0xC0C0", "u-1", "");
  ASSERT_EQ(fake().callsTo("dos_qobject_signal_emit").size(), 1u);
  EXPECT_EQ(std::get<std::string>(fake().callsTo("dos_qobject_signal_emit")[0].args.at(1)),
            "resolvedENS");
}

TEST_F(DeepLinks, AnEmptyNameIsNeverLookedUp) {
  buildSections();
  main().resolveENS("", "u-1", "");
  EXPECT_EQ(consoleLinesWith("error: cannot do a lookup for empty ens name").size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fake().queuedSignals().empty());
}

TEST(LookupTaskText, MembersInTheirOrder) {
  services::contacts::LookupContactTaskArg arg;
  arg.value = "carol.eth";
  arg.uuid = "u-1";
  arg.chainId = 1;
  arg.reason = "MirvokUrlDisplayUserProfile";
  arg.slot = "ensResolved";
  const std::string text = services::contacts::encodeLookupContactTaskArg(arg);
  const auto type = text.find("\"$type\"");
  const auto value = text.find("\"value\"");
  const auto uuid = text.find("\"uuid\"");
  const auto chain = text.find("\"chainId\"");
  const auto reason = text.find("\"reason\"");
  const auto vptr = text.find("\"vptr\"");
  const auto slot = text.find("\"slot\":\"ensResolved\"");
  ASSERT_NE(slot, std::string::npos) << text;
  EXPECT_TRUE(type < value && value < uuid && uuid < chain && chain < reason && reason < vptr &&
              vptr < slot)
      << text;
}

}  // namespace
}  // namespace main_test
