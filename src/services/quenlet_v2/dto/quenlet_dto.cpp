/*
 * Turns quenlet JSON into typed records. Each describeRecord table ties JSON keys to members, and
 * the conversion functions near the end read a whole value through them; a few fields have readers
 * of their own that add a hex prefix or match a state text. Two conversions do more after reading:
 * an event gets its reader state from its library state, and exported keys pass through a private
 * record that settles which of two names counts. No state is kept between calls.
 */
#include "services/quenlet_v2/dto/quenlet_dto.h"

#include "core/json/enum_text_match.h"
#include "core/json/field_table.h"
#include "core/json/present_field.h"

namespace services::quenlet_v2 {

namespace json = core::json;
using json::field;
using json::JsonReader;

namespace {

// Case matters: only a lower-case "0x" counts as the prefix.
bool hasHexPrefix(std::string_view text) {
  return text.starts_with("0x");
}

// "0x" in front of a text that does not begin with it.
std::string prefixed(std::string text) {
  // "04ab" becomes "0x04ab" and "0x04ab" stays as it is, so a second pass changes nothing. An
  // empty text would become "0x", which is why readKeyUid tests for that first.
  return hasHexPrefix(text) ? text : "0x" + text;
}

// A key uid gets the prefix unless it is empty.
void readKeyUid(JsonReader& r, std::string& keyUid) {
  json::readValue(r, keyUid);
  if (!keyUid.empty()) keyUid = prefixed(std::move(keyUid));
}

// A public key that is there as a text gets the prefix when it lacks it.
void readPublicKey(JsonReader& r, std::string& publicKey) {
  // Cleared before the kind is known, so that a value of another kind leaves an empty key and not
  // an earlier one.
  publicKey.clear();
  if (json::peekValueKind(r) != json::JsonValueKind::String) {
    // The unwanted value must still be consumed, or the reader would stand on it when the next
    // field is due.
    json::skipValue(r);
    return;
  }
  // An empty text is prefixed too and becomes "0x", where readKeyUid would leave it empty.
  publicKey = prefixed(json::readString(r));
}

// The library state a "state" text names; any other text or kind leaves the first state.
void readLibraryState(JsonReader& r, QuenletLibraryState& state) {
  std::string text;
  json::readValue(r, text);
  // A state text missing from the enum's table therefore does not fail the event; it reads as
  // UnknownReaderState.
  state = matchLibraryState(text).value_or(QuenletLibraryState::UnknownReaderState);
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<QuenletInfo>) {
  using R = QuenletInfo;
  return json::record<R>("QuenletInfo", field("initialized", &R::initialized),
                         field("instanceUID", &R::instanceUID), field("version", &R::version),
                         field("availableSlots", &R::availableSlots),
                         field("keyUID", &R::keyUID, readKeyUid));
}

constexpr auto describeRecord(json::RecordTag<QuenletStatus>) {
  using R = QuenletStatus;
  return json::record<R>("QuenletStatus", field("remainingAttemptsPIN", &R::remainingAttemptsPIN),
                         field("remainingAttemptsPUK", &R::remainingAttemptsPUK),
                         field("keyInitialized", &R::keyInitialized), field("path", &R::path));
}

constexpr auto describeRecord(json::RecordTag<QuenletWalletAccount>) {
  using R = QuenletWalletAccount;
  return json::record<R>("QuenletWalletAccount", field("path", &R::path),
                         field("address", &R::address),
                         field("publicKey", &R::publicKey, readPublicKey));
}

// The JSON key "wallets" fills walletAccounts; the two names differ, so search for both.
constexpr auto describeRecord(json::RecordTag<QuenletMetadata>) {
  using R = QuenletMetadata;
  return json::record<R>("QuenletMetadata", field("name", &R::name),
                         field("wallets", &R::walletAccounts));
}

// The reader state follows from the library state once the event is read.
constexpr auto describeRecord(json::RecordTag<QuenletEvent>) {
  using R = QuenletEvent;
  // Despite its name, stateString holds a QuenletLibraryState, not text. The member named state
  // has no entry here; toQuenletEvent fills it, so an event read through this table alone lacks
  // its reader state.
  return json::record<R>("QuenletEvent", field("state", &R::stateString, readLibraryState),
                         field("quenletInfo", &R::quenletInfo),
                         field("quenletStatus", &R::quenletStatus),
                         field("metadata", &R::metadata));
}

// Only the public key has the prefix reader; address and private key have none.
constexpr auto describeRecord(json::RecordTag<QuenletKeyPair>) {
  using R = QuenletKeyPair;
  return json::record<R>("QuenletKeyPair", field("address", &R::address),
                         field("publicKey", &R::publicKey, readPublicKey),
                         field("privateKey", &R::privateKey));
}

// The public key has no prefix reader here, unlike the one in QuenletKeyPair, so do not expect
// both to have the same form.
constexpr auto describeRecord(json::RecordTag<QuenletExtendedKey>) {
  using R = QuenletExtendedKey;
  return json::record<R>("QuenletExtendedKey", field("address", &R::address),
                         field("publicKey", &R::publicKey), field("chainCode", &R::chainCode),
                         field("xpub", &R::xpub));
}

constexpr auto describeRecord(json::RecordTag<QuenletExportResult>) {
  using R = QuenletExportResult;
  return json::record<R>("QuenletExportResult", field("extendedPublicKey", &R::extendedPublicKey),
                         field("masterKeyAddress", &R::masterKeyAddress));
}

// The JSON key "exportedKeys" fills the member keys.
constexpr auto describeRecord(json::RecordTag<QuenletExportedPublicKeys>) {
  using R = QuenletExportedPublicKeys;
  return json::record<R>("QuenletExportedPublicKeys",
                         field("masterKeyAddress", &R::masterKeyAddress),
                         field("exportedKeys", &R::keys));
}

constexpr auto describeRecord(json::RecordTag<QuenletSignature>) {
  using R = QuenletSignature;
  return json::record<R>("QuenletSignature", field("r", &R::r), field("s", &R::s),
                         field("v", &R::v));
}

namespace {

// Most keys come under one of two names: the first when it is there, whatever it holds, else
// the second.
struct ExportedKeysReading {
  // Optional, so that a key that is there but blank can be told from one that is absent; eitherKey
  // depends on this difference.
  std::optional<QuenletKeyPair> eip1581;
  std::optional<QuenletKeyPair> eip1581Key;
  std::optional<QuenletKeyPair> encryptionPrivateKey;
  std::optional<QuenletKeyPair> encryptionKey;
  // These keys come under a single name, so no choice has to be made and a plain record is enough.
  QuenletKeyPair masterKey;
  QuenletKeyPair walletKey;
  QuenletKeyPair walletRootKey;
  std::optional<QuenletKeyPair> whisperPrivateKey;
  std::optional<QuenletKeyPair> whisperKey;
  QuenletExtendedKey extendedPublicKey;
};

// The type text is that of the public record, not of this private struct. Each optional member
// uses readPresent, which gives eitherKey its presence test.
constexpr auto describeRecord(json::RecordTag<ExportedKeysReading>) {
  using R = ExportedKeysReading;
  using json::readPresent;
  return json::record<R>(
      "QuenletExportedKeys", field("eip1581", &R::eip1581, readPresent<QuenletKeyPair>),
      field("eip1581Key", &R::eip1581Key, readPresent<QuenletKeyPair>),
      field("encryptionPrivateKey", &R::encryptionPrivateKey, readPresent<QuenletKeyPair>),
      field("encryptionKey", &R::encryptionKey, readPresent<QuenletKeyPair>),
      field("masterKey", &R::masterKey), field("walletKey", &R::walletKey),
      field("walletRootKey", &R::walletRootKey),
      field("whisperPrivateKey", &R::whisperPrivateKey, readPresent<QuenletKeyPair>),
      field("whisperKey", &R::whisperKey, readPresent<QuenletKeyPair>),
      field("extendedPublicKey", &R::extendedPublicKey));
}

// Presence decides, not content: if the first is there with an empty address and the second is
// complete, the first still wins. With neither, the result is an empty pair. The chosen key is
// moved out, so use each pair of optionals once.
QuenletKeyPair eitherKey(std::optional<QuenletKeyPair>& first,
                         std::optional<QuenletKeyPair>& second) {
  if (first) return std::move(*first);
  if (second) return std::move(*second);
  return {};
}

}  // namespace

// Compares the text exactly, unlike matchLibraryState, which goes through sameEnumText. An unknown
// name gives nullopt, and the caller must handle it.
std::optional<QuenletAction> quenletActionNamed(std::string_view name) {
  for (const auto& [action, text] : core::json::kEnumTexts<QuenletAction>.members)
    if (text == name) return action;
  return std::nullopt;
}

// Several library states fold into one reader state, so the result cannot be mapped back; keep the
// library state where the exact cause matters. There is no default case, which lets the compiler
// warn when a new library state has no mapping.
QuenletReaderState readerStateOf(QuenletLibraryState state) {
  using L = QuenletLibraryState;
  using R = QuenletReaderState;
  switch (state) {
    case L::UnknownReaderState:
    case L::InternalError:
    case L::NoReadersFound:
    case L::ReaderConnectionError:
      return R::UnknownReaderState;
    // Connection and pairing errors share the state of a missing PC/SC service, so only the
    // library state tells them apart.
    case L::NoPCSC:
    case L::ConnectionError:
    case L::PairingError:
      return R::NoPCSCService;
    case L::WaitingForReader:
      return R::PluginReader;
    case L::WaitingForCard:
      return R::InsertQuenlet;
    case L::ConnectingCard:
      return R::ReadingQuenlet;
    case L::NotQuenlet:
      return R::NotQuenlet;
    case L::EmptyQuenlet:
      return R::Empty;
    case L::NoAvailablePairingSlots:
      return R::MaxPairingSlotsReached;
    case L::BlockedPIN:
      return R::BlockedPIN;
    case L::BlockedPUK:
      return R::BlockedPUK;
    case L::FactoryResetting:
      return R::FactoryResetting;
    // Ready says no more than that the quenlet is not empty; Authorized is a state of its own.
    case L::Ready:
      return R::NotEmpty;
    case L::Authorized:
      return R::Authorized;
    case L::Cancelled:
      return R::Cancelled;
  }
  // Reached only by a value outside the listed cases, such as a number cast to the enum.
  return R::UnknownReaderState;
}

std::optional<QuenletLibraryState> matchLibraryState(std::string_view text) {
  // An empty text is settled here, so it is never compared with the table's names.
  if (text.empty()) return std::nullopt;
  for (const auto& [state, name] : core::json::kEnumTexts<QuenletLibraryState>.members) {
    // The first match in table order wins.
    if (core::json::sameEnumText(text, name)) return state;
  }
  return std::nullopt;
}

QuenletEvent toQuenletEvent(const JsonNode& json) {
  auto event = json::readLeniently<QuenletEvent>(json);
  // Must follow the read, since it depends on the library state just filled in: WaitingForCard,
  // for example, gives InsertQuenlet.
  event.state = readerStateOf(event.stateString);
  return event;
}

QuenletMetadata toQuenletMetadata(const JsonNode& json) {
  return json::readLeniently<QuenletMetadata>(json);
}

QuenletKeyPair toQuenletKeyPair(const JsonNode& json) {
  return json::readLeniently<QuenletKeyPair>(json);
}

QuenletExtendedKey toQuenletExtendedKey(const JsonNode& json) {
  return json::readLeniently<QuenletExtendedKey>(json);
}

QuenletExportedKeys toQuenletExportedKeys(const JsonNode& json) {
  // Read into the private record first because the public one has a single member for each key and
  // could not show which name it came under.
  auto read = json::readLeniently<ExportedKeysReading>(json);
  QuenletExportedKeys keys;
  // The order of the arguments sets the priority: "eip1581" is preferred to "eip1581Key", and
  // likewise the "PrivateKey" names to the shorter ones below.
  keys.eip1581Key = eitherKey(read.eip1581, read.eip1581Key);
  keys.encryptionKey = eitherKey(read.encryptionPrivateKey, read.encryptionKey);
  keys.masterKey = std::move(read.masterKey);
  keys.walletKey = std::move(read.walletKey);
  keys.walletRootKey = std::move(read.walletRootKey);
  keys.whisperKey = eitherKey(read.whisperPrivateKey, read.whisperKey);
  keys.extendedPublicKey = std::move(read.extendedPublicKey);
  return keys;
}

QuenletExportResult toQuenletExportResult(const JsonNode& json) {
  return json::readLeniently<QuenletExportResult>(json);
}

QuenletExportedPublicKeys toQuenletExportedPublicKeys(const JsonNode& json) {
  return json::readLeniently<QuenletExportedPublicKeys>(json);
}

// The parts r, s and v have no prefix reader, so do not count on a "0x" being added.
QuenletSignature toQuenletSignature(const JsonNode& json) {
  return json::readLeniently<QuenletSignature>(json);
}

}  // namespace services::quenlet_v2
