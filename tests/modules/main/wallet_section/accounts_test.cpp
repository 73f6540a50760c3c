// The accounts screen: its model's row protocol and its module's items, balances and events.
#include <functional>
#include <unordered_map>

#include "modules/main/wallet_section/accounts/module.h"
#include "section_fixture.h"
#include "services/wallet_account/event_args.h"

namespace wallet_section_test {
namespace {

using modules::main::wallet_section::accounts::ItemPtr;
using modules::main::wallet_section::accounts::Model;
using services::wallet_account::testing::fake;
using services::wallet_account::testing::kWatchedA;
using services::wallet_account::testing::kWatchedB;
namespace wa = services::wallet_account;
namespace accounts = modules::main::wallet_section::accounts;

// Each test calls screen() first, since that builds and loads the section; model(), view() and
// itemsOf() then go through the section pointer that the load leaves in the fixture. Rows are
// checked in two ways: by reading the model back with rowAddresses(), and by the signal lines it
// recorded since the last clearLines().
class Accounts : public WalletSectionTest {
 protected:
  accounts::Module& screen() {
    // The cast is unchecked, so it holds only while the section is built with the real accounts
    // module behind this interface.
    return static_cast<accounts::Module&>(buildAndLoad().accountsModule());
  }
  Model& model() {
    return static_cast<accounts::Module&>(section->accountsModule()).view().accounts();
  }
  accounts::View& view() {
    return static_cast<accounts::Module&>(section->accountsModule()).view();
  }

  // Items of the service's accounts of these addresses.
  std::vector<ItemPtr> itemsOf(const Strings& addresses) {
    // The items belong to whoever asked for them: a test either moves them into the model with
    // setItems() or releases them itself.
    return static_cast<accounts::Module&>(section->accountsModule())
        .getWalletAccountItems(addresses);
  }
  Strings rowAddresses() {
    Strings out;
    for (const auto& item : model().items()) out.push_back(item->address());
    return out;
  }
  std::shared_ptr<wa::AccountArgs> accountArgs(const wa::WalletAccountPtr& account) {
    auto args = std::make_shared<wa::AccountArgs>();
    args->account = account;
    return args;
  }
};

// The service's own order is the expected one, so this compares the rows with what the service
// returns and not with a list fixed in the test.
TEST_F(Accounts, TheFullLoadShowsEveryAccountByPosition) {
  screen();
  Strings expected;
  for (const auto& account : service->getWalletAccounts()) expected.push_back(account->address);
  EXPECT_EQ(rowAddresses(), expected);
  EXPECT_EQ(model().getCount(), 4);
  // Balances on the section's chains: the wallet's 1.5 ETH on chain 1 and 1 ETH on chain 10.
  const int row = model().findIndexByAddress(walletAddress);
  // A missing address gives -1, which must not reach the subscript below.
  ASSERT_GE(row, 0);
  // The two holdings add up to 2.5 ETH, so 5000 corresponds to 2000 for each ETH.
  EXPECT_DOUBLE_EQ(model().items()[row]->currencyBalance()->getAmount(), 5000.0);
}

// The section's load hands the accounts screen its chains before its first full load: a refresh
// of balances then has no row to update and logs nothing; the rows get their balances from
// that load. After it, an update of an address without a row is still an error.
TEST_F(Accounts, ABalanceRefreshBeforeTheFirstLoadLogsNothing) {
  const std::string added = "0xeeee00000000000000000000000000000000000e";
  struct Step {
    const char* name;
    std::function<void()> act;
    // The number of error lines the step itself may log, as the console is cleared before each
    // one.
    std::size_t errors;
  };
  // The steps build on each other and must stay in this order: the second needs the rows that the
  // first loads, and the third needs those rows to be there while one account has none.
  const std::vector<Step> steps = {
      {"the section's load", [&] { screen(); }, 0},
      {"a refresh of the listed accounts",
       [&] {
         bus->emit(services::currency::currencyFormatsUpdated, std::make_shared<backend::Args>());
       },
       0},
      {"a refresh with an account the list lacks",
       [&] {
         // Storing puts the account into the service alone. No accountSaved event follows, so no
         // row is added, and the balance refresh meets one address it cannot place.
         service->storeWatchOnlyAccount(services::wallet_account::testing::account(added, "", 9));
         bus->emit(services::currency::currencyFormatsUpdated, std::make_shared<backend::Args>());
       },
       1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    clearConsole();
    step.act();
    EXPECT_EQ(errorLines("Trying to update invalid account").size(), step.errors);
  }
  const int row = model().findIndexByAddress(walletAddress);
  ASSERT_GE(row, 0);
  EXPECT_DOUBLE_EQ(model().items()[row]->currencyBalance()->getAmount(), 5000.0);
}

// One model goes through four lists in turn, and both the signals and the resulting rows are
// checked after each.
TEST_F(Accounts, SetItemsRemovesReplacesAndInsertsAsATable) {
  screen();
  const Strings all = rowAddresses();
  ASSERT_EQ(all.size(), 4u);
  struct Case {
    const char* name;
    Strings given;
    // A line gives the first and last row and, after the colon, the changed roles; nothing after
    // the colon means that no roles were named.
    Strings expected;  // the model's lines
  };
  // Each case starts from the rows the one before it left. Vanished rows are removed from the
  // highest index down, so the lower indices stay valid; kept rows are then replaced in place and
  // new ones inserted. In "one fewer", row 1 goes first, so the three kept accounts are replaced
  // at rows 0, 1 and 2. countChanged follows even if the count is the same, and itemChanged comes
  // last, once for each given item.
  const std::vector<Case> cases = {
      {"the same",
       all,
       {"dataChanged 0 0:", "dataChanged 1 1:", "dataChanged 2 2:", "dataChanged 3 3:",
        "countChanged", "itemChanged(" + all[0] + ")", "itemChanged(" + all[1] + ")",
        "itemChanged(" + all[2] + ")", "itemChanged(" + all[3] + ")"}},
      {"one fewer",
       {all[0], all[2], all[3]},
       {"remove 1 1", "dataChanged 0 0:", "dataChanged 1 1:", "dataChanged 2 2:", "countChanged",
        "itemChanged(" + all[0] + ")", "itemChanged(" + all[2] + ")",
        "itemChanged(" + all[3] + ")"}},
      {"empty", {}, {"remove 2 2", "remove 1 1", "remove 0 0", "countChanged"}},
      {"all again",
       all,
       {"insert 0 0", "insert 1 1", "insert 2 2", "insert 3 3", "countChanged",
        "itemChanged(" + all[0] + ")", "itemChanged(" + all[1] + ")", "itemChanged(" + all[2] + ")",
        "itemChanged(" + all[3] + ")"}},
  };
  for (const auto& c : cases) {
    auto items = c.given.empty() ? std::vector<ItemPtr>{} : itemsOf(c.given);
    // Cleared after the items are built, so that the recorded lines come from setItems() alone.
    clearLines();
    model().setItems(std::move(items));
    EXPECT_EQ(linesOf(model()), c.expected) << c.name;
    EXPECT_EQ(rowAddresses(), c.given) << c.name;
  }
}

// Updates of single values must leave the rows where they are, even if the new position would call
// for another order.
TEST_F(Accounts, RowChangesInPlaceKeepTheOrder) {
  screen();
  const Strings order = rowAddresses();
  // Positions: every known row's role, not the order; an unknown address is skipped.
  clearLines();
  // Only row 0 gets a new value, yet one dataChanged spans rows 0 to 3. The account now has
  // position 9 and still stands first, because this call does not sort.
  model().updateAccountsPositions({{order[0], 9}, {"0xnobody", 1}});
  EXPECT_EQ(linesOf(model()), Strings{"dataChanged 0 3: 267"});
  EXPECT_EQ(model().items()[0]->getPosition(), 9);
  EXPECT_EQ(rowAddresses(), order);
  // A balance of an address without a row is refused.
  clearConsole();
  model().updateBalance("0xnobody", services::currency::newCurrencyAmount(1, "", "", 0, true),
                        false);
  EXPECT_EQ(errorLines("Trying to update invalid account").size(), 1u);
  // The lines were not cleared after the position update, so finding the same single line again
  // shows that the refused balance announced nothing.
  EXPECT_EQ(linesOf(model()), Strings{"dataChanged 0 3: 267"});
  // A letter-case variant of an address is another address.
  std::string upper = order[1];
  // Starting at 2 leaves the "0x" prefix in lower case, so the variant differs in its hex digits
  // alone.
  for (std::size_t i = 2; i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(upper[i]));
  // An address without hex letters is the same in upper case and would rightly be found.
  if (upper != order[1]) {
    EXPECT_EQ(model().findIndexByAddress(upper), -1);
  }
}

// The rows follow the service's events one by one here, without a full reload in between.
TEST_F(Accounts, EventsAppendRemoveAndMoveRows) {
  screen();
  const auto before = model().getCount();
  // A saved account is appended, whatever its position.
  const std::string added = "0xeeee00000000000000000000000000000000000e";
  addWatched(added, "Added");
  // The same address is stored again with position -5. The row still lands at index 4, behind the
  // four loaded ones, which shows that the event appends and does not sort.
  service->storeWatchOnlyAccount(services::wallet_account::testing::account(added, "", -5));
  clearLines();
  bus->emit(wa::accountSaved, accountArgs(service->getAccountByAddress(added)));
  EXPECT_EQ(model().getCount(), before + 1);
  EXPECT_EQ(rowAddresses().back(), added);
  EXPECT_EQ(linesOf(model()),
            (Strings{"insert 4 4", "countChanged", "itemChanged(" + added + ")"}));

  // A deleted account's row goes, and the count is announced.
  clearLines();
  // The test does not delete the account from the service, so the row goes because of the event
  // and the address it carries.
  bus->emit(wa::accountDeleted, accountArgs(service->getAccountByAddress(kWatchedB)));
  EXPECT_EQ(model().findIndexByAddress(kWatchedB), -1);
  const auto lines = linesOf(model());
  ASSERT_EQ(lines.size(), 2u);
  // The removed index is left open, since it depends on where the load placed this account.
  EXPECT_TRUE(lines[0].starts_with("remove ")) << lines[0];
  EXPECT_EQ(lines[1], "countChanged");

  // A hidden flag changes its role only.
  auto hidden = service->getAccountByAddress(kWatchedA);
  // The flag is set before the event goes out, because the row takes its new value from the
  // account in the event's arguments.
  hidden->hideFromTotalBalance = true;
  clearLines();
  bus->emit(wa::accountHiddenChanged, accountArgs(hidden));
  const int a = model().findIndexByAddress(kWatchedA);
  EXPECT_EQ(linesOf(model()),
            Strings{"dataChanged " + std::to_string(a) + " " + std::to_string(a) + ": 271"});
  EXPECT_TRUE(model().items()[a]->hideFromTotalBalance());
}

// The chain lists are compared in order: the same list does nothing, while the same chains in
// another order count as new.
TEST_F(Accounts, OnlyNewChainsRefreshTheBalances) {
  auto& accounts = screen();
  const auto chains = accounts.filterChainIds();
  // With a single chain the reversed list would equal the first one and nothing would be
  // refreshed.
  ASSERT_GE(chains.size(), 2u);
  clearLines();
  accounts.filterChanged({}, chains);
  EXPECT_EQ(linesOf(model()), Strings{});
  auto reordered = chains;
  std::reverse(reordered.begin(), reordered.end());
  accounts.filterChanged({}, reordered);
  // One line for each row: every balance is computed again, though the set of chains is the same.
  EXPECT_EQ(linesOf(model()).size(), static_cast<std::size_t>(model().getCount()));
  EXPECT_EQ(accounts.filterChainIds(), reordered);
}

// Watched A has a row and is refused for being watched, while the unknown address is refused for
// having no row. The text lookups answer an unknown address with an empty string and not with an
// error.
TEST_F(Accounts, LookupsReadTheRowsAndOwnershipExcludesWatchedAccounts) {
  screen();
  EXPECT_TRUE(view().isOwnedAccount(walletAddress));
  EXPECT_FALSE(view().isOwnedAccount(kWatchedA));
  EXPECT_FALSE(view().isOwnedAccount("0xnobody"));
  EXPECT_EQ(view().getNameByAddress(kWatchedA), "Watched A");
  EXPECT_EQ(view().getNameByAddress("0xnobody"), "");
  EXPECT_EQ(view().getEmojiByAddress("0xnobody"), "");
  EXPECT_EQ(view().getColorByAddress("0xnobody"), "");
}

TEST_F(Accounts, TheAccountAsJsonKeepsTheRecordsOrder) {
  auto& accounts = screen();
  // An unknown address gives the JSON text null, which still parses, and not an empty string.
  EXPECT_EQ(accounts.getWalletAccountAsJson("0xnobody"), "null");
  const auto json = JsonNode::parse(accounts.getWalletAccountAsJson(kWatchedA));
  Strings members;
  // The expected names are not in alphabetical order, so the comparison also relies on JsonNode
  // keeping members in the order in which they were parsed.
  for (const auto& [member, value] : json.items()) members.push_back(member);
  EXPECT_EQ(members, (Strings{"name", "address", "mixedcaseAddress", "keyUid", "path", "colorId",
                              "publicKey", "walletType", "isWallet", "isChat", "emoji", "ens",
                              "assetsLoading", "removed", "operable", "createdAt", "position",
                              "hideFromTotalBalance"}));
  EXPECT_EQ(json["address"], kWatchedA);
  EXPECT_EQ(json["walletType"], "watch");
}

TEST_F(Accounts, OnlyADefaultTreePathOnACardKeypairIsMigrated) {
  screen();
  struct Case {
    std::string path;
    std::string coldWalletType;
    bool migrated;
  };
  // An account counts as migrated when its path lies in the default tree with five slashes and
  // three apostrophes, and its keypair has the matching cold wallet type. The first case meets
  // both conditions; each later one breaks one of them.
  const std::vector<Case> cases = {
      {"m/44'/60'/0'/0/3", "mirvok-quenlet", true},
      {"m/44'/60'/0'/0/3", "", false},
      {"m/44'/60'/0'/0/3", "another-card", false},
      {"m/44'/60'/1'/0/3", "mirvok-quenlet", false},    // outside the default tree
      {"m/44'/60'/0'/0/3/1", "mirvok-quenlet", false},  // six slashes
      {"m/44'/60'/0'/0'/3", "mirvok-quenlet", false},   // four apostrophes
      {"", "mirvok-quenlet", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string keyUid = "0xcard" + std::to_string(n);
    // The prefix, 34 zeros, one digit and the final "f" make 42 characters, "0x" and 40 hex
    // digits. The remainder keeps the counter to one digit, so the length cannot change.
    const std::string address = "0xf0f0" + std::string(34, '0') + std::to_string(n++ % 10) + "f";
    auto account = services::wallet_account::testing::account(address, "", 10 + n);
    account->path = c.path;
    auto pair = services::wallet_account::testing::keypair(keyUid, {account});
    pair->coldWalletType = c.coldWalletType;
    // The keypair has to be in the service before the item is built, because the cold wallet type
    // is set on the keypair and not on the account.
    service->storeKeypair(pair);
    const auto items = itemsOf({address});
    ASSERT_EQ(items.size(), 1u) << c.path;
    EXPECT_EQ(items[0]->migratedToColdWallet(), c.migrated) << c.path << " " << c.coldWalletType;
    // This item is not handed to the model, so the test has to release it.
    items[0]->release();
  }
}

TEST_F(Accounts, EveryRowLoadsWhilePricesLoad) {
  auto& accounts = screen();
  tokenService->setMarketValuesLoading(true, false);
  // The rows are built anew while the flag is up, so each one starts out as loading.
  accounts.loadAllWalletAccounts();
  for (const auto& item : model().items()) EXPECT_TRUE(item->assetsLoading()) << item->address();
  tokenService->setMarketValuesLoading(false, false);
  // Setting the balances is enough to end the loading on the rows; no second full load is needed.
  accounts.setBalance();
  for (const auto& item : model().items()) EXPECT_FALSE(item->assetsLoading()) << item->address();
}

}  // namespace
}  // namespace wallet_section_test
