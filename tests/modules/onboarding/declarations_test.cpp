// What QML sees of the onboarding view and the two popups' views: names in declaration order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_table.h"
#include "modules/authentication/view.h"
#include "modules/onboarding/view.h"
#include "modules/signing/view.h"

namespace {

using Strings = std::vector<std::string>;

// The declared name of each line ("slot getSyncState(): int" gives "getSyncState").
Strings names(const Strings& lines) {
  Strings out;
  for (const auto& line : lines) {
    // For "slot getSyncState(): int" the space is at 4, so the name starts at 5 and ends before
    // the bracket at 17. A line without a space starts at 0, since npos + 1 wraps round, and one
    // without a bracket or colon runs to its end, as substr clamps the length.
    const auto start = line.find(' ') + 1;
    out.push_back(line.substr(start, line.find_first_of("(:", start) - start));
  }
  return out;
}

// Comparing whole vectors pins the number and the order of the names, so adding, dropping or
// moving a declaration fails here. Parameters and types are cut off by names() and are not
// compared.
TEST(Declarations, TheOnboardingView) {
  const auto table = shared_test::classTable(modules::onboarding::View::staticClassInfo());
  EXPECT_EQ(table.className, "View");
  EXPECT_EQ(names(table.signals),
            (Strings{"appLoaded", "accountLoginError", "saveBiometricsRequested",
                     "deleteBiometricsRequested", "syncStateChanged", "quenletEventChanged",
                     "convertQuenletAccountStateChanged", "quenletModuleChanged"}));
  const Strings slots = names(table.slots);
  // An ASSERT, since the lines below index the list: with fewer slots, the test must stop before
  // reading past the end.
  ASSERT_EQ(slots.size(), 24u);
  EXPECT_EQ(slots.front(), "getSyncState");
  // Fixed positions stand in for the full list: a slot inserted before this one and another
  // removed after it keep the count at 24 but shift this name to 14.
  EXPECT_EQ(slots[13], "getPasswordStrengthScore");
  EXPECT_EQ(slots[18], "finishOnboardingFlow");
  EXPECT_EQ(slots.back(), "cleanupAfterMainTransition");
  EXPECT_EQ(names(table.properties),
            (Strings{"syncState", "quenletState", "quenletKeyUID", "quenletUID",
                     "quenletRemainingPinAttempts", "quenletRemainingPukAttempts",
                     "quenletStatusAvailable", "quenletAvailableSlots", "quenletCardMetadataName",
                     "quenletCardMetadataWalletAccountsJson", "loginAccountsModel",
                     "convertQuenletAccountState", "quenletModule"}));
}

TEST(Declarations, ThePopupViews) {
  const auto auth = shared_test::classTable(modules::authentication::View::staticClassInfo());
  EXPECT_EQ(names(auth.signals),
            (Strings{"quenletAuthSuccess", "quenletAuthError", "quenletStateChanged",
                     "remainingPinAttemptsChanged", "keyPairForProcessingChanged"}));
  EXPECT_EQ(names(auth.slots),
            (Strings{"verifyPassword", "isKeypairMigratedToColdWallet", "buildKeyPairForProcessing",
                     "startQuenletAuthentication", "stopQuenletAuthentication", "getQuenletState",
                     "getRemainingPinAttempts", "getKeyPairForProcessingVariant"}));
  const auto sign = shared_test::classTable(modules::signing::View::staticClassInfo());
  EXPECT_EQ(names(sign.signals),
            (Strings{"quenletSignSuccess", "quenletSignError", "quenletStateChanged",
                     "remainingPinAttemptsChanged", "keyPairForProcessingChanged"}));
  // Signing has ten slots to authentication's eight: signMessage and getAccountNameByAddress come
  // on top, and the start and stop slots carry other names.
  EXPECT_EQ(names(sign.slots),
            (Strings{"verifyPassword", "signMessage", "isKeypairMigratedToColdWallet",
                     "getAccountNameByAddress", "buildKeyPairForProcessing", "startQuenletSigning",
                     "stopQuenletSigning", "getQuenletState", "getRemainingPinAttempts",
                     "getKeyPairForProcessingVariant"}));
  // Both views must expose the same three properties in the same order. The loop goes over
  // pointers, so the tables are not copied.
  for (const auto* table : {&auth, &sign})
    EXPECT_EQ(names(table->properties),
              (Strings{"quenletState", "remainingPinAttempts", "keyPairForProcessing"}));
}

}  // namespace
