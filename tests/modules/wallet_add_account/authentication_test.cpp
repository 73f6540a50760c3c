// When the add-account popup asks for the password, and what an answer does: the six rules in
// their order, the key pair just authenticated kept, a key pair on a smart card authenticated
// without a password.
#include "modules/shared/keypair_model.h"
#include "popup_fixture.h"

namespace add_account_test {
namespace {

using modules::shared::KeyPairType;
namespace testing_wa = services::wallet_account::testing;

// Both tests drive the fixture's popup and read the outcome from the view's flags, the password
// and key uid held by the controller, and the captured log lines. The first test sets those inputs
// directly and asks only for the verdict; the second takes the full path of request, answer and
// change of origin. Captured lines pile up, so they are cleared before a check that something was
// not emitted or was logged only once.
const std::string kCardAddress = "0xdddd00000000000000000000000000000000000d";

TEST_F(PopupTest, AuthenticationRulesInTheirOrder) {
  struct Row {
    const char* what;
    std::string originKeyUid;
    KeyPairType pairType;
    bool onSmartCard;
    std::string authenticatedKeyUid;
    std::string password;
    bool needed;
  };
  const std::string profile = keyUid;
  const std::string watchOnly(waa::kWatchOnlyOption);
  // Several rows meet more than one rule, which pins the order. The key pair authenticated is also
  // on a smart card, yet needs nothing because the uid match comes first; the next row holds the
  // profile's uid and a password, enough for "0xseed", but the card rule still asks.
  const Row rows[] = {
      {"no origin", "", KeyPairType::Unknown, false, "", "", true},
      {"watch-only option", watchOnly, KeyPairType::Unknown, false, "", "", false},
      {"option key uid of another kind", watchOnly, KeyPairType::SeedImport, false, "", "", true},
      {"the key pair authenticated", "0xcard", KeyPairType::SeedImport, true, "0xcard", "", false},
      {"on a smart card", "0xcard", KeyPairType::SeedImport, true, profile, "pw", true},
      {"authenticated for another key pair", "0xseed", KeyPairType::SeedImport, false, "0xother",
       "pw", true},
      {"the profile's password serves", "0xseed", KeyPairType::SeedImport, false, profile, "pw",
       false},
      {"the profile without password", "0xseed", KeyPairType::SeedImport, false, profile, "", true},
  };
  open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    clearConsole();
    view().selectedOrigin().setItem(*modules::shared::newKeyPairItem(
        row.originKeyUid, "", "", "", row.pairType, "", 0, row.onSmartCard, ""));
    popup->controller().setAuthenticatedKeyUid(row.authenticatedKeyUid);
    popup->controller().setPassword(row.password);
    EXPECT_EQ(popup->isAuthenticationNeeded(), row.needed);
    // Only the row without an origin may log this error, once; the clearing at the top of the loop
    // keeps its line out of the later rows' counts.
    EXPECT_EQ(errorLines("selected origin is not set").size(), row.originKeyUid.empty() ? 1u : 0u);
  }
}

TEST_F(PopupTest, TheKeyPairJustAuthenticatedKeepsTheAuthentication) {
  open();
  EXPECT_FALSE(view().getActionAuthenticated());
  popup->authenticateForEditingDerivationPath();
  EXPECT_EQ(viewEmits("authenticationRequested"), Strings{"authenticationRequested()"});
  // The matching key uid alone is no answer: with an empty password the attempt is logged and the
  // flag stays down.
  popup->onUserAuthenticated("", keyUid);  // nothing given: nothing changes
  EXPECT_FALSE(view().getActionAuthenticated());
  EXPECT_FALSE(linesAt("INF", "unsuccessful authentication").empty());
  popup->onUserAuthenticated(testing_wa::kPassword, keyUid);
  EXPECT_TRUE(view().getActionAuthenticated());
  EXPECT_EQ(popup->controller().getAuthenticatedKeyUid(), keyUid);
  // The accepted password started a derivation; it has to finish before the origin is changed
  // below.
  EXPECT_TRUE(settleDerivation());
  EXPECT_FALSE(view().getDisablePopup());  // only adding disables the popup

  // Drops the signal already emitted by the successful answer, so the emptiness check below covers
  // the change of origin alone.
  clearLines();
  popup->changeSelectedOrigin(keyUid);
  EXPECT_TRUE(view().getActionAuthenticated());
  EXPECT_TRUE(viewEmits("actionAuthenticatedChanged").empty());
  EXPECT_EQ(popup->controller().getPassword(), testing_wa::kPassword);

  // A key pair on a smart card needs its own authentication: the earlier one is forgotten.
  auto card = testing_wa::keypair("0xcard", {testing_wa::account(kCardAddress, "0xcard")}, "seed");
  card->coldWalletType = "mirvok-quenlet";
  service->storeKeypair(card);
  open();
  // Planted directly instead of by a request, so that there is an earlier authentication for the
  // change of origin to wipe.
  popup->controller().setAuthenticatedKeyUid(keyUid);
  popup->controller().setPassword(testing_wa::kPassword);
  popup->changeSelectedOrigin("0xcard");
  EXPECT_FALSE(view().getActionAuthenticated());
  EXPECT_EQ(popup->controller().getPassword(), "");
  EXPECT_EQ(popup->controller().getAuthenticatedKeyUid(), "");
  // Its authentication takes no password; its addresses come from its extended public key.
  clearLines();
  popup->authenticateForEditingDerivationPath();
  EXPECT_TRUE(viewEmits("authenticationRequested").empty());
  EXPECT_TRUE(view().getActionAuthenticated());
  EXPECT_EQ(popup->controller().getAuthenticatedKeyUid(), "0xcard");
  const auto failed = errorLines("fetching derived addresses error");
  ASSERT_EQ(failed.size(), 1u);
  // The card was stored without an extended public key, so this derivation must fail; the
  // authentication reached above stands all the same.
  EXPECT_NE(
      failed[0].find("err=\"cannot resolve the extended public key for the selected keypair\""),
      std::string::npos)
      << failed[0];
  EXPECT_EQ(view().derivedAddressModel().getCount(), 0);
  // A failure has to end the derivation, since a path set while one is in progress is not derived
  // until that one is answered.
  EXPECT_FALSE(popup->fetchingAddressesIsInProgress());
}

}  // namespace
}  // namespace add_account_test
