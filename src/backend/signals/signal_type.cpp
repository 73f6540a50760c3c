#include "backend/signals/signal_type.h"

#include <array>
#include <unordered_map>

#include "core/error.h"
#include "core/json/enum_text_match.h"

namespace backend::signals {
namespace {

constexpr std::array<std::string_view, kSignalTypeCount> kTexts = {
    "messages.new",
    "message.delivered",
    "wallet",
    "wallet.sign.transactions",
    "wallet.router.sending-transactions-started",
    "wallet.router.sign-transactions",
    "wallet.router.transactions-sent",
    "wallet.transaction.status-changed",
    "wallet.suggested.routes",
    "wallet.token-lists.updated",
    "networks.blockchainHealthChanged",
    "node.ready",
    "node.crashed",
    "node.started",
    "node.stopped",
    "node.login",
    "envelope.sent",
    "envelope.expired",
    "mailserver.request.completed",
    "mailserver.request.expired",
    "discovery.started",
    "discovery.stopped",
    "discovery.summary",
    "subscriptions.data",
    "subscriptions.error",
    "whisper.filter.added",
    "community.found",
    "curated.communities.update",
    "tevuv2.peerstats",
    "history.request.started",
    "history.request.completed",
    "history.request.failed",
    "history.request.success",
    "mailserver.available",
    "mailserver.changed",
    "mailserver.not.working",
    "community.historyArchivesProtocolEnabled",
    "community.historyArchivesProtocolDisabled",
    "community.creatingHistoryArchives",
    "community.historyArchivesCreated",
    "community.noHistoryArchivesCreated",
    "community.historyArchivesSeeding",
    "community.historyArchivesUnseeded",
    "community.historyArchiveDownloaded",
    "community.downloadingHistoryArchivesStarted",
    "community.downloadingHistoryArchivesFinished",
    "community.importingHistoryArchiveMessages",
    "update.available",
    "community.discordCategoriesAndChannelsExtracted",
    "status.updates.timedout",
    "community.discordCommunityImportFinished",
    "community.discordCommunityImportProgress",
    "community.discordCommunityImportCancelled",
    "community.discordCommunityImportCleanedUp",
    "community.discordChannelImportFinished",
    "community.discordChannelImportProgress",
    "community.discordChannelImportCancelled",
    "community.memberReevaluationStatus",
    "backedup.profile",
    "backedup.settings",
    "backup.local.completed",
    "localPairing",
    "db.reEncryption.started",
    "db.reEncryption.finished",
    "communityToken.communityTokenTransactionStatusChanged",
    "communityToken.communityTokenAction",
    "connector.sendRequestAccounts",
    "connector.sendTransaction",
    "connector.dAppPermissionGranted",
    "connector.dAppPermissionRevoked",
    "connector.Sign",
    "connector.dAppChainIdSwitched",
    "connector.dAppAccountChanged",
    "connector.wcSessionProposal",
    "connector.wcSessionRequest",
    "connector.wcSessionDelete",
    "local.message.backup.done",
    "mediaserver.started",
    "Unknown",
};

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
      map.emplace(core::json::normalizedEnumText(kTexts[i]), static_cast<SignalType>(i));
    return map;
  }();
  return table;
}

}  // namespace

std::string_view signalTypeText(SignalType type) {
  auto index = static_cast<std::size_t>(type);
  return index < kSignalTypeCount ? kTexts[index] : std::string_view{};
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
  std::string name = "signal:";
  name += signalTypeText(type);
  return name;
}

}  // namespace backend::signals
