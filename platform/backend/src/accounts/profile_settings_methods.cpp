// The logged-in profile's single settings, news feed, notification
// preferences and exemptions, push notifications and status. Settings that
// belong to the settings row live in settings/<key uid>.json (what
// "settings_getSettings" answers); the rest in preferences/<key uid>.json.
#include <string>
#include <string_view>

#include "methods.h"
#include "store.h"

namespace standin {

namespace {

constexpr std::string_view kSettings = "settings";
constexpr std::string_view kPreferences = "preferences";

enum class Kind { Bool, Text, Integer };

// Integer is strict: 50 passes, but 50.0 is held as a floating-point number and is refused.
bool hasKind(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::Bool:
      return value.is_boolean();
    case Kind::Text:
      return value.is_string();
    case Kind::Integer:
      return value.is_number_integer();
  }
  // Reached only by a value outside the enum. The switch has no default, which lets the compiler
  // warn when a new Kind lacks a case.
  return false;
}

const Json& typedParam(const Json& params, std::size_t index, Kind kind) {
  const Json& value = param(params, index);
  if (!hasKind(value, kind))
    throw RpcFailure(-32602,
                     "invalid params: argument " + std::to_string(index) + " has the wrong type");
  return value;
}

// Returns a copy because the object read is local to this call. The fallback stands in only for an
// absent key; a stored null is answered as null.
Json readOr(std::string_view folder, std::string_view key, const Json& fallback) {
  Json object = storedProfileObject(folder, loggedInKeyUid());
  auto it = object.find(key);
  return it == object.end() ? fallback : *it;
}

// Sets one member of the object that updateProfileObject passes in and leaves its other members
// alone.
void store(std::string_view folder, std::string_view key, const Json& value) {
  updateProfileObject(folder, loggedInKeyUid(),
                      [&](Json& object) { object[std::string(key)] = value; });
}

// A preference read by one method and written by another with [value].
void addPreference(MethodTable& table, const std::string& getter, const std::string& setter,
                   std::string key, Json fallback, Kind kind) {
  // The handlers outlive this call, so key and fallback are captured by copy; references to the
  // parameters would dangle.
  table[getter] = [key, fallback](const Json&) { return readOr(kPreferences, key, fallback); };
  table[setter] = [key, kind](const Json& params) {
    // typedParam runs before store is entered, so a value of the wrong type leaves the old one in
    // place.
    store(kPreferences, key, typedParam(params, 0, kind));
    return Json();
  };
}

// A switch turned on by one method and off by another, kept in the settings row.
void addSwitch(MethodTable& table, const std::string& on, const std::string& off, std::string key) {
  table[on] = [key](const Json&) {
    store(kSettings, key, true);
    return Json();
  };
  // Writes false instead of removing the key, so an explicit "off" can be told from a switch that
  // was never set.
  table[off] = [key](const Json&) {
    store(kSettings, key, false);
    return Json();
  };
}

// Reading, setting and deleting all build the key here, so they meet on the same record: ["abc"]
// gives "exemptions/abc".
std::string exemptionKey(const Json& params) {
  return "exemptions/" + typedParam(params, 0, Kind::Text).get<std::string>();
}

// The defaults replace a missing record as a whole and are not merged into a stored one, which is
// why settings_notificationsSetExemptions writes all four members.
Json exemptionRecord(const Json& params) {
  Json object = storedProfileObject(kPreferences, loggedInKeyUid());
  auto it = object.find(exemptionKey(params));
  if (it != object.end() && it->is_object()) return *it;
  return Json{{"muteAllMessages", false},
              {"personalMentions", "SendAlerts"},
              {"globalMentions", "SendAlerts"},
              {"otherMessages", "TurnOff"}};
}

void addExemptionMethods(MethodTable& table) {
  for (const char* field :
       {"MuteAllMessages", "PersonalMentions", "GlobalMentions", "OtherMessages"}) {
    std::string member(field);
    // Lowers the first letter: 'M' - 'A' + 'a' is 'm', so "MuteAllMessages" reads the member
    // "muteAllMessages". The result has to match the member names used in exemptionRecord and
    // settings_notificationsSetExemptions.
    member[0] = static_cast<char>(member[0] - 'A' + 'a');
    table[std::string("settings_notificationsGetEx") + field] = [member](const Json& params) {
      // The record is a temporary copy, so if a stored record lacks the member, operator[] answers
      // null and adds it to that copy only.
      return exemptionRecord(params)[member];
    };
  }
  table["settings_notificationsSetExemptions"] = [](const Json& params) {
    // All four values are required and type-checked before anything is stored, and the new record
    // replaces the old one entirely.
    Json record{{"muteAllMessages", typedParam(params, 1, Kind::Bool)},
                {"personalMentions", typedParam(params, 2, Kind::Text)},
                {"globalMentions", typedParam(params, 3, Kind::Text)},
                {"otherMessages", typedParam(params, 4, Kind::Text)}};
    store(kPreferences, exemptionKey(params), record);
    return Json();
  };
  table["settings_deleteExemptions"] = [](const Json& params) {
    // Built before the update starts, so a bad argument throws without opening the preferences.
    // Erasing an absent key does nothing, and later reads answer the defaults of exemptionRecord.
    std::string key = exemptionKey(params);
    updateProfileObject(kPreferences, loggedInKeyUid(), [&](Json& object) { object.erase(key); });
    return Json();
  };
}

void addNotificationMethods(MethodTable& table) {
  struct Row {
    const char* name;
    Json fallback;
    Kind kind;
  };
  // Each row yields two methods and one key: "Volume" gives settings_notificationsGetVolume,
  // settings_notificationsSetVolume and "notifications/Volume", answering 50 until a value is set.
  // The fallback is returned unchecked, so it must itself be of the row's kind.
  const Row rows[] = {
      {"AllowNotifications", true, Kind::Bool},
      {"OneToOneChats", "SendAlerts", Kind::Text},
      {"GroupChats", "SendAlerts", Kind::Text},
      {"PersonalMentions", "SendAlerts", Kind::Text},
      {"GlobalMentions", "SendAlerts", Kind::Text},
      {"AllMessages", "TurnOff", Kind::Text},
      {"ContactRequests", "SendAlerts", Kind::Text},
      {"SoundEnabled", true, Kind::Bool},
      {"Volume", 50, Kind::Integer},
      {"MessagePreview", 2, Kind::Integer},
  };
  for (const Row& row : rows) {
    std::string name(row.name);
    addPreference(table, "settings_notificationsGet" + name, "settings_notificationsSet" + name,
                  "notifications/" + name, row.fallback, row.kind);
  }
}

void addNewsFeedMethods(MethodTable& table) {
  addPreference(table, "newsfeed_enabled", "newsfeed_setEnabled", "newsfeed/enabled", true,
                Kind::Bool);
  addPreference(table, "newsfeed_notificationsEnabled", "newsfeed_setNotificationsEnabled",
                "newsfeed/notificationsEnabled", true, Kind::Bool);
  // The method says rSSEnabled and the key rssEnabled. Only the key is on disk, so changing it
  // would make saved choices read as the default, true.
  addPreference(table, "newsfeed_rSSEnabled", "newsfeed_setRSSEnabled", "newsfeed/rssEnabled", true,
                Kind::Bool);
}

void addSettingsRowMethods(MethodTable& table) {
  table["settings_saveSetting"] = [](const Json& params) {
    const Json& key = typedParam(params, 0, Kind::Text);
    if (key.get<std::string>().empty()) throw RpcFailure(-32602, "invalid params: empty key");
    // The value may be of any JSON type, so code that reads this row cannot rely on a member's
    // type; tevuext_setUserStatus tests the old status before using it.
    store(kSettings, key.get<std::string>(), param(params, 1));
    return Json();
  };
  table["settings_lastTokensUpdate"] = [](const Json&) {
    // Until an update is recorded the Unix epoch is answered, which sorts before any real update
    // time.
    return readOr(kSettings, "last-tokens-update", "1970-01-01T00:00:00.000000+00:00");
  };
  table["settings_mnemonicWasShown"] = [](const Json&) {
    // Shown means backed up: the phrase is dropped from the settings file.
    updateProfileObject(kSettings, loggedInKeyUid(), [](Json& object) { object["mnemonic"] = ""; });
    return Json();
  };
  table["settings_messagesBackupEnabled"] = [](const Json&) {
    return readOr(kSettings, "messages-backup-enabled?", false);
  };
  table["settings_thirdpartyServicesEnabled"] = [](const Json&) {
    // A row built by newSettings already holds this key, false unless the request said otherwise;
    // the fallback true is for rows without it.
    return readOr(kSettings, "thirdparty_services_enabled", true);
  };
  table["tevuext_toggleUseMailservers"] = [](const Json& params) {
    store(kSettings, "use-mailservers?", typedParam(params, 0, Kind::Bool));
    return Json();
  };
  table["tevuext_setUserStatus"] = [](const Json& params) {
    const Json& status = typedParam(params, 0, Kind::Integer);
    const Json& text = typedParam(params, 1, Kind::Text);
    // The old clock is read inside the callback, so the new one is worked out from the same object
    // it is written to.
    updateProfileObject(kSettings, loggedInKeyUid(), [&](Json& object) {
      Json previous =
          object.contains("current-user-status") ? object["current-user-status"] : Json::object();
      // The clock goes up by one with each status: newSettings starts it at 0, so the first call
      // stores 1 and the next 2. Without a usable integer it starts again at 1.
      std::int64_t clock = previous.is_object() && previous.contains("clock") &&
                                   previous["clock"].is_number_integer()
                               ? previous["clock"].get<std::int64_t>() + 1
                               : 1;
      object["current-user-status"] = {{"statusType", status}, {"clock", clock}, {"text", text}};
    });
    return Json();
  };
  table["tevuext_fillGaps"] = [](const Json& params) {
    // Called only for its check; the value itself is not used.
    typedParam(params, 0, Kind::Text);
    if (!param(params, 1).is_array())
      throw RpcFailure(-32602, "invalid params: argument 1 must be an array");
    return Json();
  };
}

void addPushMethods(MethodTable& table) {
  table["tevuext_registerForPushNotifications"] = [](const Json& params) {
    const Json& token = typedParam(params, 0, Kind::Text);
    if (token.get<std::string>().empty())
      throw RpcFailure(-32602, "invalid params: empty device token");
    // The types of the topic and the token type are checked while this is built, so a wrong one
    // throws before an earlier registration is overwritten.
    Json registration{{"deviceToken", token},
                      {"apnTopic", typedParam(params, 1, Kind::Text)},
                      {"tokenType", typedParam(params, 2, Kind::Integer)}};
    store(kPreferences, "push/registration", registration);
    return Json();
  };
  table["tevuext_unregisterFromPushNotifications"] = [](const Json&) {
    // Overwrites the registration with null, so the device token leaves the preferences while the
    // key stays.
    store(kPreferences, "push/registration", Json());
    return Json();
  };
  addSwitch(table, "tevuext_enablePushNotificationsFromContactsOnly",
            "tevuext_disablePushNotificationsFromContactsOnly",
            "push-notifications-from-contacts-only?");
  addSwitch(table, "tevuext_enablePushNotificationsBlockMentions",
            "tevuext_disablePushNotificationsBlockMentions", "push-notifications-block-mentions?");
}

}  // namespace

// Handlers are assigned by name, so a name used twice would silently keep the later one. The names
// in these groups are distinct, so the order of the calls does not matter.
void addProfileSettingsMethods(MethodTable& table) {
  addSettingsRowMethods(table);
  addNewsFeedMethods(table);
  addNotificationMethods(table);
  addExemptionMethods(table);
  addPushMethods(table);
}

}  // namespace standin
