#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace backend::signals {

// The backend's signal types, one per "type" text it sends. The order is fixed: the decoder
// treats the wallet types (Wallet .. WalletTokenListsUpdated) and the node types
// (NodeReady .. NodeLogin) as ranges.
enum class SignalType : std::uint8_t {
  MessagesNew,                                  // 0 "messages.new"
  MessageDelivered,                             // 1 "message.delivered"
  Wallet,                                       // 2 "wallet"
  WalletSignTransactions,                       // 3 "wallet.sign.transactions"
  WalletRouterSendingTransactionsStarted,       // 4 "wallet.router.sending-transactions-started"
  WalletRouterSignTransactions,                 // 5 "wallet.router.sign-transactions"
  WalletRouterTransactionsSent,                 // 6 "wallet.router.transactions-sent"
  WalletTransactionStatusChanged,               // 7 "wallet.transaction.status-changed"
  WalletSuggestedRoutes,                        // 8 "wallet.suggested.routes"
  WalletTokenListsUpdated,                      // 9 "wallet.token-lists.updated"
  NetworksBlockchainHealthChanged,              // 10 "networks.blockchainHealthChanged"
  NodeReady,                                    // 11 "node.ready"
  NodeCrashed,                                  // 12 "node.crashed"
  NodeStarted,                                  // 13 "node.started"
  NodeStopped,                                  // 14 "node.stopped"
  NodeLogin,                                    // 15 "node.login"
  EnvelopeSent,                                 // 16 "envelope.sent"
  EnvelopeExpired,                              // 17 "envelope.expired"
  MailserverRequestCompleted,                   // 18 "mailserver.request.completed"
  MailserverRequestExpired,                     // 19 "mailserver.request.expired"
  DiscoveryStarted,                             // 20 "discovery.started"
  DiscoveryStopped,                             // 21 "discovery.stopped"
  DiscoverySummary,                             // 22 "discovery.summary"
  SubscriptionsData,                            // 23 "subscriptions.data"
  SubscriptionsError,                           // 24 "subscriptions.error"
  WhisperFilterAdded,                           // 25 "whisper.filter.added"
  CommunityFound,                               // 26 "community.found"
  CuratedCommunitiesUpdate,                     // 27 "curated.communities.update"
  Tevuv2Peerstats,                              // 28 "tevuv2.peerstats"
  HistoryRequestStarted,                        // 29 "history.request.started"
  HistoryRequestCompleted,                      // 30 "history.request.completed"
  HistoryRequestFailed,                         // 31 "history.request.failed"
  HistoryRequestSuccess,                        // 32 "history.request.success"
  MailserverAvailable,                          // 33 "mailserver.available"
  MailserverChanged,                            // 34 "mailserver.changed"
  MailserverNotWorking,                         // 35 "mailserver.not.working"
  CommunityHistoryArchivesProtocolEnabled,      // 36 "community.historyArchivesProtocolEnabled"
  CommunityHistoryArchivesProtocolDisabled,     // 37 "community.historyArchivesProtocolDisabled"
  CommunityCreatingHistoryArchives,             // 38 "community.creatingHistoryArchives"
  CommunityHistoryArchivesCreated,              // 39 "community.historyArchivesCreated"
  CommunityNoHistoryArchivesCreated,            // 40 "community.noHistoryArchivesCreated"
  CommunityHistoryArchivesSeeding,              // 41 "community.historyArchivesSeeding"
  CommunityHistoryArchivesUnseeded,             // 42 "community.historyArchivesUnseeded"
  CommunityHistoryArchiveDownloaded,            // 43 "community.historyArchiveDownloaded"
  CommunityDownloadingHistoryArchivesStarted,   // 44 "community.downloadingHistoryArchivesStarted"
  CommunityDownloadingHistoryArchivesFinished,  // 45 "community.downloadingHistoryArchivesFinished"
  CommunityImportingHistoryArchiveMessages,     // 46 "community.importingHistoryArchiveMessages"
  UpdateAvailable,                              // 47 "update.available"
  CommunityDiscordCategoriesAndChannelsExtracted,  // 48
                                                   // "community.discordCategoriesAndChannelsExtracted"
  StatusUpdatesTimedout,                     // 49 "status.updates.timedout"
  CommunityDiscordCommunityImportFinished,   // 50 "community.discordCommunityImportFinished"
  CommunityDiscordCommunityImportProgress,   // 51 "community.discordCommunityImportProgress"
  CommunityDiscordCommunityImportCancelled,  // 52 "community.discordCommunityImportCancelled"
  CommunityDiscordCommunityImportCleanedUp,  // 53 "community.discordCommunityImportCleanedUp"
  CommunityDiscordChannelImportFinished,     // 54 "community.discordChannelImportFinished"
  CommunityDiscordChannelImportProgress,     // 55 "community.discordChannelImportProgress"
  CommunityDiscordChannelImportCancelled,    // 56 "community.discordChannelImportCancelled"
  CommunityMemberReevaluationStatus,         // 57 "community.memberReevaluationStatus"
  BackedupProfile,                           // 58 "backedup.profile"
  BackedupSettings,                          // 59 "backedup.settings"
  BackupLocalCompleted,                      // 60 "backup.local.completed"
  LocalPairing,                              // 61 "localPairing"
  DbReEncryptionStarted,                     // 62 "db.reEncryption.started"
  DbReEncryptionFinished,                    // 63 "db.reEncryption.finished"
  CommunityTokenCommunityTokenTransactionStatusChanged,  // 64
                                                         // "communityToken.communityTokenTransactionStatusChanged"
  CommunityTokenCommunityTokenAction,  // 65 "communityToken.communityTokenAction"
  ConnectorSendRequestAccounts,        // 66 "connector.sendRequestAccounts"
  ConnectorSendTransaction,            // 67 "connector.sendTransaction"
  ConnectorDAppPermissionGranted,      // 68 "connector.dAppPermissionGranted"
  ConnectorDAppPermissionRevoked,      // 69 "connector.dAppPermissionRevoked"
  ConnectorSign,                       // 70 "connector.Sign"
  ConnectorDAppChainIdSwitched,        // 71 "connector.dAppChainIdSwitched"
  ConnectorDAppAccountChanged,         // 72 "connector.dAppAccountChanged"
  ConnectorWcSessionProposal,          // 73 "connector.wcSessionProposal"
  ConnectorWcSessionRequest,           // 74 "connector.wcSessionRequest"
  ConnectorWcSessionDelete,            // 75 "connector.wcSessionDelete"
  LocalMessageBackupDone,              // 76 "local.message.backup.done"
  MediaserverStarted,                  // 77 "mediaserver.started"
  Unknown,                             // 78 "Unknown"
};

inline constexpr std::size_t kSignalTypeCount = 79;

// The "type" text of each member, in its order, exactly as the backend sends it.
inline constexpr std::array<std::string_view, kSignalTypeCount> kSignalTypeTexts = {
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

// What every signal's event name starts with.
inline constexpr std::string_view kSignalEventPrefix = "signal:";

// The "type" text of a member, exactly as the backend sends it.
std::string_view signalTypeText(SignalType type);

// The member's name ("MessagesNew"), for logs.
std::string_view enumName(SignalType type);

// Matches a "type" text: the first character exactly, later ones ignoring ASCII case and
// underscores. Raises core::ValueError "Invalid enum value: <text>" when nothing matches.
SignalType parseEnum(std::string_view text);

// The bus event under which a signal of this type is spread: "signal:" + its text.
std::string toEventName(SignalType type);

}  // namespace backend::signals
