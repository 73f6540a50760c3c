// The browser's bookmark, dApp and current-account screens, each built with a root double over
// the real services: the rows each change and event leaves, the dApp list's grouping, and the
// account the browser falls back to.
#include <gtest/gtest.h>

#include "backend/signals_manager.h"
#include "browser_fixture.h"
#include "libmirvok.h"
#include "modules/main/browser_section/bookmarks/module.h"
#include "modules/main/browser_section/current_account/module.h"
#include "modules/main/browser_section/dapps/module.h"
#include "services/accounts/dto/keypair.h"
#include "services/wallet_account/event_args.h"

namespace browser_test {
namespace {

using core::json::JsonNode;
namespace bs = modules::main::browser_section;
namespace sw = services::wallet_account;

// Stands in for the browser section above the screens and records which of them reported that it
// had loaded. The account screen is expected to report nothing.
class RootDouble : public bs::ModuleInterface {
 public:
  Strings reports;
  void bookmarkDidLoad() override { reports.push_back("bookmarkDidLoad"); }
  void dappsDidLoad() override { reports.push_back("dappsDidLoad"); }
};

Strings rowsOf(const bs::bookmarks::Model& model) {
  Strings out;
  for (const auto& item : model.items()) out.push_back(item.name + "|" + item.url);
  return out;
}

// Runs the bookmark screen over the real bookmarks service. Changes come in either as calls on the
// screen or, through signal, as the backend's own events, and the tests compare the rows both
// leave.
class BookmarkScreen : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    screen = std::make_unique<bs::bookmarks::Module>(root, services);
    screen->load();
    // Signals and requests from loading are dropped here, so the exact lists and counts in the
    // tests begin with their own first step.
    clearSignals();
    mark();
  }
  void TearDown() override {
    // Released before the base fixture tears down the services and the bus that the screen works
    // with.
    screen->release();
    screen.reset();
    BrowserTest::TearDown();
  }
  bs::bookmarks::Model& model() { return screen->view().model(); }
  // Wraps the bookmark records in a "messages.new" event and passes it in as text, so the test
  // also covers the parsing and the way from the bus to the rows.
  void signal(const JsonNode& list) {
    backend::receiveSignal(
        *bus, JsonNode{{"type", "messages.new"}, {"event", {{"bookmarks", list}}}}.dump());
  }

  // Declared before the screen, and so destroyed after it, because the screen is constructed with
  // a reference to it.
  RootDouble root;
  std::unique_ptr<bs::bookmarks::Module> screen;
};

TEST_F(BookmarkScreen, AnEmptyUrlAddsOneUnsavedRowAndAKnownUrlIsRenamedInPlace) {
  EXPECT_EQ(root.reports, (Strings{"bookmarkDidLoad"}));
  screen->storeBookmark("", "Draft");
  screen->storeBookmark("", "Another");
  // The second empty URL changes nothing: the unsaved row stays, still under its first name, and
  // neither call reaches the backend.
  EXPECT_EQ(rowsOf(model()), (Strings{"Draft|"}));
  EXPECT_TRUE(methods().empty());
  screen->storeBookmark("https://a.org", "A");
  // Stored under the same URL: the service's one record, so the row takes the new name.
  screen->storeBookmark("https://a.org", "A again");
  EXPECT_EQ(rowsOf(model()), (Strings{"Draft|", "A again|https://a.org"}));
  // The rename is sent to the backend as well, so the two calls for a.org make two requests.
  EXPECT_EQ(countOf("tevuext_addBookmark"), 2u);
  EXPECT_FALSE(model().items()[1].imageUrl.empty());
  EXPECT_EQ(model().getBookmarkIndexByUrl("https://a.org"), 1);
  // URLs are compared letter by letter, so a different case is a different bookmark.
  EXPECT_EQ(model().getBookmarkIndexByUrl("HTTPS://A.ORG"), -1);
  // A new row emits countChanged and then modelChanged; a rename emits modelChanged alone. The
  // draft and the first a.org give two signals each, the ignored second draft none, and the rename
  // the fifth.
  EXPECT_EQ(signalsOf(model()), (Strings{"countChanged", "modelChanged", "countChanged",
                                         "modelChanged", "modelChanged"}));
}

// The rows are the service's records, one per URL, in the order they came: after an update
// onto another row's URL (whose row goes), a delete of that URL (no row of it is left behind),
// and a known URL added again under a new name (renamed in place).
TEST_F(BookmarkScreen, TheRowsAreTheServicesRecordsAfterAnUpdateOntoAnotherUrl) {
  for (const auto& [url, name] : {std::pair{"https://a.org", "A"},
                                  {"https://b.org", "B"},
                                  {"https://c.org", "C"},
                                  {"https://d.org", "D"}})
    screen->storeBookmark(url, name);
  // Both the a.org and the b.org row would now stand for b.org. Just one may remain, or the delete
  // that follows would leave the other behind.
  screen->updateBookmark("https://a.org", "https://b.org", "B2");
  screen->deleteBookmark("https://b.org");
  screen->storeBookmark("https://d.org", "D2");
  Strings records;
  for (const auto& bookmark : bookmarks->getBookmarks())
    records.push_back(bookmark.name + "|" + bookmark.url);
  EXPECT_EQ(records, (Strings{"C|https://c.org", "D2|https://d.org"}));
  EXPECT_EQ(rowsOf(model()), records);
  // An event of a URL the list shows renames that row too.
  signal({{{"url", "https://c.org"}, {"name", "C from a peer"}}});
  EXPECT_EQ(rowsOf(model()), (Strings{"C from a peer|https://c.org", "D2|https://d.org"}));
}

TEST_F(BookmarkScreen, AnUpdateKeepsTheRowsPlaceAndADeleteNeedsTheService) {
  screen->storeBookmark("https://a.org", "A");
  screen->storeBookmark("https://b.org", "B");
  screen->updateBookmark("https://a.org", "https://c.org", "C");
  // The updated row keeps index 0 under its new URL and is not moved to the end.
  EXPECT_EQ(rowsOf(model()), (Strings{"C|https://c.org", "B|https://b.org"}));
  screen->deleteBookmark("https://unknown.org");
  EXPECT_EQ(model().items().size(), 2u);
  screen->deleteBookmark("https://b.org");
  EXPECT_EQ(rowsOf(model()), (Strings{"C|https://c.org"}));
  // The data request answers the three roles of rows inside the list only.
  const auto handle = model().vptr();
  EXPECT_EQ(std::get<std::string>(services::testing::fake().data(handle, 0, 258)), "https://c.org");
  // Role 260 is not one the model has, and row 1 in the next check is past the end, since one row
  // is left. Both answer with an empty value.
  EXPECT_TRUE(
      std::holds_alternative<std::monostate>(services::testing::fake().data(handle, 0, 260)));
  EXPECT_TRUE(
      std::holds_alternative<std::monostate>(services::testing::fake().data(handle, 1, 257)));
}

TEST_F(BookmarkScreen, EventsBeforeTheFirstActivationLeaveOnlyNewUrlsToAppend) {
  screen->storeBookmark("https://stored.org", "Stored");  // the backend has it
  // The third record says "removed": false, which counts as an ordinary update, just like a record
  // without that field.
  signal({{{"url", "https://stored.org"}, {"name", "Renamed"}},
          {{"url", "https://peer.org"}, {"name", "Peer"}},
          {{"url", "https://stored.org"}, {"name", "Other"}, {"removed", false}}});
  // Every record of the signal counts: the second update renamed the row again.
  EXPECT_EQ(rowsOf(model()), (Strings{"Other|https://stored.org", "Peer|https://peer.org"}));
  screen->onActivated();
  screen->onActivated();
  EXPECT_EQ(countOf("browsers_getBookmarks"), 1u);
  // The first activation fetches the stored bookmarks, but stored.org is already listed, so it is
  // neither added twice nor renamed back to "Stored". The second activation does not fetch again.
  EXPECT_EQ(model().items().size(), 2u);
  signal({{{"url", "https://peer.org"}, {"removed", true}}});
  EXPECT_EQ(rowsOf(model()).size(), 1u);
}

class DappScreen : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    screen = std::make_unique<bs::dapps::Module>(root, services);
    screen->load();
    clearSignals();
    mark();
  }
  void TearDown() override {
    screen->release();
    screen.reset();
    BrowserTest::TearDown();
  }
  bs::dapps::DappsModel& model() { return screen->view().dappsModel(); }
  static void replyPermissions(const JsonNode& result) {
    const JsonNode full = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
    standin_script_reply("permissions_getDappPermissions", full.dump().c_str());
  }

  RootDouble root;
  std::unique_ptr<bs::dapps::Module> screen;
};

TEST_F(DappScreen, RecordsOfOneNameGiveOneRowWithEveryAccountAndTheFirstPermissions) {
  addAccount("0xaaa", "Main", 0);
  addAccount("0xbbb", "Second", 1);
  replyPermissions(
      {{{"dapp", "app.org"}, {"address", "0xaaa"}, {"permissions", {"web3"}}},
       {{"dapp", "other.org"}, {"address", "0xnone"}, {"permissions", {"web3"}}},
       {{"dapp", "app.org"}, {"address", "0xbbb"}, {"permissions", {"web3", "contact-code"}}}});
  screen->loadDapps();
  screen->loadDapps();
  // The second load is answered without a new request.
  EXPECT_EQ(countOf("permissions_getDappPermissions"), 1u);
  ASSERT_EQ(model().items().size(), 2u);
  const auto& app = model().items()[0];
  EXPECT_EQ(app.name, "app.org");
  ASSERT_EQ(app.accounts->accounts().size(), 2u);
  EXPECT_EQ(app.accounts->accounts()[1]->name, "Second");
  // The row keeps the permissions of app.org's first record; "contact-code" from its second record
  // is not merged in, although that record's account is.
  EXPECT_EQ(app.permissions->permissions(), (Strings{"web3"}));
  // The address 0xnone belongs to no wallet account, so the dApp is listed with an empty account
  // list.
  EXPECT_TRUE(model().items()[1].accounts->accounts().empty());
  // Any role of a permission row answers its text.
  EXPECT_EQ(std::get<std::string>(services::testing::fake().data(app.permissions->vptr(), 0, 999)),
            "web3");
}

TEST_F(DappScreen, GrantingListsTheDappAndDisconnectingTheOnlyOneLeavesNoRow) {
  addAccount("0xaaa", "Main", 0);
  screen->addPermission("app.org", "0xaaa", "web3");
  EXPECT_TRUE(screen->hasPermission("app.org", "0xaaa", "web3"));
  // Run together, "app.or" and "g0xaaa" read the same as the granted "app.org" and "0xaaa".
  // Neither this pair nor this permission was granted, so the answer has to be no.
  EXPECT_FALSE(screen->hasPermission("app.or", "g0xaaa", "contact-code"));
  ASSERT_EQ(model().items().size(), 1u);
  EXPECT_EQ(model().items()[0].accounts->accounts().size(), 1u);
  // The handle is taken while the row exists, because after the disconnect it serves to check that
  // the row's account model was destroyed along with it.
  const auto oldAccounts = model().items()[0].accounts->vptr();
  clearSignals();
  screen->disconnect("app.org");
  EXPECT_TRUE(model().items().empty());
  EXPECT_EQ(signalsOf(model()), (Strings{"countChanged"}));
  EXPECT_FALSE(services::testing::fake().isLiveObject(oldAccounts));

  // When the backend refuses the grant, neither the permission nor a row may appear.
  standin_script_error("permissions_addDappPermissions", -32000, "refused");
  screen->addPermission("app.org", "0xaaa", "web3");
  EXPECT_FALSE(screen->hasPermission("app.org", "0xaaa", "web3"));
  EXPECT_TRUE(model().items().empty());
}

class AccountScreen : public BrowserTest {
 protected:
  // Leaves the screen unloaded, unlike the other two fixtures: the account shown is chosen at
  // load, so a test adds its wallet accounts first and then calls loadScreen.
  void SetUp() override {
    BrowserTest::SetUp();
    screen = std::make_unique<bs::current_account::Module>(root, services);
  }
  void TearDown() override {
    screen->release();
    screen.reset();
    BrowserTest::TearDown();
  }
  void loadScreen() {
    screen->load();
    clearSignals();
  }
  bs::current_account::View& view() { return screen->view(); }
  // Reading the signals also uses them up, so a bare call to changes() in a test discards what
  // came before the step under test.
  Strings changes() { return signalsOf(view()); }

  RootDouble root;
  std::unique_ptr<bs::current_account::Module> screen;
};

// What showing an account emits, in this order. The comparisons check the order too, and the
// signal for a deleted account comes after these.
const Strings kAllChanges = {"nameChanged",    "addressChanged",    "pathChanged",
                             "colorIdChanged", "walletTypeChanged", "currencyBalanceChanged",
                             "emojiChanged"};

TEST_F(AccountScreen, WithoutAccountsNothingIsShownOrEmitted) {
  // Loaded directly and not through loadScreen, which would clear the very signals whose absence
  // is checked.
  screen->load();
  EXPECT_TRUE(screen->isLoaded());
  EXPECT_TRUE(root.reports.empty());
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(view().getName(), "");
  EXPECT_EQ(view().getCurrencyBalance(), nullptr);
}

TEST_F(AccountScreen, TheSelectedAddressInAnyCaseSelectsTheSameAccount) {
  addAccount("0xaaa", "Main", 0);
  addAccount("0xbbb", "Second", 1);
  loadScreen();
  EXPECT_EQ(view().getName(), "Main");
  ASSERT_NE(view().getCurrencyBalance(), nullptr);
  screen->switchAccountByAddress("0xBBB");
  EXPECT_EQ(view().getName(), "Second");
  EXPECT_EQ(changes(), kAllChanges);
  screen->switchAccountByAddress("0xBbB");  // the same again: every signal again
  EXPECT_EQ(screen->currentAccountIndex(), 1);
  EXPECT_EQ(changes(), kAllChanges);
  // An address that no account has selects the first account, so the selection does not stay on
  // "Second".
  screen->switchAccountByAddress("0xnone");
  EXPECT_EQ(view().getName(), "Main");
}

TEST_F(AccountScreen, ADeletedSelectedAccountFallsBackToTheFirst) {
  addAccount("0xaaa", "Main", 0);
  auto second = addAccount("0xbbb", "Second", 1);
  loadScreen();
  screen->switchAccountByAddress("0xbbb");
  changes();
  // An address differing only in letter case is another account here.
  auto args = std::make_shared<sw::AccountArgs>();
  // A copy, so that changing the address below does not touch the account record the wallet holds.
  args->account = std::make_shared<sw::WalletAccountDto>(*second);
  args->account->address = "0xBBB";
  backend::emit(*bus, sw::accountDeleted, args);
  EXPECT_TRUE(changes().empty());
  args->account->address = "0xbbb";
  backend::emit(*bus, sw::accountDeleted, args);
  auto expected = kAllChanges;
  expected.push_back("connectedAccountDeleted");
  EXPECT_EQ(changes(), expected);
  EXPECT_EQ(view().getName(), "Main");
}

TEST_F(AccountScreen, AKeypairSyncedWithoutTheSelectedAccountFallsBackToTheFirst) {
  addAccount("0xaaa", "Main", 0);
  addAccount("0xbbb", "Second", 1);
  loadScreen();
  screen->switchAccountByAddress("0xbbb");
  changes();
  auto args = std::make_shared<sw::KeypairArgs>();
  args->keypair = std::make_shared<services::accounts::KeypairDto>();
  auto held = std::make_shared<sw::WalletAccountDto>();
  // Unlike a deletion, a synced keypair is searched without regard to letter case: 0xBBB counts as
  // the selected 0xbbb, so nothing is emitted.
  held->address = "0xBBB";
  args->keypair->accounts.push_back(held);
  backend::emit(*bus, sw::keypairSynced, args);
  EXPECT_TRUE(changes().empty());
  // The keypair shares this record, so the same event arguments now describe a keypair without the
  // selected account.
  held->address = "0xccc";
  backend::emit(*bus, sw::keypairSynced, args);
  auto expected = kAllChanges;
  expected.push_back("connectedAccountDeleted");
  EXPECT_EQ(changes(), expected);
  // Past the end of the list: the first, without the signal.
  screen->switchAccount(5);
  backend::emit(*bus, sw::keypairSynced, args);
  // Covers both the switch and the sync, since the signals were last read before them: the seven
  // changes came once in all.
  EXPECT_EQ(changes(), kAllChanges);
}

}  // namespace
}  // namespace browser_test
