/*
 * Checks that feature switches start out on and that the value 0 turns one off while the other
 * values tried do not. The reader takes its lookup as a function, so these tests hand it a map
 * instead of the process environment, then look at single fields, slot names and the number of
 * switches on. The real environment lookup is tested separately at the end.
 */
#include "core/config/feature_flags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace core::config {
namespace {

// The returned function owns the map, so it can be used after the argument is gone.
EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto found = vars.find(std::string(name));
    if (found == vars.end()) return std::nullopt;
    return found->second;
  };
}

// Counts through the flag table, so the expected 12 and 11 must change when an entry is added
// there.
int countOn(const FeatureFlagValues& values) {
  int on = 0;
  for (const auto& entry : kFeatureFlagEntries) on += values.*entry.field ? 1 : 0;
  return on;
}

TEST(FeatureFlags, EverySwitchIsOnWithoutVariables) {
  EXPECT_EQ(countOn(readFeatureFlags(fakeEnvironment({}))), 12);
}

TEST(FeatureFlags, OnlyTheSingleCharacterZeroTurnsASwitchOff) {
  struct Case {
    std::string value;
    bool on;
  } cases[] = {{"0", false}, {"", true}, {"false", true}, {"00", true}, {" 0", true}, {"1", true}};
  for (const auto& c : cases) {
    auto values = readFeatureFlags(fakeEnvironment({{"FLAG_MARKET_ENABLED", c.value}}));
    EXPECT_EQ(values.marketEnabled, c.on) << '"' << c.value << '"';
    // A missing slot would give an empty optional, which equals neither true nor false and so
    // fails.
    EXPECT_EQ(featureFlagSlotValue(values, "getMarketEnabled"), c.on);
    EXPECT_EQ(countOn(values), c.on ? 12 : 11);
  }
}

TEST(FeatureFlags, EachVariableDrivesItsOwnSwitch) {
  struct Case {
    const char* variable;
    bool FeatureFlagValues::*field;
  } cases[] = {
      {"FLAG_SEND_VIA_PERSONAL_CHAT_ENABLED", &FeatureFlagValues::sendViaPersonalChatEnabled},
      {"FLAG_PAYMENT_REQUEST_ENABLED", &FeatureFlagValues::paymentRequestEnabled},
      {"FLAG_MARKET_ENABLED", &FeatureFlagValues::marketEnabled},
      {"FLAG_HOMEPAGE_ENABLED", &FeatureFlagValues::homePageEnabled},
      {"FLAG_LOCAL_BACKUP_ENABLED", &FeatureFlagValues::localBackupEnabled},
      {"FLAG_PRIVACY_MODE_FEATURE_ENABLED", &FeatureFlagValues::privacyModeFeatureEnabled},
  };
  for (const auto& c : cases) {
    auto values = readFeatureFlags(fakeEnvironment({{c.variable, "0"}}));
    EXPECT_FALSE(values.*c.field) << c.variable;
    // One less than 12 shows that no other switch reacted to the variable.
    EXPECT_EQ(countOn(values), 11) << c.variable;
  }
  // The variable writes HOMEPAGE as one word.
  EXPECT_TRUE(readFeatureFlags(fakeEnvironment({{"FLAG_HOME_PAGE_ENABLED", "0"}})).homePageEnabled);
}

TEST(FeatureFlags, SlotsAreMatchedExactly) {
  FeatureFlagValues values;
  // One switch is off so that a known slot holding false can be told from an unknown slot, which
  // gives nullopt.
  values.homePageEnabled = false;
  EXPECT_EQ(featureFlagSlotValue(values, "getHomePageEnabled"), false);
  EXPECT_EQ(featureFlagSlotValue(values, "getBuyEnabled"), true);
  EXPECT_EQ(featureFlagSlotValue(values, "getmarketenabled"), std::nullopt);
  EXPECT_EQ(featureFlagSlotValue(values, "marketEnabled"), std::nullopt);
}

TEST(FeatureFlags, ProcessEnvironmentTellsEmptyFromUndefined) {
  ::setenv("MIRVOK_FEATURE_FLAG_TEST_EMPTY", "", 1);
  ::unsetenv("MIRVOK_FEATURE_FLAG_TEST_UNSET");
  // A defined but empty variable must give an optional with a value, or it could not be told from
  // an unset one.
  EXPECT_EQ(processEnvironment("MIRVOK_FEATURE_FLAG_TEST_EMPTY"), std::string());
  EXPECT_EQ(processEnvironment("MIRVOK_FEATURE_FLAG_TEST_UNSET"), std::nullopt);
}

}  // namespace
}  // namespace core::config
