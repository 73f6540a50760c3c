// The wallet section's root: its load and report, the filter as the user and the wallet events
// change it, the total balance, and the view's operations.
#include <cmath>
#include <limits>

#include "libmirvok.h"
#include "modules/main/wallet_section/accounts/module.h"
#include "modules/main/wallet_section/assets/module.h"
#include "modules/main/wallet_section/buy_sell_crypto/module.h"
#include "modules/main/wallet_section/following_addresses/module.h"
#include "modules/main/wallet_section/networks/module.h"
#include "modules/main/wallet_section/overview/module.h"
#include "modules/main/wallet_section/saved_addresses/module.h"
#include "section_fixture.h"
#include "services/devices/event_args.h"
#include "services/settings/event_args.h"
#include "services/transaction/event_args.h"
#include "services/wallet_account/event_args.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
using services::wallet_account::testing::kWatchedA;
using services::wallet_account::testing::kWatchedB;
namespace wa = services::wallet_account;

// Adds shorthands for the expected filter and total. They read the service and the section's view
// directly, so total() needs a section that has been built.
class WalletSection : public WalletSectionTest {
 protected:
  // The addresses of every account counted in the total, by position.
  Strings shownAddresses() const {
    Strings out;
    for (const auto& account : service->getWalletAccounts())
      if (!account->hideFromTotalBalance) out.push_back(account->address);
    return out;
  }
  // Joins in the given order with ":" between, the form the view's address filter takes for
  // several accounts: "a" and "b" give "a:b".
  static std::string joined(const Strings& addresses) {
    std::string out;
    for (const auto& a : addresses) out += (out.empty() ? "" : ":") + a;
    return out;
  }
  double total() const { return section->view().getTotalCurrencyBalance()->getAmount(); }
  // The account in the event is made from the address alone and is not the one the service stores.
  // A test that needs a changed flag must therefore set it on the stored account too.
  std::shared_ptr<wa::AccountArgs> accountArgs(const std::string& address) {
    auto args = std::make_shared<wa::AccountArgs>();
    args->account = services::wallet_account::testing::account(address);
    return args;
  }
};

// Loads the screens one by one instead of through load(), so the moment at which the section
// counts as complete can be pinned down. The parent's counter shows each time the check passed.
TEST_F(WalletSection, ReportsWhenTheLastScreenHasLoadedAndIsReadyOnce) {
  auto& wallet = build();
  // Every screen but the accounts screen reports first; that one holds the report back.
  wallet.overviewModule().load();
  wallet.allCollectiblesModule().load();
  wallet.assetsModule().load();
  wallet.savedAddressesModule().load();
  wallet.followingAddressesModule().load();
  wallet.buySellCryptoModule().load();
  wallet.networksModule().load();
  wallet.allTokensModule().load();
  // Called by hand because load() is not used here. The root view's own report is not enough to
  // complete the section either.
  wallet.viewDidLoad();
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 0);
  EXPECT_FALSE(wallet.isLoaded());
  EXPECT_TRUE(emitsNamed(wallet.view(), "walletReadyChanged").empty());
  // The filter stays empty until the section is complete, so no screen gets addresses from a
  // half-loaded section.
  EXPECT_TRUE(wallet.filter().addresses.empty());

  wallet.accountsModule().load();
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 0);
  EXPECT_FALSE(wallet.isLoaded());
  // The router send screen is the last to report.
  wallet.sendModule().load();
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 0);
  wallet.sendNewModule().load();
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 1);
  EXPECT_TRUE(wallet.isLoaded());
  // Completion fills the filter with the counted accounts, while the view's address text stays
  // empty. The parentheses in "filterChanged()" come from one argument, the empty string.
  EXPECT_EQ(wallet.filter().addresses, shownAddresses());
  EXPECT_EQ(wallet.view().getAddressFilters(), "");
  EXPECT_EQ(emitsNamed(wallet.view(), "filterChanged"), Strings{"filterChanged()"});
  EXPECT_EQ(emitsNamed(wallet.view(), "walletReadyChanged").size(), 1u);
  EXPECT_DOUBLE_EQ(total(), 5005.0);  // the wallet's 5000, A's 4 and B's 1, not the hidden 8

  // A later report runs the check again; ready stays announced once.
  wallet.sendModuleDidLoad();
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 2);
  EXPECT_EQ(emitsNamed(wallet.view(), "walletReadyChanged").size(), 1u);
}

// Once the section is complete, any further report would raise the parent's counter again. A count
// of exactly 1 thus shows both that the check passed and that no screen reported after it.
TEST_F(WalletSection, InANormalLoadTheNetworksScreenReportsLast) {
  auto& wallet = build();
  wallet.load();
  // One report: the networks screen's, the last of the loads.
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 1);
  EXPECT_TRUE(wallet.networksModule().isLoaded());
}

// The names are compared as an ordered list, so moving a screen's load within the section fails
// this test.
TEST_F(WalletSection, PublishesTheNetworksWhileBuiltItsViewFirstAndItsScreensWhileLoading) {
  fake().clearCalls();
  build();
  EXPECT_EQ(publishedNames(), Strings{"networksModule"});
  // Clears the call log between the two phases, so that what construction published is not counted
  // again under loading.
  fake().clearCalls();
  section->load();
  EXPECT_EQ(
      publishedNames(),
      (Strings{"walletSection", "walletSectionAccounts", "walletSectionAllTokens",
               "walletSectionAllCollectibles", "walletSectionAssets", "walletSectionSavedAddresses",
               "walletSectionFollowingAddresses", "walletSectionBuySellCrypto",
               "walletSectionOverview", "walletSectionSend", "walletSectionSendNew"}));
  EXPECT_EQ(parent.walletSectionDidLoadCalls, 1);
}

// Goes through the two filter modes on one section. Choosing all accounts writes the joined
// addresses into the view, unlike the initial load, which leaves that text empty; filterChanged
// carries an empty string in both cases.
TEST_F(WalletSection, AllAccountsShowsTheCountedOnesAndOneAccountShowsItself) {
  auto& wallet = buildAndLoad();
  clearLines();
  wallet.setFilterAllAddresses();
  EXPECT_EQ(wallet.view().getAddressFilters(), joined(shownAddresses()));
  EXPECT_EQ(wallet.filter().addresses, shownAddresses());
  EXPECT_EQ(emitsNamed(wallet.view(), "filterChanged"), Strings{"filterChanged()"});
  EXPECT_TRUE(wallet.overviewModule().getIsAllAccounts());
  EXPECT_DOUBLE_EQ(total(), 5005.0);

  // A watch-only account has no key pair: an empty operability, still announced.
  clearLines();
  wallet.setFilterAddress(kWatchedA);
  EXPECT_EQ(wallet.view().getKeypairOperabilityForObservedAccount(), "");
  EXPECT_EQ(emitsNamed(wallet.view(), "keypairOperabilityForObservedAccountChanged").size(), 1u);
  EXPECT_EQ(wallet.view().getAddressFilters(), kWatchedA);
  EXPECT_EQ(emitsNamed(wallet.view(), "filterChanged"),
            Strings{std::string("filterChanged(") + kWatchedA + ")"});
  // The total never follows the filter.
  EXPECT_TRUE(emitsNamed(wallet.view(), "totalCurrencyBalanceChanged").empty());
  EXPECT_DOUBLE_EQ(total(), 5005.0);

  // The profile's own account: its key pair's operability.
  wallet.setFilterAddress(walletAddress);
  // Key pair operability is worked out anew for the observed account, so it moves from empty to
  // "fully" when the filter leaves the watch-only one.
  EXPECT_EQ(wallet.view().getKeypairOperabilityForObservedAccount(), "fully");

  // A currency-format event hands the observed address on again.
  clearLines();
  // The filter itself has not changed; the signal is repeated so that listeners can refresh
  // amounts in the new format.
  bus->emit(services::currency::currencyFormatsUpdated, std::make_shared<backend::Args>());
  EXPECT_EQ(emitsNamed(wallet.view(), "filterChanged"),
            Strings{"filterChanged(" + walletAddress + ")"});
}

// Every screen compares addresses exactly: the filter takes the account's address as stored,
// whatever the letter case QML gives, so that the header follows it.
TEST_F(WalletSection, TheFilterTakesTheStoredAddressWhateverTheLetterCase) {
  auto& wallet = buildAndLoad();
  // The accessor returns the interface, which lacks the view, so the cast goes to the concrete
  // module that the section builds.
  auto& header =
      static_cast<modules::main::wallet_section::overview::Module&>(wallet.overviewModule()).view();
  // Starts at index 2 to keep the "0x" prefix in lower case: "0xab" becomes "0xAB". The cast to
  // unsigned char keeps toupper within the range it is defined for.
  const auto upper = [](std::string address) {
    for (std::size_t i = 2; i < address.size(); ++i)
      address[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(address[i])));
    return address;
  };
  // Only for addresses the service knows, since the account is used without a null check.
  const auto shown = [&](const std::string& address) {
    const auto account = service->getAccountByAddress(address);
    return account->mixedcaseAddress + (account->walletType == "watch" ? " watch" : "");
  };
  // Contains letters, so its upper-case form differs from it and the last case can show that the
  // text is passed on unaltered.
  const std::string unknown = "0x00000000000000000000000000000000000dead0";
  struct Case {
    const char* name;
    std::string typed;
    std::string filtered;
    std::string header;  // the header's address and whether it is watch-only
  };
  // The cases share one section and their order matters: the last expects the header to show still
  // what the third one left there.
  const std::vector<Case> cases = {
      {"the stored form", kWatchedA, kWatchedA, shown(kWatchedA)},
      {"the wallet's in upper case", upper(walletAddress), walletAddress, shown(walletAddress)},
      {"a watched one's in upper case", upper(kWatchedA), kWatchedA, shown(kWatchedA)},
      // No account has it: taken as given, and the header keeps the account it shows.
      {"an address of no account", upper(unknown), upper(unknown), shown(kWatchedA)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearLines();
    wallet.setFilterAddress(c.typed);
    EXPECT_EQ(wallet.filter().addresses, Strings{c.filtered});
    EXPECT_EQ(wallet.view().getAddressFilters(), c.filtered);
    EXPECT_EQ(emitsNamed(wallet.view(), "filterChanged"),
              Strings{"filterChanged(" + c.filtered + ")"});
    EXPECT_EQ(header.getMixedcaseAddress() + (header.getIsWatchOnlyAccount() ? " watch" : ""),
              c.header);
  }
}

// Disabling a network must reach both the chain list and the total, with a single announcement of
// the new total.
TEST_F(WalletSection, ADisabledNetworkDropsItsChainFromTheFilterAndTheTotal) {
  auto& wallet = buildAndLoad();
  ASSERT_TRUE(wallet.filter().allChainsEnabled);
  const auto chains = wallet.filter().chainIds;
  // Without this the later check that chain 1 is gone would pass even if it had never been in the
  // filter.
  ASSERT_NE(std::find(chains.begin(), chains.end(), 1), chains.end());
  clearLines();
  networkService->setNetworksState({1}, false);  // announces "walletAccount/networkEnabledUpdated"
  EXPECT_EQ(std::find(wallet.filter().chainIds.begin(), wallet.filter().chainIds.end(), 1),
            wallet.filter().chainIds.end());
  EXPECT_FALSE(wallet.filter().allChainsEnabled);
  EXPECT_EQ(emitsNamed(wallet.view(), "totalCurrencyBalanceChanged").size(), 1u);
  // Chain 1 held 1.5 ETH and all the USDS, so 3000 + 4 + 1 leaves with it: 5005 - 3005 = 2000.
  EXPECT_DOUBLE_EQ(total(), 2000.0);  // only the wallet's ETH on chain 10 is left
  networkService->setNetworksState({1}, true);
  EXPECT_TRUE(wallet.filter().allChainsEnabled);
}

// The filter holds the address as stored while the event spells it in capitals, so the section has
// to match them without regard to case to see that its observed account is gone.
TEST_F(WalletSection, DeletingTheObservedAccountInAnyLetterCaseShowsAllAccounts) {
  auto& wallet = buildAndLoad();
  wallet.setFilterAddress(kWatchedA);
  clearLines();
  std::string upper = kWatchedA;
  for (std::size_t i = 2; i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(upper[i]));
  // Only the event is sent; the service still holds the account, so it stays among the addresses
  // expected below.
  bus->emit(wa::accountDeleted, accountArgs(upper));
  const auto seen = linesOf(wallet.view());
  ASSERT_FALSE(seen.empty());
  // The removal is announced before any line about the changed filter, and with the address as the
  // event spelled it.
  EXPECT_EQ(seen.front(), "walletAccountRemoved(" + upper + ")");
  EXPECT_EQ(wallet.view().getAddressFilters(), joined(shownAddresses()));
  EXPECT_TRUE(wallet.overviewModule().getIsAllAccounts());
}

// The observed account is the one in the imported key pair, so apart from the error the event
// would apply to it. That makes the empty result depend on the failure alone.
TEST_F(WalletSection, EventsThatCarryAFailureChangeNothing) {
  auto& wallet = buildAndLoad();
  wallet.setFilterAddress(walletAddress);
  clearLines();
  auto imported = std::make_shared<wa::KeypairsArgs>();
  imported->error = "no keys";
  imported->keypairs.push_back(service->getKeypairByAccountAddress(walletAddress));
  bus->emit(wa::importedKeypairs, imported);
  // One failed result serves both card events, setting and deletion.
  auto card = std::make_shared<wa::QuenletArgs>();
  card->success = false;
  bus->emit(wa::newQuenletSet, card);
  bus->emit(wa::allQuenletsDeleted, card);
  EXPECT_EQ(linesOf(wallet.view()), Strings{});

  // Without the error the observed account's key pair gives its operability.
  imported->error.clear();
  bus->emit(wa::importedKeypairs, imported);
  EXPECT_EQ(linesOf(wallet.view()), Strings{"keypairOperabilityForObservedAccountChanged"});
}

// Covers both ends of a reload: the request, which sets the flag and restarts the backend's timer,
// and the rebuilt event, which clears the flag and may bring a new time stamp.
TEST_F(WalletSection, ARebuildClearsTheReloadAndAnnouncesOnlyANewTimeStamp) {
  auto& wallet = buildAndLoad();
  // Counts from a baseline, so timer restarts made during loading do not matter.
  const auto restarts = [&] { return countOf("wallet_restartWalletReloadTimer"); };
  const auto before = restarts();
  clearLines();
  wallet.reloadAccountTokens();
  wallet.reloadAccountTokens();
  EXPECT_EQ(restarts() - before, 2u);
  // Both calls restart the timer, but the second finds the flag already set and so announces
  // nothing.
  EXPECT_EQ(emitsNamed(wallet.view(), "isAccountTokensReloadingChanged").size(), 1u);
  EXPECT_TRUE(wallet.view().getIsAccountTokensReloading());

  auto rebuilt = std::make_shared<wa::TokensRebuiltArgs>();
  rebuilt->timestamp = wallet.view().lastReloadTimestamp();  // the same time stamp
  clearLines();
  bus->emit(wa::tokensRebuilt, rebuilt);
  EXPECT_TRUE(emitsNamed(wallet.view(), "lastReloadTimestampChanged").empty());
  // The flag is cleared even though the time stamp is the same; the two are handled independently.
  EXPECT_FALSE(wallet.view().getIsAccountTokensReloading());
  EXPECT_EQ(emitsNamed(wallet.view(), "isAccountTokensReloadingChanged").size(), 1u);
  rebuilt->timestamp = 1700000000;
  bus->emit(wa::tokensRebuilt, rebuilt);
  EXPECT_EQ(emitsNamed(wallet.view(), "lastReloadTimestampChanged").size(), 1u);
  EXPECT_EQ(wallet.view().lastReloadTimestamp(), 1700000000);
}

// The addresses are rebuilt only while all accounts are shown; a single observed account stays
// even when the event names that very account.
TEST_F(WalletSection, AHiddenFlagInAllAccountsModeRebuildsTheAddresses) {
  auto& wallet = buildAndLoad();
  wallet.setFilterAllAddresses();
  // Changed on the stored account before the event, because the event's account is a separate
  // object made from the address.
  service->getAccountByAddress(kWatchedB)->hideFromTotalBalance = true;
  clearLines();
  bus->emit(wa::accountHiddenChanged, accountArgs(kWatchedB));
  EXPECT_EQ(wallet.view().getAddressFilters(), joined(shownAddresses()));
  EXPECT_EQ(wallet.view().getAddressFilters().find(kWatchedB), std::string::npos);
  EXPECT_EQ(emitsNamed(wallet.view(), "addressFiltersChanged").size(), 1u);
  // B's 1 drops out: 5005 - 1 = 5004.
  EXPECT_DOUBLE_EQ(total(), 5004.0);

  // One account observed: the addresses stay.
  wallet.setFilterAddress(kWatchedA);
  bus->emit(wa::accountHiddenChanged, accountArgs(kWatchedA));
  EXPECT_EQ(wallet.view().getAddressFilters(), kWatchedA);
}

// A failed save must leave the currency alone and stay silent. After a successful one the setting
// keeps the caller's "eur", while readers get "EUR".
TEST_F(WalletSection, TheCurrencyIsSavedAsGivenAndReadInUpperCase) {
  auto& wallet = buildAndLoad();
  clearLines();
  // The scripted error is used up by the first save, so the same call succeeds when it is repeated
  // below.
  standin_script_error("settings_saveSetting", -32000, "refused");
  wallet.updateCurrency("eur");
  EXPECT_EQ(wallet.getCurrentCurrency(), "USD");
  EXPECT_TRUE(emitsNamed(wallet.view(), "currentCurrencyChanged").empty());

  wallet.updateCurrency("eur");
  EXPECT_EQ(settingsService->settings.currency, "eur");
  EXPECT_EQ(wallet.getCurrentCurrency(), "EUR");
  EXPECT_EQ(emitsNamed(wallet.view(), "currentCurrencyChanged").size(), 1u);
  // Asks through the bridge slot as well, the way QML reads it, to show that it gives the same
  // upper-case text.
  EXPECT_EQ(std::get<std::string>(fake().callSlot(wallet.view().vptr(), "getCurrentCurrency")),
            "EUR");
}

// The view compares totals by value. Neither a recomputed total nor a separate object with the
// same fields is news, but a difference in the symbol alone is.
TEST_F(WalletSection, AnEqualTotalIsNotAnnouncedAndANewSymbolIs) {
  auto& wallet = buildAndLoad();
  auto& view = wallet.view();
  const auto held = view.getTotalCurrencyBalance();
  clearLines();
  wallet.setTotalCurrencyBalance();
  view.setTotalCurrencyBalance(services::currency::newCurrencyAmount(
      held->getAmount(), held->getTokenKey(), held->getSymbol(), held->getDisplayDecimals(),
      held->isStripTrailingZeroesActive()));
  EXPECT_TRUE(emitsNamed(view, "totalCurrencyBalanceChanged").empty());
  view.setTotalCurrencyBalance(services::currency::newCurrencyAmount(
      held->getAmount(), held->getTokenKey(), "EUR", held->getDisplayDecimals(),
      held->isStripTrailingZeroesActive()));
  EXPECT_EQ(emitsNamed(view, "totalCurrencyBalanceChanged").size(), 1u);
}

// Uses a section that is built but not loaded, so it shows what QML gets before any total or popup
// exists.
TEST_F(WalletSection, TheViewAnswersAmountsAndAbsentObjects) {
  auto& wallet = build();
  const auto* view = wallet.view().vptr();
  // Nothing stored yet: empty variants.
  for (const char* getter :
       {"getTotalCurrencyBalance", "getAddAccountModule", "getKeypairImportModule"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(fake().callSlot(view, getter))) << getter;
  // The two dApp controllers are there from the start.
  for (const char* getter : {"getWalletConnectController", "getDappsConnectorController"})
    EXPECT_FALSE(std::holds_alternative<std::monostate>(fake().callSlot(view, getter))) << getter;
  // The three activity controllers, each its own object.
  const auto* first = wallet.activityController().vptr();
  const auto* tmp0 = wallet.tmpActivityController(0).vptr();
  const auto* tmp1 = wallet.tmpActivityController(1).vptr();
  EXPECT_NE(first, tmp0);
  EXPECT_NE(tmp0, tmp1);
  EXPECT_NE(first, tmp1);
  // JSON has no number for infinity, so the amount is expected as the text "inf" and the document
  // stays parseable.
  const auto json = JsonNode::parse(std::get<std::string>(fake().callSlot(
      view, "getCurrencyAmount", {std::numeric_limits<double>::infinity(), std::string("USD")})));
  EXPECT_EQ(json["amount"], "inf");
  EXPECT_EQ(json["symbol"], "USD");
  std::vector<std::string> members;
  for (const auto& [member, value] : json.items()) members.push_back(member);
  // The order of the members is compared too, not only their presence.
  EXPECT_EQ(members,
            (Strings{"amount", "tokenKey", "symbol", "displayDecimals", "stripTrailingZeroes"}));
}

// At most one add-account popup exists at a time. Opening the edit popup while one is open
// destroys the old one first, and closing leaves the module null.
TEST_F(WalletSection, AnOpenAddAccountPopupGoesBeforeTheNextOne) {
  auto& wallet = buildAndLoad();
  clearLines();
  wallet.runAddAccountPopup(false);
  EXPECT_EQ(linesOf(wallet.view()), Strings{"displayAddAccountPopup"});
  ASSERT_NE(wallet.addAccountModule(), nullptr);
  clearLines();
  wallet.runEditAccountPopup(kWatchedA);
  // The order counts: displaying first and destroying afterwards would take away the new popup.
  EXPECT_EQ(linesOf(wallet.view()), (Strings{"destroyAddAccountPopup", "displayAddAccountPopup"}));
  // The popup closes itself through its owner.
  clearLines();
  wallet.addAccountModule()->closeAddAccountPopup();
  EXPECT_EQ(linesOf(wallet.view()), Strings{"destroyAddAccountPopup"});
  EXPECT_EQ(wallet.addAccountModule(), nullptr);
}

// The popup needs exactly one observed address and a key pair that holds it. If either is lacking,
// the request does nothing and no module is created.
TEST_F(WalletSection, TheKeypairImportPopupOpensOnlyForOneObservedKeypairAccount) {
  auto& wallet = buildAndLoad();
  wallet.setFilterAllAddresses();
  clearLines();
  wallet.runKeypairImportPopup();  // several addresses
  wallet.setFilterAddress(kWatchedA);
  clearLines();
  wallet.runKeypairImportPopup();  // no key pair holds a watch-only account
  EXPECT_EQ(linesOf(wallet.view()), Strings{});
  // Covers both refused requests, as a module left by the first would still be here.
  EXPECT_EQ(wallet.keypairImportModule(), nullptr);

  wallet.setFilterAddress(walletAddress);
  clearLines();
  wallet.runKeypairImportPopup();
  // The change notice follows the display on opening and the destruction on closing, so QML
  // rereads the module after both.
  EXPECT_EQ(linesOf(wallet.view()),
            (Strings{"displayKeypairImportPopup", "keypairImportModuleChanged"}));
  ASSERT_NE(wallet.keypairImportModule(), nullptr);
  clearLines();
  wallet.keypairImportModule()->closeKeypairImportPopup();
  EXPECT_EQ(linesOf(wallet.view()),
            (Strings{"destroyKeypairImportPopup", "keypairImportModuleChanged"}));
  EXPECT_EQ(wallet.keypairImportModule(), nullptr);
}

// Runs the check on JSON text: it passes only if the text is an array of strings whose accounts
// all belong to suitable key pairs. One bad element fails the whole list, and an empty list passes
// because nothing in it fails.
TEST_F(WalletSection, TheProfileProvesOwnershipOfItsOwnAndRegularKeypairsOnly) {
  auto& wallet = build();
  auto other = services::wallet_account::testing::keypair(
      "0xothercard", {services::wallet_account::testing::account(
                         "0xdddd00000000000000000000000000000000000d", "", 5)});
  // The cold wallet type turns this into a card key pair, and one that is not the profile's own,
  // which is why its address is refused.
  other->coldWalletType = "mirvok-quenlet";
  service->storeKeypair(other);
  struct Case {
    std::string addresses;
    bool provable;
  };
  const std::vector<Case> cases = {
      {"[]", true},
      {"[\"" + walletAddress + "\"]", true},
      {"[\"" + std::string(kWatchedA) + "\"]", false},              // no key pair
      {"[\"0xdddd00000000000000000000000000000000000d\"]", false},  // another's card
      {"[\"" + walletAddress + "\", 7]", false},                    // a number is no address
      {"{\"a\": 1}", false},
      {"[\"" + walletAddress + "\"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wallet.canProfileProveOwnershipOfProvidedAddresses(c.addresses), c.provable)
        << c.addresses;
  const auto logged = errorLines("Failed to parse addresses for proving ownership: ");
  // Five of the seven cases are refused but only two log this message, so a refusal does not by
  // itself imply a parse error. An account that cannot be proved is an ordinary answer.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[1].find("wallet-section-module"), std::string::npos) << logged[1];
  EXPECT_NE(logged[1].find("msg="), std::string::npos) << logged[1];
}

// The first status update still has its initial state and must stay silent; only the finished one
// announces paired devices. Comparing the full list of lines also rules out any other signal.
TEST_F(WalletSection, AFinishedPairingAndANewCurrencyAreAnnounced) {
  auto& wallet = buildAndLoad();
  clearLines();
  auto status = std::make_shared<services::devices::LocalPairingStatus>(
      services::devices::PairingType::AppSync, services::devices::LocalPairingMode::Sender);
  bus->emit(services::devices::localPairingStatusUpdate, status);
  status->state = services::devices::LocalPairingState::Finished;
  bus->emit(services::devices::localPairingStatusUpdate, status);
  auto currency = std::make_shared<services::settings::SettingTextArgs>();
  currency->value = "chf";
  bus->emit(services::settings::currencyUpdated, currency);
  EXPECT_EQ(linesOf(wallet.view()), (Strings{"hasPairedDevicesChanged", "currentCurrencyChanged"}));
}

// The first event sets a flag in the view and announces it, whereas the decoded transaction is
// just passed on as a signal.
TEST_F(WalletSection, TheTransactionServicesEventsReachTheView) {
  auto& wallet = buildAndLoad();
  clearLines();
  bus->emit(services::transaction::historyNonArchivalNode, std::make_shared<backend::Args>());
  auto decoded = std::make_shared<services::transaction::TransactionDecodedArgs>();
  decoded->txHash = "0xh";
  decoded->dataDecoded = R"({"signature":"transfer"})";
  bus->emit(services::transaction::transactionDecoded, decoded);
  EXPECT_TRUE(wallet.view().getIsNonArchivalNode());
  EXPECT_EQ(emitsNamed(wallet.view(), "txDecoded").size(), 1u);
  EXPECT_EQ(emitsNamed(wallet.view(), "isNonArchivalNodeChanged").size(), 1u);
}

// After the release, events on the bus must reach neither the root view nor the screens. The bus
// outlives the section's release, so a handler left behind would still be called.
TEST_F(WalletSection, ReleasedItDropsItsHandlers) {
  auto& wallet = buildAndLoad();
  // Taken before the release and read after it: the fixture still owns the section until
  // tear-down, and with it the root view.
  const auto* view = &wallet.view();
  // The screens' views and models, which their own handlers reach (their bridge handles: the
  // objects go with the release).
  namespace ws = modules::main::wallet_section;
  const auto& assets = static_cast<ws::assets::Module&>(wallet.assetsModule()).view();
  const auto& saved =
      static_cast<ws::saved_addresses::Module&>(wallet.savedAddressesModule()).view();
  const auto& following =
      static_cast<ws::following_addresses::Module&>(wallet.followingAddressesModule()).view();
  const auto& buySell =
      static_cast<ws::buy_sell_crypto::Module&>(wallet.buySellCryptoModule()).view();
  const auto& networks = static_cast<ws::networks::Module&>(wallet.networksModule()).view();
  // Views and their models are listed separately because a handler could update a model without
  // its view emitting anything.
  const std::vector<const void*> screens{
      assets.vptr(),    assets.groupedAccountAssetsModel().vptr(),
      saved.vptr(),     saved.model().vptr(),
      following.vptr(), following.model().vptr(),
      buySell.vptr(),   buySell.model().vptr(),
      networks.vptr(),  networks.flatNetworks().vptr()};
  wallet.release();
  // Cleared after the release, so lines written by the release itself do not count.
  clearLines();
  bus->emit(services::currency::currencyFormatsUpdated, std::make_shared<backend::Args>());
  bus->emit(wa::accountDeleted, accountArgs(kWatchedA));
  bus->emit(wa::tokensRebuilt, std::make_shared<wa::TokensRebuiltArgs>());
  bus->emit("walletAccount/networkEnabledUpdated");
  bus->emit("savedAddressesUpdated");
  bus->emit("cryptoRampProvidersReady", std::make_shared<services::ramp::CryptoRampArgs>());
  bus->emit("followingAddressesUpdated",
            std::make_shared<services::following_address::FollowingAddressesArgs>());
  EXPECT_EQ(linesOf(*view), Strings{});
  // The handles serve only as keys into the recorded lines; nothing is read through them.
  for (const void* screen : screens) EXPECT_EQ(linesOfHandle(screen), Strings{});
}

}  // namespace
}  // namespace wallet_section_test
