// The user's token preferences: read from and saved to the backend synchronously, kept as a
// table by key and as the backend's list in JSON text for the screen.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/logging/log.h"
#include "services/token/service.h"

namespace services::token {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::DecodeSetting;

namespace {

constexpr std::int64_t kUnsetPosition = std::numeric_limits<std::int64_t>::max();
// 2^63, the first number past the signed 64-bit range.
constexpr double kPastPositions = 9223372036854775808.0;

// A group without stored preferences shows the largest 64-bit integer as its positions, which
// JavaScript holds as 2^63: a position at or past the range is that unset one. Any other number
// outside the integers is left to the reader, which refuses it.
void readUnsetPositions(JsonNode& preference) {
  if (!preference.is_object()) return;
  for (const char* name : {"position", "groupPosition"}) {
    const auto member = preference.find(name);
    if (member == preference.end()) continue;
    const bool pastRange = (member->is_number_unsigned() &&
                            member->get<std::uint64_t>() > std::uint64_t{kUnsetPosition}) ||
                           (member->is_number_float() && member->get<double>() >= kPastPositions);
    if (pastRange) *member = kUnsetPosition;
  }
}

std::vector<TokenPreferencesDto> readPreferences(std::vector<JsonNode> list) {
  std::vector<TokenPreferencesDto> out;
  for (auto& element : list) {
    readUnsetPositions(element);
    out.push_back(core::json::decodeNode<TokenPreferencesDto>(element, DecodeSetting::lenient));
  }
  return out;
}

JsonNode preferenceToJson(const TokenPreferencesDto& preference) {
  return {{"key", preference.key},
          {"position", preference.position},
          {"groupPosition", preference.groupPosition},
          {"visible", preference.visible},
          {"communityId", preference.communityId}};
}

}  // namespace

void Service::storePreferences(const JsonNode& list) {
  for (const auto& element : list) {
    auto preference = core::json::decodeNode<TokenPreferencesDto>(element, DecodeSetting::lenient);
    std::string key = preference.key;
    tokenPreferencesTable_.insert_or_assign(std::move(key), std::move(preference));
  }
}

void Service::fetchTokenPreferences() {
  tokenPreferencesJson_ = "[]";
  guarded(
      [&] {
        const JsonNode result = backend::callPrivateRPC("accounts_getTokenPreferences").result;
        if (!result.is_array()) return;
        tokenPreferencesJson_ = core::json::compactText(result);
        storePreferences(result);
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error: ", "procName", "fetchTokenPreferences", "errName",
                  kind, "errDesription", text);
      });
  backend::emit(*events_, tokenPreferencesUpdated);
}

void Service::updateTokenPreferences(std::string_view preferences) {
  const bool saved = guarded(
      [&] {
        // Only a list is a list of preferences: anything else is refused as text that is not
        // JSON is, since an empty list sent would erase every stored preference.
        auto parsed =
            core::json::decode<std::vector<JsonNode>>(preferences, DecodeSetting::strictKeys);
        JsonNode records = JsonNode::array();
        for (const auto& preference : readPreferences(std::move(parsed))) {
          // The backend keys a preference by its key: a record without one would be stored
          // under the empty key, and the list it is sent in erases every other preference.
          if (preference.key.empty()) throw core::ValueError("a token preference without a key");
          records.push_back(preferenceToJson(preference));
        }
        backend::callPrivateRPC("accounts_updateTokenPreferences",
                                JsonNode::array({std::move(records)}));
        return true;
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error: ", "procName", "updateTokenPreferences", "errName",
                  kind, "errDesription", text);
        return false;
      });
  if (saved) fetchTokenPreferences();
}

std::string Service::getTokenPreferencesJson() {
  if (tokenPreferencesJson_.empty()) fetchTokenPreferences();
  return tokenPreferencesJson_;
}

}  // namespace services::token
