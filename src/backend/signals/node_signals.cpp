/*
 * Turns the payloads of pairing, peer and chain health signals into typed records, and renders any
 * signal as log text with its secrets hidden. Records are filled by the describeRecord tables,
 * whose fields name small reader functions; each of these takes its value from the shared
 * JsonReader, so the order of reads matters. The health maps drop entries that fail and keep their
 * neighbours, while a wrong kind further up throws. For the log, a signal is first searched for
 * secrets and copied and rewritten where the search finds one, so the search and the rewrite must
 * follow the same rules.
 */
#include "backend/signals/node_signals.h"

#include <array>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "backend/signals/decode.h"
#include "core/json/enum_text_match.h"
#include "core/json/kept_list.h"
#include "core/json/lenient_fields.h"
#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when one is added. The empty result after the switch is for a number cast to the enum that
// matches no enumerator.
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

// These names are also the texts readProviderStatusValue matches incoming statuses against, so
// rewording one changes which signals are accepted.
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

// Takes the keys of the "peers" object as the peer names, in the order they stand.
void readPeerNames(JsonReader& r, std::vector<std::string>& peers) {
  if (peekValueKind(r) != JsonValueKind::Object)
    throw SignalFormatError("object expected for \"peers\"");
  // Collected aside and moved out at the end, so a throw midway leaves the caller's list as it
  // was.
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    // A repeated name keeps its first place.
    std::string name(walk.key(scratch));
    // The value is not used, but the reader has to get past it before the walk goes on to the next
    // key.
    skipValue(r);
    // The set takes a copy, which is why the name can still be moved into the list afterwards. For
    // the keys a, b, a the result is a, b.
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  peers = std::move(names);
}

std::shared_ptr<StatusUpdatesTimedoutSignal> StatusUpdatesTimedoutSignal::fromEvent(
    const JsonNode& signal) {
  // The cast is not checked at run time: it relies on decodeEvent building a
  // StatusUpdatesTimedoutSignal for this SignalType.
  return std::static_pointer_cast<StatusUpdatesTimedoutSignal>(
      decodeEvent(SignalType::StatusUpdatesTimedout, signal));
}

namespace {

// The position of a text is the number of its enumerator: "received-account" stands at 4, as
// EventReceivedAccount does. Reordering or inserting here without changing the enum would mislabel
// events. EventCompletedAndNodeReady (9) has no text, so it cannot come out of this table.
constexpr std::array<std::string_view, 9> kPairingEventTypes = {
    "connection-error", "connection-success", "transfer-error",
    "transfer-success", "received-account",   "received-installation",
    "process-success",  "process-error",      "received-keystore-files",
};

}  // namespace

// An exact match, case included; a text outside the table gives EventUnknown rather than an error.
LocalPairingEventType localPairingEventTypeNamed(std::string_view text) {
  for (std::size_t i = 0; i < kPairingEventTypes.size(); ++i)
    if (text == kPairingEventTypes[i]) return static_cast<LocalPairingEventType>(i);
  return LocalPairingEventType::EventUnknown;
}

// Lets signalTextForLog judge a tree by the same table that LocalPairingSignal::fromEvent uses, so
// both agree on which event is a "received-account".
LocalPairingEventType localPairingEventTypeOf(const JsonNode& event) {
  const JsonNode* type = member(event, "type");
  // Without "type" the step is unknown: an absent member is no connection error.
  if (type == nullptr || !type->is_string()) return LocalPairingEventType::EventUnknown;
  return localPairingEventTypeNamed(type->get_ref<const std::string&>());
}

namespace {

// The members of the settings, account and pairing records that hold a secret: by the parts
// of their names (any case, "_" and "-" between words ignored), and a few by their whole name.
bool isSecretMember(std::string_view name) {
  // Names are compared in lower case without separators, so "Private-Key" and "private_key" both
  // become "privatekey". The first list matches anywhere in the name; the second needs the whole
  // name, because a short part such as "pin" also occurs in harmless words like "shipping".
  std::string plain;
  plain.reserve(name.size());
  for (const char c : name) {
    if (c == '_' || c == '-') continue;
    plain.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  for (std::string_view part : {"mnemonic", "password", "passphrase", "privatekey", "seedphrase",
                                "recoveryphrase", "chatkey", "secret"})
    if (plain.find(part) != std::string::npos) return true;
  for (std::string_view whole : {"quenletpairing", "quenletpairings", "pin", "puk"})
    if (plain == whole) return true;
  return false;
}

// Plain range comparisons keep this independent of the locale; a byte outside ASCII ends a name.
bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

// Splits the text into runs of name bytes and tests each run as a member name. "invalid password"
// gives "invalid" and then "password", which matches.
bool namesSecret(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\\') {
      // Without this skip, the escape's letter would join the word after it: a backslash, "n" and
      // "pin" would be read as "npin", which the whole-name match misses. A backslash at the very
      // end moves the index past the size, which the loop condition allows for.
      at += 2;  // an escape's letter ("\n", "\u") starts no name
      continue;
    }
    if (!isNameByte(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && isNameByte(text[at])) ++at;
    // The test runs on the complete run, since the whole-name matches need both ends of the word.
    if (isSecretMember(text.substr(start, at - start))) return true;
  }
  return false;
}

namespace {

// Whether a secret member is anywhere in the value: most signals have none and are written
// without a copy.
// A changed setting names its key in "name" and carries the new value in "value".
bool isSecretSetting(const JsonNode& object) {
  // In {"name":"mnemonic","value":"..."} the key "value" says nothing by itself; it counts as
  // secret because of its sibling "name".
  const auto name = object.find("name");
  return name != object.end() && name->is_string() &&
         isSecretMember(name->get_ref<const std::string&>()) && object.contains("value");
}

// JSON carried as the text of a string member ({"message":"{\"password\":...}"}): an object
// or an array read as a tree; nothing for any other text.
std::optional<JsonNode> embeddedJson(const JsonNode& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  // Looking at the first character that is not white space spares a parse for ordinary text, and
  // keeps bare numbers or words from being taken as embedded JSON.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || (text[first] != '{' && text[first] != '[')) return std::nullopt;
  auto tree = parseSignalText(text);
  if (!tree || !(tree->is_object() || tree->is_array())) return std::nullopt;
  return tree;
}

// Must find whatever redactSecrets would hide: when this returns false, signalTextForLog writes
// the signal unchanged. A new rule belongs in both functions.
bool holdsSecret(const JsonNode& value) {
  if (const auto inner = embeddedJson(value)) return holdsSecret(*inner);
  // Text that is no JSON tree (cut, broken, encoded twice) is not looked into: naming a
  // secret is enough.
  if (value.is_string()) return namesSecret(value.get_ref<const std::string&>());
  // Names are tested before values, so a secret member counts whatever its value is, even null or
  // an empty object.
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

// Rewrites the tree in place, so it is given a copy of the signal. Embedded text without a secret
// keeps its exact spelling; embedded text with one is rewritten in compact form.
void redactSecrets(JsonNode& value) {
  if (auto inner = embeddedJson(value)) {
    // Written back as the text it was carried as, its secrets hidden.
    if (holdsSecret(*inner)) {
      redactSecrets(*inner);
      value = compactText(*inner);
    }
    return;
  }
  if (value.is_string()) {
    if (namesSecret(value.get_ref<const std::string&>())) value = std::string(kRedacted);
    return;
  }
  if (value.is_object()) {
    // Settled before the loop because the loop can destroy the evidence: the text "mnemonic" under
    // "name" is itself replaced by kRedacted, after which the object would no longer look like a
    // secret setting when "value" is reached.
    const bool secretSetting = isSecretSetting(value);
    for (auto& [name, inner] : value.items()) {
      if (isSecretMember(name) || (secretSetting && name == "value")) {
        // The whole value is replaced, so an object or array under a secret name leaves no trace
        // of its shape.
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
  // This "data" is removed whole rather than searched, so hiding it does not depend on the names
  // of the members inside it.
  const bool pairingData =
      pairing && event != nullptr && hasMember(*event, "data") &&
      localPairingEventTypeOf(*event) == LocalPairingEventType::EventReceivedAccount;
  // The common case returns here without copying the tree. The copy below is needed because the
  // caller's signal is const and must keep its real values.
  if (!pairingData && !holdsSecret(signal)) return compactText(signal);
  JsonNode redacted = signal;
  if (pairingData) redacted["event"].erase("data");
  redactSecrets(redacted);
  return compactText(redacted);
}

std::string signalTextForLog(std::string_view signal) {
  const auto tree = parseSignalText(signal);
  // A text that does not parse gives an empty string, so raw text is not passed on to the log.
  return tree ? signalTextForLog(*tree) : std::string();
}

// Declared ahead because the LocalPairingAccountData table names it before its definition near the
// end.
void readAccountTree(core::json::JsonReader& r, services::accounts::AccountDto& account);

namespace {

// The members of a pairing event; "data" is read once its type is known.
struct PairingEvent {
  std::string type;
  // Kept wide until fromEvent has checked the range 1 to 5: cast straight to the one-byte
  // LocalPairingAction, 257 would wrap to 1 and pass for ActionConnect. Other numbers leave
  // ActionUnknown.
  std::int64_t action = 0;
  std::string error;
  // A view, not a copy, so it has to be read while the text behind it is alive. It is empty when
  // the event has no "data".
  std::optional<std::string_view> data;
};

void readValueText(JsonReader& r, std::optional<std::string_view>& text) {
  // The members of a JSON object may come in any order, so "data" can arrive before "type". Its
  // text is set aside here and read once fromEvent knows the type.
  text = skipValueText(r);
}

constexpr auto describeRecord(RecordTag<PairingEvent>) {
  using R = PairingEvent;
  return record<R>("PairingEvent", field("type", &R::type), field("action", &R::action),
                   field("error", &R::error), field("data", &R::data, readValueText));
}

}  // namespace

constexpr auto describeRecord(RecordTag<LocalPairingAccountData>) {
  using R = LocalPairingAccountData;
  return record<R>("LocalPairingAccountData:ObjectType",
                   field("account", &R::account, readAccountTree), field("password", &R::password),
                   field("chatKey", &R::chatKey), field("quenletPairings", &R::quenletPairings));
}

// Read where the reader stands; a value that is not an object gives an empty record.
template <class T>
void readRecordOfAnyValue(JsonReader& r, std::shared_ptr<T>& value) {
  // Filled aside, so a throw leaves the old pointer in place; after a normal return the pointer is
  // never null.
  auto fresh = std::make_shared<T>();
  readValue(r, *fresh);
  value = std::move(fresh);
}

// Works in two passes: the event's own members first, then the kept text of "data" with a second
// reader chosen by the event type.
std::shared_ptr<LocalPairingSignal> LocalPairingSignal::fromEvent(std::string_view signalText,
                                                                  JsonReader* event) {
  auto out = std::make_shared<LocalPairingSignal>();
  out->signalType = SignalType::LocalPairing;
  if (event == nullptr) throw core::KeyError("key not found: event");
  JsonReader& r = *event;
  if (peekValueKind(r) != JsonValueKind::Object) raiseKindExpected(JsonValueKind::Object, "event");
  PairingEvent ev;
  readRecordValue(r, ev);
  out->eventType = localPairingEventTypeNamed(ev.type);
  // Every declared action is accepted, the keystore-files transfer included.
  if (ev.action >= 1 && ev.action <= 5) out->action = static_cast<LocalPairingAction>(ev.action);
  out->error = std::move(ev.error);

  // Logged before "data" is read, so the event is on record even if reading it throws. The signal
  // goes through signalTextForLog because a "received-account" event carries the account's
  // password and chat key.
  LOG_DEBUG(topics::signalsManager, "local pairing event", "type", out->eventType, "action",
            out->action, "error", out->error, "event", signalTextForLog(signalText));

  if (!ev.data) return out;
  TextReader data(*ev.data, r.flags);
  // At most one of installation, transferredKeypairs and accountData is filled, by type; for the
  // other types "data" is ignored.
  switch (out->eventType) {
    case LocalPairingEventType::EventReceivedInstallation:
      readRecordOfAnyValue(data.reader, out->installation);
      break;
    case LocalPairingEventType::EventReceivedKeystoreFiles:
      readTextsIfArray(data.reader, out->transferredKeypairs);
      break;
    case LocalPairingEventType::EventReceivedAccount:
      readRecordOfAnyValue(data.reader, out->accountData);
      break;
    default:
      break;
  }
  return out;
}

namespace {

// The status of one provider: "Invalid enum value: <text>" for a text that names none.
void readProviderStatusValue(JsonReader& r, ProviderStatusValue& out) {
  std::string status;
  readValue(r, status);
  for (auto value :
       {ProviderStatusValue::unknown, ProviderStatusValue::up, ProviderStatusValue::down}) {
    if (core::json::sameEnumText(status, enumName(value))) {
      out = value;
      return;
    }
  }
  // An unknown text is an error and does not fall back to ProviderStatusValue::unknown, which
  // stands for the provider's own report of "unknown".
  throw core::ValueError("Invalid enum value: " + status);
}

}  // namespace

constexpr auto describeRecord(RecordTag<ProviderStatus>) {
  using R = ProviderStatus;
  // Everything but "last_error" is required; without it lastError stays empty. totalDuration is in
  // milliseconds, which only the JSON name says.
  return record<R>("ProviderStatus:ObjectType", field("name", &R::name).required(),
                   field("last_success_at", &R::lastSuccessAt).required(),
                   field("last_error_at", &R::lastErrorAt).required(),
                   field("last_error", &R::lastError),
                   field("status", &R::status, readProviderStatusValue).required(),
                   field("total_duration_ms", &R::totalDuration).required(),
                   field("total_requests", &R::totalRequests).required(),
                   field("total_timeout_count", &R::totalTimeoutCount).required(),
                   field("total_error_count", &R::totalErrorCount).required());
}

namespace {

void readProviderStatus(JsonReader& r, std::shared_ptr<ProviderStatus>& status) {
  status = toProviderStatus(r);
}

constexpr std::string_view kHealthSignal = "networks.blockchainHealthChanged";

// Reads an object whose members are entries by chain id: an entry whose chain id or value
// cannot be read is left out with an ERROR, the others are kept.
template <class Value, class ReadValue>
void readByChain(JsonReader& r, std::map<std::int64_t, Value>& byChain, std::string_view member,
                 ReadValue readOne) {
  if (peekValueKind(r) != JsonValueKind::Object) raiseKindExpected(JsonValueKind::Object, member);
  const ListSite site{topics::signalsManager, kHealthSignal, member};
  // The caller's map is replaced at the end, so a throw that escapes the loop leaves it untouched.
  std::map<std::int64_t, Value> entries;
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    const std::string name(walk.key(scratch));
    // Taken after the key and before the value, because a failure can come with the value still
    // unread (a bad chain id) or halfway through it.
    const ElementStart start(r);
    try {
      // Converted inside the try, so a key that is no integer costs its own entry and not the
      // whole map.
      const std::int64_t chainId = integerKey(name);
      Value value{};
      readOne(r, value, name);
      // Stored after a complete read: a repeated chain id takes the last value that could be read,
      // and a failed repeat does not erase an earlier good one.
      entries.insert_or_assign(chainId, std::move(value));
    } catch (const core::Error& error) {
      start.leaveOut(r, site, error, name);
    }
  }
  byChain = std::move(entries);
}

void readStatusPerChain(JsonReader& r,
                        std::map<std::int64_t, std::shared_ptr<ProviderStatus>>& byChain) {
  readByChain(r, byChain, "statusPerChain",
              [](JsonReader& reader, std::shared_ptr<ProviderStatus>& status, std::string_view) {
                status = toProviderStatus(reader);
              });
}

// Each chain's providers by name; a provider that cannot be read is left out alone.
void readStatusPerProvider(
    JsonReader& r,
    std::map<std::int64_t, std::map<std::string, std::shared_ptr<ProviderStatus>>>& byChain) {
  constexpr std::string_view kMember = "statusPerChainPerProvider";
  readByChain(
      r, byChain, kMember,
      [&](JsonReader& reader, std::map<std::string, std::shared_ptr<ProviderStatus>>& providers,
          std::string_view chain) {
        // This throw is caught in readByChain, so a chain with a wrong value is dropped alone. The
        // message names the chain, as the member name would not tell which one failed.
        if (peekValueKind(reader) != JsonValueKind::Object)
          raiseKindExpected(JsonValueKind::Object, chain);
        const ListSite site{topics::signalsManager, kHealthSignal, kMember};
        ObjectWalk walk(reader);
        std::string scratch;
        while (walk.next()) {
          std::string provider(walk.key(scratch));
          const ElementStart start(reader);
          try {
            // If toProviderStatus throws, the name has not been moved from yet, since std::move
            // only casts and the insertion has not begun; the catch below can still log it. When
            // each provider of a chain fails, the chain stays with an empty map.
            providers.insert_or_assign(std::move(provider), toProviderStatus(reader));
          } catch (const core::Error& error) {
            start.leaveOut(reader, site, error, provider);
          }
        }
      });
}

}  // namespace

constexpr auto describeRecord(RecordTag<BlockchainStatus>) {
  using R = BlockchainStatus;
  // All three members must be present, though an empty object will do for either map. The leniency
  // applies to the entries inside the maps, not to the maps themselves.
  return record<R>(
      "BlockchainStatus:ObjectType", field("status", &R::status, readProviderStatus).required(),
      field("statusPerChain", &R::statusPerChain, readStatusPerChain).required(),
      field("statusPerChainPerProvider", &R::statusPerChainPerProvider, readStatusPerProvider)
          .required());
}

std::shared_ptr<ProviderStatus> toProviderStatus(JsonReader& r) {
  // The message says "status" for the providers inside the maps too; there, the log site and the
  // entry's name tell them apart.
  if (peekValueKind(r) != JsonValueKind::Object) raiseKindExpected(JsonValueKind::Object, "status");
  auto out = std::make_shared<ProviderStatus>();
  readRecordValue(r, *out);
  return out;
}

std::shared_ptr<BlockchainStatus> toBlockchainStatus(JsonReader& r) {
  if (peekValueKind(r) != JsonValueKind::Object) raiseKindExpected(JsonValueKind::Object, "event");
  auto out = std::make_shared<BlockchainStatus>();
  readRecordValue(r, *out);
  return out;
}

void readAccountTree(JsonReader& r, services::accounts::AccountDto& account) {
  // The value is read whole into a tree because toAccountDto works on trees. A null is consumed
  // like any other value but leaves the account as it was.
  const JsonNode tree = readJsonNode(r);
  if (!tree.is_null()) services::accounts::toAccountDto(tree, account);
}

// Follows readAccountTree: null leaves the settings as they were.
void readSettingsTree(JsonReader& r, services::accounts::SettingsDto& settings) {
  const JsonNode tree = readJsonNode(r);
  if (!tree.is_null()) services::accounts::toSettingsDto(tree, settings);
}

void readSettingsFieldTree(JsonReader& r, services::accounts::SettingsFieldDto& field) {
  // Unlike the two readers above, null is not filtered out here and reaches toSettingsFieldDto.
  services::accounts::toSettingsFieldDto(readJsonNode(r), field);
}

void readImageList(JsonReader& r, services::contacts::ContactImages& images) {
  const JsonNode tree = readJsonNode(r);
  // A value of another kind is consumed and ignored, so the images keep what they held.
  if (tree.is_array()) images = services::contacts::toImagesFromList(tree);
}

}  // namespace backend::signals
