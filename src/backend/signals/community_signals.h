/*
 * Holds the records that the signal decoder fills and hands out as pointers to their Signal base.
 * The member defaults matter: they are what a receiver sees when an event is null or leaves out an
 * optional member. Most records are filled straight from the event by a field table, while a few
 * members are derived afterwards or read under another JSON name, as noted beside them.
 */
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

// The order is the backend's numbering, since the reader casts the number received: 1 becomes
// InProgress. A new value also needs the reader's upper bound raised.
enum class ReevaluationStatus : std::uint8_t { None, InProgress, Done };
// Cast from the received number in the same way, so 2 becomes Burn; values may not be reordered.
enum class CommunityTokenActionType : std::uint8_t { Unknown, Airdrop, Burn, RemoteDestruct };

std::string_view enumName(ReevaluationStatus value);
std::string_view enumName(CommunityTokenActionType value);

struct CuratedCommunitiesSignal : Signal {
  std::vector<services::community::CommunityDto> communities;
  // Required in the event like the communities: a signal that lacks either list fails as a whole.
  std::vector<std::string> unknownCommunities;
};

struct HistoryArchivesSignal : Signal {
  std::string communityId;
  // Read from "from". The download and import signals carry just the community, so for them both
  // ends of the range stay 0.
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
};

struct DiscordCommunityImportProgressSignal : Signal {
  std::string communityId;
  services::chat::Images communityImages;
  std::string communityName;
  // The one shared progress member that must be present in the event.
  std::vector<services::community::DiscordImportTaskProgress> tasks;
  double progress = 0;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::int64_t totalChunksCount = 0;
  std::int64_t currentChunk = 0;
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
};

struct CommunityTokenActionSignal : Signal {
  services::community::CommunityTokenDto communityToken;
  // Stays Unknown when the event names no action or one outside the known range.
  CommunityTokenActionType actionType = CommunityTokenActionType::Unknown;
};

struct EnvelopeSentSignal : Signal {
  // Read from "ids"; a null there gives an empty list, while a kind other than an array fails the
  // signal.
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
  // The owner and master tokens keep their defaults when the event does not carry them.
  services::community::CommunityTokenDto ownerToken;
  services::community::CommunityTokenDto masterToken;
  std::string errorString;
};

struct ConnectorSendRequestAccountsSignal : Signal {
  std::string url, name, iconUrl, requestId, clientId;
};

struct ConnectorSendTransactionSignal : Signal {
  std::string url, name, iconUrl, requestId;
  // An integer here, whereas the chain-switched signal carries its chainId as text.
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
  // The chainId is text here; a JSON number would leave it empty.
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
  // An integer, unlike the text requestId of the session proposal.
  std::int64_t requestId = 0;
  std::string requestJson;
};

struct ConnectorWCSessionDeleteSignal : Signal {
  std::string topic, dappUrl;
};

struct MailserverRequestCompletedSignal : Signal {
  std::string requestID, lastEnvelopeHash, cursor, errorMessage;
  // Not read from the event: the decoder sets it when errorMessage is not empty.
  bool error = false;
};

// Carries no data of its own; the decoder passes over an event if there is one.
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

}  // namespace backend::signals
