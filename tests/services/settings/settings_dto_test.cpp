/*
 * Checks how settings JSON becomes a SettingsDto: which members are read, what a field holds when
 * its member is missing or of another kind, and what reaches the log. Most tests build a JSON
 * text, pass it through the fixture's read helper to toSettingsDto and compare fields of the
 * result. The two log tests also cut out the console text that one read adds, so they rely on the
 * log levels set in SetUp. The last test turns to toSettingsFieldDto, which reads a single name
 * and value.
 */
#include <algorithm>
#include <string>

#include "core/logging/log_fixture.h"
#include "services/settings/dto/settings.h"

namespace {

using core::json::JsonNode;
using core::types::PresenceType;
using services::settings::toSettingsDto;
using services::settings::UrlUnfurlingMode;

class SettingsDtoTest : public logtest::LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // With TRACE as the lowest level, an empty console text shows that a read logged nothing at
    // all, not just nothing severe.
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  }
  static services::settings::SettingsDto read(const char* text) {
    return toSettingsDto(JsonNode::parse(text));
  }
};

TEST_F(SettingsDtoTest, EmptyObjectAndNonObjectGiveTheDefaultRecord) {
  // One object without members and four roots that are no object: both kinds must end in the same
  // defaults.
  for (const char* text : {"{}", "[]", "null", "\"x\"", "7"}) {
    auto s = read(text);
    EXPECT_EQ(s.urlUnfurlingMode, UrlUnfurlingMode::AlwaysAsk) << text;
    EXPECT_EQ(s.lastTokensUpdate, 0) << text;
    EXPECT_EQ(s.currentUserStatus, services::settings::CurrentUserStatus{}) << text;
    EXPECT_FALSE(s.nodeConfig.has_value()) << text;
    EXPECT_TRUE(s.ensUsernames.empty()) << text;
  }
  // Checked once after the loop, so it covers all five reads: neither a missing member nor an odd
  // root is worth a log line.
  EXPECT_EQ(consoleText(), "");
}

TEST_F(SettingsDtoTest, UnfurlingModeTakesOnlyTheThreeIntegers) {
  struct Case {
    const char* member;
    UrlUnfurlingMode mode;
  } cases[] = {
      {"1", UrlUnfurlingMode::AlwaysAsk},   {"2", UrlUnfurlingMode::Enabled},
      {"3", UrlUnfurlingMode::Disabled},    {"0", UrlUnfurlingMode::AlwaysAsk},
      {"4", UrlUnfurlingMode::AlwaysAsk},   {"-1", UrlUnfurlingMode::AlwaysAsk},
      {"2.0", UrlUnfurlingMode::AlwaysAsk}, {"\"2\"", UrlUnfurlingMode::AlwaysAsk},
  };
  // AlwaysAsk is both the meaning of 1 and the fallback, so only the rows for 2 and 3 prove that
  // the member is read. 0, 4 and -1 lie just outside the range, while 2.0 and "2" show that a
  // float or a text is not converted.
  for (const auto& c : cases) {
    // The member is spliced in as raw JSON, so a text case brings its own quotes. The temporary
    // string lives until the full expression ends, which is after read has returned.
    auto s = read((std::string(R"({"url-unfurling-mode": )") + c.member + "}").c_str());
    EXPECT_EQ(s.urlUnfurlingMode, c.mode) << c.member;
  }
}

TEST_F(SettingsDtoTest, CurrentUserStatusKeepsOnlyKnownStatusTypes) {
  struct Case {
    const char* member;
    services::settings::CurrentUserStatus status;
  } cases[] = {
      {R"({"statusType": 2, "clock": 17, "text": "busy"})",
       {PresenceType::DoNotDisturb, 17, "busy"}},
      {R"({"statusType": 5, "clock": 1})", {PresenceType::Unknown, 1, ""}},
      {R"({"statusType": -1})", {PresenceType::Unknown, 0, ""}},
      {R"({"statusType": 4})", {PresenceType::Inactive, 0, ""}},
      {R"("online")", {}},
      {R"([2, 17])", {}},
  };
  // An unknown type costs only the type: 5 becomes Unknown while clock 1 is kept. A value that is
  // no object gives the default status as a whole, so [2, 17] is not read by position.
  for (const auto& c : cases) {
    auto s = read((std::string(R"({"current-user-status": )") + c.member + "}").c_str());
    EXPECT_EQ(s.currentUserStatus, c.status) << c.member;
  }
}

TEST_F(SettingsDtoTest, PinnedMailserversReadTheSixStringKeys) {
  // Only two of these five members count. The 5 is no string, and neither "go-tevu.test" nor
  // "goTevuTest" is a key that is read, so their fields stay empty in the expected record.
  auto s = read(R"({"pinned-mailservers": {"eth.prod": "node-1", "mirvok.prod": 5,
                    "go-tevu.test": "x", "goTevuTest": "y", "tevu.test": "node-3"}})");
  services::settings::PinnedMailservers expected;
  expected.ethProd = "node-1";
  expected.tevuTest = "node-3";
  EXPECT_EQ(s.pinnedMailserver, expected);
  EXPECT_EQ(read(R"({"pinned-mailservers": "eth"})").pinnedMailserver,
            services::settings::PinnedMailservers{});
}

TEST_F(SettingsDtoTest, MembersOfTheWrongKindLeaveDefaults) {
  auto s = read(R"({"usernames": ["a.eth", 7, "b.eth"], "send-status-updates?": "true",
                    "latest-derived-path": 3.0, "display-name": 5, "currency": "eur",
                    "thirdparty_services_enabled": true, "auto-refresh-tokens-enabled": true,
                    "link-preview-request-enabled": true, "messages-backup-enabled?": true,
                    "node-config": null, "gifs/recent-gifs": [1], "appearance": 2})");
  // The 7 becomes an empty name instead of being dropped, so the list keeps its length and "b.eth"
  // its place.
  EXPECT_EQ(s.ensUsernames, (std::vector<std::string>{"a.eth", "", "b.eth"}));
  EXPECT_FALSE(s.sendStatusUpdates);
  // 3.0 is a float in JSON, and a whole value does not make it an integer.
  EXPECT_EQ(s.latestDerivedPath, 0);
  EXPECT_EQ(s.displayName, "");
  EXPECT_EQ(s.currency, "eur");
  EXPECT_TRUE(s.thirdpartyServicesEnabled);
  EXPECT_TRUE(s.autoRefreshTokens);
  EXPECT_TRUE(s.linkPreviewRequestEnabled);
  EXPECT_TRUE(s.messagesBackupEnabled);
  // A null node config is kept as a value that is null, which differs from an absent member such
  // as gifFavorites below, where the optional itself is empty.
  ASSERT_TRUE(s.nodeConfig.has_value());
  EXPECT_TRUE(s.nodeConfig->is_null());
  EXPECT_EQ(s.gifRecents, JsonNode::parse("[1]"));
  EXPECT_FALSE(s.gifFavorites.has_value());
  EXPECT_EQ(s.appearance, 2);
  // A bare string is not taken as a list of one.
  EXPECT_TRUE(read(R"({"usernames": "a.eth"})").ensUsernames.empty());
}

// A member of the wrong kind keeps its default, and says so: a privacy switch read as its
// default would turn off unseen. One WARN naming the member and the kind found, never the value;
// null is the backend's unset form.
TEST_F(SettingsDtoTest, AMemberOfTheWrongKindIsLoggedWithoutItsValue) {
  struct Case {
    const char* member;
    const char* value;
    const char* kind;  // the kind logged; none when nothing is logged
  };
  // An integer too large for the signed 64-bit field (18446744073709551615 is 2^64 - 1) is
  // reported as "number", a fraction as "float". The silent rows are null, values of the right
  // kind, members that take any value, and a name that is no setting.
  const Case cases[] = {
      {"messages-from-contacts-only", R"("yes")", "string"},
      {"display-name", "42", "number"},
      {"syncing-on-mobile-network?", "1", "number"},
      {"latest-derived-path", "3.5", "float"},
      {"latest-derived-path", "18446744073709551615", "number"},
      {"usernames", R"("a.eth")", "string"},
      {"current-user-status", "[2]", "array"},
      {"pinned-mailservers", "false", "boolean"},
      {"url-unfurling-mode", R"("2")", "string"},
      {"last-tokens-update", "1704164645", "number"},
      {"currency", R"({"code":"eur"})", "object"},
      {"messages-from-contacts-only", "null", nullptr},
      {"display-name", "null", nullptr},
      {"messages-from-contacts-only", "true", nullptr},
      {"latest-derived-path", "-3", nullptr},
      {"node-config", R"("anything")", nullptr},
      {"gifs/recent-gifs", "7", nullptr},
      {"not-a-setting", "7", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value);
    // Flushed before the size is taken, so text still buffered from an earlier case is not counted
    // as this one's.
    std::fflush(console);
    const auto before = consoleText().size();
    read((std::string(R"({")") + c.member + R"(": )" + c.value + "}").c_str());
    std::fflush(console);
    const std::string log = consoleText().substr(before);
    if (c.kind == nullptr) {
      EXPECT_EQ(log, "");
      continue;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the level.
    EXPECT_EQ(log.rfind("WRN", 0), 0u) << log;
    EXPECT_NE(log.find("setting of the wrong kind, the default used"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("name=") + c.member), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("kind=") + c.kind), std::string::npos) << log;
    // Values such as 1 or 42 are skipped because so few digits could turn up elsewhere in the line
    // by chance.
    if (std::string(c.value).size() > 2) {
      EXPECT_EQ(log.find(c.value), std::string::npos) << log;  // never the value
    }
  }
  // The default is kept.
  EXPECT_FALSE(read(R"({"messages-from-contacts-only": "yes"})").messagesFromContactsOnly);
}

TEST_F(SettingsDtoTest, LastTokensUpdateParsesTheOffsetAndLogsBadTexts) {
  // 2024-01-02 03:04:05 UTC
  constexpr std::int64_t kInstant = 1704164645;
  // The first three rows name one instant: 05:04:05 less two hours, and 22:34:05 of the day before
  // plus four and a half, are both 03:04:05 UTC. The fraction .999999 is cut, not rounded up. A
  // missing fraction, 30 February and a space for the T are logged and give 0; an empty text gives
  // 0 silently.
  struct Case {
    const char* text;
    std::int64_t seconds;
    bool logged;
  } cases[] = {
      {"2024-01-02T05:04:05.000000+02:00", kInstant, false},
      {"2024-01-02T03:04:05.999999Z", kInstant, false},
      {"2024-01-01T22:34:05.000000-04:30", kInstant, false},
      {"2024-01-02T05:04:05+02:00", 0, true},
      {"2024-02-30T05:04:05.000000Z", 0, true},
      {"2024-01-02 05:04:05.000000Z", 0, true},
      {"", 0, false},
  };
  for (const auto& c : cases) {
    std::fflush(console);
    const auto before = consoleText().size();
    auto s = read((std::string(R"({"last-tokens-update": ")") + c.text + "\"}").c_str());
    EXPECT_EQ(s.lastTokensUpdate, c.seconds) << c.text;
    const std::string log = consoleText().substr(before);
    if (c.logged) {
      EXPECT_NE(log.find("WRN"), std::string::npos) << c.text;
      EXPECT_NE(log.find("failed to parse lastTokensUpdate: "), std::string::npos) << c.text;
      EXPECT_NE(log.find(std::string("data=")), std::string::npos) << log;
      // Here the text itself is logged, unlike the value of a member of the wrong kind.
      EXPECT_NE(log.find(c.text), std::string::npos) << log;
      EXPECT_NE(log.find("errName=ValueError"), std::string::npos) << log;
      EXPECT_NE(log.find("errDesription="), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "") << c.text;
    }
  }
  // The number equals kInstant, yet it is not taken as seconds: only a text is parsed.
  EXPECT_EQ(read(R"({"last-tokens-update": 1704164645})").lastTokensUpdate, 0);
}

TEST_F(SettingsDtoTest, SettingsFieldKeepsAnyValue) {
  auto field = services::settings::toSettingsFieldDto(
      JsonNode::parse(R"({"name": "currency", "value": "usd"})"));
  EXPECT_EQ(field.name, "currency");
  EXPECT_EQ(field.value, JsonNode("usd"));
  // A missing name is empty, and the value keeps its JSON kind.
  field = services::settings::toSettingsFieldDto(JsonNode::parse(R"({"value": 3})"));
  EXPECT_EQ(field.name, "");
  EXPECT_EQ(field.value, JsonNode(3));
  EXPECT_FALSE(services::settings::toSettingsFieldDto(JsonNode::parse("[]")).value.has_value());
}

}  // namespace
