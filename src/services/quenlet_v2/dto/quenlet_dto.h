#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/json/string_enum.h"

// The card library's actions and the records read from its replies and
// status signals. Every reader is lenient: a member that is missing or of
// another JSON kind leaves its field at the default, and a value that is not
// an object leaves the whole record so; only a few texts are normalised.
namespace services::quenlet_v2 {

using core::json::JsonNode;

// The ordinal is the code callers pass; the name is the wire form.
enum class QuenletAction : std::uint8_t {
  Start = 0,
  Stop = 1,
  GenerateMnemonic = 2,
  LoadMnemonic = 3,
  Authorize = 4,
  Initialize = 5,
  ExportRecoverKeys = 6,
  ExportLoginKeys = 7,
  FactoryReset = 8,
  GetMetadata = 9,
  StoreMetadata = 10,
  CancelCurrentOperation = 11,
  ExportPublicKey = 12,
  ExportExtendedPublicKey = 13,
  Login = 14,
  Recover = 15,
  ChangeQuenletPIN = 16,
  ChangeQuenletPUK = 17,
  UnblockUsingPUK = 18,
  GetQuenletMetadata = 19,
  StoreQuenletMetadata = 20,
  Sign = 21,
  FactoryResetQuenlet = 22,
  Load = 23,
};

constexpr auto describeEnum(core::json::EnumTag<QuenletAction>) {
  using A = QuenletAction;
  return core::json::enumTexts<QuenletAction>(
      "QuenletAction", {{A::Start, "Start"},
                        {A::Stop, "Stop"},
                        {A::GenerateMnemonic, "GenerateMnemonic"},
                        {A::LoadMnemonic, "LoadMnemonic"},
                        {A::Authorize, "Authorize"},
                        {A::Initialize, "Initialize"},
                        {A::ExportRecoverKeys, "ExportRecoverKeys"},
                        {A::ExportLoginKeys, "ExportLoginKeys"},
                        {A::FactoryReset, "FactoryReset"},
                        {A::GetMetadata, "GetMetadata"},
                        {A::StoreMetadata, "StoreMetadata"},
                        {A::CancelCurrentOperation, "CancelCurrentOperation"},
                        {A::ExportPublicKey, "ExportPublicKey"},
                        {A::ExportExtendedPublicKey, "ExportExtendedPublicKey"},
                        {A::Login, "Login"},
                        {A::Recover, "Recover"},
                        {A::ChangeQuenletPIN, "ChangeQuenletPIN"},
                        {A::ChangeQuenletPUK, "ChangeQuenletPUK"},
                        {A::UnblockUsingPUK, "UnblockUsingPUK"},
                        {A::GetQuenletMetadata, "GetQuenletMetadata"},
                        {A::StoreQuenletMetadata, "StoreQuenletMetadata"},
                        {A::Sign, "Sign"},
                        {A::FactoryResetQuenlet, "FactoryResetQuenlet"},
                        {A::Load, "Load"}});
}

// The action whose name is exactly `name`.
std::optional<QuenletAction> quenletActionNamed(std::string_view name);

// The card library's own state; each member's text is its wire form.
enum class QuenletLibraryState : std::uint8_t {
  UnknownReaderState = 0,
  NoPCSC = 1,
  InternalError = 2,
  NoReadersFound = 3,
  ReaderConnectionError = 4,
  WaitingForReader = 5,
  WaitingForCard = 6,
  ConnectingCard = 7,
  ConnectionError = 8,
  NotQuenlet = 9,
  PairingError = 10,
  EmptyQuenlet = 11,
  NoAvailablePairingSlots = 12,
  BlockedPIN = 13,
  BlockedPUK = 14,
  FactoryResetting = 15,
  Ready = 16,
  Authorized = 17,
  Cancelled = 18,
};

constexpr auto describeEnum(core::json::EnumTag<QuenletLibraryState>) {
  using S = QuenletLibraryState;
  return core::json::enumTexts<QuenletLibraryState>(
      "QuenletLibraryState", {{S::UnknownReaderState, "unknown-reader-state"},
                              {S::NoPCSC, "no-pcsc"},
                              {S::InternalError, "internal-error"},
                              {S::NoReadersFound, "no-readers-found"},
                              {S::ReaderConnectionError, "reader-connection-error"},
                              {S::WaitingForReader, "waiting-for-reader"},
                              {S::WaitingForCard, "waiting-for-card"},
                              {S::ConnectingCard, "connecting-card"},
                              {S::ConnectionError, "connection-error"},
                              {S::NotQuenlet, "not-quenlet"},
                              {S::PairingError, "pairing-error"},
                              {S::EmptyQuenlet, "empty-quenlet"},
                              {S::NoAvailablePairingSlots, "no-available-pairing-slots"},
                              {S::BlockedPIN, "blocked-pin"},
                              {S::BlockedPUK, "blocked-puk"},
                              {S::FactoryResetting, "factory-resetting"},
                              {S::Ready, "ready"},
                              {S::Authorized, "authorized"},
                              {S::Cancelled, "cancelled"}});
}

// The client's coarser reader state.
enum class QuenletReaderState : std::uint8_t {
  UnknownReaderState = 0,
  NoPCSCService = 1,
  PluginReader = 2,
  InsertQuenlet = 3,
  ReadingQuenlet = 4,
  NotQuenlet = 5,
  MaxPairingSlotsReached = 6,
  BlockedPIN = 7,
  BlockedPUK = 8,
  FactoryResetting = 9,
  NotEmpty = 10,
  Empty = 11,
  Authorized = 12,
  Cancelled = 13,
};

QuenletReaderState readerStateOf(QuenletLibraryState state);

// The library state a "state" text names: the first character exactly, the
// rest with ASCII letters in any case and underscores of the text ignored.
std::optional<QuenletLibraryState> matchLibraryState(std::string_view text);

struct QuenletInfo {
  bool initialized = false;
  std::string instanceUID;
  std::string version;
  std::int64_t availableSlots = 0;
  std::string keyUID;  // "0x" put in front when missing, unless empty
};

struct QuenletStatus {
  std::int64_t remainingAttemptsPIN = 0;
  std::int64_t remainingAttemptsPUK = 0;
  bool keyInitialized = false;
  std::string path;
};

struct QuenletWalletAccount {
  std::string path;
  std::string address;
  std::string publicKey;  // "0x" put in front when missing
};

struct QuenletMetadata {
  std::string name;
  std::vector<QuenletWalletAccount> walletAccounts;
};

struct QuenletEvent {
  QuenletLibraryState stateString = QuenletLibraryState::UnknownReaderState;
  QuenletReaderState state = QuenletReaderState::UnknownReaderState;
  QuenletInfo quenletInfo;
  QuenletStatus quenletStatus;
  QuenletMetadata metadata;
};

struct QuenletKeyPair {
  std::string address;
  std::string publicKey;  // "0x" put in front when missing, so an empty one reads "0x"
  std::string privateKey;
};

struct QuenletExtendedKey {
  std::string address;
  std::string publicKey;
  std::string chainCode;
  std::string xpub;
};

struct QuenletExportedKeys {
  QuenletKeyPair eip1581Key;
  QuenletKeyPair encryptionKey;
  QuenletKeyPair masterKey;
  QuenletKeyPair walletKey;
  QuenletKeyPair walletRootKey;
  QuenletKeyPair whisperKey;
  std::string masterKeyAddress;  // not read; the holder sets it
  QuenletExtendedKey extendedPublicKey;
};

struct QuenletExportResult {
  QuenletExtendedKey extendedPublicKey;
  std::string masterKeyAddress;
};

struct QuenletExportedPublicKeys {
  std::string masterKeyAddress;
  std::vector<QuenletKeyPair> keys;
};

struct QuenletSignature {
  std::string r;
  std::string s;
  std::int64_t v = 0;
};

QuenletEvent toQuenletEvent(const JsonNode& json);
QuenletMetadata toQuenletMetadata(const JsonNode& json);
QuenletKeyPair toQuenletKeyPair(const JsonNode& json);
QuenletExtendedKey toQuenletExtendedKey(const JsonNode& json);
QuenletExportedKeys toQuenletExportedKeys(const JsonNode& json);
QuenletExportResult toQuenletExportResult(const JsonNode& json);
// The keys come under "exportedKeys".
QuenletExportedPublicKeys toQuenletExportedPublicKeys(const JsonNode& json);
QuenletSignature toQuenletSignature(const JsonNode& json);

}  // namespace services::quenlet_v2
