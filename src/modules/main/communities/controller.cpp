#include "modules/main/communities/controller.h"

#include <array>
#include <chrono>

#include "backend/event_rows.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/community/join_events.h"
#include "services/community/service.h"

namespace modules::main::communities {

namespace {

namespace community = services::community;
namespace chat = services::chat;
using backend::row;
using M = ModuleInterface;
using Row = backend::EventRow<M>;

void onCommunityAdded(M& m, const community::CommunityArgs& a) {
  m.communityAdded(a.community);
}

void onCommunityDataImported(M& m, const community::CommunityArgs& a) {
  m.communityDataImported(a.community);
}

void onCommunityLoadDataFailed(M& m, const community::CommunityArgs& a) {
  m.communityInfoRequestFailed(a.communityId, a.error);
}

void onCommunityImported(M& m, const community::CommunityArgs& a) {
  if (!a.error.empty()) {
    m.onImportCommunityErrorOccured(a.community.id, a.error);
  } else {
    m.communityImported(a.community);
  }
}

void onCommunityUpdated(M& m, const community::CommunitiesArgs& a) {
  for (const auto& c : a.communities) m.communityEdited(c);
}

void onCommunityMuted(M& m, const community::CommunityMutedArgs& a) {
  m.communityMuted(a.communityId, a.muted);
}

void onMyRequestAdded(M& m, const community::CommunityRequestArgs& a) {
  m.communityAccessRequested(a.communityRequest.communityId);
}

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

// In registration order after the one-time "communityDataLoaded"; a row without a handler
// keeps the place of a flow that is not built here.
constexpr std::array<Row, 32> kEventTable{{
    row<community::communityCreated, onCommunityAdded>(),
    row<community::communityDataImported, onCommunityDataImported>(),
    row<community::communityLoadDataFailed, onCommunityLoadDataFailed>(),
    Row{community::curatedCommunityFound.name},
    row<community::communityAdded, onCommunityAdded>(),
    row<community::communityImported, onCommunityImported>(),
    row<community::communityUpdated, onCommunityUpdated>(),
    Row{community::curatedCommunitiesUpdated.name},
    row<community::communityMuted, onCommunityMuted>(),
    row<community::communityMyRequestAdded, onMyRequestAdded>(),
    row<community::communityMyRequestFailed, onMyRequestFailed>(),
    row<community::communityEditSharedAddressesSucceded, onEditSharedAddressesSucceeded>(),
    row<community::communityEditSharedAddressesFailed, onEditSharedAddressesFailed>(),
    Row{"discordCategoriesAndChannelsExtracted"},
    Row{"discordCommunityImportProgress"},
    Row{"discordChannelImportProgress"},
    Row{"discordChannelImportFinished"},
    Row{"discordChannelImportCanceled"},
    row<community::communityHistoryArchivesDownloadStarted, onArchivesDownloadStarted>(),
    row<community::communityHistoryArchivesDownloadFinished, onArchivesDownloadFinished>(),
    Row{community::curatedCommunitiesLoading.name},
    Row{community::curatedCommunitiesLoadingFailed.name},
    Row{community::curatedCommunitiesLoaded.name},
    Row{community::communityTokenMetadataAdded.name},
    Row{community::checkPermissionsToJoinResponse.name},
    Row{chat::checkAllChannelsPermissionsResponse.name},
    Row{community::communityMemberRevealedAccountsLoaded.name},
    Row{"tokensListUpdated"},
    Row{"walletAccount/networkEnabledUpdated"},
    Row{"allTokenGroupsLoaded"},
    Row{community::checkPermissionsToJoinFailed.name},
    Row{chat::checkAllChannelsPermissionsFailed.name},
}};

}  // namespace

void Controller::init() {
  if (!events_ || !lifetime_) return;
  M& module = delegate_;
  backend::once(*events_, community::communityDataLoaded, *lifetime_,
                [&module](const backend::Args&) { module.communityDataLoaded(); });
  backend::subscribeRows<M>(*events_, kEventTable, delegate_, *lifetime_, connectionIds_);
}

void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  lifetime_.reset();
}

void Controller::spectateCommunity(std::string_view communityId) {
  if (communityService_) communityService_->spectateCommunity(communityId);
}

void Controller::requestCommunityInfo(std::string_view communityId, bool importing) {
  if (communityService_)
    communityService_->requestCommunityInfo(communityId, importing, true,
                                            std::chrono::nanoseconds(0));
}

}  // namespace modules::main::communities
