/*
 * Filters a profile's settings through one table of names and expected kinds, both when a backup
 * is made and when one is restored. Both directions read the same table, so a setting added there
 * is carried and accepted alike. A member that is unlisted or of the wrong kind is dropped without
 * an error, and input that is not an object gives an empty object.
 */
#include "devices/backup_settings.h"

#include <string_view>
#include <utility>

namespace standin {
namespace {

enum class Kind { Text, Flag, Integer, AnyJson };

constexpr std::pair<std::string_view, Kind> kBackedUp[] = {
    {"currency", Kind::Text},
    {"display-name", Kind::Text},
    {"bio", Kind::Text},
    {"preferred-name", Kind::Text},
    {"messages-from-contacts-only", Kind::Flag},
    {"preview-privacy?", Kind::Flag},
    {"send-status-updates?", Kind::Flag},
    {"token-group-by-community?", Kind::Flag},
    {"show-community-asset-when-sending-tokens?", Kind::Flag},
    {"display-assets-below-balance?", Kind::Flag},
    {"collectible-group-by-community?", Kind::Flag},
    {"collectible-group-by-collection?", Kind::Flag},
    {"auto-refresh-tokens-enabled", Kind::Flag},
    {"display-assets-below-balance-threshold", Kind::Integer},
    {"url-unfurling-mode", Kind::Integer},
    {"gifs/recent-gifs", Kind::AnyJson},
    {"gifs/favorite-gifs", Kind::AnyJson},
};

// An integer must be stored as one: 10 passes, 10.0 and "10" do not. AnyJson accepts everything,
// null included.
bool ofKind(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::Text:
      return value.is_string();
    case Kind::Flag:
      return value.is_boolean();
    case Kind::Integer:
      return value.is_number_integer();
    case Kind::AnyJson:
      return true;
  }
  return false;
}

const Kind* kindOf(std::string_view key) {
  for (const auto& [name, kind] : kBackedUp)
    if (name == key) return &kind;
  return nullptr;
}

}  // namespace

Json backedUpSettings(const Json& settings) {
  Json out = Json::object();
  if (!settings.is_object()) return out;
  // Walks the table, not the settings, so unlisted members are never even looked at.
  for (const auto& [name, kind] : kBackedUp)
    if (const auto found = settings.find(std::string(name));
        found != settings.end() && ofKind(*found, kind))
      out[std::string(name)] = *found;
  return out;
}

Json restorableSettings(const Json& backup) {
  Json out = Json::object();
  if (!backup.is_object()) return out;
  for (const auto& [key, value] : backup.items())
    if (const Kind* kind = kindOf(key); kind != nullptr && ofKind(value, *kind)) out[key] = value;
  return out;
}

}  // namespace standin
