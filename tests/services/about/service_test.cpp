// The about service over the stand-in: the node's version, the update check with the build's
// texts, and each "update.available" signal turned into one "versionFetched" whose address is
// handed on only when it is an https link.
#include "services/about/service.h"

#include <gtest/gtest.h>

#include "backend/signals_manager.h"
#include "core/config/build_info.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/about/event_args.h"
#include "support/library_text.h"

namespace services::about {
namespace {

using core::json::JsonNode;

class AboutService : public testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    declare(Service::staticClassInfo());
    record({versionFetched});
    service = newService(bus, pool);
  }
  // The service is let go while the bus and pool of the base fixture still stand, so this comes
  // before the base TearDown.
  void TearDown() override {
    service->release();
    ServiceTest::TearDown();
  }
  // Hands the signals the stand-in delivered so far to the bus, as the signals manager does.
  void feedSignals() {
    // receiveSignal takes text, so each parsed signal is dumped back to JSON. The tests rely on
    // signals() handing out a signal once: feeding twice must not repeat the first batch.
    for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
  }
  // The at() call raises when the event is missing, so a short event list fails the test instead
  // of reading past its end.
  std::shared_ptr<VersionArgs> fetched(std::size_t index) {
    return backend::argsAs<VersionArgs>(events.at(index).second);
  }

  std::shared_ptr<Service> service;
};

TEST_F(AboutService, InitChecksOnceWithTheBuildsTextsAndTheAnswerArrivesUnasked) {
  standin_set_update(1, "9.9.9", "https://mirvok.app/download");
  service->init();
  const auto params = paramsOf("updates_check");
  ASSERT_EQ(params.size(), 1u);
  // The expected array goes through text and back, so both sides are parsed values. The order
  // counts: the number 1, the ENS name, then the build's version.
  EXPECT_EQ(params[0],
            JsonNode::parse(JsonNode::array({1, std::string(core::config::productEnsName()),
                                             std::string(core::config::buildVersion())})
                                .dump()));
  // The request has been answered by now, but the update comes as a signal, so no event may exist
  // until the signals are fed.
  EXPECT_TRUE(eventNames().empty());
  feedSignals();
  ASSERT_EQ(eventNames(), std::vector<std::string>{"versionFetched"});
  EXPECT_TRUE(fetched(0)->available);
  EXPECT_EQ(fetched(0)->version, "9.9.9");
  EXPECT_EQ(fetched(0)->url, "https://mirvok.app/download");
}

TEST_F(AboutService, EverySignalGivesOneEventAndOnlyHttpsAddressesPass) {
  service->init();
  feedSignals();
  ASSERT_EQ(eventNames().size(), 1u);
  EXPECT_FALSE(fetched(0)->available);
  EXPECT_EQ(fetched(0)->version, core::config::buildVersion());
  struct Case {
    const char* url;
    const char* handedOn;
  };
  const Case cases[] = {
      {"https://example.org/r", "https://example.org/r"},
      {"http://example.org/r", ""},
      {"file:///tmp/installer", ""},
      {"javascript:alert(1)", ""},
      {"https://", ""},
      {"", ""},
  };
  // Cleared so that the warning count below covers only the signals of the table.
  clearConsole();
  for (const auto& c : cases) {
    const JsonNode signal = {{"type", "update.available"},
                             {"event", {{"available", true}, {"version", "2"}, {"url", c.url}}}};
    standin_emit_signal(signal.dump().c_str());
  }
  feedSignals();
  // One event from init and six from the table make seven. Two signals merged into one, or the
  // first one fed again, would change the count.
  ASSERT_EQ(eventNames().size(), 1 + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(fetched(i + 1)->url, cases[i].handedOn) << cases[i].url;
  // Five of the six addresses come out empty, yet four warnings are expected: an address that was
  // empty from the start has nothing to refuse.
  EXPECT_EQ(linesAt("WRN", "no https link").size(), 4u);
  // A second init registers nothing more: one signal, one event.
  mark();
  service->init();
  feedSignals();
  EXPECT_EQ(eventNames().size(), 1u);
}

TEST_F(AboutService, AFailedCheckIsLoggedAndAnsweredByNothing) {
  standin_script_error("updates_check", -32000, "no route to the release feed");
  service->checkForUpdates();
  // Fed although nothing should be waiting, so that a signal sent in spite of the error would show
  // up as an event.
  feedSignals();
  EXPECT_TRUE(eventNames().empty());
  const auto lines = errorLines("Error checking for updates");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no route to the release feed"), std::string::npos);
  EXPECT_NE(lines[0].find("about-service"), std::string::npos);
}

TEST_F(AboutService, TheNodeVersionIsTextOrEmpty) {
  EXPECT_EQ(service->getNodeVersion(), "MirvokStandIn/v0.1.0-standin");
  // A result of the wrong kind, here the number 42, becomes the empty text and is not logged. The
  // single error line counted at the end belongs to the scripted failure.
  standin_script_reply("web3_clientVersion", R"({"jsonrpc":"2.0","id":1,"result":42})");
  EXPECT_EQ(service->getNodeVersion(), "");
  standin_script_error("web3_clientVersion", -32000, "node down");
  EXPECT_EQ(service->getNodeVersion(), "");
  EXPECT_EQ(errorLines("Error getting Node version").size(), 1u);
}

TEST_F(AboutService, TheStandInChecksTheParams) {
  // In turn: a first value other than 1, an empty name, a missing version, and no values at all.
  for (const char* params : {R"([2,"mirvok.eth","1"])", R"([1,"","1"])", R"([1,"a"])", "[]"}) {
    const JsonNode request = {{"jsonrpc", "2.0"},
                              {"id", 1},
                              {"method", "updates_check"},
                              {"params", JsonNode::parse(params)}};
    const JsonNode reply =
        JsonNode::parse(test_support::takeText(CallPrivateRPC(request.dump().c_str())));
    // -32602 is the JSON-RPC code for invalid params.
    EXPECT_EQ(reply["error"]["code"], -32602) << params;
  }
  feedSignals();
  EXPECT_TRUE(eventNames().empty());
}

}  // namespace
}  // namespace services::about
