#include "backend/signals/decode.h"

#include "backend/signals/community_signals.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "backend/signals/wallet_signal.h"
#include "core/json/kept_list.h"
#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

using namespace services;
namespace topics = core::logging::topics;

namespace {

SignalType typeOf(const JsonNode& signal) {
  const JsonNode* type = member(signal, "type");
  std::string text = type != nullptr ? textOf(*type) : std::string();
  try {
    return parseEnum(text);
  } catch (const core::ValueError&) {
    throw core::ValueError("Unknown signal received: " + text);
  }
}

template <class T>
std::shared_ptr<T> make() {
  return std::make_shared<T>();
}

SignalPtr decodeNode(const JsonNode& signal) {
  auto out = make<NodeSignal>();
  const JsonNode* ev = member(signal, "event");
  if (ev == nullptr || ev->is_null()) return out;
  out->error = optText(*ev, "error");
  if (const JsonNode* account = member(*ev, "account"); account && !account->is_null())
    accounts::toAccountDto(*account, out->account);
  if (const JsonNode* settings = member(*ev, "settings"); settings && !settings->is_null())
    accounts::toSettingsDto(*settings, out->settings);
  return out;
}

SignalPtr decodeMailserverCompleted(const JsonNode& signal) {
  auto out = make<MailserverRequestCompletedSignal>();
  const JsonNode& ev = required(signal, "event");
  if (ev.is_null()) return out;
  out->requestID = optText(ev, "requestID");
  out->lastEnvelopeHash = optText(ev, "lastEnvelopeHash");
  out->cursor = optText(ev, "cursor");
  out->errorMessage = optText(ev, "errorMessage");
  out->error = !out->errorMessage.empty();
  return out;
}

SignalPtr decodeDiscoverySummary(const JsonNode& signal) {
  auto out = make<DiscoverySummarySignal>();
  const JsonNode& ev = required(signal, "event");
  if (ev.is_null()) return out;
  // An element without its "enode" is left out; the others are kept.
  core::json::readKeptList(
      arrayOf(ev, "event"), out->enodes, {topics::signalsManager, "discovery.summary", "event"},
      core::json::throughTree([](const JsonNode& element) { return reqText(element, "enode"); }));
  return out;
}

SignalPtr decodeWhisperFilter(const JsonNode& signal) {
  auto out = make<WhisperFilterSignal>();
  const JsonNode& ev = required(signal, "event");
  const JsonNode* filters = member(ev, "filters");
  if (filters == nullptr) return out;
  for (const auto& element : arrayOf(*filters, "filters")) {
    auto& filter = out->filters.emplace_back();
    filter.chatId = optText(element, "chatId");
    filter.symKeyId = optText(element, "symKeyId");
    filter.listen = optBool(element, "listen");
    filter.filterId = optText(element, "filterId");
    filter.identity = optText(element, "identity");
    filter.topic = optText(element, "topic");
  }
  return out;
}

SignalPtr decodeUpdateAvailable(const JsonNode& signal) {
  auto out = make<UpdateAvailableSignal>();
  const JsonNode& ev = required(signal, "event");
  if (ev.is_null()) return out;
  out->available = reqBool(ev, "available");
  out->version = reqText(ev, "version");
  out->url = reqText(ev, "url");
  return out;
}

SignalPtr decodeReevaluationStatus(const JsonNode& signal) {
  auto out = make<CommunityMemberReevaluationStatusSignal>();
  const JsonNode& ev = required(signal, "event");
  out->communityId = optText(ev, "communityId");
  if (const JsonNode* status = member(ev, "status")) {
    std::int64_t value = intOf(*status);
    if (value >= 0 && value <= 2) out->status = static_cast<ReevaluationStatus>(value);
  }
  return out;
}

SignalPtr decodeBackedUpProfile(const JsonNode& signal) {
  auto out = make<BackedUpProfileSignal>();
  const JsonNode& ev = required(signal, "event");
  const JsonNode* profile = member(ev, "backedUpProfile");
  if (profile == nullptr || !profile->is_object()) return out;
  out->backedUpProfile.displayName = optText(*profile, "displayName");
  if (const JsonNode* images = member(*profile, "images"); images && images->is_array())
    out->backedUpProfile.images = contacts::toImagesFromList(*images);
  return out;
}

SignalPtr decodeCommunityTokenStatus(const JsonNode& signal) {
  auto out = make<CommunityTokenTransactionStatusChangedSignal>();
  const JsonNode& ev = required(signal, "event");
  out->sendType = optInt(ev, "sendType");
  out->success = optBool(ev, "success");
  out->hash = optText(ev, "hash");
  if (const JsonNode* token = member(ev, "communityToken"))
    community::readCommunityTokenDto(*token, out->communityToken);
  if (const JsonNode* token = member(ev, "ownerToken"))
    community::readCommunityTokenDto(*token, out->ownerToken);
  if (const JsonNode* token = member(ev, "masterToken"))
    community::readCommunityTokenDto(*token, out->masterToken);
  out->errorString = optText(ev, "errorString");
  return out;
}

// Records whose fields are optional texts (and a few integers) of the event.
template <class T, class Fill>
SignalPtr flat(const JsonNode& signal, Fill fill) {
  auto out = make<T>();
  fill(required(signal, "event"), *out);
  return out;
}

SignalPtr build(SignalType type, const JsonNode& signal) {
  using S = SignalType;
  switch (type) {
    case S::MessagesNew:
      return MessageSignal::fromEvent(signal);
    case S::MessageDelivered:
      return flat<MessageDeliveredSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.chatId = reqText(ev, "chatID");
        r.messageId = reqText(ev, "messageID");
      });
    case S::Wallet:
    case S::WalletSignTransactions:
    case S::WalletRouterSendingTransactionsStarted:
    case S::WalletRouterSignTransactions:
    case S::WalletRouterTransactionsSent:
    case S::WalletTransactionStatusChanged:
    case S::WalletSuggestedRoutes:
    case S::WalletTokenListsUpdated:
      return WalletSignal::fromEvent(type, signal);
    case S::NetworksBlockchainHealthChanged: {
      auto out = make<BlockchainHealthChangedSignal>();
      out->fullStatus = toBlockchainStatus(required(signal, "event"));
      return out;
    }
    case S::NodeReady:
    case S::NodeCrashed:
    case S::NodeStarted:
    case S::NodeStopped:
    case S::NodeLogin:
      return decodeNode(signal);
    case S::EnvelopeSent:
      return EnvelopeSentSignal::fromEvent(signal);
    case S::EnvelopeExpired:
      return EnvelopeExpiredSignal::fromEvent(signal);
    case S::MailserverRequestCompleted:
      return decodeMailserverCompleted(signal);
    case S::MailserverRequestExpired:
      return make<MailserverRequestExpiredSignal>();
    case S::DiscoveryStarted:
    case S::DiscoveryStopped:
    case S::SubscriptionsData:
    case S::SubscriptionsError:
    case S::HistoryRequestFailed:
    case S::HistoryRequestSuccess:
    case S::DbReEncryptionStarted:
    case S::DbReEncryptionFinished:
    case S::LocalMessageBackupDone:
    case S::MediaserverStarted:
    case S::Unknown:
      return make<Signal>();
    case S::DiscoverySummary:
      return decodeDiscoverySummary(signal);
    case S::WhisperFilterAdded:
      return decodeWhisperFilter(signal);
    case S::CommunityFound:
      return flat<CommunitySignal>(
          signal, [](const JsonNode& ev, auto& r) { community::toCommunityDto(ev, r.community); });
    case S::CuratedCommunitiesUpdate:
      return CuratedCommunitiesSignal::fromEvent(signal);
    case S::Tevuv2Peerstats:
      return PeerStatsSignal::fromEvent(signal);
    case S::HistoryRequestStarted:
      return flat<HistoryRequestStartedSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.numBatches = optInt(ev, "numBatches"); });
    case S::HistoryRequestCompleted:
      return make<HistoryRequestCompletedSignal>();
    case S::MailserverAvailable:
      return flat<MailserverAvailableSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.address = optText(ev, "address"); });
    case S::MailserverChanged:
      return flat<MailserverChangedSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.address = optText(ev, "address");
        r.id = optText(ev, "id");
      });
    case S::MailserverNotWorking:
      return make<MailserverNotWorkingSignal>();
    case S::CommunityHistoryArchivesProtocolEnabled:
    case S::CommunityHistoryArchivesProtocolDisabled:
    case S::CommunityCreatingHistoryArchives:
    case S::CommunityHistoryArchivesCreated:
    case S::CommunityNoHistoryArchivesCreated:
    case S::CommunityHistoryArchivesSeeding:
    case S::CommunityHistoryArchivesUnseeded:
    case S::CommunityHistoryArchiveDownloaded:
      return HistoryArchivesSignal::fromEvent(signal);
    case S::CommunityDownloadingHistoryArchivesStarted:
    case S::CommunityDownloadingHistoryArchivesFinished:
    case S::CommunityImportingHistoryArchiveMessages:
      return flat<HistoryArchivesSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.communityId = optText(ev, "communityId"); });
    case S::UpdateAvailable:
      return decodeUpdateAvailable(signal);
    case S::CommunityDiscordCategoriesAndChannelsExtracted:
      return DiscordCategoriesAndChannelsExtractedSignal::fromEvent(signal);
    case S::StatusUpdatesTimedout:
      return StatusUpdatesTimedoutSignal::fromEvent(signal);
    case S::CommunityDiscordCommunityImportFinished:
      return flat<DiscordCommunityImportFinishedSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.communityId = optText(ev, "communityId"); });
    case S::CommunityDiscordCommunityImportProgress:
      return DiscordCommunityImportProgressSignal::fromEvent(signal);
    case S::CommunityDiscordCommunityImportCancelled:
      return flat<DiscordCommunityImportCancelledSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.communityId = optText(ev, "communityId"); });
    case S::CommunityDiscordCommunityImportCleanedUp:
      return flat<DiscordCommunityImportCleanedUpSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.communityId = optText(ev, "communityId"); });
    case S::CommunityDiscordChannelImportFinished:
      return flat<DiscordChannelImportFinishedSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.communityId = optText(ev, "communityId");
        r.channelId = optText(ev, "channelId");
      });
    case S::CommunityDiscordChannelImportProgress:
      return DiscordChannelImportProgressSignal::fromEvent(signal);
    case S::CommunityDiscordChannelImportCancelled:
      return flat<DiscordChannelImportCancelledSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.channelId = optText(ev, "channelId"); });
    case S::CommunityMemberReevaluationStatus:
      return decodeReevaluationStatus(signal);
    case S::BackedupProfile:
      return decodeBackedUpProfile(signal);
    case S::BackedupSettings:
      return flat<BackedUpSettingsSignal>(signal, [](const JsonNode& ev, auto& r) {
        if (const JsonNode* field = member(ev, "backedUpSettings"))
          accounts::toSettingsFieldDto(*field, r.backedUpSettingField);
      });
    case S::BackupLocalCompleted:
      return flat<LocalBackupCompletedSignal>(
          signal, [](const JsonNode& ev, auto& r) { r.fileName = optText(ev, "fileName"); });
    case S::LocalPairing:
      return LocalPairingSignal::fromEvent(signal);
    case S::CommunityTokenCommunityTokenTransactionStatusChanged:
      return decodeCommunityTokenStatus(signal);
    case S::CommunityTokenCommunityTokenAction:
      return CommunityTokenActionSignal::fromEvent(signal);
    case S::ConnectorSendRequestAccounts:
      return flat<ConnectorSendRequestAccountsSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.url = optText(ev, "url");
        r.name = optText(ev, "name");
        r.iconUrl = optText(ev, "iconUrl");
        r.requestId = optText(ev, "requestId");
        r.clientId = optText(ev, "clientId");
      });
    case S::ConnectorSendTransaction:
      return flat<ConnectorSendTransactionSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.url = optText(ev, "url");
        r.name = optText(ev, "name");
        r.iconUrl = optText(ev, "iconUrl");
        r.requestId = optText(ev, "requestId");
        r.chainId = optInt(ev, "chainId");
        r.txArgs = optText(ev, "txArgs");
        r.clientId = optText(ev, "clientId");
      });
    case S::ConnectorDAppPermissionGranted:
      return flat<ConnectorDAppPermissionGrantedSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.url = optText(ev, "url");
        r.name = optText(ev, "name");
        r.iconUrl = optText(ev, "iconUrl");
        // Without "chains" the text stays empty.
        if (const JsonNode* chains = member(ev, "chains")) r.chains = dumpText(*chains);
        r.sharedAccount = optText(ev, "sharedAccount");
        r.clientId = optText(ev, "clientId");
      });
    case S::ConnectorDAppPermissionRevoked:
      return flat<ConnectorDAppPermissionRevokedSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.url = optText(ev, "url");
        r.name = optText(ev, "name");
        r.iconUrl = optText(ev, "iconUrl");
        r.clientId = optText(ev, "clientId");
      });
    case S::ConnectorSign:
      return flat<ConnectorSignSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.url = optText(ev, "url");
        r.name = optText(ev, "name");
        r.iconUrl = optText(ev, "iconUrl");
        r.requestId = optText(ev, "requestId");
        r.challenge = optText(ev, "challenge");
        r.address = optText(ev, "address");
        r.signMethod = optText(ev, "method");
        r.clientId = optText(ev, "clientId");
      });
    case S::ConnectorDAppChainIdSwitched:
      return flat<ConnectorDAppChainIdSwitchedSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.url = optText(ev, "url");
        r.chainId = optText(ev, "chainId");
        r.clientId = optText(ev, "clientId");
      });
    case S::ConnectorDAppAccountChanged:
      return flat<ConnectorDAppAccountChangedSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.url = optText(ev, "url");
        r.clientId = optText(ev, "clientId");
        r.sharedAccount = optText(ev, "sharedAccount");
      });
    case S::ConnectorWcSessionProposal:
      return flat<ConnectorWCSessionProposalSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.requestId = optText(ev, "requestId");
        r.uri = optText(ev, "uri");
        r.proposal = optText(ev, "proposal");
      });
    case S::ConnectorWcSessionRequest:
      return flat<ConnectorWCSessionRequestSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.topic = optText(ev, "topic");
        r.requestId = optInt(ev, "requestId");
        r.requestJson = optText(ev, "requestJson");
      });
    case S::ConnectorWcSessionDelete:
      return flat<ConnectorWCSessionDeleteSignal>(signal, [](const JsonNode& ev, auto& r) {
        r.topic = optText(ev, "topic");
        r.dappUrl = optText(ev, "dappUrl");
      });
  }
  throw core::ValueError("Unknown signal received: ");
}

}  // namespace

SignalPtr decode(const JsonNode& signal) {
  SignalType type = typeOf(signal);
  SignalPtr record = build(type, signal);
  // The wallet reader names its own type: a pending-transaction status change is published
  // as "wallet.transaction.status-changed".
  bool wallet = type >= SignalType::Wallet && type <= SignalType::WalletTokenListsUpdated;
  if (!wallet) record->signalType = type;
  return record;
}

}  // namespace backend::signals
