#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/signals/signal.h"
#include "core/json/field_table.h"
#include "core/json/reading.h"
#include "core/wipe.h"
#include "services/accounts/dto/account.h"
#include "services/chat/dto/status_update.h"
#include "services/contacts/dto/contacts.h"
#include "services/devices/dto/installation.h"

// Records of the node, local pairing, peer, discovery, filter, update, status time-out, backup
// and blockchain health signals.
namespace backend::signals {

using core::json::JsonNode;

struct NodeSignal : Signal {
  std::string error;
  services::accounts::AccountDto account;
  services::accounts::SettingsDto settings;
};

struct PeerStatsSignal : Signal {
  std::vector<std::string> peers;
};

struct Filter {
  std::string chatId;
  std::string symKeyId;
  bool listen = false;
  std::string filterId;
  std::string identity;
  std::string topic;
};

struct WhisperFilterSignal : Signal {
  std::vector<Filter> filters;
};

struct UpdateAvailableSignal : Signal {
  bool available = false;
  std::string version;
  std::string url;
};

struct DiscoverySummarySignal : Signal {
  std::vector<std::string> enodes;
};

struct BackedUpProfileDto {
  std::string displayName;
  services::contacts::ContactImages images;
};

struct BackedUpProfileSignal : Signal {
  BackedUpProfileDto backedUpProfile;
};

struct BackedUpSettingsSignal : Signal {
  services::accounts::SettingsFieldDto backedUpSettingField;
};

struct LocalBackupCompletedSignal : Signal {
  std::string fileName;
};

struct StatusUpdatesTimedoutSignal : Signal {
  std::vector<services::chat::StatusUpdateDto> statusUpdates;

  // Never fails: a malformed event is logged and gives the updates read before it.
  static std::shared_ptr<StatusUpdatesTimedoutSignal> fromEvent(const JsonNode& signal);
};

enum class LocalPairingEventType : std::int32_t {
  EventUnknown = -1,
  EventConnectionError = 0,
  EventConnectionSuccess = 1,
  EventTransferError = 2,
  EventTransferSuccess = 3,
  EventReceivedAccount = 4,
  EventReceivedInstallation = 5,
  EventProcessSuccess = 6,
  EventProcessError = 7,
  EventReceivedKeystoreFiles = 8,
  EventCompletedAndNodeReady = 9,
};

enum class LocalPairingAction : std::uint8_t {
  ActionUnknown = 0,
  ActionConnect = 1,
  ActionPairingAccount = 2,
  ActionSyncDevice = 3,
  ActionPairingInstallation = 4,
  ActionKeystoreFilesTransfer = 5,
};

std::string_view enumName(LocalPairingEventType value);
std::string_view enumName(LocalPairingAction value);

// Carries the paired account's password and chat key: never log it. Both are wiped with it.
struct LocalPairingAccountData {
  LocalPairingAccountData() = default;
  LocalPairingAccountData(const LocalPairingAccountData&) = default;
  LocalPairingAccountData& operator=(const LocalPairingAccountData&) = default;
  ~LocalPairingAccountData() {
    core::wipeText(password);
    core::wipeText(chatKey);
  }

  services::accounts::AccountDto account;
  std::string password;
  std::string chatKey;
  std::string quenletPairings;
};

struct LocalPairingSignal : Signal {
  LocalPairingEventType eventType = LocalPairingEventType::EventConnectionError;
  LocalPairingAction action = LocalPairingAction::ActionUnknown;
  std::string error;
  std::shared_ptr<LocalPairingAccountData> accountData;
  std::shared_ptr<services::devices::InstallationDto> installation;
  std::vector<std::string> transferredKeypairs;

  // `event` stands at the signal's "event" (nullptr when it has none); `signalText` is the
  // whole signal, for the DEBUG line.
  static std::shared_ptr<LocalPairingSignal> fromEvent(std::string_view signalText,
                                                       core::json::JsonReader* event);
};

// The pairing event's type text read by the pairing rule ("received-account", ...).
LocalPairingEventType localPairingEventTypeNamed(std::string_view text);
LocalPairingEventType localPairingEventTypeOf(const JsonNode& event);

// The signal as compact JSON for the log: without the secret-bearing "data" of a
// "received-account" pairing event, and every secret member (a recovery phrase, a password, a
// private key, a chat key, a card pairing, a secret), at any depth, replaced by kRedacted. JSON
// carried as a string's text is redacted inside; any other string that names a secret member
// is replaced whole.
std::string signalTextForLog(const JsonNode& signal);
// The same for a signal text (which the reader has found to be JSON).
std::string signalTextForLog(std::string_view signal);
inline constexpr std::string_view kRedacted = "<redacted>";
// Whether a text holds the name of a secret member ("password", "private_key", "seed-phrase",
// ...) as one of its words, in any case; a JSON escape's letter counts as a word's end.
bool namesSecret(std::string_view text);

enum class ProviderStatusValue : std::uint8_t { unknown = 0, up = 1, down = 2 };

std::string_view enumName(ProviderStatusValue value);

struct ProviderStatus {
  std::string name;
  std::int64_t lastSuccessAt = 0;
  std::int64_t lastErrorAt = 0;
  std::string lastError;
  ProviderStatusValue status = ProviderStatusValue::unknown;
  std::int64_t totalDuration = 0;
  std::int64_t totalRequests = 0;
  std::int64_t totalTimeoutCount = 0;
  std::int64_t totalErrorCount = 0;
};

struct BlockchainStatus {
  std::shared_ptr<ProviderStatus> status;
  std::map<std::int64_t, std::shared_ptr<ProviderStatus>> statusPerChain;
  std::map<std::int64_t, std::map<std::string, std::shared_ptr<ProviderStatus>>>
      statusPerChainPerProvider;
};

// Read where the reader stands. A provider must be an object; the event must be an object
// whose chains and providers that cannot be read are left out with an ERROR.
std::shared_ptr<ProviderStatus> toProviderStatus(core::json::JsonReader& r);
std::shared_ptr<BlockchainStatus> toBlockchainStatus(core::json::JsonReader& r);

struct BlockchainHealthChangedSignal : Signal {
  std::shared_ptr<BlockchainStatus> fullStatus;
};

}  // namespace backend::signals
