/*
 * Carries events from the application's bus to the communities module. A handler takes one event's
 * typed record, picks out what the module needs and passes it on at once; the handlers keep no
 * state, which lets the table bind one handler to several events. `init` registers a one-time
 * handler for the first data load and then the whole table, and `release` drops the table's
 * handlers by connection id and the one-time handler by ending the lifetime. The other methods go
 * the opposite way and pass requests from the module to the community service.
 */
#include "modules/main/communities/controller.h"

#include <array>
#include <chrono>

#include "backend/event_rows.h"
#include "services/chat/event_args.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/network/event_args.h"
#include "services/token/service.h"

namespace modules::main::communities {

namespace {

namespace community = services::community;
namespace chat = services::chat;
using backend::row;
using M = ModuleInterface;
using Row = backend::EventRow<M>;

// Bound to two events in the table, communityCreated and communityAdded, so a community the user
// creates and one that arrives otherwise take the same path into the module.
void onCommunityAdded(M& m, const community::CommunityArgs& a) {
  m.communityAdded(a.community);
}

void onCommunityDataImported(M& m, const community::CommunityArgs& a) {
  m.communityDataImported(a.community);
}

// The id is read from the record's `communityId`, whereas a failed import below reads it from
// `community.id`. A publisher has to fill the field that belongs to its event.
void onCommunityLoadDataFailed(M& m, const community::CommunityArgs& a) {
  m.communityInfoRequestFailed(a.communityId, a.error);
}

void onCommunityImported(M& m, const community::CommunityArgs& a) {
  // One event reports both outcomes of an import: a non-empty error text means failure, and then
  // only the id and the error go on, not the community itself.
  if (!a.error.empty()) {
    m.onImportCommunityErrorOccured(a.community.id, a.error);
  } else {
    m.communityImported(a.community);
  }
}

// An updated community may be shown in two places, the module's own list and the curated
// directory, so both are told. The directory half does nothing for a community without a row
// there.
void onCommunityUpdated(M& m, const community::CommunitiesArgs& a) {
  for (const auto& c : a.communities) {
    m.communityEdited(c);
    m.curatedCommunityEdited(c);
  }
}

// The module adds this through addOrUpdateItem, so a community found a second time refreshes its
// row instead of getting another one.
void onCuratedCommunityFound(M& m, const community::CommunityArgs& a) {
  m.curatedCommunityAdded(a.community);
}

// Only directory rows are refreshed here. A community that has no row yet is skipped rather than
// added, because curatedCommunityEdited looks the row up first.
void onCuratedCommunitiesUpdated(M& m, const community::CommunitiesArgs& a) {
  for (const auto& c : a.communities) m.curatedCommunityEdited(c);
}

// Raises the view's loading flag. One of the next two handlers has to follow to lower it again;
// both also mark the directory as loaded, which stops onActivated from asking a second time.
void onCuratedCommunitiesLoading(M& m, const backend::Args&) {
  m.curatedCommunitiesLoading();
}

void onCuratedCommunitiesLoadingFailed(M& m, const backend::Args&) {
  m.curatedCommunitiesLoadingFailed();
}

void onCuratedCommunitiesLoaded(M& m, const community::CommunitiesArgs& a) {
  m.curatedCommunitiesLoaded(a.communities);
}

// The record is passed whole because the module reads its file errors, categories, channels,
// oldest timestamp and error count together.
void onDiscordExtracted(M& m, const community::DiscordCategoriesAndChannelsArgs& a) {
  m.discordCategoriesAndChannelsExtracted(a);
}

void onDiscordCommunityProgress(M& m, const community::DiscordImportProgressArgs& a) {
  m.discordImportProgressUpdated(a);
}

void onDiscordChannelProgress(M& m, const community::DiscordImportChannelProgressArgs& a) {
  m.discordImportChannelProgressUpdated(a);
}

// Hands over the id of the community's chat, which the view keeps so that
// removeImportedDiscordChannel can delete that chat later.
void onDiscordChannelFinished(M& m, const community::CommunityChatArgs& a) {
  m.discordImportChannelFinished(a.communityId, a.chatId);
}

// This id is compared with the channel the view is importing at the moment; a cancellation for a
// different channel changes nothing.
void onDiscordChannelCanceled(M& m, const community::DiscordImportChannelArgs& a) {
  m.discordImportChannelCanceled(a.channelId);
}

void onJoinCheckResponse(M& m, const community::CheckPermissionsToJoinResponseArgs& a) {
  m.onCommunityCheckPermissionsToJoinResponse(a.communityId, a.checkPermissionsToJoinResponse);
}

// The answer for all channels comes from the chat service, while the answer for joining the
// community comes from the community service.
void onChannelsCheckResponse(M& m, const chat::CheckAllChannelsPermissionsResponseArgs& a) {
  m.onCommunityCheckAllChannelsPermissionsResponse(a.communityId,
                                                   a.checkAllChannelsPermissionsResponse);
}

void onRevealedAccountsLoaded(M& m, const community::CommunityMemberRevealedAccountsArgs& a) {
  m.onCommunityMemberRevealedAccountsLoaded(a.communityId, a.memberPubkey,
                                            a.memberRevealedAccounts);
}

void onTokenMetadataAdded(M& m, const community::CommunityTokenMetadataArgs& a) {
  m.onCommunityTokenMetadataAdded(a.communityId, a.tokenMetadata);
}

// Serves both a changed token list and a change of enabled networks. It takes the base `Args`
// because neither event's own fields are needed, only the fact that it happened.
void onTokensRebuilt(M& m, const backend::Args&) {
  m.onWalletAccountTokensRebuilt();
}

void onAllTokenGroupsLoaded(M& m, const backend::Args&) {
  m.onAllTokenGroupsLoaded();
}

void onJoinCheckFailed(M& m, const community::CheckPermissionsToJoinFailedArgs& a) {
  m.onCommunityCheckPermissionsToJoinFailed(a.communityId, a.error);
}

void onChannelsCheckFailed(M& m, const chat::CheckChannelsPermissionsErrorArgs& a) {
  m.onCommunityCheckAllChannelPermissionsFailed(a.communityId, a.error);
}

void onCommunityMuted(M& m, const community::CommunityMutedArgs& a) {
  m.communityMuted(a.communityId, a.muted);
}

// Only the community's id is taken out of the request; the rest of the request record does not
// reach the module.
void onMyRequestAdded(M& m, const community::CommunityRequestArgs& a) {
  m.communityAccessRequested(a.communityRequest.communityId);
}

// The module copies both texts before it clears the joining details, so they may refer to strings
// that the clean-up wipes.
void onMyRequestFailed(M& m, const community::CommunityRequestFailedArgs& a) {
  m.communityAccessFailed(a.communityId, a.error);
}

void onEditSharedAddressesSucceeded(M& m, const community::CommunityIdArgs& a) {
  m.communityEditSharedAddressesSucceeded(a.communityId);
}

void onEditSharedAddressesFailed(M& m, const community::CommunityRequestFailedArgs& a) {
  m.communityEditSharedAddressesFailed(a.communityId, a.error);
}

void onArchivesDownloadStarted(M& m, const community::CommunityIdArgs& a) {
  m.communityHistoryArchivesDownloadStarted(a.communityId);
}

void onArchivesDownloadFinished(M& m, const community::CommunityIdArgs& a) {
  m.communityHistoryArchivesDownloadFinished(a.communityId);
}

// In registration order after the one-time "communityDataLoaded".
constexpr std::array<Row, 32> kEventTable{{
    row<community::communityCreated, onCommunityAdded>(),
    row<community::communityDataImported, onCommunityDataImported>(),
    row<community::communityLoadDataFailed, onCommunityLoadDataFailed>(),
    row<community::curatedCommunityFound, onCuratedCommunityFound>(),
    row<community::communityAdded, onCommunityAdded>(),
    row<community::communityImported, onCommunityImported>(),
    row<community::communityUpdated, onCommunityUpdated>(),
    row<community::curatedCommunitiesUpdated, onCuratedCommunitiesUpdated>(),
    row<community::communityMuted, onCommunityMuted>(),
    row<community::communityMyRequestAdded, onMyRequestAdded>(),
    row<community::communityMyRequestFailed, onMyRequestFailed>(),
    row<community::communityEditSharedAddressesSucceded, onEditSharedAddressesSucceeded>(),
    row<community::communityEditSharedAddressesFailed, onEditSharedAddressesFailed>(),
    row<community::discordCategoriesAndChannelsExtracted, onDiscordExtracted>(),
    row<community::discordCommunityImportProgress, onDiscordCommunityProgress>(),
    row<community::discordChannelImportProgress, onDiscordChannelProgress>(),
    row<community::discordChannelImportFinished, onDiscordChannelFinished>(),
    row<community::discordChannelImportCanceled, onDiscordChannelCanceled>(),
    row<community::communityHistoryArchivesDownloadStarted, onArchivesDownloadStarted>(),
    row<community::communityHistoryArchivesDownloadFinished, onArchivesDownloadFinished>(),
    row<community::curatedCommunitiesLoading, onCuratedCommunitiesLoading>(),
    row<community::curatedCommunitiesLoadingFailed, onCuratedCommunitiesLoadingFailed>(),
    row<community::curatedCommunitiesLoaded, onCuratedCommunitiesLoaded>(),
    row<community::communityTokenMetadataAdded, onTokenMetadataAdded>(),
    row<community::checkPermissionsToJoinResponse, onJoinCheckResponse>(),
    row<chat::checkAllChannelsPermissionsResponse, onChannelsCheckResponse>(),
    row<community::communityMemberRevealedAccountsLoaded, onRevealedAccountsLoaded>(),
    row<services::token::tokensListUpdated, onTokensRebuilt>(),
    row<services::network::networkEnabledUpdated, onTokensRebuilt>(),
    row<services::token::allTokenGroupsLoaded, onAllTokenGroupsLoaded>(),
    row<community::checkPermissionsToJoinFailed, onJoinCheckFailed>(),
    row<chat::checkAllChannelsPermissionsFailed, onChannelsCheckFailed>(),
}};

}  // namespace

void Controller::init() {
  // Without a bus there is nothing to subscribe to. The lifetime is empty once `release` has run,
  // so a released controller cannot be started again.
  if (!events_ || !lifetime_) return;
  // The one-time handler captures the module and not the controller, so the module has to outlive
  // the lifetime that guards the handler.
  M& module = delegate_;
  backend::once(*events_, community::communityDataLoaded, *lifetime_,
                [&module](const backend::Args&) { module.communityDataLoaded(); });
  // The ids of these subscriptions go to `connectionIds_`, which is what `release` disconnects by.
  backend::subscribeRows<M>(*events_, kEventTable, delegate_, *lifetime_, connectionIds_);
}

// Also run by the destructor. Resetting an already empty lifetime has no effect, and a missing bus
// skips the disconnecting.
void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  lifetime_.reset();
}

void Controller::spectateCommunity(std::string_view communityId) {
  if (communityService_) communityService_->spectateCommunity(communityId);
}

// Without a community service the request is dropped silently; no failure is reported to the
// module from here.
void Controller::requestCommunityInfo(std::string_view communityId, bool importing) {
  if (communityService_)
    communityService_->requestCommunityInfo(communityId, importing, true,
                                            std::chrono::nanoseconds(0));
}

}  // namespace modules::main::communities
