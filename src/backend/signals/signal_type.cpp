#include "backend/signals/signal_type.h"

#include <array>
#include <unordered_map>

#include "core/error.h"
#include "core/json/enum_text_match.h"

namespace backend::signals {
namespace {

constexpr std::array<std::string_view, kSignalTypeCount> kNames = {
    "MessagesNew",
    "MessageDelivered",
    "Wallet",
    "WalletSignTransactions",
    "WalletRouterSendingTransactionsStarted",
    "WalletRouterSignTransactions",
    "WalletRouterTransactionsSent",
    "WalletTransactionStatusChanged",
    "WalletSuggestedRoutes",
    "WalletTokenListsUpdated",
    "NetworksBlockchainHealthChanged",
    "NodeReady",
    "NodeCrashed",
    "NodeStarted",
    "NodeStopped",
    "NodeLogin",
    "EnvelopeSent",
    "EnvelopeExpired",
    "MailserverRequestCompleted",
    "MailserverRequestExpired",
    "DiscoveryStarted",
    "DiscoveryStopped",
    "DiscoverySummary",
    "SubscriptionsData",
    "SubscriptionsError",
    "WhisperFilterAdded",
    "CommunityFound",
    "CuratedCommunitiesUpdate",
    "Tevuv2Peerstats",
    "HistoryRequestStarted",
    "HistoryRequestCompleted",
    "HistoryRequestFailed",
    "HistoryRequestSuccess",
    "MailserverAvailable",
    "MailserverChanged",
    "MailserverNotWorking",
    "CommunityHistoryArchivesProtocolEnabled",
    "CommunityHistoryArchivesProtocolDisabled",
    "CommunityCreatingHistoryArchives",
    "CommunityHistoryArchivesCreated",
    "CommunityNoHistoryArchivesCreated",
    "CommunityHistoryArchivesSeeding",
    "CommunityHistoryArchivesUnseeded",
    "CommunityHistoryArchiveDownloaded",
    "CommunityDownloadingHistoryArchivesStarted",
    "CommunityDownloadingHistoryArchivesFinished",
    "CommunityImportingHistoryArchiveMessages",
    "UpdateAvailable",
    "CommunityDiscordCategoriesAndChannelsExtracted",
    "StatusUpdatesTimedout",
    "CommunityDiscordCommunityImportFinished",
    "CommunityDiscordCommunityImportProgress",
    "CommunityDiscordCommunityImportCancelled",
    "CommunityDiscordCommunityImportCleanedUp",
    "CommunityDiscordChannelImportFinished",
    "CommunityDiscordChannelImportProgress",
    "CommunityDiscordChannelImportCancelled",
    "CommunityMemberReevaluationStatus",
    "BackedupProfile",
    "BackedupSettings",
    "BackupLocalCompleted",
    "LocalPairing",
    "DbReEncryptionStarted",
    "DbReEncryptionFinished",
    "CommunityTokenCommunityTokenTransactionStatusChanged",
    "CommunityTokenCommunityTokenAction",
    "ConnectorSendRequestAccounts",
    "ConnectorSendTransaction",
    "ConnectorDAppPermissionGranted",
    "ConnectorDAppPermissionRevoked",
    "ConnectorSign",
    "ConnectorDAppChainIdSwitched",
    "ConnectorDAppAccountChanged",
    "ConnectorWcSessionProposal",
    "ConnectorWcSessionRequest",
    "ConnectorWcSessionDelete",
    "LocalMessageBackupDone",
    "MediaserverStarted",
    "Unknown",
};

// First character kept; later ASCII capitals lowered and underscores dropped.
const std::unordered_map<std::string, SignalType>& normalisedTexts() {
  static const auto table = [] {
    std::unordered_map<std::string, SignalType> map;
    for (std::size_t i = 0; i < kSignalTypeCount; ++i)
      map.emplace(core::json::normalizedEnumText(kSignalTypeTexts[i]), static_cast<SignalType>(i));
    return map;
  }();
  return table;
}

}  // namespace

std::string_view signalTypeText(SignalType type) {
  auto index = static_cast<std::size_t>(type);
  return index < kSignalTypeCount ? kSignalTypeTexts[index] : std::string_view{};
}

std::string_view enumName(SignalType type) {
  auto index = static_cast<std::size_t>(type);
  return index < kSignalTypeCount ? kNames[index] : std::string_view{};
}

SignalType parseEnum(std::string_view text) {
  const auto& table = normalisedTexts();
  if (auto found = table.find(core::json::normalizedEnumText(text)); found != table.end())
    return found->second;
  throw core::ValueError("Invalid enum value: " + std::string(text));
}

std::string toEventName(SignalType type) {
  std::string name(kSignalEventPrefix);
  name += signalTypeText(type);
  return name;
}

}  // namespace backend::signals
