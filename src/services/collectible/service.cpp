/*
 * Saves and reads the collectible preferences through two synchronous backend calls. Saving checks
 * and rebuilds the whole list before anything is sent, because the list replaces what is stored;
 * the outcome is then announced by an event. Reading returns the backend's result as it came and
 * announces nothing. Failures stay inside both methods: a save turns them into success = false, a
 * read into an empty optional.
 */
#include "services/collectible/service.h"

#include <utility>
#include <vector>

#include "backend/collectibles/collectible_records.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace services::collectible {

namespace topics = core::logging::topics;
using backend::collectibles::CollectiblePreferences;
using backend::collectibles::CollectiblePreferencesItemType;
using core::json::JsonNode;

namespace {

// Reads one element strictly for "type" and "key" and leniently for the rest. A "type" of 5, or
// the string "2", raises RangeError; a "position" of "3" is ignored and leaves the default.
CollectiblePreferences readPreference(const JsonNode& element) {
  const JsonNode* type = nullptr;
  if (element.is_object())
    if (const auto found = element.find("type"); found != element.end()) type = &*found;
  // An element that is not an object leaves type null and is refused here, so the lookups below
  // run only on objects.
  if (!type || !type->is_number_integer() || core::json::intOf(*type) < 1 ||
      core::json::intOf(*type) > 4)
    throw core::RangeError("value out of range: collectible preferences type");
  CollectiblePreferences out;
  out.itemType = static_cast<CollectiblePreferencesItemType>(core::json::intOf(*type));
  // A missing key and a key that is not a string both leave out.key empty, and the check below
  // refuses both.
  if (const auto key = element.find("key"); key != element.end() && key->is_string())
    out.key = key->get<std::string>();
  // The backend keys a preference by its key: a record without one would be stored under the
  // empty key, in a list that replaces every stored preference.
  if (out.key.empty()) throw core::ValueError("a collectible preference without a key");
  if (const auto position = element.find("position");
      position != element.end() && position->is_number_integer())
    out.position = core::json::intOf(*position);
  if (const auto visible = element.find("visible");
      visible != element.end() && visible->is_boolean())
    out.visible = visible->get<bool>();
  return out;
}

}  // namespace

JsonNode toPreferencesJson(std::string_view preferencesJson) {
  const JsonNode parsed = backend::readJsonValue(preferencesJson);
  // Only a list is a list of preferences: anything else saved as the empty list would erase
  // every stored preference.
  if (!parsed.is_array()) throw core::ValueError("collectible preferences must be a JSON array");
  std::vector<CollectiblePreferences> preferences;
  // One bad element stops the whole conversion, so a partly valid list is not returned.
  for (const auto& element : parsed) preferences.push_back(readPreference(element));
  // Started as an explicit array so that an input of [] gives [] and not null. The objects hold
  // just these four members; others in the input are dropped.
  JsonNode out = JsonNode::array();
  for (const auto& preference : preferences)
    out.push_back({{"type", static_cast<std::int64_t>(preference.itemType)},
                   {"key", preference.key},
                   {"position", preference.position},
                   {"visible", preference.visible}});
  return out;
}

const dispatch::ClassInfo& Service::staticClassInfo() {
  // Built on the first call and shared by every later one; C++ makes this initialisation
  // thread-safe.
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)), threadpool_(std::move(threadpool)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

void Service::updateCollectiblePreferences(std::string_view preferencesJson) {
  auto args = std::make_shared<CollectiblePreferencesArgs>();
  // The conversion runs inside the guard, so refused text ends as success = false just like a
  // failed call, and the event is emitted either way.
  args->success =
      backend::guardedSlot(topics::collectibleService, "updateCollectiblePreferences", [&] {
        // The list is wrapped in an outer array because it is the call's single parameter: two
        // preferences go out as [[p1, p2]].
        backend::callPrivateRPC("accounts_updateCollectiblePreferences",
                                JsonNode::array({toPreferencesJson(preferencesJson)}));
      });
  backend::emit(*events_, collectiblePreferencesUpdated, std::move(args));
}

std::optional<JsonNode> Service::getCollectiblePreferences() {
  // Stays empty on both failure paths, the error reply and the raised call; only a reply without
  // an error fills it.
  std::optional<JsonNode> out;
  backend::guarded(
      [&] {
        // The reply read here, so that an error reply is told from a failed call.
        const auto response = backend::decodeRpcResponse(backend::callPrivateRPCNoDecode(
            "accounts_getCollectiblePreferences", JsonNode::array()));
        if (response.error) {
          LOG_ERROR(topics::collectibleService, "mirvok-core error", "procName",
                    "getCollectiblePreferences", "errCode", response.error->code, "errDesription",
                    response.error->message);
          return;
        }
        out = response.result;
      },
      [](const std::string& kind, const std::string& text) {
        backend::logSlotFailure(topics::collectibleService, "getCollectiblePreferences", kind,
                                text);
      });
  return out;
}

}  // namespace services::collectible
