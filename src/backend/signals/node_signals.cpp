#include "backend/signals/node_signals.h"

#include <array>
#include <charconv>
#include <unordered_set>

#include "backend/signals/decode.h"
#include "core/json/enum_text_match.h"
#include "core/json/kept_list.h"
#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;

std::string_view enumName(LocalPairingEventType value) {
  switch (value) {
    case LocalPairingEventType::EventUnknown:
      return "EventUnknown";
    case LocalPairingEventType::EventConnectionError:
      return "EventConnectionError";
    case LocalPairingEventType::EventConnectionSuccess:
      return "EventConnectionSuccess";
    case LocalPairingEventType::EventTransferError:
      return "EventTransferError";
    case LocalPairingEventType::EventTransferSuccess:
      return "EventTransferSuccess";
    case LocalPairingEventType::EventReceivedAccount:
      return "EventReceivedAccount";
    case LocalPairingEventType::EventReceivedInstallation:
      return "EventReceivedInstallation";
    case LocalPairingEventType::EventProcessSuccess:
      return "EventProcessSuccess";
    case LocalPairingEventType::EventProcessError:
      return "EventProcessError";
    case LocalPairingEventType::EventReceivedKeystoreFiles:
      return "EventReceivedKeystoreFiles";
    case LocalPairingEventType::EventCompletedAndNodeReady:
      return "EventCompletedAndNodeReady";
  }
  return {};
}

std::string_view enumName(LocalPairingAction value) {
  switch (value) {
    case LocalPairingAction::ActionUnknown:
      return "ActionUnknown";
    case LocalPairingAction::ActionConnect:
      return "ActionConnect";
    case LocalPairingAction::ActionPairingAccount:
      return "ActionPairingAccount";
    case LocalPairingAction::ActionSyncDevice:
      return "ActionSyncDevice";
    case LocalPairingAction::ActionPairingInstallation:
      return "ActionPairingInstallation";
    case LocalPairingAction::ActionKeystoreFilesTransfer:
      return "ActionKeystoreFilesTransfer";
  }
  return {};
}

std::string_view enumName(ProviderStatusValue value) {
  switch (value) {
    case ProviderStatusValue::unknown:
      return "unknown";
    case ProviderStatusValue::up:
      return "up";
    case ProviderStatusValue::down:
      return "down";
  }
  return {};
}

void readPeerNames(JsonReader& r, std::vector<std::string>& peers) {
  if (peekValueKind(r) != JsonValueKind::Object)
    throw SignalFormatError("object expected for \"peers\"");
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    // A repeated name keeps its first place.
    std::string name(walk.key(scratch));
    skipValue(r);
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  peers = std::move(names);
}

std::shared_ptr<StatusUpdatesTimedoutSignal> StatusUpdatesTimedoutSignal::fromEvent(
    const JsonNode& signal) {
  return std::static_pointer_cast<StatusUpdatesTimedoutSignal>(
      decodeEvent(SignalType::StatusUpdatesTimedout, signal));
}

namespace {

constexpr std::array<std::string_view, 9> kPairingEventTypes = {
    "connection-error", "connection-success", "transfer-error",
    "transfer-success", "received-account",   "received-installation",
    "process-success",  "process-error",      "received-keystore-files",
};

}  // namespace

LocalPairingEventType localPairingEventTypeOf(const JsonNode& event) {
  const JsonNode* type = member(event, "type");
  // Without "type" the step is unknown: an absent member is no connection error.
  if (type == nullptr || !type->is_string()) return LocalPairingEventType::EventUnknown;
  const auto& text = type->get_ref<const std::string&>();
  for (std::size_t i = 0; i < kPairingEventTypes.size(); ++i)
    if (text == kPairingEventTypes[i]) return static_cast<LocalPairingEventType>(i);
  return LocalPairingEventType::EventUnknown;
}

namespace {

// The members of the settings, account and pairing records that hold a secret: by the parts
// of their names (any case), and a few by their whole name.
bool isSecretMember(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::string_view part :
       {"mnemonic", "password", "passphrase", "privatekey", "seedphrase", "chatkey"})
    if (lower.find(part) != std::string::npos) return true;
  for (std::string_view whole : {"quenlet-pairing", "quenletpairings", "pin", "puk"})
    if (lower == whole) return true;
  return false;
}

// Whether a secret member is anywhere in the value: most signals have none and are written
// without a copy.
// A changed setting names its key in "name" and carries the new value in "value".
bool isSecretSetting(const JsonNode& object) {
  const auto name = object.find("name");
  return name != object.end() && name->is_string() &&
         isSecretMember(name->get_ref<const std::string&>()) && object.contains("value");
}

bool holdsSecret(const JsonNode& value) {
  if (value.is_object()) {
    if (isSecretSetting(value)) return true;
    for (const auto& [name, inner] : value.items())
      if (isSecretMember(name) || holdsSecret(inner)) return true;
  } else if (value.is_array()) {
    for (const auto& inner : value)
      if (holdsSecret(inner)) return true;
  }
  return false;
}

void redactSecrets(JsonNode& value) {
  if (value.is_object()) {
    const bool secretSetting = isSecretSetting(value);
    for (auto& [name, inner] : value.items()) {
      if (isSecretMember(name) || (secretSetting && name == "value")) {
        inner = std::string(kRedacted);
      } else {
        redactSecrets(inner);
      }
    }
  } else if (value.is_array()) {
    for (auto& inner : value) redactSecrets(inner);
  }
}

}  // namespace

std::string signalTextForLog(const JsonNode& signal) {
  const JsonNode* event = member(signal, "event");
  const JsonNode* type = member(signal, "type");
  const bool pairing =
      type != nullptr && type->is_string() && type->get<std::string>() == "localPairing";
  const bool pairingData =
      pairing && event != nullptr && hasMember(*event, "data") &&
      localPairingEventTypeOf(*event) == LocalPairingEventType::EventReceivedAccount;
  if (!pairingData && !holdsSecret(signal)) return compactText(signal);
  JsonNode redacted = signal;
  if (pairingData) redacted["event"].erase("data");
  redactSecrets(redacted);
  return compactText(redacted);
}

std::string signalTextForLog(std::string_view signal) {
  const auto tree = parseSignalText(signal);
  return tree ? signalTextForLog(*tree) : std::string();
}

std::shared_ptr<LocalPairingSignal> LocalPairingSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<LocalPairingSignal>();
  out->signalType = SignalType::LocalPairing;
  const JsonNode& ev = objectOf(required(signal, "event"), "event");
  out->eventType = localPairingEventTypeOf(ev);
  if (const JsonNode* action = member(ev, "action")) {
    // Every declared action is accepted, the keystore-files transfer included.
    std::int64_t value = intOf(*action);
    if (value >= 1 && value <= 5) out->action = static_cast<LocalPairingAction>(value);
  }
  out->error = optText(ev, "error");

  LOG_DEBUG(topics::signalsManager, "local pairing event", "type", out->eventType, "action",
            out->action, "error", out->error, "event", signalTextForLog(signal));

  const JsonNode* data = member(ev, "data");
  if (data == nullptr) return out;
  switch (out->eventType) {
    case LocalPairingEventType::EventReceivedInstallation:
      out->installation = services::devices::toInstallationDto(*data);
      break;
    case LocalPairingEventType::EventReceivedKeystoreFiles:
      out->transferredKeypairs = textListIfArray(*data);
      break;
    case LocalPairingEventType::EventReceivedAccount:
      out->accountData = std::make_shared<LocalPairingAccountData>();
      out->accountData->password = optText(*data, "password");
      out->accountData->chatKey = optText(*data, "chatKey");
      out->accountData->quenletPairings = optText(*data, "quenletPairings");
      if (const JsonNode* account = member(*data, "account"))
        services::accounts::toAccountDto(*account, out->accountData->account);
      break;
    default:
      break;
  }
  return out;
}

namespace {

// Later letters in any case and underscores after the first character ignored.
std::int64_t chainIdOf(const std::string& name) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (name.empty() || error != std::errc() || end != name.data() + name.size())
    throw core::ValueError("invalid integer: " + name);
  return value;
}

}  // namespace

std::shared_ptr<ProviderStatus> toProviderStatus(const JsonNode& json) {
  objectOf(json, "status");
  auto out = std::make_shared<ProviderStatus>();
  out->name = reqText(json, "name");
  out->lastSuccessAt = reqInt(json, "last_success_at");
  out->lastErrorAt = reqInt(json, "last_error_at");
  out->lastError = optText(json, "last_error");
  std::string status = reqText(json, "status");
  bool matched = false;
  for (auto value :
       {ProviderStatusValue::unknown, ProviderStatusValue::up, ProviderStatusValue::down}) {
    if (core::json::sameEnumText(status, enumName(value))) {
      out->status = value;
      matched = true;
    }
  }
  if (!matched) throw core::ValueError("Invalid enum value: " + status);
  out->totalDuration = reqInt(json, "total_duration_ms");
  out->totalRequests = reqInt(json, "total_requests");
  out->totalTimeoutCount = reqInt(json, "total_timeout_count");
  out->totalErrorCount = reqInt(json, "total_error_count");
  return out;
}

std::shared_ptr<BlockchainStatus> toBlockchainStatus(const JsonNode& event) {
  objectOf(event, "event");
  auto out = std::make_shared<BlockchainStatus>();
  out->status = toProviderStatus(required(event, "status"));
  // A chain or provider whose status cannot be read is left out; the others are kept.
  auto leftOut = [](std::string_view member, std::string_view name, const core::Error& error) {
    core::json::logElementLeftOut(
        {topics::signalsManager, "networks.blockchainHealthChanged", member}, name, error);
  };
  for (const auto& [name, value] :
       objectOf(required(event, "statusPerChain"), "statusPerChain").items()) {
    try {
      const std::int64_t chainId = chainIdOf(name);
      out->statusPerChain[chainId] = toProviderStatus(value);
    } catch (const core::Error& error) {
      leftOut("statusPerChain", name, error);
    }
  }
  for (const auto& [name, value] :
       objectOf(required(event, "statusPerChainPerProvider"), "statusPerChainPerProvider")
           .items()) {
    try {
      const std::int64_t chainId = chainIdOf(name);
      std::map<std::string, std::shared_ptr<ProviderStatus>> providers;
      for (const auto& [provider, status] : objectOf(value, name).items()) {
        try {
          providers[provider] = toProviderStatus(status);
        } catch (const core::Error& error) {
          leftOut("statusPerChainPerProvider", provider, error);
        }
      }
      out->statusPerChainPerProvider[chainId] = std::move(providers);
    } catch (const core::Error& error) {
      leftOut("statusPerChainPerProvider", name, error);
    }
  }
  return out;
}

void readAccountTree(JsonReader& r, services::accounts::AccountDto& account) {
  const JsonNode tree = readJsonNode(r);
  if (!tree.is_null()) services::accounts::toAccountDto(tree, account);
}

void readSettingsTree(JsonReader& r, services::accounts::SettingsDto& settings) {
  const JsonNode tree = readJsonNode(r);
  if (!tree.is_null()) services::accounts::toSettingsDto(tree, settings);
}

void readSettingsFieldTree(JsonReader& r, services::accounts::SettingsFieldDto& field) {
  services::accounts::toSettingsFieldDto(readJsonNode(r), field);
}

void readImageList(JsonReader& r, services::contacts::ContactImages& images) {
  const JsonNode tree = readJsonNode(r);
  if (tree.is_array()) images = services::contacts::toImagesFromList(tree);
}

}  // namespace backend::signals
