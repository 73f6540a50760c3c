/*
 * Checks that app links are rewritten to the web base address, held until the app reports ready
 * and then emitted as records on an event bus. The fixture subscribes before a DeepLinks object is
 * built on its bus, so nothing emitted early can be missed. The rewriting is also tested alone
 * through convertDeepLink.
 */
#include "backend/urls_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace backend {
namespace {

constexpr std::string_view kBase = "https://mirvok.app/";

struct Fixture {
  std::shared_ptr<EventEmitter> bus = std::make_shared<EventEmitter>();
  std::vector<std::shared_ptr<UrlData>> received;
  Lifetime lifetime;

  Fixture() {
    // The handler captures this, so a copied or moved fixture would still record into the first
    // one.
    bus->on(std::string(urlActivatedEvent), newUuid(), lifetime,
            [this](const ArgsPtr& args) { received.push_back(argsAs<UrlData>(args)); });
  }

  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    // A null record becomes a marker text, so the comparison fails readably instead of
    // dereferencing null.
    for (const auto& data : received) out.push_back(data ? data->url : "<wrong record>");
    return out;
  }
};

using Urls = std::vector<std::string>;

// A newer early link replaces the older one: the first is never emitted, and the second
// setAppReady has nothing left to send.
TEST(DeepLinks, HeldUntilReadyThenDeliveredOnceAndOnlyTheLast) {
  Fixture f;
  DeepLinks links(f.bus, "", std::string(kBase));
  links.onUrlActivated("mirvok-app://c/first");
  links.onUrlActivated("mirvok-app://c/second");
  EXPECT_TRUE(f.received.empty());
  EXPECT_FALSE(links.appReady());
  links.setAppReady();
  EXPECT_EQ(f.urls(), (Urls{"https://mirvok.app/c/second"}));
  EXPECT_TRUE(links.protocolUriOnStart().empty());
  links.setAppReady();  // nothing held any more
  links.onUrlActivated("mirvok-app://u/now");
  EXPECT_EQ(f.urls(), (Urls{"https://mirvok.app/c/second", "https://mirvok.app/u/now"}));
}

TEST(DeepLinks, LinkFromTheCommandLineIsHeldLikeAnEarlyOne) {
  Fixture f;
  DeepLinks links(f.bus, "mirvok-app://cc/start", std::string(kBase));
  EXPECT_TRUE(f.received.empty());
  links.setAppReady();
  EXPECT_EQ(f.urls(), (Urls{"https://mirvok.app/cc/start"}));

  Fixture none;
  DeepLinks empty(none.bus, "", std::string(kBase));
  empty.setAppReady();
  EXPECT_TRUE(none.received.empty());
}

// Clean-up removes spaces, LF and CR LF pairs but keeps a lone CR: from x CR CR LF y the pair goes
// and x CR y remains. Just the first lower-case scheme is replaced, and text before it is dropped.
TEST(DeepLinks, CleanUpAndShareLinkForm) {
  struct Case {
    std::string raw;
    std::string link;
  } cases[] = {
      {"mirvok-app://c/ abc\n", "https://mirvok.app/c/abc"},
      {"https://example.com/a b\r\n", "https://example.com/ab"},
      {"open mirvok-app://u/key", "https://mirvok.app/u/key"},
      {"MIRVOK-APP://u/key", "MIRVOK-APP://u/key"},
      {"a\rb\r\n\nc", "a\rbc"},
      {"x\r\r\ny", "x\ry"},
      {"mirvok-app://", "https://mirvok.app/"},
      {"mirvok-app://a mirvok-app://b", "https://mirvok.app/amirvok-app://b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(convertDeepLink(c.raw, kBase), c.link) << c.raw;
}

TEST(DeepLinks, TheEmittedRecord) {
  Fixture f;
  DeepLinks links(f.bus, "", std::string(kBase));
  links.setAppReady();
  links.onUrlActivated("mirvok-app://cc/xyz");
  // Fatal checks, since the lines below dereference the first record.
  ASSERT_EQ(f.received.size(), 1u);
  ASSERT_TRUE(f.received[0]);
  const UrlData& data = *f.received[0];
  EXPECT_EQ(data.action, UrlAction::OpenLinkInBrowser);
  EXPECT_EQ(data.url, "https://mirvok.app/cc/xyz");
  EXPECT_TRUE(data.communityId.empty());
  EXPECT_TRUE(data.chatId.empty());
  EXPECT_TRUE(data.userId.empty());
}

}  // namespace
}  // namespace backend
