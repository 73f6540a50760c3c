#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/signals/signal.h"
#include "core/json/field_table.h"
#include "core/json/reading.h"
#include "services/chat/dto/images.h"
#include "services/community/dto/community.h"

// Records of the community, history-archive, Discord-import, community-token, dApp-connector,
// envelope, mailserver and history-request signals.
namespace backend::signals {

using core::json::JsonNode;

enum class ReevaluationStatus : std::uint8_t { None, InProgress, Done };
enum class CommunityTokenActionType : std::uint8_t { Unknown, Airdrop, Burn, RemoteDestruct };

std::string_view enumName(ReevaluationStatus value);
std::string_view enumName(CommunityTokenActionType value);

struct CuratedCommunitiesSignal : Signal {
  std::vector<services::community::CommunityDto> communities;
  std::vector<std::string> unknownCommunities;
};

struct HistoryArchivesSignal : Signal {
  std::string communityId;
  std::int64_t begin = 0;
  std::int64_t to = 0;
};

struct DiscordCategoriesAndChannelsExtractedSignal : Signal {
  std::vector<services::community::DiscordCategoryDto> categories;
  std::vector<services::community::DiscordChannelDto> channels;
  std::int64_t oldestMessageTimestamp = 0;
  // Member order kept; a repeated name replaces the earlier value in place.
  std::vector<std::pair<std::string, services::community::DiscordImportErrorDto>> errors;
  // The backend's own count of the errors, when it sent one.
  std::optional<std::int64_t> errorsCount;

  static std::shared_ptr<DiscordCategoriesAndChannelsExtractedSignal> fromEvent(
      const JsonNode& signal);
};

struct DiscordCommunityImportProgressSignal : Signal {
  std::string communityId;
  services::chat::Images communityImages;
  std::string communityName;
  std::vector<services::community::DiscordImportTaskProgress> tasks;
  double progress = 0;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::int64_t totalChunksCount = 0;
  std::int64_t currentChunk = 0;

  static std::shared_ptr<DiscordCommunityImportProgressSignal> fromEvent(const JsonNode& signal);
};

struct DiscordChannelImportProgressSignal : Signal {
  std::string channelId;
  std::string channelName;
  std::vector<services::community::DiscordImportTaskProgress> tasks;
  double progress = 0;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::int64_t totalChunksCount = 0;
  std::int64_t currentChunk = 0;

  static std::shared_ptr<DiscordChannelImportProgressSignal> fromEvent(const JsonNode& signal);
};

struct CommunityTokenActionSignal : Signal {
  services::community::CommunityTokenDto communityToken;
  CommunityTokenActionType actionType = CommunityTokenActionType::Unknown;
};

struct EnvelopeSentSignal : Signal {
  std::vector<std::string> messageIds;
};

struct EnvelopeExpiredSignal : Signal {
  std::vector<std::string> messageIds;
};

// Records of flat members, filled by the decoder.

struct CommunitySignal : Signal {
  services::community::CommunityDto community;
};

struct DiscordCommunityImportFinishedSignal : Signal {
  std::string communityId;
};

struct DiscordCommunityImportCancelledSignal : Signal {
  std::string communityId;
};

struct DiscordCommunityImportCleanedUpSignal : Signal {
  std::string communityId;
};

struct DiscordChannelImportFinishedSignal : Signal {
  std::string communityId;
  std::string channelId;
};

struct DiscordChannelImportCancelledSignal : Signal {
  std::string channelId;
};

struct CommunityMemberReevaluationStatusSignal : Signal {
  std::string communityId;
  ReevaluationStatus status = ReevaluationStatus::None;
};

struct CommunityTokenTransactionStatusChangedSignal : Signal {
  std::int64_t sendType = 0;
  bool success = false;
  std::string hash;
  services::community::CommunityTokenDto communityToken;
  services::community::CommunityTokenDto ownerToken;
  services::community::CommunityTokenDto masterToken;
  std::string errorString;
};

struct ConnectorSendRequestAccountsSignal : Signal {
  std::string url, name, iconUrl, requestId, clientId;
};

struct ConnectorSendTransactionSignal : Signal {
  std::string url, name, iconUrl, requestId;
  std::int64_t chainId = 0;
  std::string txArgs, clientId;
};

struct ConnectorDAppPermissionGrantedSignal : Signal {
  std::string url, name, iconUrl;
  std::string chains;  // the "chains" member as JSON text
  std::string sharedAccount, clientId;
};

struct ConnectorDAppPermissionRevokedSignal : Signal {
  std::string url, name, iconUrl, clientId;
};

struct ConnectorSignSignal : Signal {
  std::string url, name, iconUrl, requestId, challenge, address;
  std::string signMethod;  // from "method"
  std::string clientId;
};

struct ConnectorDAppChainIdSwitchedSignal : Signal {
  std::string url, chainId, clientId;
};

struct ConnectorDAppAccountChangedSignal : Signal {
  std::string url, clientId, sharedAccount;
};

struct ConnectorWCSessionProposalSignal : Signal {
  std::string requestId, uri, proposal;
};

struct ConnectorWCSessionRequestSignal : Signal {
  std::string topic;
  std::int64_t requestId = 0;
  std::string requestJson;
};

struct ConnectorWCSessionDeleteSignal : Signal {
  std::string topic, dappUrl;
};

struct MailserverRequestCompletedSignal : Signal {
  std::string requestID, lastEnvelopeHash, cursor, errorMessage;
  bool error = false;
};

struct MailserverRequestExpiredSignal : Signal {};

struct HistoryRequestStartedSignal : Signal {
  std::int64_t numBatches = 0;
};

struct HistoryRequestCompletedSignal : Signal {};

struct MailserverAvailableSignal : Signal {
  std::string address;
};

struct MailserverChangedSignal : Signal {
  std::string address, id;
};

struct MailserverNotWorkingSignal : Signal {};

// Field tables of the records read from their events (lenient kinds: a member of another kind
// gives the field's empty value).
void readReevaluationStatus(core::json::JsonReader& r, ReevaluationStatus& status);
// A token read from its tree.
void readCommunityTokenTree(core::json::JsonReader& r,
                            services::community::CommunityTokenDto& token);
// Any value, kept as its compact JSON text.
void readJsonText(core::json::JsonReader& r, std::string& text);

// The one member of the archive download signals.
struct CommunityEvent {
  std::string communityId;
};

constexpr auto describeRecord(core::json::RecordTag<CommunityEvent>) {
  using core::json::field;
  return core::json::record<CommunityEvent>("CommunityEvent",
                                            field("communityId", &CommunityEvent::communityId));
}

constexpr auto describeRecord(core::json::RecordTag<HistoryArchivesSignal>) {
  using core::json::field;
  using R = HistoryArchivesSignal;
  return core::json::record<R>("HistoryArchivesSignal:ObjectType",
                               field("communityId", &R::communityId), field("from", &R::begin),
                               field("to", &R::to));
}

constexpr auto describeRecord(core::json::RecordTag<DiscordCommunityImportFinishedSignal>) {
  using core::json::field;
  using R = DiscordCommunityImportFinishedSignal;
  return core::json::record<R>("DiscordCommunityImportFinishedSignal:ObjectType",
                               field("communityId", &R::communityId));
}

constexpr auto describeRecord(core::json::RecordTag<DiscordCommunityImportCancelledSignal>) {
  using core::json::field;
  using R = DiscordCommunityImportCancelledSignal;
  return core::json::record<R>("DiscordCommunityImportCancelledSignal:ObjectType",
                               field("communityId", &R::communityId));
}

constexpr auto describeRecord(core::json::RecordTag<DiscordCommunityImportCleanedUpSignal>) {
  using core::json::field;
  using R = DiscordCommunityImportCleanedUpSignal;
  return core::json::record<R>("DiscordCommunityImportCleanedUpSignal:ObjectType",
                               field("communityId", &R::communityId));
}

constexpr auto describeRecord(core::json::RecordTag<DiscordChannelImportFinishedSignal>) {
  using core::json::field;
  using R = DiscordChannelImportFinishedSignal;
  return core::json::record<R>("DiscordChannelImportFinishedSignal:ObjectType",
                               field("communityId", &R::communityId),
                               field("channelId", &R::channelId));
}

constexpr auto describeRecord(core::json::RecordTag<DiscordChannelImportCancelledSignal>) {
  using core::json::field;
  using R = DiscordChannelImportCancelledSignal;
  return core::json::record<R>("DiscordChannelImportCancelledSignal:ObjectType",
                               field("channelId", &R::channelId));
}

constexpr auto describeRecord(core::json::RecordTag<CommunityMemberReevaluationStatusSignal>) {
  using core::json::field;
  using R = CommunityMemberReevaluationStatusSignal;
  return core::json::record<R>("CommunityMemberReevaluationStatusSignal:ObjectType",
                               field("communityId", &R::communityId),
                               field("status", &R::status, readReevaluationStatus));
}

constexpr auto describeRecord(core::json::RecordTag<CommunityTokenTransactionStatusChangedSignal>) {
  using core::json::field;
  using R = CommunityTokenTransactionStatusChangedSignal;
  return core::json::record<R>("CommunityTokenTransactionStatusChangedSignal:ObjectType",
                               field("sendType", &R::sendType), field("success", &R::success),
                               field("hash", &R::hash),
                               field("communityToken", &R::communityToken, readCommunityTokenTree),
                               field("ownerToken", &R::ownerToken, readCommunityTokenTree),
                               field("masterToken", &R::masterToken, readCommunityTokenTree),
                               field("errorString", &R::errorString));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorSendRequestAccountsSignal>) {
  using core::json::field;
  using R = ConnectorSendRequestAccountsSignal;
  return core::json::record<R>("ConnectorSendRequestAccountsSignal:ObjectType",
                               field("url", &R::url), field("name", &R::name),
                               field("iconUrl", &R::iconUrl), field("requestId", &R::requestId),
                               field("clientId", &R::clientId));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorSendTransactionSignal>) {
  using core::json::field;
  using R = ConnectorSendTransactionSignal;
  return core::json::record<R>("ConnectorSendTransactionSignal:ObjectType", field("url", &R::url),
                               field("name", &R::name), field("iconUrl", &R::iconUrl),
                               field("requestId", &R::requestId), field("chainId", &R::chainId),
                               field("txArgs", &R::txArgs), field("clientId", &R::clientId));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorDAppPermissionGrantedSignal>) {
  using core::json::field;
  using R = ConnectorDAppPermissionGrantedSignal;
  return core::json::record<R>(
      "ConnectorDAppPermissionGrantedSignal:ObjectType", field("url", &R::url),
      field("name", &R::name), field("iconUrl", &R::iconUrl),
      field("chains", &R::chains, readJsonText), field("sharedAccount", &R::sharedAccount),
      field("clientId", &R::clientId));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorDAppPermissionRevokedSignal>) {
  using core::json::field;
  using R = ConnectorDAppPermissionRevokedSignal;
  return core::json::record<R>("ConnectorDAppPermissionRevokedSignal:ObjectType",
                               field("url", &R::url), field("name", &R::name),
                               field("iconUrl", &R::iconUrl), field("clientId", &R::clientId));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorSignSignal>) {
  using core::json::field;
  using R = ConnectorSignSignal;
  return core::json::record<R>("ConnectorSignSignal:ObjectType", field("url", &R::url),
                               field("name", &R::name), field("iconUrl", &R::iconUrl),
                               field("requestId", &R::requestId), field("challenge", &R::challenge),
                               field("address", &R::address), field("method", &R::signMethod),
                               field("clientId", &R::clientId));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorDAppChainIdSwitchedSignal>) {
  using core::json::field;
  using R = ConnectorDAppChainIdSwitchedSignal;
  return core::json::record<R>("ConnectorDAppChainIdSwitchedSignal:ObjectType",
                               field("url", &R::url), field("chainId", &R::chainId),
                               field("clientId", &R::clientId));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorDAppAccountChangedSignal>) {
  using core::json::field;
  using R = ConnectorDAppAccountChangedSignal;
  return core::json::record<R>("ConnectorDAppAccountChangedSignal:ObjectType",
                               field("url", &R::url), field("clientId", &R::clientId),
                               field("sharedAccount", &R::sharedAccount));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorWCSessionProposalSignal>) {
  using core::json::field;
  using R = ConnectorWCSessionProposalSignal;
  return core::json::record<R>("ConnectorWCSessionProposalSignal:ObjectType",
                               field("requestId", &R::requestId), field("uri", &R::uri),
                               field("proposal", &R::proposal));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorWCSessionRequestSignal>) {
  using core::json::field;
  using R = ConnectorWCSessionRequestSignal;
  return core::json::record<R>("ConnectorWCSessionRequestSignal:ObjectType",
                               field("topic", &R::topic), field("requestId", &R::requestId),
                               field("requestJson", &R::requestJson));
}

constexpr auto describeRecord(core::json::RecordTag<ConnectorWCSessionDeleteSignal>) {
  using core::json::field;
  using R = ConnectorWCSessionDeleteSignal;
  return core::json::record<R>("ConnectorWCSessionDeleteSignal:ObjectType",
                               field("topic", &R::topic), field("dappUrl", &R::dappUrl));
}

constexpr auto describeRecord(core::json::RecordTag<MailserverRequestCompletedSignal>) {
  using core::json::field;
  using R = MailserverRequestCompletedSignal;
  return core::json::record<R>(
      "MailserverRequestCompletedSignal:ObjectType", field("requestID", &R::requestID),
      field("lastEnvelopeHash", &R::lastEnvelopeHash), field("cursor", &R::cursor),
      field("errorMessage", &R::errorMessage));
}

constexpr auto describeRecord(core::json::RecordTag<HistoryRequestStartedSignal>) {
  using core::json::field;
  using R = HistoryRequestStartedSignal;
  return core::json::record<R>("HistoryRequestStartedSignal:ObjectType",
                               field("numBatches", &R::numBatches));
}

constexpr auto describeRecord(core::json::RecordTag<MailserverAvailableSignal>) {
  using core::json::field;
  using R = MailserverAvailableSignal;
  return core::json::record<R>("MailserverAvailableSignal:ObjectType",
                               field("address", &R::address));
}

constexpr auto describeRecord(core::json::RecordTag<MailserverChangedSignal>) {
  using core::json::field;
  using R = MailserverChangedSignal;
  return core::json::record<R>("MailserverChangedSignal:ObjectType", field("address", &R::address),
                               field("id", &R::id));
}

// The ids of an envelope signal: null gives none, another kind than an array fails.
void readEnvelopeIds(core::json::JsonReader& r, std::vector<std::string>& ids);

constexpr auto describeRecord(core::json::RecordTag<EnvelopeSentSignal>) {
  using core::json::field;
  return core::json::record<EnvelopeSentSignal>(
      "EnvelopeSentSignal:ObjectType",
      field("ids", &EnvelopeSentSignal::messageIds, readEnvelopeIds));
}

constexpr auto describeRecord(core::json::RecordTag<EnvelopeExpiredSignal>) {
  using core::json::field;
  return core::json::record<EnvelopeExpiredSignal>(
      "EnvelopeExpiredSignal:ObjectType",
      field("ids", &EnvelopeExpiredSignal::messageIds, readEnvelopeIds));
}

// The directory's communities by id: a community that cannot be read is left out; another
// kind than an object gives none.
void readCuratedCommunities(core::json::JsonReader& r,
                            std::vector<services::community::CommunityDto>& communities);
// Texts of an array; another kind gives none.
void readTextsIfArray(core::json::JsonReader& r, std::vector<std::string>& texts);

constexpr auto describeRecord(core::json::RecordTag<CuratedCommunitiesSignal>) {
  using core::json::field;
  using R = CuratedCommunitiesSignal;
  return core::json::record<R>(
      "CuratedCommunitiesSignal:ObjectType",
      field("communities", &R::communities, readCuratedCommunities).required(),
      field("unknownCommunities", &R::unknownCommunities, readTextsIfArray).required());
}

// An action outside the known ones is logged and read as Unknown.
void readTokenActionType(core::json::JsonReader& r, CommunityTokenActionType& action);

constexpr auto describeRecord(core::json::RecordTag<CommunityTokenActionSignal>) {
  using core::json::field;
  using R = CommunityTokenActionSignal;
  return core::json::record<R>("CommunityTokenActionSignal:ObjectType",
                               field("communityToken", &R::communityToken, readCommunityTokenTree),
                               field("actionType", &R::actionType, readTokenActionType));
}

}  // namespace backend::signals
