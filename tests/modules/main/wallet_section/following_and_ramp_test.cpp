// The followed addresses and the buy and sell screens over the stand-in's follow lists and
// on-ramp providers: pages and totals, the rows QML reads, and the provider answers.
#include "libmirvok.h"
#include "libmirvok_wallet_hooks.h"
#include "modules/main/wallet_section/buy_sell_crypto/module.h"
#include "modules/main/wallet_section/following_addresses/module.h"
#include "section_fixture.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
using test_support::FakeValue;
namespace following = modules::main::wallet_section::following_addresses;
namespace buy_sell = modules::main::wallet_section::buy_sell_crypto;
namespace ramp = services::ramp;

// Drives two wallet screens as QML would: slots are called by name through the fake, and rows are
// read back by row and role number. Work started by a slot has its answer held until
// deliverTaskResults hands it over, so a test can look at a screen both before and after the
// answer. Recorded backend calls show what was asked, and recorded signal lines show what was
// announced and in which order. The section has to be built with buildAndLoad before a screen is
// touched; mark and clearLines keep earlier calls and signals out of later checks.
constexpr const char* kUserA = "0x00000000000000000000000000000000000000aa";
constexpr const char* kUserB = "0x00000000000000000000000000000000000000bb";

class FollowingScreen : public WalletSectionTest {
 protected:
  // The cast is not checked at run time, so it holds only while the section is built with its real
  // module here.
  following::Module& screen() {
    return static_cast<following::Module&>(section->followingAddressesModule());
  }
  following::View& view() { return screen().view(); }
  // The two numbers stay at 10 and 0, so the tests differ just in the user and the search text.
  void fetch(const std::string& user, const std::string& search) {
    fake().callSlot(view().vptr(), "fetchFollowingAddresses",
                    {user, search, std::int64_t{10}, std::int64_t{0}});
  }
  static void follow(const std::string& user, const JsonNode& list) {
    // A failed ASSERT ends this helper alone; the test that called it runs on.
    ASSERT_EQ(standin_set_following(user.c_str(), list.dump().c_str()), 1);
  }
  FakeValue cell(int row, int role) { return fake().data(view().model().vptr(), row, role); }
};

TEST_F(FollowingScreen, AFirstPageRefreshesTheTotalBeforeItIsPostedASearchDoesNot) {
  follow(kUserA, JsonNode::parse(R"([{"address":"0x01","ensName":"one.eth"},{"address":"0x02"}])"));
  buildAndLoad();
  mark();
  fetch(kUserA, "one");
  EXPECT_TRUE(paramsOf("wallet_getFollowingStats").empty());
  deliverTaskResults();
  // The searched page has arrived, yet the total is still 0, because no statistics were asked for.
  EXPECT_EQ(std::get<std::int64_t>(fake().callSlot(view().vptr(), "getTotalFollowingCount")), 0);
  mark();
  fetch(kUserA, "");
  EXPECT_EQ(methods().front(), "wallet_getFollowingStats");
  // The total is read before deliverTaskResults: the statistics call must finish inside the slot,
  // so 2 is known while the rows are still to come.
  EXPECT_EQ(std::get<std::int64_t>(fake().callSlot(view().vptr(), "getTotalFollowingCount")), 2);
  deliverTaskResults();
  EXPECT_EQ(view().model().getCount(), 2);
}

TEST_F(FollowingScreen, RowsShowTheNameTheJoinedTagsAndNothingOutside) {
  follow(kUserA, JsonNode::parse(R"([{"address":"0x01","ensName":"one.eth","tags":["a","b"],
                                      "avatar":"img"},{"address":"0x02","tags":["solo"]}])"));
  buildAndLoad();
  fetch(kUserA, "");
  deliverTaskResults();
  struct Case {
    int row;
    int role;
    FakeValue value;
  };
  // Row 0 has a name, so role 260 gives one.eth; row 1 has none and falls back to its address,
  // 0x02. The tags a and b are joined without a space. Role 262 of a filled row and row 2, one
  // past the end, both give an empty value.
  const Case cases[] = {
      {0, 258, FakeValue(std::string("one.eth"))},
      {0, 259, FakeValue(std::string("a,b"))},
      {0, 260, FakeValue(std::string("one.eth"))},
      {0, 261, FakeValue(std::string("img"))},
      {1, 259, FakeValue(std::string("solo"))},
      {1, 260, FakeValue(std::string("0x02"))},
      {1, 262, FakeValue()},
      {2, 257, FakeValue()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.role));
    EXPECT_EQ(cell(c.row, c.role), c.value);
  }
}

TEST_F(FollowingScreen, AnUnknownUserEmptiesTheListAndStillSignalsTheLaterUserShows) {
  follow(kUserA, JsonNode::parse(R"([{"address":"0x01"}])"));
  // The lists differ in length, 2 against 1, so the count alone already tells whose list is shown.
  follow(kUserB, JsonNode::parse(R"([{"address":"0x0b1"},{"address":"0x0b2"}])"));
  buildAndLoad();
  // Each answer shows its user's list: the later one stays.
  fetch(kUserB, "");
  deliverTaskResults();
  EXPECT_EQ(view().model().getCount(), 2);
  EXPECT_EQ(cell(0, 257), FakeValue(std::string("0x0b1")));
  fetch(kUserA, "");
  deliverTaskResults();
  EXPECT_EQ(view().model().getCount(), 1);
  EXPECT_EQ(cell(0, 257), FakeValue(std::string("0x01")));

  clearLines();
  // No list was set for this user. Called directly, the load is done on return, without
  // deliverTaskResults: the old row is gone, and both signals go out although no row came in, the
  // total's before the list's.
  screen().loadFollowingAddresses("0x00000000000000000000000000000000000000cc");
  EXPECT_EQ(view().model().getCount(), 0);
  EXPECT_EQ(linesOf(view()),
            (Strings{"totalFollowingCountChanged",
                     "followingAddressesUpdated(0x00000000000000000000000000000000000000cc)"}));
}

class BuySellScreen : public WalletSectionTest {
 protected:
  buy_sell::Module& screen() {
    return static_cast<buy_sell::Module&>(section->buySellCryptoModule());
  }
  buy_sell::View& view() { return screen().view(); }
  // The tokens share one address, so two assets of a provider differ by chain alone. An empty
  // chain list gives a provider without tokens.
  static ramp::CryptoRampDto provider(const std::string& id, std::vector<std::int64_t> chains) {
    ramp::CryptoRampDto dto;
    dto.id = id;
    dto.name = id + " name";
    for (const std::int64_t chain : chains) {
      core::json::records::TokenDto token;
      token.chainId = chain;
      token.address = "0xab";
      dto.supportedTokens.push_back(token);
    }
    return dto;
  }
};

TEST_F(BuySellScreen, FetchingIsAnnouncedOnceOverTwoCallsAndEndsWithTheProviders) {
  buildAndLoad();
  clearLines();
  fake().callSlot(view().vptr(), "fetchProviders");
  // The flag is already on from the first call, so this one changes nothing and sends no second
  // signal.
  fake().callSlot(view().vptr(), "fetchProviders");
  EXPECT_EQ(emitsNamed(view(), "isFetchingChanged").size(), 1u);
  EXPECT_TRUE(view().getIsFetching());
  deliverTaskResults();
  // One delivery may not bring the last answer, so up to three more are tried. The limit turns a
  // fetch that doesn't end into a failed check below instead of a hang.
  for (int i = 0; i < 3 && view().getIsFetching(); ++i) deliverTaskResults();
  EXPECT_FALSE(view().getIsFetching());
  EXPECT_EQ(view().model().rowCount(), 2u);  // the stand-in's two providers
  EXPECT_EQ(fake().data(view().model().vptr(), 0, 257), FakeValue(std::string("ramp-one")));
}

TEST_F(BuySellScreen, SupportedAssetsAreKeyedByChainAndAddress) {
  buildAndLoad();
  screen().updateRampProviders({provider("first", {10, 1}), provider("second", {})});
  const auto& model = view().model();
  ASSERT_EQ(model.rowCount(), 2u);
  const auto& assets = *model.items()[0].supportedAssets;
  ASSERT_EQ(assets.rowCount(), 2u);
  // The key is the chain id written straight before the address: 10 and 0xab give 100xab, 1 and
  // 0xab give 10xab. Rows keep the order the tokens came in, 10 before 1.
  EXPECT_EQ(fake().data(assets.vptr(), 0, 257), FakeValue(std::string("100xab")));
  EXPECT_EQ(fake().data(assets.vptr(), 1, 257), FakeValue(std::string("10xab")));
  EXPECT_EQ(fake().data(assets.vptr(), 1, 258), FakeValue(std::int64_t{1}));
  // A provider without tokens still has its own asset model, with no rows.
  EXPECT_EQ(model.items()[1].supportedAssets->rowCount(), 0u);
  EXPECT_EQ(fake().data(assets.vptr(), 0, 260), FakeValue());
}

TEST_F(BuySellScreen, UnsetParametersAreLeftOutAndEachUrlKeepsItsUuid) {
  buildAndLoad();
  mark();
  // The empty address, chain 0 and empty symbol count as unset, so this request carries
  // isRecurrent alone. The second call's false is still sent, since a flag has no unset value.
  fake().callSlot(view().vptr(), "fetchProviderUrl",
                  {std::string("uuid-1"), std::string("ramp-one"), true, std::string(),
                   std::int64_t{0}, std::string()});
  fake().callSlot(view().vptr(), "fetchProviderUrl",
                  {std::string("uuid-2"), std::string("ramp-two"), false,
                   std::string("0x00000000000000000000000000000000000000d1"), std::int64_t{10},
                   std::string("ETH")});
  clearLines();
  deliverTaskResults();
  for (int i = 0; i < 3 && emitsNamed(view(), "providerUrlReady").size() < 2; ++i)
    deliverTaskResults();
  const auto sent = paramsOf("wallet_getCryptoOnRampURL");
  ASSERT_EQ(sent.size(), 2u);
  Strings parameters;
  for (const auto& params : sent) parameters.push_back(params[1].dump());
  // The test doesn't depend on which request runs first: sorted as text, the one with false comes
  // before the one with true.
  std::sort(parameters.begin(), parameters.end());
  EXPECT_EQ(
      parameters,
      (Strings{
          R"({"isRecurrent":false,"destAddress":"0x00000000000000000000000000000000000000d1","chainID":10,"symbol":"ETH"})",
          R"({"isRecurrent":true})"}));
  Strings uuids;
  // Cutting at the first comma keeps the signal name and the uuid, and leaves the rest of the
  // answer out of the comparison.
  for (const auto& line : emitsNamed(view(), "providerUrlReady"))
    uuids.push_back(line.substr(0, line.find(',')));
  std::sort(uuids.begin(), uuids.end());
  EXPECT_EQ(uuids, (Strings{"providerUrlReady(uuid-1", "providerUrlReady(uuid-2"}));
}

TEST_F(BuySellScreen, AnEmptyListEmptiesTheModelAndEndsFetching) {
  buildAndLoad();
  screen().updateRampProviders({provider("first", {10})});
  // Fetching must be on before the lines are cleared, or the empty answer would have no flag to
  // turn off and isFetchingChanged would be missing below.
  screen().fetchProviders();
  clearLines();
  auto args = std::make_shared<ramp::CryptoRampArgs>();
  backend::emit(*bus, ramp::cryptoRampProvidersReady, args);
  EXPECT_EQ(view().model().rowCount(), 0u);
  EXPECT_EQ(linesOf(view()), (Strings{"modelChanged", "isFetchingChanged"}));
  EXPECT_FALSE(view().getIsFetching());
}

}  // namespace
}  // namespace wallet_section_test
