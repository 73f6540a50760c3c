/*
 * Pins how signal texts map to SignalType members and back. parseEnum turns a received text into a
 * member or throws core::ValueError, while signalTypeText, toEventName and enumName lead from a
 * member to its text, event name and identifier.
 */
#include "backend/signals/signal_type.h"

#include <gtest/gtest.h>

#include <set>

#include "core/error.h"

namespace backend::signals {
namespace {

TEST(SignalType, MatchingByTheNormalisedText) {
  struct Case {
    const char* text;
    int ordinal;
  } cases[] = {
      {"messages.new", 0},
      {"mediaserver.started", 77},
      {"Unknown", 78},
      {"UNKNOWN", 78},
      {"tevuv2.peerstats", 28},
      {"mESSAGES.NEW", 0},
      {"connector.sign", 70},
      {"connector.Sign", 70},
      {"communityToken_.communityTokenAction", 65},
      {"node.LOGIN", 15},
      {"no_de.login", 15},
      {"wallet", 2},
      {"localPairing", 61},
  };
  // The first character must match exactly; after it, case and underscores are ignored. So
  // "no_de.login" gives 15 and "mESSAGES.NEW" gives 0.
  for (const auto& c : cases) EXPECT_EQ(static_cast<int>(parseEnum(c.text)), c.ordinal) << c.text;
}

TEST(SignalType, UnmatchedTextsFailWithTheTextAsReceived) {
  // Hyphens count, unlike underscores, so "sign_transactions" does not match "sign-transactions".
  // A first letter in the wrong case or a trailing space fails too.
  for (const char* text :
       {"MESSAGES.NEW", "Node.login", "unknown", "", "wallet.router.sign_transactions",
        "wallet.router.signtransactions", "messages.new "}) {
    try {
      parseEnum(text);
      ADD_FAILURE() << text;
    } catch (const core::ValueError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid enum value: ") + text);
    }
  }
}

TEST(SignalType, EventNamesAndTexts) {
  EXPECT_EQ(toEventName(SignalType::MessagesNew), "signal:messages.new");
  EXPECT_EQ(toEventName(static_cast<SignalType>(2)), "signal:wallet");
  EXPECT_EQ(toEventName(static_cast<SignalType>(61)), "signal:localPairing");
  // A loosely matched text still yields the member's own spelling, here with a capital S.
  EXPECT_EQ(toEventName(parseEnum("connector.sign")), "signal:connector.Sign");
  EXPECT_EQ(enumName(SignalType::WalletRouterSendingTransactionsStarted),
            "WalletRouterSendingTransactionsStarted");
  EXPECT_EQ(enumName(SignalType::DbReEncryptionStarted), "DbReEncryptionStarted");
  EXPECT_EQ(enumName(SignalType::ConnectorDAppPermissionGranted), "ConnectorDAppPermissionGranted");
  // Every text matches its own member, and the texts are distinct.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < kSignalTypeCount; ++i) {
    auto type = static_cast<SignalType>(i);
    EXPECT_EQ(parseEnum(signalTypeText(type)), type);
    // insert reports false for a text already seen, which exposes duplicates.
    EXPECT_TRUE(seen.insert(signalTypeText(type)).second);
  }
  EXPECT_EQ(sizeof(SignalType), 1u);
}

}  // namespace
}  // namespace backend::signals
