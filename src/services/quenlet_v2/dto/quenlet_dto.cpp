#include "services/quenlet_v2/dto/quenlet_dto.h"

#include "core/json/reading.h"
#include "core/json/enum_text_match.h"

namespace services::quenlet_v2 {

namespace {

using core::json::member;
using core::json::optBool;
using core::json::optInt;
using core::json::optText;

bool hasHexPrefix(std::string_view text) {
  return text.starts_with("0x");
}

// "0x" in front of a text that does not begin with it.
std::string prefixed(std::string text) {
  return hasHexPrefix(text) ? text : "0x" + text;
}

QuenletInfo toQuenletInfo(const JsonNode& json) {
  QuenletInfo info;
  if (!json.is_object()) return info;
  info.initialized = optBool(json, "initialized");
  info.instanceUID = optText(json, "instanceUID");
  info.version = optText(json, "version");
  info.availableSlots = optInt(json, "availableSlots");
  info.keyUID = optText(json, "keyUID");
  if (!info.keyUID.empty()) info.keyUID = prefixed(std::move(info.keyUID));
  return info;
}

QuenletStatus toQuenletStatus(const JsonNode& json) {
  QuenletStatus status;
  if (!json.is_object()) return status;
  status.remainingAttemptsPIN = optInt(json, "remainingAttemptsPIN");
  status.remainingAttemptsPUK = optInt(json, "remainingAttemptsPUK");
  status.keyInitialized = optBool(json, "keyInitialized");
  status.path = optText(json, "path");
  return status;
}

// A public key that is there as a text gets the prefix when it lacks it.
std::string publicKeyOf(const JsonNode& json) {
  const JsonNode* value = member(json, "publicKey");
  return value != nullptr && value->is_string() ? prefixed(value->get<std::string>())
                                                : std::string();
}

QuenletWalletAccount toQuenletWalletAccount(const JsonNode& json) {
  QuenletWalletAccount account;
  if (!json.is_object()) return account;
  account.path = optText(json, "path");
  account.address = optText(json, "address");
  account.publicKey = publicKeyOf(json);
  return account;
}

// The member under the first name when present, whatever it holds, else the second.
const JsonNode* eitherMember(const JsonNode& json, std::string_view first,
                             std::string_view second) {
  const JsonNode* value = member(json, first);
  return value != nullptr ? value : member(json, second);
}

QuenletKeyPair keyPairIn(const JsonNode& json, std::string_view first, std::string_view second) {
  const JsonNode* value = eitherMember(json, first, second);
  return value != nullptr ? toQuenletKeyPair(*value) : QuenletKeyPair{};
}

}  // namespace

std::optional<QuenletAction> quenletActionNamed(std::string_view name) {
  for (const auto& [action, text] : core::json::kEnumTexts<QuenletAction>.members)
    if (text == name) return action;
  return std::nullopt;
}

QuenletReaderState readerStateOf(QuenletLibraryState state) {
  using L = QuenletLibraryState;
  using R = QuenletReaderState;
  switch (state) {
    case L::UnknownReaderState:
    case L::InternalError:
    case L::NoReadersFound:
    case L::ReaderConnectionError:
      return R::UnknownReaderState;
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
    case L::Ready:
      return R::NotEmpty;
    case L::Authorized:
      return R::Authorized;
    case L::Cancelled:
      return R::Cancelled;
  }
  return R::UnknownReaderState;
}

std::optional<QuenletLibraryState> matchLibraryState(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (const auto& [state, name] : core::json::kEnumTexts<QuenletLibraryState>.members) {
    if (core::json::sameEnumText(text, name)) return state;
  }
  return std::nullopt;
}

QuenletEvent toQuenletEvent(const JsonNode& json) {
  QuenletEvent event;
  if (!json.is_object()) return event;
  if (auto state = matchLibraryState(optText(json, "state"))) {
    event.stateString = *state;
    event.state = readerStateOf(*state);
  }
  if (const JsonNode* info = member(json, "quenletInfo")) event.quenletInfo = toQuenletInfo(*info);
  if (const JsonNode* status = member(json, "quenletStatus"))
    event.quenletStatus = toQuenletStatus(*status);
  if (const JsonNode* metadata = member(json, "metadata"))
    event.metadata = toQuenletMetadata(*metadata);
  return event;
}

QuenletMetadata toQuenletMetadata(const JsonNode& json) {
  QuenletMetadata metadata;
  if (!json.is_object()) return metadata;
  metadata.name = optText(json, "name");
  const JsonNode* wallets = member(json, "wallets");
  if (wallets != nullptr && wallets->is_array()) {
    for (const JsonNode& wallet : *wallets)
      metadata.walletAccounts.push_back(toQuenletWalletAccount(wallet));
  }
  return metadata;
}

QuenletKeyPair toQuenletKeyPair(const JsonNode& json) {
  QuenletKeyPair pair;
  if (!json.is_object()) return pair;
  pair.address = optText(json, "address");
  pair.publicKey = publicKeyOf(json);
  pair.privateKey = optText(json, "privateKey");
  return pair;
}

QuenletExtendedKey toQuenletExtendedKey(const JsonNode& json) {
  QuenletExtendedKey key;
  if (!json.is_object()) return key;
  key.address = optText(json, "address");
  key.publicKey = optText(json, "publicKey");
  key.chainCode = optText(json, "chainCode");
  key.xpub = optText(json, "xpub");
  return key;
}

QuenletExportedKeys toQuenletExportedKeys(const JsonNode& json) {
  QuenletExportedKeys keys;
  if (!json.is_object()) return keys;
  keys.eip1581Key = keyPairIn(json, "eip1581", "eip1581Key");
  keys.encryptionKey = keyPairIn(json, "encryptionPrivateKey", "encryptionKey");
  keys.masterKey = keyPairIn(json, "masterKey", "masterKey");
  keys.walletKey = keyPairIn(json, "walletKey", "walletKey");
  keys.walletRootKey = keyPairIn(json, "walletRootKey", "walletRootKey");
  keys.whisperKey = keyPairIn(json, "whisperPrivateKey", "whisperKey");
  if (const JsonNode* extended = member(json, "extendedPublicKey"))
    keys.extendedPublicKey = toQuenletExtendedKey(*extended);
  return keys;
}

}  // namespace services::quenlet_v2
