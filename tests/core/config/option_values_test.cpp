#include "core/config/option_values.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/error.h"

namespace core::config {
namespace {

TEST(OptionValues, TruthValues) {
  for (const char* yes : {"", "true", "TRUE", "On", "Y", "yes", "1", "t_r_u_e"}) {
    EXPECT_TRUE(parseBoolValue(yes)) << yes;
  }
  for (const char* no : {"false", "No", "n", "OFF", "0", "_0_"}) {
    EXPECT_FALSE(parseBoolValue(no)) << no;
  }
  for (const char* bad : {"maybe", " true", "true ", "t", "2", "yes!"}) {
    try {
      parseBoolValue(bad);
      ADD_FAILURE() << bad;
    } catch (const ValueError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(bad) +
                              "' is not a valid boolean value. Supported values are on/off, "
                              "yes/no, true/false or 1/0");
    }
  }
}

TEST(OptionValues, Integers) {
  const std::pair<const char*, std::int64_t> good[] = {
      {"0", 0},
      {"+12", 12},
      {"-1", -1},
      {"5_000", 5000},
      {"5_", 5},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& [text, value] : good) {
    EXPECT_EQ(parseIntValue(text), value) << text;
  }
  for (const char* bad : {"", "0x10", "+", "-", "_5", "1 ", " 1", "1.5", "12a"}) {
    try {
      parseIntValue(bad);
      ADD_FAILURE() << bad;
    } catch (const ValueError& e) {
      EXPECT_EQ(e.what(), "invalid integer: " + std::string(bad));
    }
  }
  for (const char* huge : {"9223372036854775808", "-9223372036854775809", "99999999999999999999"}) {
    try {
      parseIntValue(huge);
      ADD_FAILURE() << huge;
    } catch (const ValueError& e) {
      EXPECT_STREQ(e.what(), "Parsed integer outside of valid range");
    }
  }
}

TEST(OptionValues, EnvironmentVariableNames) {
  EXPECT_EQ(envVarName("INFURA_TOKEN"), "MIRVOK_RUNTIME_INFURA_TOKEN");
  EXPECT_EQ(envVarName("dataDir"), "MIRVOK_RUNTIME_DATADIR");
  EXPECT_EQ(envVarName("uri"), "MIRVOK_RUNTIME_URI");
  EXPECT_EQ(envVarName("a-b c"), "MIRVOK_RUNTIME_A_B_C");
}

TEST(OptionValues, StyleInsensitiveComparison) {
  EXPECT_TRUE(equalsIgnoringStyle("INFURA_TOKEN", "InfuraToken"));
  EXPECT_TRUE(equalsIgnoringStyle("help", "He_lp"));
  EXPECT_FALSE(equalsIgnoringStyle("infura-token", "infura_token"));
  EXPECT_FALSE(equalsIgnoringStyle("help", "h"));
  EXPECT_TRUE(startsWithIgnoringStyle("INFURA_TOKEN_SECRET", "inf"));
  EXPECT_TRUE(startsWithIgnoringStyle("INFURA_TOKEN", "infuraT"));
  EXPECT_TRUE(startsWithIgnoringStyle("x", ""));
  EXPECT_FALSE(startsWithIgnoringStyle("inf", "info"));
}

}  // namespace
}  // namespace core::config
