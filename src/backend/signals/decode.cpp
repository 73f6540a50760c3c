/*
 * Turns the text of a backend signal into the record for its type. decodeText walks the top-level
 * object once, looks up the type and lets the matching entry of kReaders read the event in place;
 * when the event stands before the type, its position is remembered and it is read afterwards.
 * Most entries are templates driven by the describeRecord tables, which map JSON names to members.
 * A reader must consume the event's whole value, because the outer walk goes on with the same
 * JsonReader. decodeEvent serves callers that already know the type and hold a parsed tree.
 */
#include "backend/signals/decode.h"

#include <array>
#include <optional>

#include "backend/signals/community_signals.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "backend/signals/wallet_signal.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "core/json/lexer.h"
#include "core/logging/log.h"
#include "services/chat/dto/signal_record_readers.h"
#include "services/community/dto/community_readers.h"
#include "services/community/dto/discord_records.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;

// The tables of the records read from the events. They stand beside their reader: records whose
// members are read through tree readers or by rules of their own do not print back to the text
// they were read from.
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
  // Kept apart from HistoryArchivesSignal so that the download signals take nothing but the
  // community from their event.
  std::string communityId;
};

// The overloads of describeRecord are told apart by the tag's record type, so each record read
// through a table needs one of its own.
constexpr auto describeRecord(core::json::RecordTag<CommunityEvent>) {
  using core::json::field;
  return core::json::record<CommunityEvent>("CommunityEvent",
                                            field("communityId", &CommunityEvent::communityId));
}

// The JSON name "from" fills the member begin; "to" keeps its name. None of the three is required,
// so an event without a range leaves both ends at 0.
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

// The finished event names both the community and the channel, while the cancelled one below names
// the channel alone.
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

// The status goes through its own reader since it arrives as a number: 2 gives Done, and 7 leaves
// the default None.
constexpr auto describeRecord(core::json::RecordTag<CommunityMemberReevaluationStatusSignal>) {
  using core::json::field;
  using R = CommunityMemberReevaluationStatusSignal;
  return core::json::record<R>("CommunityMemberReevaluationStatusSignal:ObjectType",
                               field("communityId", &R::communityId),
                               field("status", &R::status, readReevaluationStatus));
}

// The three tokens are read as trees because their DTO is filled from a JsonNode. No member is
// required, so an event with just a hash and success still gives a record, with default tokens.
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

// chainId is the one integer among these members; under the lenient rule a chain id sent as text
// is read as 0.
constexpr auto describeRecord(core::json::RecordTag<ConnectorSendTransactionSignal>) {
  using core::json::field;
  using R = ConnectorSendTransactionSignal;
  return core::json::record<R>("ConnectorSendTransactionSignal:ObjectType", field("url", &R::url),
                               field("name", &R::name), field("iconUrl", &R::iconUrl),
                               field("requestId", &R::requestId), field("chainId", &R::chainId),
                               field("txArgs", &R::txArgs), field("clientId", &R::clientId));
}

// "chains" may be a list or some other value; readJsonText keeps it as text, so a list [1, 10]
// becomes the string "[1,10]" for the receiver to parse.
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

// The JSON name "method" fills signMethod; the other names match their members.
constexpr auto describeRecord(core::json::RecordTag<ConnectorSignSignal>) {
  using core::json::field;
  using R = ConnectorSignSignal;
  return core::json::record<R>("ConnectorSignSignal:ObjectType", field("url", &R::url),
                               field("name", &R::name), field("iconUrl", &R::iconUrl),
                               field("requestId", &R::requestId), field("challenge", &R::challenge),
                               field("address", &R::address), field("method", &R::signMethod),
                               field("clientId", &R::clientId));
}

// chainId is a text field here, so a JSON number in its place gives an empty string.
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

// requestId is an integer here but text in the session proposal above, so the two tables cannot
// share a field description.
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

// The record's error flag has no field here: readMailserverCompleted derives it from errorMessage
// once this table has been applied.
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

// The JSON name "ids" fills messageIds. The field is not required, so an event object without it
// gives an empty list, whereas a text or object in its place fails.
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

// Both members must be present, but their readers accept other kinds: "communities": null gives an
// empty list, while leaving the member out fails the whole signal.
constexpr auto describeRecord(core::json::RecordTag<CuratedCommunitiesSignal>) {
  using core::json::field;
  using R = CuratedCommunitiesSignal;
  return core::json::record<R>(
      "CuratedCommunitiesSignal:ObjectType",
      field("communities", &R::communities, readCuratedCommunities).required(),
      field("unknownCommunities", &R::unknownCommunities, readTextsIfArray).required());
}

// The errors of an extraction by name: an error without its code or message is left out.
void readExtractionErrors(
    core::json::JsonReader& r,
    std::vector<std::pair<std::string, services::community::DiscordImportErrorDto>>& errors);
// An integer when the member is one; none otherwise.
void readCountIfInteger(core::json::JsonReader& r, std::optional<std::int64_t>& count);

// errorsCount is the backend's figure and may differ from the size of errors, since entries
// without a code or message are left out. With three errors sent, one of them lacking its code,
// errors holds two entries while errorsCount can still say 3. Use the optional's presence, not a
// zero, to tell whether a count was sent.
constexpr auto describeRecord(core::json::RecordTag<DiscordCategoriesAndChannelsExtractedSignal>) {
  using core::json::field;
  using R = DiscordCategoriesAndChannelsExtractedSignal;
  return core::json::record<R>("DiscordCategoriesAndChannelsExtractedSignal:ObjectType",
                               field("discordCategories", &R::categories).required(),
                               field("discordChannels", &R::channels).required(),
                               field("oldestMessageTimestamp", &R::oldestMessageTimestamp),
                               field("errorsCount", &R::errorsCount, readCountIfInteger),
                               field("errors", &R::errors, readExtractionErrors).required());
}

// The community's images: an object is read by the images' reader, another kind gives none.
void readImagesIfObject(core::json::JsonReader& r, services::chat::Images& images);

// The table of an import progress record: its own members, then those both progress records
// share.
template <class R, class... Own>
constexpr auto importProgressRecord(std::string_view name, Own... own) {
  using core::json::field;
  using core::json::readFloatOrZero;
  namespace community = services::community;
  // The own fields are unpacked in front of the shared ones. R must have every member named here,
  // with matching types, or the table does not compile; "tasks" is the shared field whose absence
  // fails the record.
  return core::json::record<R>(
      name, own..., field("progress", &R::progress, readFloatOrZero),
      field("errorsCount", &R::errorsCount), field("warningsCount", &R::warningsCount),
      field("stopped", &R::stopped), field("totalChunksCount", &R::totalChunksCount),
      field("currentChunk", &R::currentChunk),
      field("tasks", &R::tasks, community::readDiscordImportTaskProgress).required());
}

// "communityImages" must be present, but a null or any other non-object there is accepted and
// gives no images.
constexpr auto describeRecord(core::json::RecordTag<DiscordCommunityImportProgressSignal>) {
  using core::json::field;
  using R = DiscordCommunityImportProgressSignal;
  return importProgressRecord<R>(
      "DiscordCommunityImportProgressSignal:ObjectType", field("communityId", &R::communityId),
      field("communityName", &R::communityName),
      field("communityImages", &R::communityImages, readImagesIfObject).required());
}

constexpr auto describeRecord(core::json::RecordTag<DiscordChannelImportProgressSignal>) {
  using core::json::field;
  using R = DiscordChannelImportProgressSignal;
  return importProgressRecord<R>("DiscordChannelImportProgressSignal:ObjectType",
                                 field("channelId", &R::channelId),
                                 field("channelName", &R::channelName));
}

// The event of an import progress signal: "importProgress" is required, and when it is not an
// object the record keeps its defaults.
template <class S>
struct ImportProgressEvent {
  // Default-constructed, so the progress is already a valid empty record if the reader below
  // passes over the value.
  S progress;
};

// Lets "importProgress" be null or of another kind without failing: such a value is consumed and
// the progress keeps its defaults. Within an object the progress table applies in full, so an
// object without "tasks" still fails.
template <class S>
void readProgressIfObject(core::json::JsonReader& r, S& progress) {
  if (core::json::peekValueKind(r) != core::json::JsonValueKind::Object) {
    // The value must be consumed even though it is not used, or the walk over the event would go
    // on from the middle of it.
    core::json::skipValue(r);
    return;
  }
  core::json::readRecordValue(r, progress);
}

// One template serves both progress signals; S picks the progress table to apply inside the event.
template <class S>
constexpr auto describeRecord(core::json::RecordTag<ImportProgressEvent<S>>) {
  using core::json::field;
  return core::json::record<ImportProgressEvent<S>>(
      "ImportProgressEvent",
      field("importProgress", &ImportProgressEvent<S>::progress, readProgressIfObject<S>)
          .required());
}

// An action outside the known ones is logged and read as Unknown.
void readTokenActionType(core::json::JsonReader& r, CommunityTokenActionType& action);

// The action arrives as a number: 1 gives Airdrop, while 9 is logged and leaves Unknown. Neither
// case fails the signal, so receivers must be ready for Unknown.
constexpr auto describeRecord(core::json::RecordTag<CommunityTokenActionSignal>) {
  using core::json::field;
  using R = CommunityTokenActionSignal;
  return core::json::record<R>("CommunityTokenActionSignal:ObjectType",
                               field("communityToken", &R::communityToken, readCommunityTokenTree),
                               field("actionType", &R::actionType, readTokenActionType));
}

// The member names of "peers", which must be an object, in their order.
void readPeerNames(core::json::JsonReader& r, std::vector<std::string>& peers);

// "peers" is required in an event object, but a null event is answered with an empty record before
// this table is consulted.
constexpr auto describeRecord(core::json::RecordTag<PeerStatsSignal>) {
  using core::json::field;
  return core::json::record<PeerStatsSignal>(
      "PeerStatsSignal:ObjectType",
      field("peers", &PeerStatsSignal::peers, readPeerNames).required());
}

// Field tables of the records read from their events (lenient kinds).
// Members read through the records' tree readers; a member that is null gives the empty record.
void readAccountTree(core::json::JsonReader& r, services::accounts::AccountDto& account);
void readSettingsTree(core::json::JsonReader& r, services::accounts::SettingsDto& settings);
void readSettingsFieldTree(core::json::JsonReader& r, services::accounts::SettingsFieldDto& field);
// Images from their list; another kind gives none.
void readImageList(core::json::JsonReader& r, services::contacts::ContactImages& images);

// No member is required: a node event that carries just an error leaves the account and settings
// at their defaults.
constexpr auto describeRecord(core::json::RecordTag<NodeSignal>) {
  using core::json::field;
  using R = NodeSignal;
  return core::json::record<R>("NodeSignal:ObjectType", field("error", &R::error),
                               field("account", &R::account, readAccountTree),
                               field("settings", &R::settings, readSettingsTree));
}

constexpr auto describeRecord(core::json::RecordTag<Filter>) {
  using core::json::field;
  return core::json::record<Filter>(
      "Filter", field("chatId", &Filter::chatId), field("symKeyId", &Filter::symKeyId),
      field("listen", &Filter::listen), field("filterId", &Filter::filterId),
      field("identity", &Filter::identity), field("topic", &Filter::topic));
}

// strictKind takes "filters" out of the lenient rule that holds for the other tables, so a value
// of the wrong kind fails instead of passing for an empty list.
constexpr auto describeRecord(core::json::RecordTag<WhisperFilterSignal>) {
  using core::json::field;
  return core::json::record<WhisperFilterSignal>(
      "WhisperFilterSignal:ObjectType",
      field("filters", &WhisperFilterSignal::filters).strictKind());
}

// An event object must hold all three members. A null event does not reach this table, since the
// type's reader answers it with a default record.
constexpr auto describeRecord(core::json::RecordTag<UpdateAvailableSignal>) {
  using core::json::field;
  using R = UpdateAvailableSignal;
  return core::json::record<R>(
      "UpdateAvailableSignal:ObjectType", field("available", &R::available).required(),
      field("version", &R::version).required(), field("url", &R::url).required());
}

// One element of the discovery summary.
struct DiscoveredNode {
  // A one-member record, used so that the table below can demand the member and fail the element
  // without it.
  std::string enode;
};

// Because "enode" is required, reading an element without it throws, and that is what makes the
// kept list in readDiscoverySummary leave the element out.
constexpr auto describeRecord(core::json::RecordTag<DiscoveredNode>) {
  using core::json::field;
  return core::json::record<DiscoveredNode>("DiscoveredNode",
                                            field("enode", &DiscoveredNode::enode).required());
}

constexpr auto describeRecord(core::json::RecordTag<BackedUpProfileDto>) {
  using core::json::field;
  using R = BackedUpProfileDto;
  return core::json::record<R>("BackedUpProfileDto", field("displayName", &R::displayName),
                               field("images", &R::images, readImageList));
}

// The profile is a nested record, read by the BackedUpProfileDto table above.
constexpr auto describeRecord(core::json::RecordTag<BackedUpProfileSignal>) {
  using core::json::field;
  using R = BackedUpProfileSignal;
  return core::json::record<R>("BackedUpProfileSignal:ObjectType",
                               field("backedUpProfile", &R::backedUpProfile));
}

// The JSON name is the plural "backedUpSettings", although the member holds a single settings
// field.
constexpr auto describeRecord(core::json::RecordTag<BackedUpSettingsSignal>) {
  using core::json::field;
  using R = BackedUpSettingsSignal;
  return core::json::record<R>(
      "BackedUpSettingsSignal:ObjectType",
      field("backedUpSettings", &R::backedUpSettingField, readSettingsFieldTree));
}

constexpr auto describeRecord(core::json::RecordTag<LocalBackupCompletedSignal>) {
  using core::json::field;
  using R = LocalBackupCompletedSignal;
  return core::json::record<R>("LocalBackupCompletedSignal:ObjectType",
                               field("fileName", &R::fileName));
}

// The names end in a capital "ID", unlike the "channelId" style of the community events. Both are
// required, as a delivery without its chat or message could not be matched to anything.
constexpr auto describeRecord(core::json::RecordTag<MessageDeliveredSignal>) {
  using core::json::field;
  using R = MessageDeliveredSignal;
  return core::json::record<R>("MessageDeliveredSignal:ObjectType",
                               field("chatID", &R::chatId).required(),
                               field("messageID", &R::messageId).required());
}

namespace {

// The signal as the decoder meets it: its type, its whole text, and the reader standing at its
// "event" (nullptr when it has none).
struct SignalText {
  SignalType type;
  // A view of the caller's text, valid during the reading alone; a record that wants to keep the
  // text must copy it.
  std::string_view text;
  // Borrowed from the caller. A reader that returns normally must leave it just behind the event's
  // value.
  JsonReader* event;
};

using ReadSignal = SignalPtr (*)(const SignalText&);

// Marked noreturn and called before the event is used, so the code after the null check may
// dereference the pointer.
[[noreturn]] void raiseNoEvent() {
  throw core::KeyError("key not found: event");
}

// A type without a payload: its event, if any, is passed over.
template <class T>
SignalPtr withoutPayload(const SignalText& signal) {
  // The value is consumed although nothing is kept of it, because the outer walk expects to stand
  // behind the event afterwards.
  if (signal.event != nullptr) skipValue(*signal.event);
  return std::make_shared<T>();
}

// The event read by the record's field table; the signal must have one.
template <class T>
SignalPtr eventRecord(const SignalText& signal) {
  if (signal.event == nullptr) raiseNoEvent();
  // The record is filled through a pointer of its own type and becomes a SignalPtr on return. If
  // the table throws, the half-filled record is dropped with it.
  auto out = std::make_shared<T>();
  readRecordValue(*signal.event, *out);
  return out;
}

// The same, where an event that is null gives the empty record.
template <class T>
SignalPtr eventRecordOrNull(const SignalText& signal) {
  if (signal.event == nullptr) raiseNoEvent();
  // Peeking does not consume the value, so a null has to be skipped here and another kind can be
  // handed on to eventRecord unread.
  if (peekValueKind(*signal.event) == JsonValueKind::Null) {
    skipValue(*signal.event);
    return std::make_shared<T>();
  }
  return eventRecord<T>(signal);
}

// The same, where the event must be an object unless it is null.
template <class T>
SignalPtr eventObjectOrNull(const SignalText& signal) {
  // A missing event passes this check and is refused by eventRecordOrNull instead. So null gives
  // an empty record, an object is read, and an array, text or number fails with the message below.
  if (signal.event != nullptr && peekValueKind(*signal.event) != JsonValueKind::Null &&
      peekValueKind(*signal.event) != JsonValueKind::Object)
    throw SignalFormatError("object expected for \"event\"");
  return eventRecordOrNull<T>(signal);
}

// The same, where a signal without an event gives the empty record too.
template <class T>
SignalPtr optionalEventRecord(const SignalText& signal) {
  // The most forgiving of these readers: no event and a null event both give the default record,
  // and a present one is read by its table.
  if (signal.event == nullptr) return std::make_shared<T>();
  return eventRecordOrNull<T>(signal);
}

SignalPtr readMessages(const SignalText& signal) {
  auto out = std::make_shared<MessageSignal>();
  // A signal without an event still gives a MessageSignal, merely an empty one.
  if (signal.event != nullptr) readMessageEvent(*signal.event, *out);
  return out;
}

SignalPtr readWallet(const SignalText& signal) {
  // Eight types share this reader, so the type is passed along to tell them apart. The whole text
  // goes too, because the wallet record may need more than its event.
  return WalletSignal::fromEvent(signal.type, signal.text, signal.event);
}

SignalPtr readLocalPairing(const SignalText& signal) {
  return LocalPairingSignal::fromEvent(signal.text, signal.event);
}

SignalPtr readBlockchainHealth(const SignalText& signal) {
  // A missing event fails, while the content is left entirely to toBlockchainStatus.
  if (signal.event == nullptr) raiseNoEvent();
  auto out = std::make_shared<BlockchainHealthChangedSignal>();
  out->fullStatus = toBlockchainStatus(*signal.event);
  return out;
}

SignalPtr readCommunityFound(const SignalText& signal) {
  if (signal.event == nullptr) raiseNoEvent();
  auto out = std::make_shared<CommunitySignal>();
  // The community is built from a tree. A failure here fails the signal, unlike in the curated
  // list, where one unreadable community is just left out.
  services::community::toCommunityDto(readJsonNode(*signal.event), out->community);
  return out;
}

template <class S>
SignalPtr readImportProgress(const SignalText& signal) {
  if (signal.event == nullptr) raiseNoEvent();
  // The wrapper lives on the stack and its progress is moved into the record, so receivers get the
  // progress signal itself and not the event around it.
  ImportProgressEvent<S> event;
  readRecordValue(*signal.event, event);
  return std::make_shared<S>(std::move(event.progress));
}

SignalPtr readMailserverCompleted(const SignalText& signal) {
  auto out = eventRecordOrNull<MailserverRequestCompletedSignal>(signal);
  // The cast holds because eventRecordOrNull creates the named record on both of its paths, for
  // null as well as for an object.
  auto& completed = static_cast<MailserverRequestCompletedSignal&>(*out);
  // An errorMessage of "timeout" gives true; an absent one or a null event leaves the text empty
  // and gives false.
  completed.error = !completed.errorMessage.empty();
  return out;
}

SignalPtr readDiscoverySummary(const SignalText& signal) {
  if (signal.event == nullptr) raiseNoEvent();
  JsonReader& r = *signal.event;
  auto out = std::make_shared<DiscoverySummarySignal>();
  // Null is answered before the array check below, which would otherwise refuse it: null means no
  // nodes, while another kind such as an object fails the signal.
  if (peekValueKind(r) == JsonValueKind::Null) {
    skipValue(r);
    return out;
  }
  if (peekValueKind(r) != JsonValueKind::Array)
    throw SignalFormatError("array expected for \"event\"");
  // An element without its "enode" is left out; the others are kept.
  readKeptList(r, out->enodes, {topics::signalsManager, "discovery.summary", "event"},
               [](JsonReader& reader, std::string& enode) {
                 // A fresh node for each element, so that nothing carries over from the one
                 // before; the text is moved out once the element has been read.
                 DiscoveredNode node;
                 readRecordValue(reader, node);
                 enode = std::move(node.enode);
               });
  return out;
}

// Never fails: a malformed event is logged and gives no updates; an update that cannot be
// read is left out.
SignalPtr readStatusUpdatesTimedout(const SignalText& signal) {
  auto out = std::make_shared<StatusUpdatesTimedoutSignal>();
  // A view is enough since it is set from string literals alone. Staying empty means that the
  // event was usable.
  std::string_view failure;
  if (signal.event == nullptr) {
    failure = "key not found: event";
  } else if (peekValueKind(*signal.event) != JsonValueKind::Array) {
    // The unwanted value is still consumed, because the function returns normally and the outer
    // walk goes on behind it.
    skipValue(*signal.event);
    failure = "array expected for \"event\"";
  } else {
    readKeptList(*signal.event, out->statusUpdates,
                 {topics::signalsManager, "status.updates.timedout", "event"},
                 services::chat::readStatusUpdateDto);
  }
  if (!failure.empty())
    LOG_ERROR(topics::signalsManager, "error from event: ", "errDescription", failure);
  return out;
}

// The archive download signals carry the community alone.
SignalPtr readArchiveDownload(const SignalText& signal) {
  // Reads through CommunityEvent and not the archive table, so begin and to stay 0 for these types
  // even if the event should hold a range.
  if (signal.event == nullptr) raiseNoEvent();
  CommunityEvent event;
  readRecordValue(*signal.event, event);
  auto out = std::make_shared<HistoryArchivesSignal>();
  out->communityId = std::move(event.communityId);
  return out;
}

// Each type's reader, in the order of SignalType.
constexpr std::array<ReadSignal, kSignalTypeCount> kReaders = {
    readMessages,                                    // MessagesNew
    eventRecord<MessageDeliveredSignal>,             // MessageDelivered
    readWallet,                                      // Wallet
    readWallet,                                      // WalletSignTransactions
    readWallet,                                      // WalletRouterSendingTransactionsStarted
    readWallet,                                      // WalletRouterSignTransactions
    readWallet,                                      // WalletRouterTransactionsSent
    readWallet,                                      // WalletTransactionStatusChanged
    readWallet,                                      // WalletSuggestedRoutes
    readWallet,                                      // WalletTokenListsUpdated
    readBlockchainHealth,                            // NetworksBlockchainHealthChanged
    optionalEventRecord<NodeSignal>,                 // NodeReady
    optionalEventRecord<NodeSignal>,                 // NodeCrashed
    optionalEventRecord<NodeSignal>,                 // NodeStarted
    optionalEventRecord<NodeSignal>,                 // NodeStopped
    optionalEventRecord<NodeSignal>,                 // NodeLogin
    eventObjectOrNull<EnvelopeSentSignal>,           // EnvelopeSent
    eventObjectOrNull<EnvelopeExpiredSignal>,        // EnvelopeExpired
    readMailserverCompleted,                         // MailserverRequestCompleted
    withoutPayload<MailserverRequestExpiredSignal>,  // MailserverRequestExpired
    withoutPayload<Signal>,                          // DiscoveryStarted
    withoutPayload<Signal>,                          // DiscoveryStopped
    readDiscoverySummary,                            // DiscoverySummary
    withoutPayload<Signal>,                          // SubscriptionsData
    withoutPayload<Signal>,                          // SubscriptionsError
    eventRecord<WhisperFilterSignal>,                // WhisperFilterAdded
    readCommunityFound,                              // CommunityFound
    eventRecord<CuratedCommunitiesSignal>,           // CuratedCommunitiesUpdate
    eventRecordOrNull<PeerStatsSignal>,              // Tevuv2Peerstats
    eventRecord<HistoryRequestStartedSignal>,        // HistoryRequestStarted
    withoutPayload<HistoryRequestCompletedSignal>,   // HistoryRequestCompleted
    withoutPayload<Signal>,                          // HistoryRequestFailed
    withoutPayload<Signal>,                          // HistoryRequestSuccess
    eventRecord<MailserverAvailableSignal>,          // MailserverAvailable
    eventRecord<MailserverChangedSignal>,            // MailserverChanged
    withoutPayload<MailserverNotWorkingSignal>,      // MailserverNotWorking
    eventRecord<HistoryArchivesSignal>,              // CommunityHistoryArchivesProtocolEnabled
    eventRecord<HistoryArchivesSignal>,              // CommunityHistoryArchivesProtocolDisabled
    eventRecord<HistoryArchivesSignal>,              // CommunityCreatingHistoryArchives
    eventRecord<HistoryArchivesSignal>,              // CommunityHistoryArchivesCreated
    eventRecord<HistoryArchivesSignal>,              // CommunityNoHistoryArchivesCreated
    eventRecord<HistoryArchivesSignal>,              // CommunityHistoryArchivesSeeding
    eventRecord<HistoryArchivesSignal>,              // CommunityHistoryArchivesUnseeded
    eventRecord<HistoryArchivesSignal>,              // CommunityHistoryArchiveDownloaded
    readArchiveDownload,                             // CommunityDownloadingHistoryArchivesStarted
    readArchiveDownload,                             // CommunityDownloadingHistoryArchivesFinished
    readArchiveDownload,                             // CommunityImportingHistoryArchiveMessages
    eventRecordOrNull<UpdateAvailableSignal>,        // UpdateAvailable
    eventRecord<DiscordCategoriesAndChannelsExtractedSignal>,
    readStatusUpdatesTimedout,                          // StatusUpdatesTimedout
    eventRecord<DiscordCommunityImportFinishedSignal>,  // CommunityDiscordCommunityImportFinished
    readImportProgress<DiscordCommunityImportProgressSignal>,
    eventRecord<DiscordCommunityImportCancelledSignal>,  // CommunityDiscordCommunityImportCancelled
    eventRecord<DiscordCommunityImportCleanedUpSignal>,  // CommunityDiscordCommunityImportCleanedUp
    eventRecord<DiscordChannelImportFinishedSignal>,     // CommunityDiscordChannelImportFinished
    readImportProgress<DiscordChannelImportProgressSignal>,
    eventRecord<DiscordChannelImportCancelledSignal>,      // CommunityDiscordChannelImportCancelled
    eventRecord<CommunityMemberReevaluationStatusSignal>,  // CommunityMemberReevaluationStatus
    eventRecord<BackedUpProfileSignal>,                    // BackedupProfile
    eventRecord<BackedUpSettingsSignal>,                   // BackedupSettings
    eventRecord<LocalBackupCompletedSignal>,               // BackupLocalCompleted
    readLocalPairing,                                      // LocalPairing
    withoutPayload<Signal>,                                // DbReEncryptionStarted
    withoutPayload<Signal>,                                // DbReEncryptionFinished
    eventRecord<CommunityTokenTransactionStatusChangedSignal>,
    eventRecord<CommunityTokenActionSignal>,            // CommunityTokenCommunityTokenAction
    eventRecord<ConnectorSendRequestAccountsSignal>,    // ConnectorSendRequestAccounts
    eventRecord<ConnectorSendTransactionSignal>,        // ConnectorSendTransaction
    eventRecord<ConnectorDAppPermissionGrantedSignal>,  // ConnectorDAppPermissionGranted
    eventRecord<ConnectorDAppPermissionRevokedSignal>,  // ConnectorDAppPermissionRevoked
    eventRecord<ConnectorSignSignal>,                   // ConnectorSign
    eventRecord<ConnectorDAppChainIdSwitchedSignal>,    // ConnectorDAppChainIdSwitched
    eventRecord<ConnectorDAppAccountChangedSignal>,     // ConnectorDAppAccountChanged
    eventRecord<ConnectorWCSessionProposalSignal>,      // ConnectorWcSessionProposal
    eventRecord<ConnectorWCSessionRequestSignal>,       // ConnectorWcSessionRequest
    eventRecord<ConnectorWCSessionDeleteSignal>,        // ConnectorWcSessionDelete
    withoutPayload<Signal>,                             // LocalMessageBackupDone
    withoutPayload<Signal>,                             // MediaserverStarted
    withoutPayload<Signal>,                             // Unknown
};

// An array given fewer entries than its size is filled up with null pointers, so a SignalType
// added without a reader shows up here at compile time.
constexpr bool everyTypeHasItsReader() {
  for (ReadSignal read : kReaders)
    if (read == nullptr) return false;
  return true;
}
// The check finds a missing entry but cannot see two entries swapped; the order has to be kept by
// hand when a type is added or moved.
static_assert(everyTypeHasItsReader(), "one reader per SignalType, in its order");

// Turns the exception for an unknown name into an empty optional, so that readSignal can finish
// walking the text and check its syntax before it reports the type.
std::optional<SignalType> typeNamed(std::string_view text) {
  try {
    return parseEnum(text);
  } catch (const core::ValueError&) {
    return std::nullopt;
  }
}

// Reads the event at `r` by the reader of `type`; the lists of its record keep their
// readable elements.
SignalPtr readEvent(SignalType type, std::string_view text, JsonReader* event) {
  // Gives list readers the signal's name for their log lines about elements left out.
  const ListOrigin origin{topics::signalsManager, signalTypeText(type)};
  if (event != nullptr) event->origin = &origin;
  // The enum value is the index, so the type must be one of the listed values. The entry may
  // throw, for a missing event or a required member that is absent.
  SignalPtr record = kReaders[static_cast<std::size_t>(type)]({type, text, event});
  // origin is a local variable, and the walk in readSignal goes on using this reader after the
  // return, so the pointer is cleared before it would dangle.
  if (event != nullptr) event->origin = nullptr;
  // The wallet reader names its own type: a pending-transaction status change is published
  // as "wallet.transaction.status-changed".
  const bool wallet = type >= SignalType::Wallet && type <= SignalType::WalletTokenListsUpdated;
  if (!wallet) record->signalType = type;
  return record;
}

// Reads the whole text once and checks it to the end, even when the event has already given its
// record. The type, the event's position and the record are collected during the walk, and what to
// return is decided afterwards, since the members may come in either order or be repeated.
SignalPtr readSignal(std::string_view text) {
  auto stream = core::streams::newMemoryInputStream(text);
  JsonReader r(stream, decodeFlags(DecodeSetting::strictText));
  // Kept outside the walk because the error for an unknown type quotes it.
  std::string typeText;
  std::optional<SignalType> type;
  const std::uint8_t* eventAt = nullptr;
  SignalPtr record;
  // The type the record was read as, compared at the end with the type that finally holds.
  std::optional<SignalType> readAs;
  if (peekValueKind(r) == JsonValueKind::Object) {
    ObjectWalk walk(r);
    std::string scratch;
    while (walk.next()) {
      const std::string_view key = walk.key(scratch);
      if (key == "type") {
        // Cleared first because "type" may be repeated and the last one counts. A type that is not
        // a string leaves the text empty.
        typeText.clear();
        if (peekValueKind(r) == JsonValueKind::String) {
          readString(r, typeText);
        } else {
          skipValue(r);
        }
        // May become empty again if a later "type" has an unknown name; the signal then fails even
        // though a record was already read.
        type = typeNamed(typeText);
      } else if (key == "event") {
        // Whitespace is passed first so that eventAt points at the first byte of the value itself.
        // It is noted even when the event is read at once, in case a later "type" makes a second
        // reading necessary.
        skipWhitespace(r);
        eventAt = r.stream.spanStart();
        // The backend sends the type first: the event is read where it stands.
        if (type) {
          record = readEvent(*type, text, &r);
          // Set after readEvent has returned, so it describes a record that was read completely.
          readAs = type;
        } else {
          skipValue(r);
          // Drops the record of an earlier "event", so that the last one counts here too.
          record = nullptr;
        }
      } else {
        skipValue(r);
      }
    }
  } else {
    // A list or a plain value is consumed and checked like an object; with no type found, it ends
    // in the unknown-signal error below.
    skipValue(r);
  }
  // Trailing whitespace is allowed, then a pending lexer error is raised, and just then is
  // anything left over refused: a second value after the closing brace fails, even if the first
  // was complete.
  skipWhitespace(r);
  checkLexError(r);
  if (r.stream.readable()) raiseUnexpectedValue(r, "the text goes on after its value");

  // Comes after the syntax checks, so a broken text is reported as broken and not as an unknown
  // signal.
  if (!type) throw core::ValueError("Unknown signal received: " + typeText);
  // With type A, then the event, then type B, the record was read as A while B now holds, so it is
  // not returned and the event is read again as B.
  if (record && readAs == type) return record;
  // The event came before the type (or the type was named again after it).
  if (eventAt == nullptr) return readEvent(*type, text, nullptr);
  // Runs from the event's first byte to the end of the text, so it may include members that follow
  // the event. The second reader takes one value from the front and leaves the rest, which the
  // walk above has already checked.
  const std::string_view rest(reinterpret_cast<const char*>(eventAt),
                              static_cast<std::size_t>(r.stream.spanEnd() - eventAt));
  auto eventStream = core::streams::newMemoryInputStream(rest);
  // A new reader over the same bytes, with the same strict settings as the first, so that an event
  // reads alike whether it stands before or after its type.
  JsonReader event(eventStream, decodeFlags(DecodeSetting::strictText));
  return readEvent(*type, text, &event);
}

}  // namespace

// Reads the signal and, just on failure, parses the text a second time to choose the error: a text
// that is JSON keeps its original error, any other gives InvalidSignalText. Signals that are read
// successfully do not pay for the second parse.
SignalPtr decodeText(std::string_view text) {
  try {
    return readSignal(text);
  } catch (const core::Error&) {
    // A failure may come before the reading has seen the whole text: a text that is not JSON
    // is told as such, whatever failed first.
    if (!parseSignalText(text)) throw InvalidSignalText("the signal text is not JSON");
    // Rethrows the first failure with its own type, such as the KeyError of a missing event.
    throw;
  }
}

// Goes through text so that a parsed signal follows exactly the same path and rules as a received
// one, at the price of writing and reading it again.
SignalPtr decode(const JsonNode& signal) {
  return decodeText(compactText(signal));
}

// The caller's type decides the reader, and a "type" member in the signal is not consulted. The
// event is written out as a text of its own, so there is no walk around it and no order of members
// to care about.
SignalPtr decodeEvent(SignalType type, const JsonNode& signal) {
  // The records that keep the signal's text (the wallet's, the pairing's DEBUG line) see its
  // compact form.
  const std::string text = compactText(signal);
  const JsonNode* event = member(signal, "event");
  // A missing event is passed on as nullptr, and the type's reader decides whether that fails or
  // gives an empty record.
  if (event == nullptr) return readEvent(type, text, nullptr);
  // Held in a named variable because the stream and the reader work on this text until readEvent
  // returns.
  const std::string eventText = compactText(*event);
  auto stream = core::streams::newMemoryInputStream(eventText);
  JsonReader r(stream, decodeFlags(DecodeSetting::strictText));
  return readEvent(type, text, &r);
}

}  // namespace backend::signals
