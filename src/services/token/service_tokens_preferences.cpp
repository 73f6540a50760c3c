// The user's token preferences: read from and saved to the backend synchronously, kept as a
// table by key and as the backend's list in JSON text for the screen.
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

std::vector<TokenPreferencesDto> readPreferences(const std::vector<JsonNode>& list) {
  std::vector<TokenPreferencesDto> out;
  for (const auto& element : list)
    out.push_back(core::json::decodeNode<TokenPreferencesDto>(element, DecodeSetting::lenient));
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
        const auto parsed =
            core::json::decode<std::vector<JsonNode>>(preferences, DecodeSetting::strictKeys);
        JsonNode records = JsonNode::array();
        for (const auto& preference : readPreferences(parsed)) {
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
