/*
 * Turns app-wide events into calls on the main module. A constant table pairs events with
 * handlers; those defined here unpack the arguments and call the delegate, except that a change of
 * the user's own status goes to the global profile. Nothing is heard until `init` subscribes the
 * table, and `release`, which the destructor also runs, disconnects by the ids collected then.
 * `switchTo` emits an event that comes back through the same table, so the active section is
 * recorded in one handler. `setCurrentUserStatus` works outwards: it saves to the settings, then
 * updates the profile, then emits to the contacts.
 */
#include "modules/main/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "core/logging/log.h"
#include "global/user_profile.h"
#include "modules/main/app_event_handlers.h"
#include "modules/main/events.h"
#include "modules/main/link_event_handlers.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/community/join_events.h"
#include "services/community_tokens/event_args.h"
#include "services/community_tokens/service.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"
#include "services/mailservers/event_args.h"
#include "services/network/event_args.h"
#include "services/node/service.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"

namespace modules::main {

using backend::row;

namespace topics = core::logging::topics;

namespace {

// The user's own status changed on another device: the profile follows.
void onCurrentUserStatusUpdated(Controller&, const services::settings::UserPresenceArgs& presence) {
  // Only the profile is written. Nothing is saved or emitted, unlike in `setCurrentUserStatus`, so
  // a status that arrives as an event does not start another save.
  global::userProfileInstance()->setCurrentUserStatusType(
      static_cast<std::int64_t>(presence.statusType));
}

using services::community::CommunitiesArgs;
using services::community::CommunityArgs;
using services::community::CommunityIdArgs;
using services::community::CommunityMembersRevealedAccountsArgs;
using services::community::CommunityMutedArgs;

// The arguments are ignored, since the event only signals that the chats are there. Chats,
// community data and contacts arrive as three separate events, and each handler passes the same
// service bundle; nothing here waits for the other two or fixes an order among them.
void onActiveChatsLoaded(Controller& c, const backend::Args&) {
  c.delegate().onChatsLoaded(c.sectionServices());
}

void onCommunityDataLoaded(Controller& c, const backend::Args&) {
  c.delegate().onCommunityDataLoaded(c.sectionServices());
}

void onContactsLoaded(Controller& c, const backend::Args&) {
  c.delegate().onContactsLoaded(c.sectionServices());
}

// The flag comes from the event here, whereas `onCommunityCreated` and `onCommunityImported` pass
// a fixed value to the same operation.
void onCommunityJoined(Controller& c, const CommunityArgs& a) {
  c.delegate().communityJoined(a.community, c.sectionServices(), a.fromUserAction);
}

void onToggleSection(Controller& c, const backend::SectionTypeArgs& a) {
  c.delegate().toggleSection(a.sectionType);
}

// A created community takes the same path as a joined one, with the user-action flag fixed to true
// whatever the event carries.
void onCommunityCreated(Controller& c, const CommunityArgs& a) {
  c.delegate().communityJoined(a.community, c.sectionServices(), true);
}

// A failed import carries an error text and stops here, so no section is announced for it. A
// successful one is treated as joined without a user action.
void onCommunityImported(Controller& c, const CommunityArgs& a) {
  if (!a.error.empty()) return;
  c.delegate().communityJoined(a.community, c.sectionServices(), false);
}

void onCommunityDataImported(Controller& c, const CommunityArgs& a) {
  c.delegate().communityDataImported(a.community);
}

void onCommunityLeft(Controller& c, const CommunityIdArgs& a) {
  c.delegate().communityLeft(a.communityId);
}

void onCommunityEdited(Controller& c, const CommunityArgs& a) {
  c.delegate().communityEdited(a.community);
}

void onMembersRevealedAccountsLoaded(Controller& c, const CommunityMembersRevealedAccountsArgs& a) {
  c.delegate().communityMembersRevealedAccountsLoaded(a.communityId, a.membersRevealedAccounts);
}

// One event may carry several communities. Each becomes its own `communityEdited` call, in the
// order of the list, exactly as if it had come through `onCommunityEdited`; an empty list does
// nothing.
void onCommunityUpdated(Controller& c, const CommunitiesArgs& a) {
  for (const auto& community : a.communities) c.delegate().communityEdited(community);
}

void onCommunityMuted(Controller& c, const CommunityMutedArgs& a) {
  c.delegate().onCommunityMuted(a.communityId, a.muted);
}

// Completes what `switchTo` starts, and also serves any other emitter of the event. With section
// "s1" and an empty chat id, "s1" becomes active and no chat is opened; with chat "c1" as well,
// the chat and message are opened after the section is active.
void onMakeSectionChatActive(Controller& c, const backend::ActiveSectionChatArgs& a) {
  // Stored before the delegate is called, so code that reads `activeSectionId` during
  // `activeSectionSet` already sees the new section.
  c.activeSectionId = a.sectionId;
  c.delegate().activeSectionSet(c.activeSectionId);
  if (!a.chatId.empty()) c.delegate().openSectionChatAndMessage(a.sectionId, a.chatId, a.messageId);
}

// Spectating goes through the join path first, so the delegate has been told of the community
// before the two calls that refer to it by id alone. Keep the join call first.
void onCommunitySpectated(Controller& c, const CommunityArgs& a) {
  c.delegate().communityJoined(a.community, c.sectionServices(), a.fromUserAction);
  c.delegate().onFinaliseOwnershipStatusChanged(a.isPendingOwnershipRequest, a.community.id);
  c.delegate().communitySpectated(a.community.id);
}

using services::community::CanceledCommunityRequestArgs;
using services::community::CommunityMemberArgs;
using services::community::CommunityMemberStatusUpdatedArgs;
using services::community::CommunityRequestArgs;

// The request id goes before the public key here, the reverse of the order in
// `onRequestToJoinProgress`. Check the order when copying either call.
void onRequestToJoinCanceled(Controller& c, const CanceledCommunityRequestArgs& a) {
  c.delegate().communityMembershipRequestCanceled(a.communityId, a.requestId, a.pubKey);
}

// Passes on the whole request, because the delegate takes the revealed accounts from it. The
// member's approval is a separate event with its own row in the table.
void onRequestToJoinAccepted(Controller& c, const CommunityRequestArgs& a) {
  c.delegate().communityMemberRevealedAccountsAdded(a.communityRequest);
}

// The progress rows of accepting and declining a request, each to its module operation.
template <void (ModuleInterface::*operation)(std::string_view, std::string_view, std::string_view)>
void onRequestToJoinProgress(Controller& c, const CommunityMemberArgs& a) {
  (c.delegate().*operation)(a.communityId, a.pubKey, a.requestId);
}

void onMemberStatusChanged(Controller& c, const CommunityMemberStatusUpdatedArgs& a) {
  c.delegate().onMembershipStateUpdated(a.communityId, a.memberPubkey, a.state);
}

namespace tokens = services::community_tokens;
using TokenStatus = tokens::ContractTransactionStatus;

// The token's remaining supply and destructed amount as the service knows them now, with the
// supply the event carries.
void refreshSupply(Controller& c, const tokens::CommunityTokenDto& t) {
  // Without the tokens service no supply figures are sent at all, rather than zeros. The callers
  // still go on to report their own status.
  const auto& service = c.communityTokensService();
  if (!service) return;
  // Both amounts are asked for by chain and contract address, while `t.supply` is the event's own
  // value. The call below therefore mixes the event's data with the service's present data.
  const auto remainingSupply = service->getRemainingSupply(t.chainId, t.address);
  const auto destructedAmount = service->getRemoteDestructedAmount(t.chainId, t.address);
  c.delegate().onCommunityTokenSupplyChanged(t.communityId, t.chainId, t.address, t.supply,
                                             remainingSupply, destructedAmount);
}

// The error travels with the token instead of being filtered here, so the delegate also gets
// deployments that failed. The owner token handler below does the same.
void onTokenDeploymentStored(Controller& c, const tokens::CommunityTokenDeploymentArgs& a) {
  c.delegate().onCommunityTokenDeploymentStored(a.communityToken, a.error);
}

void onOwnerTokenDeploymentStored(Controller& c, const tokens::OwnerTokenDeploymentArgs& a) {
  c.delegate().onOwnerTokensDeploymentStored(a.ownerToken, a.masterToken, a.error);
}

void onTokenDeployStatus(Controller& c, const tokens::CommunityTokenDeployStatusArgs& a) {
  c.delegate().onCommunityTokenDeployStateChanged(a.communityId, a.chainId, a.contractAddress,
                                                  a.deployState);
}

// The owner and master contracts are reported in a single call, sharing one deploy state and one
// transaction hash.
void onOwnerTokenDeployStatus(Controller& c, const tokens::OwnerTokenDeployStatusArgs& a) {
  c.delegate().onOwnerTokenDeployStateChanged(a.communityId, a.chainId, a.ownerContractAddress,
                                              a.masterContractAddress, a.deployState,
                                              a.transactionHash);
}

void onTokenRemoved(Controller& c, const tokens::CommunityTokenRemovedArgs& a) {
  c.delegate().onCommunityTokenRemoved(a.communityId, a.chainId, a.contractAddress);
}

// The supply figures are sent first, so the delegate already has them when it hears of the burn
// state. This happens for every status, not just a completed burn.
void onBurnStatus(Controller& c, const tokens::CommunityTokenTransactionArgs& a) {
  const auto& t = a.communityToken;
  refreshSupply(c, t);
  c.delegate().onBurnStateChanged(t.communityId, t.chainId, t.address, a.status);
}

// Only the figures are refreshed. There is no burn state to report here, unlike in `onBurnStatus`.
void onBurnActionReceived(Controller& c, const tokens::CommunityTokenTransactionArgs& a) {
  refreshSupply(c, a.communityToken);
}

// Reaches the same delegate operation as `onCommunitySpectated`; note that the flag comes before
// the community id.
void onFinaliseOwnershipStatus(Controller& c, const tokens::FinaliseOwnershipStatusArgs& a) {
  c.delegate().onFinaliseOwnershipStatusChanged(a.isPending, a.communityId);
}

// The addresses are passed on at every status, but the permission check is requested only on
// completion.
void onRemoteDestructStatus(Controller& c, const tokens::CommunityTokenTransactionArgs& a) {
  const auto& t = a.communityToken;
  refreshSupply(c, t);
  c.delegate().onRemoteDestructed(t.communityId, t.chainId, t.address, a.remoteDestructAddresses);
  // Token holdings can decide members' permissions, so a check is requested once the destruct has
  // completed. Asking at an earlier status would judge members by holdings that have not changed
  // yet.
  if (a.status == TokenStatus::Completed)
    c.delegate().onRequestReevaluateMembersPermissionsIfRequired(t.communityId, t.chainId,
                                                                 t.address);
}

// Follows the same steps as `onRemoteDestructStatus` without the address list: new holders can
// change permissions just as lost tokens can, so the check again waits for completion.
void onAirdropStatus(Controller& c, const tokens::AirdropArgs& a) {
  const auto& t = a.communityToken;
  refreshSupply(c, t);
  if (a.status == TokenStatus::Completed)
    c.delegate().onRequestReevaluateMembersPermissionsIfRequired(t.communityId, t.chainId,
                                                                 t.address);
}

// Success and failure share one argument type. This handler reads `owners` and the next reads
// `error`, so the event decides which of the two fields counts.
void onTokenOwnersFetched(Controller& c, const tokens::CommunityTokenOwnersArgs& a) {
  c.delegate().onCommunityTokenOwnersFetched(a.communityId, a.chainId, a.contractAddress, a.owners);
}

void onTokenOwnersLoadingFailed(Controller& c, const tokens::CommunityTokenOwnersArgs& a) {
  c.delegate().errorLoadingTokenHolders(a.communityId, a.chainId, a.contractAddress, a.error);
}

void onTokenDetailsLoaded(Controller& c, const tokens::CommunityTokensDetailsArgs& a) {
  c.delegate().onCommunityTokensDetailsLoaded(a.communityId, a.communityTokens,
                                              a.communityTokenJsonItems);
}

namespace h = app_event_handlers;
namespace cm = services::community;
namespace ct = services::contacts;
using Row = backend::EventRow<Controller>;
using M = ModuleInterface;

// Rows are subscribed in this order, so moving one changes the order of subscription. The size
// must match the number of rows: one row too many does not compile, while `std::array` fills a
// shortfall with value-initialised rows where the type allows it. Several events may share a
// handler, as the four contact changes do, and the seven accept and decline rows differ only in
// the module operation given as template argument.
constexpr std::array<Row, 59> kEventTable{{
    row<services::chat::activeChatsLoaded, onActiveChatsLoaded>(),
    row<cm::communityDataLoaded, onCommunityDataLoaded>(),
    row<ct::contactsLoaded, onContactsLoaded>(),
    row<services::mailservers::activeMailserverChanged, h::onActiveMailserverChanged>(),
    row<services::mailservers::mailserverNotWorking, h::onMailserverNotWorking>(),
    row<cm::communityJoined, onCommunityJoined>(),
    row<cm::communitySpectated, onCommunitySpectated>(),
    row<toggleSection, onToggleSection>(),
    row<cm::communityCreated, onCommunityCreated>(),
    row<cm::communityImported, onCommunityImported>(),
    row<cm::communityDataImported, onCommunityDataImported>(),
    row<cm::communityLeft, onCommunityLeft>(),
    row<cm::communityEdited, onCommunityEdited>(),
    row<cm::communityMembersRevealedAccountsLoaded, onMembersRevealedAccountsLoaded>(),
    row<cm::communityUpdated, onCommunityUpdated>(),
    row<cm::communityMuted, onCommunityMuted>(),
    row<ct::ensResolved, h::onEnsResolved>(),
    row<makeSectionChatActive, onMakeSectionChatActive>(),
    row<backend::urlActivatedEvent, link_events::onMirvokUrlActivated>(),
    row<osNotificationClicked, h::onOsNotificationClicked>(),
    row<displayWindowsOsNotification, h::onDisplayWindowsOsNotification>(),
    row<displayAppNotification, h::onDisplayAppNotification>(),
    row<playNotificationSound, h::onPlayNotificationSound>(),
    row<cm::newRequestToJoinCommunity, h::onNewRequestToJoinCommunity>(),
    row<cm::requestToJoinCommunityCanceled, onRequestToJoinCanceled>(),
    row<cm::requestToJoinCommunityAccepted, onRequestToJoinAccepted>(),
    row<services::node::networkConnected, h::onNetworkConnected>(),
    row<services::node::networkDisconnected, h::onNetworkDisconnected>(),
    row<services::settings::currentUserStatusUpdated, onCurrentUserStatusUpdated>(),
    row<services::chat::channelLeft, h::onChannelLeft>(),
    row<cm::communityMyRequestAdded, h::onCommunityMyRequestAdded>(),
    row<tokens::communityTokenDeploymentStored, onTokenDeploymentStored>(),
    row<tokens::ownerTokenDeploymentStored, onOwnerTokenDeploymentStored>(),
    row<tokens::communityTokenDeployStatus, onTokenDeployStatus>(),
    row<tokens::ownerTokenDeployStatus, onOwnerTokenDeployStatus>(),
    row<tokens::communityTokenRemoved, onTokenRemoved>(),
    row<tokens::communityTokenBurnStatus, onBurnStatus>(),
    row<tokens::communityTokenBurnActionReceived, onBurnActionReceived>(),
    row<tokens::finaliseOwnershipStatus, onFinaliseOwnershipStatus>(),
    row<tokens::communityTokenRemoteDestructStatus, onRemoteDestructStatus>(),
    row<tokens::airdropStatus, onAirdropStatus>(),
    row<tokens::communityTokenOwnersFetched, onTokenOwnersFetched>(),
    row<tokens::communityTokenOwnersLoadingFailed, onTokenOwnersLoadingFailed>(),
    row<cm::acceptRequestToJoinLoading,
        onRequestToJoinProgress<&M::onAcceptRequestToJoinLoading>>(),
    row<cm::declineRequestToJoinLoading,
        onRequestToJoinProgress<&M::onDeclineRequestToJoinLoading>>(),
    row<cm::acceptRequestToJoinFailed, onRequestToJoinProgress<&M::onAcceptRequestToJoinFailed>>(),
    row<cm::declineRequestToJoinFailed,
        onRequestToJoinProgress<&M::onDeclineRequestToJoinFailed>>(),
    row<cm::acceptRequestToJoinFailedNoPermission,
        onRequestToJoinProgress<&M::onAcceptRequestToJoinFailedNoPermission>>(),
    row<cm::communityMemberApproved, onRequestToJoinProgress<&M::onAcceptRequestToJoinSuccess>>(),
    row<cm::declineRequestToJoinSuccess,
        onRequestToJoinProgress<&M::onDeclineRequestToJoinSuccess>>(),
    row<cm::communityMemberStatusChanged, onMemberStatusChanged>(),
    row<services::settings::profileMigrationNeededUpdated, h::onProfileMigrationNeededUpdated>(),
    row<tokens::communityTokenDetailsLoaded, onTokenDetailsLoaded>(),
    row<services::network::networkEnabledUpdated, h::onNetworkEnabledUpdated>(),
    row<ct::contactUpdated, h::onContactChanged>(),
    row<ct::contactNicknameChanged, h::onContactChanged>(),
    row<ct::contactBlocked, h::onContactChanged>(),
    row<ct::contactUnblocked, h::onContactChanged>(),
    row<ct::loggedInUserNameChanged, h::onLoggedInUserNameChanged>(),
}};

// The part of the bundle a chat section module is built over.
SectionServices sectionServicesOf(const Services& services) {
  // The fields are copied by name, so a service added to `SectionServices` needs a line here too,
  // or it keeps its default value in every section. The service pointers are copied, not the
  // services, so sections work with the same objects as the controller.
  SectionServices section;
  section.events = services.events;
  section.settingsService = services.settingsService;
  section.nodeConfigurationService = services.nodeConfigurationService;
  section.contactsService = services.contactsService;
  section.chatService = services.chatService;
  section.communityService = services.communityService;
  section.messageService = services.messageService;
  section.mailserversService = services.mailserversService;
  section.walletAccountService = services.walletAccountService;
  section.tokenService = services.tokenService;
  section.communityTokensService = services.communityTokensService;
  section.sharedUrlsService = services.sharedUrlsService;
  section.networkService = services.networkService;
  return section;
}

}  // namespace

// Only stores its arguments; no event arrives before `init`. The delegate is held by reference and
// must outlive the controller. The emitter must not be null, because `init`, `release` and
// `switchTo` dereference it without a check, and the destructor calls `release` even if `init`
// never ran.
Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      generalService_(services.generalService),
      settingsService_(services.settingsService),
      contactsService_(services.contactsService),
      nodeService_(services.nodeService),
      sectionServices_(sectionServicesOf(services)) {}

// The handlers were subscribed with a reference to this object, so they are disconnected here, in
// the destructor body, while the emitter pointer and the ids still exist.
Controller::~Controller() {
  release();
}

// The span points into a constant with static storage, so it stays valid for the whole run and
// needs no instance.
std::span<const backend::EventRow<Controller>> Controller::eventTable() {
  return kEventTable;
}

// Binds every row to this instance and collects the connection ids, which are all that `release`
// has to disconnect by.
void Controller::init() {
  backend::subscribeRows(*events_, eventTable(), *this, lifetime_, connectionIds_);
}

void Controller::release() {
  backend::disconnectAll(*events_, connectionIds_);
}

// Does not touch `activeSectionId` or the delegate itself; `onMakeSectionChatActive` does both
// when the event arrives. Before `init` or after `release` that handler is not connected, so the
// call changes nothing in this controller.
void Controller::switchTo(std::string_view sectionId, std::string_view chatId,
                          std::string_view messageId) {
  emitMakeSectionChatActive(*events_, sectionId, chatId, messageId);
}

services::contacts::ContactDetails Controller::getContactDetails(std::string_view publicKey) const {
  if (!contactsService_) return {};
  return contactsService_->getContactDetails(publicKey);
}

services::contacts::ContactsDto Controller::getContactById(std::string_view publicKey) const {
  if (!contactsService_) return {};
  return contactsService_->getContactById(publicKey);
}

void Controller::setCurrentUserStatus(std::int64_t statusType) {
  const auto status = static_cast<core::types::PresenceType>(statusType);
  // The null test comes first, so a missing service and a failed save end the same way: one logged
  // error, with the profile unchanged and nothing emitted.
  if (!settingsService_ || !settingsService_->setCurrentUserStatus(status)) {
    LOG_ERROR(topics::mainModuleController, "error updating user status");
    return;
  }
  auto profile = global::userProfileInstance();
  profile->setCurrentUserStatusType(statusType);

  // Read only after the save has succeeded. The type, text and clock sent to the contacts come
  // from the settings, while the profile above was given the caller's argument.
  const auto& saved = settingsService_->settings.currentUserStatus;
  services::chat::StatusUpdateDto update;
  // The update carries the user's own key, so listeners can handle it like a status update from
  // any other person.
  update.publicKey = profile->pubKey;
  update.statusType = saved.statusType;
  update.clock = static_cast<std::uint64_t>(saved.clock);
  update.text = saved.text;
  // The event carries a list of updates, so the single change is sent as a list of one.
  auto args = std::make_shared<services::contacts::ContactsStatusUpdatedArgs>();
  args->statusUpdates.push_back(std::move(update));
  backend::emit(*events_, services::contacts::contactsStatusUpdated, args);
}

}  // namespace modules::main
