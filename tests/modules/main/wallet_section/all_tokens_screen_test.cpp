// The all-tokens screen inside a loaded wallet section over the stand-in: its view's slots, the
// module's settings toggles and threshold, the market history flag, the chain's mandatory
// groups and the received community token check.
#include "libmirvok.h"
#include "modules/main/wallet_section/all_tokens/module.h"
#include "section_fixture.h"
#include "services/community_tokens/event_args.h"
#include "services/settings/service.h"
#include "services/token/service.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
using services::wallet_account::testing::kUsds;
using test_support::FakeValue;
namespace at = modules::main::wallet_section::all_tokens;

// Tests start with build() or buildAndLoad(), because the accessors here reach through the section
// those make. Slots are called by name through the fake bridge, so a renamed slot or a changed
// parameter list fails here even when the C++ method behind it still works.
class AllTokensScreen : public WalletSectionTest {
 protected:
  // The cast is unchecked: it holds only while the section's all-tokens module really is an
  // at::Module.
  at::Module& screen() { return static_cast<at::Module&>(section->allTokensModule()); }
  at::View& view() { return screen().view(); }
  // The answer comes back as a variant, so callers either compare it with a FakeValue or take it
  // out with std::get, which throws when the slot answered with another type.
  FakeValue call(std::string_view slot, std::vector<FakeValue> args = {}) {
    return fake().callSlot(view().vptr(), slot, std::move(args));
  }
  // The tokens of interest as the last refresh brought them.
  void refreshTokens() {
    // The request alone brings no tokens; its one result has to be taken and delivered before a
    // lookup can see them.
    tokenService->refreshTokens();
    deliver(takeResults(1));
  }
};

TEST_F(AllTokensScreen, LoadPublishesTheViewAndReportsOnce) {
  build();
  EXPECT_FALSE(section->allTokensModule().isLoaded());
  section->load();
  EXPECT_TRUE(section->allTokensModule().isLoaded());
  const auto names = publishedNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "walletSectionAllTokens"), 1);
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 1);
  // The section passed its filter on; the same addresses again change nothing.
  EXPECT_EQ(screen().addresses(), section->filter().addresses);
  // The `auto` takes a copy, so the comparison after filterChanged is against a snapshot and not
  // against the list the module holds now.
  const auto before = screen().addresses();
  screen().filterChanged(before);
  EXPECT_EQ(screen().addresses(), before);
  // A different list replaces the old one as a whole; nothing of the section's own addresses is
  // merged in.
  screen().filterChanged({"0x1"});
  EXPECT_EQ(screen().addresses(), Strings{"0x1"});
}

TEST_F(AllTokensScreen, TheViewHasItsFourteenPropertiesAndSignalsAndTwentySixSlots) {
  build();
  const auto meta = fake().metaObjectOf(view().vptr());
  ASSERT_TRUE(meta.has_value());
  EXPECT_EQ(meta->className, "View");
  // The sizes are asserted, not just expected, because the checks below index into these lists, up
  // to properties[7]. The positions count too: a property or signal put in ahead of a checked one
  // shifts it and fails the test.
  ASSERT_EQ(meta->properties.size(), 14u);
  ASSERT_EQ(meta->signals.size(), 14u);
  ASSERT_EQ(meta->slots.size(), 26u);
  EXPECT_EQ(meta->signals[2].name, "tokenHistoricalDataReady");
  ASSERT_EQ(meta->signals[2].parameters.size(), 1u);
  EXPECT_EQ(meta->signals[2].parameters[0].name, "tokenDetails");
  EXPECT_EQ(meta->slots.front().name, "getMarketHistoryIsLoading");
  EXPECT_EQ(meta->slots.back().name, "isChainSupportedForSwapViaParaswap");
  EXPECT_EQ(meta->properties[7].name, "tokenPreferencesJson");
  EXPECT_EQ(meta->properties[7].notifySignal, "");
  // Every read of a model property is a new variant around the same model.
  const auto first = fake().callSlot(view().vptr(), "getTokenGroupsModel");
  const auto second = fake().callSlot(view().vptr(), "getTokenGroupsModel");
  EXPECT_EQ(first, FakeValue(static_cast<const void*>(view().tokenGroupsModel().vptr())));
  EXPECT_EQ(first, second);
}

// The request without a range fans out to ranges 0 to 4, five results, and the one by range adds a
// second result for range 2. That makes the 6 taken below, and it is why the ranges are gathered
// in a multiset: a set would hide the double 2.
TEST_F(AllTokensScreen, OneHistoryRequestAsksFiveRangesAndTheFirstAnswerLowersTheFlag) {
  buildAndLoad();
  clearLines();
  call("getHistoricalDataForToken", {std::string("1-0xa"), std::string("USD")});
  call("getHistoricalDataForTokenByRange", {std::string("1-0xa"), std::string("USD"), int64_t{2}});
  // Two requests give one notice, since the second finds the flag already up.
  EXPECT_EQ(linesOf(view()), Strings{"marketHistoryIsLoadingChanged"});
  EXPECT_TRUE(view().marketHistoryIsLoading());
  clearLines();
  deliver(takeResults(6));
  const auto ready = emitsNamed(view(), "tokenHistoricalDataReady");
  ASSERT_EQ(ready.size(), 6u);
  std::multiset<std::int64_t> ranges;
  for (const auto& line : ready) {
    // A signal's line reads as its name with the argument in brackets, and the length leaves out
    // both brackets. For "f({})" the size is 5 and the bracket stands at 1, so 5 - 1 - 2 = 2
    // characters are taken from position 2: "{}".
    const auto json =
        JsonNode::parse(line.substr(line.find('(') + 1, line.size() - line.find('(') - 2));
    ranges.insert(json["range"].get<std::int64_t>());
  }
  EXPECT_EQ(ranges, (std::multiset<std::int64_t>{0, 1, 2, 2, 3, 4}));
  // The first of the six answers lowers the flag and the other five find it down. Its notice is
  // also the front line, so a listener to the data signal already reads the flag as false.
  EXPECT_EQ(emitsNamed(view(), "marketHistoryIsLoadingChanged").size(), 1u);
  EXPECT_EQ(linesOf(view()).front(), "marketHistoryIsLoadingChanged");
  EXPECT_FALSE(view().marketHistoryIsLoading());
}

TEST_F(AllTokensScreen, MandatoryGroupKeysComeFromTheTextOrTheMandatoryTokens) {
  buildAndLoad();
  // The text is split at "$$" from left to right. In "a$$$b" the first two signs are the separator
  // and the third stays with the second key, giving "$b". Empty parts are kept, so a bare
  // separator makes two empty keys.
  const std::vector<std::pair<std::string, Strings>> cases{
      {"a$$b", {"a", "b"}}, {"$$", {"", ""}}, {"a$$$b", {"a", "$b"}}, {"one", {"one"}}};
  for (const auto& [text, keys] : cases) {
    // Chain 0 lets the keys be checked on their own: they are stored even though no groups are
    // built for that chain.
    call("buildGroupsForChain", {int64_t{0}, text});
    EXPECT_EQ(view().pendingMandatoryGroupKeys(), keys) << text;
  }
  // A chain below 1 starts nothing, so the flag stays down.
  EXPECT_FALSE(view().getGroupsForChainLoading());
  EXPECT_EQ(emitsNamed(view(), "groupsForChainLoadingChanged").size(), 0u);

  call("buildGroupsForChain", {int64_t{1}, std::string()});
  // A sorted copy is compared because the order of the mandatory keys is not fixed here. The
  // view's own order must stay untouched, as the rows are checked against it further down.
  auto keys = view().pendingMandatoryGroupKeys();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (Strings{"eth-native", "mirvok"}));
  EXPECT_TRUE(view().getGroupsForChainLoading());
  deliver(takeResults(1));
  EXPECT_FALSE(view().getGroupsForChainLoading());
  auto& chain = view().tokenGroupsForChainModel();
  // Guards the two getItems() reads below, which would otherwise index past the end.
  ASSERT_GE(chain.rowCount(), 2u);
  // Mandatory groups lead the chain's list, in the very order of the pending keys.
  EXPECT_EQ(chain.getItems()[0]->key, view().pendingMandatoryGroupKeys()[0]);
  EXPECT_EQ(chain.getItems()[1]->key, view().pendingMandatoryGroupKeys()[1]);
  EXPECT_EQ(emitsNamed(view(), "tokenGroupsForChainModelChanged").size(), 1u);
}

// The chain's window and the search result show details, loading flags and preferences too:
// each update reaches them as it reaches the full list, and a token refresh (which the full list
// takes whole) as what it changes in their rows, the rows they loaded kept.
TEST_F(AllTokensScreen, TheWindowsFollowDetailsLoadingFlagsAndPreferences) {
  buildAndLoad();
  call("buildGroupsForChain", {int64_t{1}, std::string()});
  deliver(takeResults(1));
  auto& chain = view().tokenGroupsForChainModel();
  auto& search = view().searchResultModel();
  // The search goes to the model's own slot, not the view's, and needs no delivery before its rows
  // are there.
  fake().callSlot(search.vptr(), "search", {std::string("e")});
  ASSERT_GE(chain.rowCount(), 2u);
  // Both models need at least one row: the expected line ends at rowCount() - 1, which would wrap
  // round for an unsigned count of zero.
  ASSERT_GE(search.rowCount(), 1u);
  const std::string details = ": 266 265 268";
  // Each event is paired with the roles its line must name, in this order. The first three events
  // share one set, while market values and preferences touch only their own roles, so a handler
  // that announces more than its event changed fails.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"tokensListUpdated", details},
      {"tokensDetailsUpdated", details},
      {"communityTokens-communityTokenDetailsLoaded", details},
      {"tokensMarketValuesAboutToBeUpdated", ": 269"},
      {"tokensMarketValuesUpdated", ": 269"},
      {"tokenPreferencesUpdated", ": 270 271"},
  };
  for (const auto& [event, roles] : cases) {
    SCOPED_TRACE(event);
    // Cleared for each event, so the comparison below demands exactly one line per model, spanning
    // its first to its last row.
    clearLines();
    bus->emit(event);
    for (const at::TokenGroupsModel* model : {&chain, &search})
      EXPECT_EQ(linesOf(*model),
                Strings{"dataChanged 0 " + std::to_string(model->rowCount() - 1) + roles});
  }
}

TEST_F(AllTokensScreen, TogglesSaveTheirKeyAndAnnounceOnlyASave) {
  buildAndLoad();
  struct Case {
    std::string slot, key, changed, failure;
    // A pointer to member lets one loop read a different settings flag for each row of the table.
    bool services::settings::SettingsDto::*field;
  };
  using S = services::settings::SettingsDto;
  const std::vector<Case> cases{
      {"toggleTokenGroupByCommunity", "token-group-by-community?", "tokenGroupByCommunityChanged",
       "Failed to toggle tokenGroupByCommunity", &S::tokenGroupByCommunity},
      {"toggleShowCommunityAssetWhenSendingTokens", "show-community-asset-when-sending-tokens?",
       "showCommunityAssetWhenSendingTokensChanged",
       "Failed to toggle showCommunityAssetWhenSendingTokens",
       &S::showCommunityAssetWhenSendingTokens},
      {"toggleDisplayAssetsBelowBalance", "display-assets-below-balance?",
       "displayAssetsBelowBalanceChanged", "Failed to toggle displayAssetsBelowBalance",
       &S::displayAssetsBelowBalance},
  };
  for (const auto& c : cases) {
    // The starting value is read, not assumed, so the case holds whatever the fixture's defaults
    // are.
    const bool before = settingsService->settings.*c.field;
    clearLines();
    mark();
    call(c.slot);
    EXPECT_EQ(settingsService->settings.*c.field, !before) << c.slot;
    EXPECT_EQ(paramsOf("settings_saveSetting"), (std::vector<JsonNode>{{c.key, !before}}));
    EXPECT_EQ(emitsNamed(view(), c.changed).size(), 1u) << c.slot;

    // The scripted refusal hits the second toggle. The flag has to stay at !before, the value the
    // first toggle saved; going back to `before` would mean the setting changed without being
    // stored.
    standin_script_error("settings_saveSetting", -32000, "refused");
    clearLines();
    call(c.slot);
    EXPECT_EQ(settingsService->settings.*c.field, !before) << c.slot;
    EXPECT_EQ(emitsNamed(view(), c.changed).size(), 0u) << c.slot;
    EXPECT_EQ(errorLines(c.failure).size(), 1u) << c.slot;
  }
  // The slot answers whether the save went through.
  EXPECT_EQ(call("toggleTokenGroupByCommunity"), FakeValue(true));
  standin_script_error("settings_saveSetting", -32000, "refused");
  EXPECT_EQ(call("toggleTokenGroupByCommunity"), FakeValue(false));

  // The auto-refresh toggle announces itself once saved, and the slot once more.
  clearLines();
  call("toggleAutoRefreshTokensLists");
  // One notice comes from the successful save and one from the slot itself, so 2 is intended and
  // not a doubled connection. After a refused save only the slot's own remains, hence the 1 below.
  EXPECT_EQ(emitsNamed(view(), "autoRefreshTokensListsChanged").size(), 2u);
  standin_script_error("settings_saveSetting", -32000, "refused");
  clearLines();
  call("toggleAutoRefreshTokensLists");
  EXPECT_EQ(emitsNamed(view(), "autoRefreshTokensListsChanged").size(), 1u);
  EXPECT_EQ(errorLines("Failed to toggle autoRefreshTokensLists").size(), 1u);
}

TEST_F(AllTokensScreen, TheThresholdIsParsedSavedAndReadBackAsOneAmountUntilItChanges) {
  buildAndLoad();
  mark();
  // The threshold is a whole number: "12.5" is refused at parsing, before the settings service is
  // asked to save, so no call goes out. A negative number does parse and is saved as it is, as
  // "-5" shows.
  call("setDisplayAssetsBelowBalanceThreshold", {std::string("12.5")});
  EXPECT_EQ(errorLines("Failed to parse displayAssetsBelowBalanceThreshold").size(), 1u);
  EXPECT_EQ(paramsOf("settings_saveSetting").size(), 0u);
  clearLines();
  call("setDisplayAssetsBelowBalanceThreshold", {std::string("-5")});
  EXPECT_EQ(paramsOf("settings_saveSetting"),
            (std::vector<JsonNode>{{"display-assets-below-balance-threshold", -5}}));
  EXPECT_EQ(settingsService->settings.displayAssetsBelowBalanceThreshold, -5);
  EXPECT_EQ(emitsNamed(view(), "displayAssetsBelowBalanceThresholdChanged").size(), 1u);

  // Written straight into the settings, without a save, and before the first read of the amount in
  // this test, so that read is the one that shows 100.
  settingsService->settings.displayAssetsBelowBalanceThreshold = 100;
  settingsService->settings.currency = "";
  const auto first = std::get<const void*>(call("getDisplayAssetsBelowBalanceThreshold"));
  // This reference is good only while the controller keeps this amount. After the next threshold
  // change and a turn of the event loop the object is gone, so `amount` must not be used beyond
  // that point.
  const auto& amount = *screen().controller().displayAssetsBelowBalanceThreshold();
  EXPECT_EQ(amount.vptr(), first);
  EXPECT_DOUBLE_EQ(amount.getAmount(), 100.0);
  EXPECT_EQ(amount.getSymbol(), "USD");
  EXPECT_EQ(amount.getDisplayDecimals(), 9);
  EXPECT_TRUE(amount.isStripTrailingZeroesActive());
  EXPECT_EQ(amount.getTokenKey(), "");
  // A second reader gets the same object, which lives on.
  EXPECT_EQ(std::get<const void*>(call("getDisplayAssetsBelowBalanceThreshold")), first);
  // A turn of the event loop destroys what was retired; the amount survives because nothing has
  // replaced it.
  fake().deliverSignals();
  EXPECT_TRUE(fake().isLiveObject(first));
  // A new threshold, then a new currency: each a new object and its notice; the one before goes
  // on the next turn of the event loop.
  clearLines();
  call("setDisplayAssetsBelowBalanceThreshold", {std::string("7")});
  const auto second = std::get<const void*>(call("getDisplayAssetsBelowBalanceThreshold"));
  EXPECT_NE(second, first);
  EXPECT_DOUBLE_EQ(screen().controller().displayAssetsBelowBalanceThreshold()->getAmount(), 7.0);
  // The replaced amount outlives the change until the loop turns, since QML may still hold the
  // pointer it read.
  EXPECT_TRUE(fake().isLiveObject(first));
  fake().deliverSignals();
  EXPECT_FALSE(fake().isLiveObject(first));
  ASSERT_TRUE(settingsService->saveCurrency("eur"));
  // The lines were last cleared before the threshold of 7, so the two notices are one for the
  // threshold and one for the currency.
  EXPECT_EQ(emitsNamed(view(), "displayAssetsBelowBalanceThresholdChanged").size(), 2u);
  const auto third = std::get<const void*>(call("getDisplayAssetsBelowBalanceThreshold"));
  EXPECT_NE(third, second);
  EXPECT_EQ(screen().controller().displayAssetsBelowBalanceThreshold()->getSymbol(), "EUR");
  fake().deliverSignals();
  EXPECT_FALSE(fake().isLiveObject(second));
  EXPECT_TRUE(fake().isLiveObject(third));
}

TEST_F(AllTokensScreen, TokenLookupsPreferencesAndSwapSupportAnswerFromTheTokenService) {
  buildAndLoad();
  // Fetched first while none is held.
  ASSERT_TRUE(tokenService->tokenPreferencesJson().empty());
  // Marked just before the read, so the count below covers only the fetch this read causes.
  mark();
  const auto preferences = std::get<std::string>(call("getTokenPreferencesJson"));
  EXPECT_EQ(paramsOf("accounts_getTokenPreferences").size(), 1u);
  EXPECT_EQ(preferences, tokenService->tokenPreferencesJson());
  EXPECT_FALSE(preferences.empty());

  refreshTokens();
  const auto json = std::get<std::string>(
      call("getTokenByKeyOrGroupKeyFromAllTokens", {std::string("usd-stable")}));
  const auto token = JsonNode::parse(json);
  Strings members;
  for (const auto& [key, value] : token.items()) members.push_back(key);
  // The order is compared as well as the names, so the members must stay in the order in which
  // they are written.
  EXPECT_EQ(members,
            (Strings{"key", "groupKey", "crossChainId", "address", "name", "symbol", "decimals",
                     "chainId", "logoUri", "customToken", "communityId", "type"}));
  EXPECT_EQ(token["type"], "ERC20");
  EXPECT_EQ(json, token.dump());
  // A key that matches neither a token nor a group answers with an empty text, not an error.
  EXPECT_EQ(call("getTokenByKeyOrGroupKeyFromAllTokens", {std::string("nothing")}),
            FakeValue(std::string()));

  EXPECT_TRUE(std::get<bool>(call("isChainSupportedForSwapViaParaswap", {int64_t{1}})));
}

TEST_F(AllTokensScreen, AReceivedCommunityTokenRefreshesOnlyWhenItsGroupLacksIt) {
  buildAndLoad();
  // Two groups of interest: "1-0xdddd", whose only token lives on chain 10, and a token
  // without a cross-chain id, alone in the group of its own key.
  services::token::TokenDto member;
  member.crossChainId = "1-0xdddd";
  member.address = "0x00000000000000000000000000000000000000d1";
  member.chainId = 10;
  services::token::TokenDto single;
  single.address = "0x00000000000000000000000000000000000000b2";
  single.chainId = 1;
  // The tokens are put in directly and not requested, so in the loop below only the received
  // events can move the request id.
  tokenService->applyTokensRefresh({member, single}, {member, single}, JsonNode::array());
  ASSERT_NE(tokenService->groupsOfInterestByKey().find("1-0xdddd"), nullptr);
  struct Case {
    std::int64_t chainId;
    std::string address;
    bool refreshes;
  };
  // The second case shares the key "1-0xdddd" with a known group, but that group holds only a
  // token on chain 10 with another address, so the received token is missing from it and a refresh
  // is due.
  const std::vector<Case> cases{
      {1, single.address, false},  // already in its group
      {1, "0xdddd", true},         // a new key in a known group
      {1, "0xeeee", true},         // a group not known at all
      {0, "", false},              // not a token: logged and dropped
  };
  for (const auto& c : cases) {
    // The id goes up by one for each refresh started. No result is delivered inside the loop, so
    // each case meets the same two groups.
    const auto before = tokenService->refreshTokensRequestId();
    auto args = std::make_shared<services::community_tokens::CommunityTokenReceivedArgs>();
    args->chainId = c.chainId;
    args->address = c.address;
    args->communityId = "0xc0";
    bus->emit(services::community_tokens::communityTokenReceived, args);
    EXPECT_EQ(tokenService->refreshTokensRequestId(), before + (c.refreshes ? 1 : 0)) << c.address;
  }
  EXPECT_EQ(errorLines("received community token is not a token").size(), 1u);
}

}  // namespace
}  // namespace wallet_section_test
