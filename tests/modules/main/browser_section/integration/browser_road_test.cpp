// The browser section end to end: a new profile logged in through the controller over the real
// bridge offscreen, with a watch-only account synced in beside its own. QML activates the
// section, adds, reads (by role name), updates and deletes a bookmark, sees another device's
// bookmark arrive, grants a dApp a permission, round-trips a preference and switches the
// browser's account; after a restart the bookmarks and permissions are back. A permission
// removed in another letter case is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/accounts.h"
#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using core::json::JsonNode;

// Used to create the profile and hashed again for every restart, so both places have to share this
// constant.
constexpr const char* kPassword = "browser-road";
// The watch-only account, the permission records and the account switch all use this address, so
// what QML prints can be compared with it directly.
constexpr const char* kSecond = "0xbbbb00000000000000000000000000000000000b";

// The bookmark rows as QML reads them, one "road row" line each.
constexpr const char* kRows = R"(
  property QtObject rows: Instantiator {
    model: bookmarkModule.model
    delegate: QtObject { property string line: model.name + "|" + model.url + "|" + model.imageUrl }
  }
  function printRows() {
    for (let i = 0; i < rows.count; ++i) console.log("road row " + rows.objectAt(i).line)
  }
)";

// Each call of road() runs a fresh QML document against the running client, so whatever has to
// last from one step to the next must live in the client or its backend, not in QML.
class BrowserRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  // The console lines of a document that begin with "road ", from there on.
  Lines road(const std::string& body) {
    // Keeps only marked lines and cuts off whatever the console puts before the marker. A script
    // that stops early shows up as missing lines, which is why callers check the number of lines
    // before they index.
    Lines out;
    // The body is placed inside a QtObject, so it may hold only members: properties, functions and
    // a Component.onCompleted handler.
    for (const auto& line : runQml("import QtQml\nQtObject {\n" + body + "\n}\n")) {
      const auto at = line.find("road ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }
  // The messenger's start does not yet mean the sections are there, hence the second wait for the
  // main module. A failed ASSERT leaves only this helper, not the test that called it.
  void logInAndLoad(bool create) {
    logInAndWaitFor(services::general::messengerStartedSignal, create, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
};

TEST_F(BrowserRoad, QmlKeepsBookmarksPermissionsPreferencesAndTheAccountOverTheRealBridge) {
  startClient();
  logInAndLoad(true);
  // One JSON object serves both as the account the backend stores and as the payload of the signal
  // below, so the two sides cannot differ.
  const JsonNode account =
      backend::accountObject(kSecond, "", false, false, "watch", "", "", "Second", "", "", false);
  backend::callPrivateRPC("accounts_addAccount", {"", account});
  // The watch has to be in place before the signal is emitted, or the save could pass unseen and
  // the wait below would run out.
  const auto& saved = watch(services::wallet_account::accountSaved);
  standin_emit_signal(JsonNode{{"type", "messages.new"},
                               {"event", {{"watchOnlyAccounts", JsonNode::array({account})}}}}
                          .dump()
                          .c_str());
  ASSERT_TRUE(pumpUntil([&] { return !saved.empty(); }));
  // The profile's own address, kept to show at the end that the account switched to is a different
  // one.
  const std::string first = controller().walletAccountService()->getWalletAddresses().at(0);

  // Prints eight lines: a row after the add, a row after the update, the count, the grant, the
  // dApps, the preference, and the account before and after the switch. The update finds the
  // bookmark by its old URL and replaces URL and name together. Roles 257 and 258 are read by
  // number: the first gives the dApp's name, the second a nested model whose count is its number
  // of accounts.
  const Lines seen = road(std::string(kRows) + R"(
  Component.onCompleted: {
    mainModule.setActiveSectionById("browser")
    bookmarkModule.addBookmark("https://mirvok.app", "Mirvok")
    printRows()
    bookmarkModule.updateBookmark("https://mirvok.app", "https://mirvok.app/blog", "Blog")
    printRows()
    bookmarkModule.addBookmark("https://gone.example", "Gone")
    bookmarkModule.deleteBookmark("https://gone.example")
    console.log("road count " + bookmarkModule.model.count)
    dappPermissionsModule.addPermission("dapp.example", ")" +
                          std::string(kSecond) + R"(", "web3")
    console.log("road granted " + dappPermissionsModule.hasPermission("dapp.example", ")" +
                          std::string(kSecond) + R"(", "web3"))
    const dapps = dappPermissionsModule.dapps
    console.log("road dapps " + dapps.count + " " + dapps.data(dapps.index(0, 0), 257)
                + " accounts " + dapps.data(dapps.index(0, 0), 258).count)
    browserSection.putPreference("zoom", "dapp.example", "1.5")
    console.log("road preference " + browserSection.getPreference("zoom", "dapp.example"))
    console.log("road account " + browserSectionCurrentAccount.name)
    browserSectionCurrentAccount.switchAccountByAddress(")" +
                          std::string(kSecond) + R"(")
    console.log("road switched " + browserSectionCurrentAccount.name + " "
                + browserSectionCurrentAccount.address)
  }
)");
  // Eight holds only while exactly one bookmark exists at each printRows(), since every row prints
  // a line of its own. The check is fatal because the lines are indexed below.
  ASSERT_EQ(seen.size(), 8u) << testing::PrintToString(seen);
  // Only the start of the image URL is compared, so the rest of it may vary.
  EXPECT_TRUE(seen[0].starts_with("road row Mirvok|https://mirvok.app|https://images.invalid/"))
      << seen[0];
  EXPECT_TRUE(seen[1].starts_with("road row Blog|https://mirvok.app/blog|https://images.invalid/"))
      << seen[1];
  EXPECT_EQ(seen[2], "road count 1");
  EXPECT_EQ(seen[3], "road granted true");
  EXPECT_EQ(seen[4], "road dapps 1 dapp.example accounts 1");
  EXPECT_EQ(seen[5], "road preference 1.5");
  // Compared with the bare prefix, so any name passes as long as it is not empty.
  EXPECT_NE(seen[6], "road account ");
  EXPECT_EQ(seen[7], std::string("road switched Second ") + kSecond);
  EXPECT_NE(first, kSecond);

  // Another device's bookmark.
  standin_emit_signal(
      JsonNode{{"type", "messages.new"},
               {"event", {{"bookmarks", {{{"url", "https://peer.example"}, {"name", "Peer"}}}}}}}
          .dump()
          .c_str());
  // Every poll builds a new document and reads the model afresh. The peer's bookmark must come
  // second, after "Blog", and its line ends in a bare "|" because the signal carried no image URL.
  ASSERT_TRUE(pumpUntil([&] {
    const Lines rows = road(std::string(kRows) + "Component.onCompleted: printRows()");
    return rows.size() == 2 && rows[1] == "road row Peer|https://peer.example|";
  }));

  // Read before the restart, because the next login needs it to name the profile.
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const Lines after = road(std::string(kRows) + R"(
  Component.onCompleted: {
    mainModule.setActiveSectionById("browser")
    printRows()
    console.log("road granted " + dappPermissionsModule.hasPermission("dapp.example", ")" +
                           std::string(kSecond) + R"(", "web3"))
    console.log("road preference " + browserSection.getPreference("zoom", "dapp.example"))
  }
)");
  // Three lines mean a single bookmark row: "Blog" comes back from the backend's store, while the
  // peer's bookmark reached the client only as a signal and does not return.
  ASSERT_EQ(after.size(), 3u) << testing::PrintToString(after);
  EXPECT_TRUE(after[0].starts_with("road row Blog|https://mirvok.app/blog|")) << after[0];
  EXPECT_EQ(after[1], "road granted true");
  EXPECT_EQ(after[2], "road preference 1.5");
}

// A permission removed is gone in any letter case: one granted in lower case and removed in
// upper case, and one an earlier run stored in both cases (two records) removed once, are not
// granted, also after a restart.
TEST_F(BrowserRoad, APermissionRemovedInAnotherLetterCaseIsGone) {
  // The same hex digits in two letter cases, with the "0x" prefix unchanged, so a plain string
  // comparison would take them for two addresses.
  const std::string lower = "0xcccc00000000000000000000000000000000000c";
  const std::string upper = "0xCCCC00000000000000000000000000000000000C";
  startClient();
  logInAndLoad(true);
  // Writes both records straight to the backend before the section is first activated, so the
  // client meets them as data already stored and not as grants of its own.
  for (const auto& form : {lower, upper})
    backend::callPrivateRPC(
        "permissions_addDappPermissions",
        JsonNode::array({{{"dapp", "two.example"}, {"address", form}, {"permissions", {"web3"}}}}));
  // Prints whether each dApp is granted for each form of the address.
  const auto granted = [&](const std::string& label) {
    // Four lines result, dApp by dApp, lower case before upper. The address is not printed, so the
    // two lines of a dApp look alike when their answers agree; the label tells the runs before and
    // after the restart apart.
    std::string body =
        "  Component.onCompleted: {\n    mainModule.setActiveSectionById(\"browser\")\n";
    for (const char* dapp : {"one.example", "two.example"})
      for (const auto& form : {lower, upper})
        body += std::string("    console.log(\"road ") + label + " " + dapp + " \" + " +
                "dappPermissionsModule.hasPermission(\"" + dapp + "\", \"" + form +
                "\", \"web3\"))\n";
    return road(body + "  }");
  };
  // "one.example" is granted in lower case, then queried and removed in upper case. "two.example"
  // is removed once, in upper case, though it has two records. A count of zero needs all three
  // records to be gone from the model.
  const Lines removed = road(R"(
  Component.onCompleted: {
    mainModule.setActiveSectionById("browser")
    console.log("road two before " + dappPermissionsModule.hasPermission("two.example", ")" +
                             upper + R"(", "web3"))
    dappPermissionsModule.addPermission("one.example", ")" +
                             lower + R"(", "web3")
    console.log("road one before " + dappPermissionsModule.hasPermission("one.example", ")" +
                             upper + R"(", "web3"))
    dappPermissionsModule.removePermission("one.example", ")" +
                             upper + R"(", "web3")
    dappPermissionsModule.removePermission("two.example", ")" +
                             upper + R"(", "web3")
    console.log("road dapps " + dappPermissionsModule.dapps.count)
  }
)");
  EXPECT_EQ(removed, (Lines{"road two before true", "road one before true", "road dapps 0"}));
  const Lines expected = {"road now one.example false", "road now one.example false",
                          "road now two.example false", "road now two.example false"};
  EXPECT_EQ(granted("now"), expected);
  // One delete for each stored record: one for "one.example" and two for "two.example", whose
  // single removal has to cover both spellings.
  EXPECT_EQ(paramsOf("permissions_deleteDappPermissionsByNameAndAddress").size(), 3u);

  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const Lines after = {"road after one.example false", "road after one.example false",
                       "road after two.example false", "road after two.example false"};
  EXPECT_EQ(granted("after"), after);
  // Asks the backend itself, since a false answer in QML could still hide a record left behind
  // under another spelling.
  EXPECT_EQ(backend::callPrivateRPC("permissions_getDappPermissions").result, JsonNode::array());
}

// A change before the browser section ever opened (and so before its list was read) acts on what
// is stored: a grant keeps the other permissions of the record, a revoke saves the rest, and a
// disconnect deletes the dApp's stored records, each as seen after the next restart.
TEST_F(BrowserRoad, ChangesBeforeTheBrowserOpensActOnTheStoredPermissions) {
  startClient();
  logInAndLoad(true);
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  // Logs the same profile in again and waits for its modules, giving a client that has not opened
  // the browser section. As in any lambda, a failed ASSERT returns from here only and the test
  // goes on.
  const auto restart = [&] {
    restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  };
  // What the backend stores, one "dapp address permissions" text per record, in order.
  const auto stored = [] {
    // Reads past the client's own models, so the comparison shows what was really saved.
    Lines out;
    for (const auto& record : backend::callPrivateRPC("permissions_getDappPermissions").result)
      out.push_back(record.value("dapp", "") + " " + record.value("address", "") + " " +
                    record["permissions"].dump());
    return out;
  };
  const std::string second(kSecond);
  // The section is never activated in this document. Five grants make three records, because a
  // second permission for the same dApp and address joins the existing record.
  road(R"(
  Component.onCompleted: {
    dappPermissionsModule.addPermission("dapp.example", ")" +
       second + R"(", "web3")
    dappPermissionsModule.addPermission("dapp.example", ")" +
       second + R"(", "contact-code")
    dappPermissionsModule.addPermission("gone.example", ")" +
       second + R"(", "web3")
    dappPermissionsModule.addPermission("less.example", ")" +
       second + R"(", "web3")
    dappPermissionsModule.addPermission("less.example", ")" +
       second + R"(", "contact-code")
  })");
  ASSERT_EQ(stored().size(), 3u);

  restart();
  // Again nothing activates the section, so these changes start without a list in memory.
  // "contact-code" is already stored for "dapp.example", and granting it again must not replace
  // the record: "web3" has to survive, which the printed query checks.
  const Lines before = road(R"(
  Component.onCompleted: {
    dappPermissionsModule.addPermission("dapp.example", ")" +
                            second + R"(", "contact-code")
    dappPermissionsModule.removePermission("less.example", ")" +
                            second + R"(", "web3")
    dappPermissionsModule.disconnect("gone.example")
    console.log("road granted " + dappPermissionsModule.hasPermission("dapp.example", ")" +
                            second + R"(", "web3"))
  })");
  EXPECT_EQ(before, Lines{"road granted true"});
  // A single fetch serves the grant, the revoke, the disconnect and the query; the list is not
  // read anew for each of them.
  EXPECT_EQ(paramsOf("permissions_getDappPermissions").size(), 1u);

  restart();
  // The order counts here, of the records as well as of the permissions within one. "less.example"
  // keeps its record with the one permission left, while "gone.example" has none at all.
  EXPECT_EQ(stored(), (Lines{"dapp.example " + second + R"( ["web3","contact-code"])",
                             "less.example " + second + R"( ["contact-code"])"}));
  // This time the section is opened as usual, so the six answers, two for each dApp, show that the
  // normal load agrees with what the early changes saved.
  const Lines after = road(R"(
  Component.onCompleted: {
    mainModule.setActiveSectionById("browser")
    for (const dapp of ["dapp.example", "gone.example", "less.example"])
      for (const permission of ["web3", "contact-code"])
        console.log("road " + dapp + " " + permission + " " +
                    dappPermissionsModule.hasPermission(dapp, ")" +
                           second + R"(", permission))
  })");
  EXPECT_EQ(after, (Lines{"road dapp.example web3 true", "road dapp.example contact-code true",
                          "road gone.example web3 false", "road gone.example contact-code false",
                          "road less.example web3 false", "road less.example contact-code true"}));
}

}  // namespace
