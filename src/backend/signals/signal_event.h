#pragma once

// Typed backend signals: each SignalType is joined at compile time to the record the decoder
// builds for it, and its event is named "signal:" + its text, by the one rule of toEventName.
// So a handler of another record does not compile:
//
//   subscriptions_.on(signals::signalEvent<SignalType::MessagesNew>,
//                     [this](const signals::MessageSignal& signal) { ... });
//
// The bus underneath is the name-based one: names, order of delivery and ids stay its own.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

#include "backend/event.h"
#include "backend/signals/community_signals.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "backend/signals/signal.h"
#include "backend/signals/signal_type.h"
#include "backend/signals/wallet_signal.h"

namespace backend::signals {

// The record of each type, in the order of SignalType (the decoder's readers build these; a
// test holds the two together). A type without a record of its own carries the bare `Signal`.
using SignalRecords = std::tuple<
    MessageSignal,                                // MessagesNew
    MessageDeliveredSignal,                       // MessageDelivered
    WalletSignal,                                 // Wallet
    WalletSignal,                                 // WalletSignTransactions
    WalletSignal,                                 // WalletRouterSendingTransactionsStarted
    WalletSignal,                                 // WalletRouterSignTransactions
    WalletSignal,                                 // WalletRouterTransactionsSent
    WalletSignal,                                 // WalletTransactionStatusChanged
    WalletSignal,                                 // WalletSuggestedRoutes
    WalletSignal,                                 // WalletTokenListsUpdated
    BlockchainHealthChangedSignal,                // NetworksBlockchainHealthChanged
    NodeSignal,                                   // NodeReady
    NodeSignal,                                   // NodeCrashed
    NodeSignal,                                   // NodeStarted
    NodeSignal,                                   // NodeStopped
    NodeSignal,                                   // NodeLogin
    EnvelopeSentSignal,                           // EnvelopeSent
    EnvelopeExpiredSignal,                        // EnvelopeExpired
    MailserverRequestCompletedSignal,             // MailserverRequestCompleted
    MailserverRequestExpiredSignal,               // MailserverRequestExpired
    Signal,                                       // DiscoveryStarted
    Signal,                                       // DiscoveryStopped
    DiscoverySummarySignal,                       // DiscoverySummary
    Signal,                                       // SubscriptionsData
    Signal,                                       // SubscriptionsError
    WhisperFilterSignal,                          // WhisperFilterAdded
    CommunitySignal,                              // CommunityFound
    CuratedCommunitiesSignal,                     // CuratedCommunitiesUpdate
    PeerStatsSignal,                              // Tevuv2Peerstats
    HistoryRequestStartedSignal,                  // HistoryRequestStarted
    HistoryRequestCompletedSignal,                // HistoryRequestCompleted
    Signal,                                       // HistoryRequestFailed
    Signal,                                       // HistoryRequestSuccess
    MailserverAvailableSignal,                    // MailserverAvailable
    MailserverChangedSignal,                      // MailserverChanged
    MailserverNotWorkingSignal,                   // MailserverNotWorking
    HistoryArchivesSignal,                        // CommunityHistoryArchivesProtocolEnabled
    HistoryArchivesSignal,                        // CommunityHistoryArchivesProtocolDisabled
    HistoryArchivesSignal,                        // CommunityCreatingHistoryArchives
    HistoryArchivesSignal,                        // CommunityHistoryArchivesCreated
    HistoryArchivesSignal,                        // CommunityNoHistoryArchivesCreated
    HistoryArchivesSignal,                        // CommunityHistoryArchivesSeeding
    HistoryArchivesSignal,                        // CommunityHistoryArchivesUnseeded
    HistoryArchivesSignal,                        // CommunityHistoryArchiveDownloaded
    HistoryArchivesSignal,                        // CommunityDownloadingHistoryArchivesStarted
    HistoryArchivesSignal,                        // CommunityDownloadingHistoryArchivesFinished
    HistoryArchivesSignal,                        // CommunityImportingHistoryArchiveMessages
    UpdateAvailableSignal,                        // UpdateAvailable
    DiscordCategoriesAndChannelsExtractedSignal,  // CommunityDiscordCategoriesAndChannelsExtracted
    StatusUpdatesTimedoutSignal,                  // StatusUpdatesTimedout
    DiscordCommunityImportFinishedSignal,         // CommunityDiscordCommunityImportFinished
    DiscordCommunityImportProgressSignal,         // CommunityDiscordCommunityImportProgress
    DiscordCommunityImportCancelledSignal,        // CommunityDiscordCommunityImportCancelled
    DiscordCommunityImportCleanedUpSignal,        // CommunityDiscordCommunityImportCleanedUp
    DiscordChannelImportFinishedSignal,           // CommunityDiscordChannelImportFinished
    DiscordChannelImportProgressSignal,           // CommunityDiscordChannelImportProgress
    DiscordChannelImportCancelledSignal,          // CommunityDiscordChannelImportCancelled
    CommunityMemberReevaluationStatusSignal,      // CommunityMemberReevaluationStatus
    BackedUpProfileSignal,                        // BackedupProfile
    BackedUpSettingsSignal,                       // BackedupSettings
    LocalBackupCompletedSignal,                   // BackupLocalCompleted
    LocalPairingSignal,                           // LocalPairing
    Signal,                                       // DbReEncryptionStarted
    Signal,                                       // DbReEncryptionFinished
    CommunityTokenTransactionStatusChangedSignal,  // CommunityTokenCommunityTokenTransactionStatusChanged
    CommunityTokenActionSignal,                    // CommunityTokenCommunityTokenAction
    ConnectorSendRequestAccountsSignal,            // ConnectorSendRequestAccounts
    ConnectorSendTransactionSignal,                // ConnectorSendTransaction
    ConnectorDAppPermissionGrantedSignal,          // ConnectorDAppPermissionGranted
    ConnectorDAppPermissionRevokedSignal,          // ConnectorDAppPermissionRevoked
    ConnectorSignSignal,                           // ConnectorSign
    ConnectorDAppChainIdSwitchedSignal,            // ConnectorDAppChainIdSwitched
    ConnectorDAppAccountChangedSignal,             // ConnectorDAppAccountChanged
    ConnectorWCSessionProposalSignal,              // ConnectorWcSessionProposal
    ConnectorWCSessionRequestSignal,               // ConnectorWcSessionRequest
    ConnectorWCSessionDeleteSignal,                // ConnectorWcSessionDelete
    Signal,                                        // LocalMessageBackupDone
    Signal,                                        // MediaserverStarted
    Signal>;                                       // Unknown
static_assert(std::tuple_size_v<SignalRecords> == kSignalTypeCount, "one record per SignalType");

template <SignalType Type>
using SignalRecord = std::tuple_element_t<static_cast<std::size_t>(Type), SignalRecords>;

// The event of one signal type: its name and its record.
template <SignalType Type>
struct SignalEvent {
  using RecordType = SignalRecord<Type>;
  static constexpr SignalType type = Type;

 private:
  static constexpr std::string_view text_ = kSignalTypeTexts[static_cast<std::size_t>(Type)];
  static constexpr std::array<char, kSignalEventPrefix.size() + text_.size()> chars_ = [] {
    std::array<char, kSignalEventPrefix.size() + text_.size()> out{};
    std::size_t at = 0;
    for (char c : kSignalEventPrefix) out[at++] = c;
    for (char c : text_) out[at++] = c;
    return out;
  }();

 public:
  static constexpr std::string_view name{chars_.data(), chars_.size()};
  constexpr operator std::string_view() const { return name; }
};

template <SignalType Type>
inline constexpr SignalEvent<Type> signalEvent{};

}  // namespace backend::signals
