#include "modules/main/controller.h"

#include <array>
#include <utility>

#include "core/logging/log.h"
#include "global/user_profile.h"
#include "modules/main/app_event_handlers.h"
#include "modules/main/link_event_handlers.h"
#include "services/community/event_args.h"
#include "services/community_tokens/event_args.h"
#include "services/community_tokens/service.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"

namespace modules::main {

namespace topics = core::logging::topics;

namespace {

// The user's own status changed on another device: the profile follows.
void onCurrentUserStatusUpdated(Controller&, const backend::ArgsPtr& args) {
  if (auto presence = backend::argsAs<services::settings::UserPresenceArgs>(args))
    global::userProfileInstance()->setCurrentUserStatusType(
        static_cast<std::int64_t>(presence->statusType));
}

using services::community::CommunitiesArgs;
using services::community::CommunityArgs;
using services::community::CommunityIdArgs;
using services::community::CommunityMembersRevealedAccountsArgs;
using services::community::CommunityMutedArgs;

// Runs `act` with the event's record when it is of type T; another record is ignored.
template <class T, class Act>
void with(const backend::ArgsPtr& args, Act&& act) {
  if (auto record = backend::argsAs<T>(args)) act(*record);
}

void onActiveChatsLoaded(Controller& c, const backend::ArgsPtr&) {
  c.delegate().onChatsLoaded(c.sectionServices());
}

void onCommunityDataLoaded(Controller& c, const backend::ArgsPtr&) {
  c.delegate().onCommunityDataLoaded(c.sectionServices());
}

void onContactsLoaded(Controller& c, const backend::ArgsPtr&) {
  c.delegate().onContactsLoaded(c.sectionServices());
}

void onCommunityJoined(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityArgs>(args, [&](const CommunityArgs& a) {
    c.delegate().communityJoined(a.community, c.sectionServices(), a.fromUserAction);
  });
}

void onToggleSection(Controller& c, const backend::ArgsPtr& args) {
  with<backend::SectionTypeArgs>(
      args, [&](const backend::SectionTypeArgs& a) { c.delegate().toggleSection(a.sectionType); });
}

void onCommunityCreated(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityArgs>(args, [&](const CommunityArgs& a) {
    c.delegate().communityJoined(a.community, c.sectionServices(), true);
  });
}

void onCommunityImported(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityArgs>(args, [&](const CommunityArgs& a) {
    if (!a.error.empty()) return;
    c.delegate().communityJoined(a.community, c.sectionServices(), false);
  });
}

void onCommunityDataImported(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityArgs>(
      args, [&](const CommunityArgs& a) { c.delegate().communityDataImported(a.community); });
}

void onCommunityLeft(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityIdArgs>(
      args, [&](const CommunityIdArgs& a) { c.delegate().communityLeft(a.communityId); });
}

void onCommunityEdited(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityArgs>(args,
                      [&](const CommunityArgs& a) { c.delegate().communityEdited(a.community); });
}

void onMembersRevealedAccountsLoaded(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityMembersRevealedAccountsArgs>(args,
                                             [&](const CommunityMembersRevealedAccountsArgs& a) {
                                               c.delegate().communityMembersRevealedAccountsLoaded(
                                                   a.communityId, a.membersRevealedAccounts);
                                             });
}

void onCommunityUpdated(Controller& c, const backend::ArgsPtr& args) {
  with<CommunitiesArgs>(args, [&](const CommunitiesArgs& a) {
    for (const auto& community : a.communities) c.delegate().communityEdited(community);
  });
}

void onCommunityMuted(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityMutedArgs>(args, [&](const CommunityMutedArgs& a) {
    c.delegate().onCommunityMuted(a.communityId, a.muted);
  });
}

void onMakeSectionChatActive(Controller& c, const backend::ArgsPtr& args) {
  with<backend::ActiveSectionChatArgs>(args, [&](const backend::ActiveSectionChatArgs& a) {
    c.activeSectionId = a.sectionId;
    c.delegate().activeSectionSet(c.activeSectionId);
    if (!a.chatId.empty())
      c.delegate().openSectionChatAndMessage(a.sectionId, a.chatId, a.messageId);
  });
}

void onCommunitySpectated(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityArgs>(args, [&](const CommunityArgs& a) {
    c.delegate().communityJoined(a.community, c.sectionServices(), a.fromUserAction);
    c.delegate().onFinaliseOwnershipStatusChanged(a.isPendingOwnershipRequest, a.community.id);
    c.delegate().communitySpectated(a.community.id);
  });
}

using services::community::CanceledCommunityRequestArgs;
using services::community::CommunityMemberArgs;
using services::community::CommunityMemberStatusUpdatedArgs;
using services::community::CommunityRequestArgs;

void onRequestToJoinCanceled(Controller& c, const backend::ArgsPtr& args) {
  with<CanceledCommunityRequestArgs>(args, [&](const CanceledCommunityRequestArgs& a) {
    c.delegate().communityMembershipRequestCanceled(a.communityId, a.requestId, a.pubKey);
  });
}

void onRequestToJoinAccepted(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityRequestArgs>(args, [&](const CommunityRequestArgs& a) {
    c.delegate().communityMemberRevealedAccountsAdded(a.communityRequest);
  });
}

// The progress rows of accepting and declining a request, each to its module operation.
template <void (ModuleInterface::*operation)(std::string_view, std::string_view, std::string_view)>
void onRequestToJoinProgress(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityMemberArgs>(args, [&](const CommunityMemberArgs& a) {
    (c.delegate().*operation)(a.communityId, a.pubKey, a.requestId);
  });
}

void onMemberStatusChanged(Controller& c, const backend::ArgsPtr& args) {
  with<CommunityMemberStatusUpdatedArgs>(args, [&](const CommunityMemberStatusUpdatedArgs& a) {
    c.delegate().onMembershipStateUpdated(a.communityId, a.memberPubkey, a.state);
  });
}

namespace tokens = services::community_tokens;
using TokenStatus = tokens::ContractTransactionStatus;

// The token's remaining supply and destructed amount as the service knows them now, with the
// supply the event carries.
void refreshSupply(Controller& c, const tokens::CommunityTokenDto& t) {
  const auto& service = c.communityTokensService();
  if (!service) return;
  const auto remainingSupply = service->getRemainingSupply(t.chainId, t.address);
  const auto destructedAmount = service->getRemoteDestructedAmount(t.chainId, t.address);
  c.delegate().onCommunityTokenSupplyChanged(t.communityId, t.chainId, t.address, t.supply,
                                             remainingSupply, destructedAmount);
}

void onTokenDeploymentStored(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenDeploymentArgs>(
      args, [&](const tokens::CommunityTokenDeploymentArgs& a) {
        c.delegate().onCommunityTokenDeploymentStored(a.communityToken, a.error);
      });
}

void onOwnerTokenDeploymentStored(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::OwnerTokenDeploymentArgs>(args, [&](const tokens::OwnerTokenDeploymentArgs& a) {
    c.delegate().onOwnerTokensDeploymentStored(a.ownerToken, a.masterToken, a.error);
  });
}

void onTokenDeployStatus(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenDeployStatusArgs>(
      args, [&](const tokens::CommunityTokenDeployStatusArgs& a) {
        c.delegate().onCommunityTokenDeployStateChanged(a.communityId, a.chainId, a.contractAddress,
                                                        a.deployState);
      });
}

void onOwnerTokenDeployStatus(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::OwnerTokenDeployStatusArgs>(args, [&](const tokens::OwnerTokenDeployStatusArgs& a) {
    c.delegate().onOwnerTokenDeployStateChanged(a.communityId, a.chainId, a.ownerContractAddress,
                                                a.masterContractAddress, a.deployState,
                                                a.transactionHash);
  });
}

void onTokenRemoved(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenRemovedArgs>(args, [&](const tokens::CommunityTokenRemovedArgs& a) {
    c.delegate().onCommunityTokenRemoved(a.communityId, a.chainId, a.contractAddress);
  });
}

void onBurnStatus(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenTransactionArgs>(
      args, [&](const tokens::CommunityTokenTransactionArgs& a) {
        const auto& t = a.communityToken;
        refreshSupply(c, t);
        c.delegate().onBurnStateChanged(t.communityId, t.chainId, t.address, a.status);
      });
}

void onBurnActionReceived(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenTransactionArgs>(
      args,
      [&](const tokens::CommunityTokenTransactionArgs& a) { refreshSupply(c, a.communityToken); });
}

void onFinaliseOwnershipStatus(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::FinaliseOwnershipStatusArgs>(
      args, [&](const tokens::FinaliseOwnershipStatusArgs& a) {
        c.delegate().onFinaliseOwnershipStatusChanged(a.isPending, a.communityId);
      });
}

void onRemoteDestructStatus(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenTransactionArgs>(
      args, [&](const tokens::CommunityTokenTransactionArgs& a) {
        const auto& t = a.communityToken;
        refreshSupply(c, t);
        c.delegate().onRemoteDestructed(t.communityId, t.chainId, t.address,
                                        a.remoteDestructAddresses);
        if (a.status == TokenStatus::Completed)
          c.delegate().onRequestReevaluateMembersPermissionsIfRequired(t.communityId, t.chainId,
                                                                       t.address);
      });
}

void onAirdropStatus(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::AirdropArgs>(args, [&](const tokens::AirdropArgs& a) {
    const auto& t = a.communityToken;
    refreshSupply(c, t);
    if (a.status == TokenStatus::Completed)
      c.delegate().onRequestReevaluateMembersPermissionsIfRequired(t.communityId, t.chainId,
                                                                   t.address);
  });
}

void onTokenOwnersFetched(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenOwnersArgs>(args, [&](const tokens::CommunityTokenOwnersArgs& a) {
    c.delegate().onCommunityTokenOwnersFetched(a.communityId, a.chainId, a.contractAddress,
                                               a.owners);
  });
}

void onTokenOwnersLoadingFailed(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokenOwnersArgs>(args, [&](const tokens::CommunityTokenOwnersArgs& a) {
    c.delegate().errorLoadingTokenHolders(a.communityId, a.chainId, a.contractAddress, a.error);
  });
}

void onTokenDetailsLoaded(Controller& c, const backend::ArgsPtr& args) {
  with<tokens::CommunityTokensDetailsArgs>(args, [&](const tokens::CommunityTokensDetailsArgs& a) {
    c.delegate().onCommunityTokensDetailsLoaded(a.communityId, a.communityTokens,
                                                a.communityTokenJsonItems);
  });
}

namespace h = app_event_handlers;
using Row = EventRow<Controller>;
using M = ModuleInterface;

constexpr std::array<Row, 59> kEventTable{{
    {"activeChatsLoaded", onActiveChatsLoaded},
    {"communityDataLoaded", onCommunityDataLoaded},
    {"contactsLoaded", onContactsLoaded},
    {"activeMailserverChanged", h::onActiveMailserverChanged},
    {"mailserverNotWorking", h::onMailserverNotWorking},
    {"communityJoined", onCommunityJoined},
    {"communitySpectated", onCommunitySpectated},
    {"toggleSection", onToggleSection},
    {"communityCreated", onCommunityCreated},
    {"communityImported", onCommunityImported},
    {"communityDataImported", onCommunityDataImported},
    {"communityLeft", onCommunityLeft},
    {"communityEdited", onCommunityEdited},
    {"communityMembersRevealedAccountsLoaded", onMembersRevealedAccountsLoaded},
    {"communityUpdated", onCommunityUpdated},
    {"communityMuted", onCommunityMuted},
    {"ensResolved", h::onEnsResolved},
    {"makeSectionChatActive", onMakeSectionChatActive},
    {"mirvokUrlActivated", link_events::onMirvokUrlActivated},
    {"osNotificationClicked", h::onOsNotificationClicked},
    {"displayWindowsOsNotification", h::onDisplayWindowsOsNotification},
    {"displayAppNotification", h::onDisplayAppNotification},
    {"playNotificationSound", h::onPlayNotificationSound},
    {"newRequestToJoinCommunity", h::onNewRequestToJoinCommunity},
    {"requestToJoinCommunityCanceled", onRequestToJoinCanceled},
    {"requestToJoinCommunityAccepted", onRequestToJoinAccepted},
    {"networkConnected", h::onNetworkConnected},
    {"networkDisconnected", h::onNetworkDisconnected},
    {"currentUserStatusUpdated", onCurrentUserStatusUpdated},
    {"channelLeft", h::onChannelLeft},
    {"communityMyRequestAdded", h::onCommunityMyRequestAdded},
    {"communityTokens-communityTokenDeploymentStored", onTokenDeploymentStored},
    {"communityTokens-ownerTokenDeploymentStored", onOwnerTokenDeploymentStored},
    {"communityTokens-communityTokenDeployStatus", onTokenDeployStatus},
    {"communityTokens-ownerTokenDeployStatus", onOwnerTokenDeployStatus},
    {"communityTokens-communityTokenRemoved", onTokenRemoved},
    {"communityTokens-communityTokenBurnStatus", onBurnStatus},
    {"communityTokens-communityTokenBurnActionReceived", onBurnActionReceived},
    {"communityTokens-finaliseOwnershipStatus", onFinaliseOwnershipStatus},
    {"communityTokens-communityTokenRemoteDestructStatus", onRemoteDestructStatus},
    {"communityTokens-airdropStatus", onAirdropStatus},
    {"communityTokens-communityTokenOwnersFetched", onTokenOwnersFetched},
    {"communityTokens-communityTokenOwnersLoadingFailed", onTokenOwnersLoadingFailed},
    {"acceptRequestToJoinLoading", onRequestToJoinProgress<&M::onAcceptRequestToJoinLoading>},
    {"declineRequestToJoinLoading", onRequestToJoinProgress<&M::onDeclineRequestToJoinLoading>},
    {"acceptRequestToJoinFailed", onRequestToJoinProgress<&M::onAcceptRequestToJoinFailed>},
    {"declineRequestToJoinFailed", onRequestToJoinProgress<&M::onDeclineRequestToJoinFailed>},
    {"acceptRequestToJoinFailedNoPermission",
     onRequestToJoinProgress<&M::onAcceptRequestToJoinFailedNoPermission>},
    {"communityMemberApproved", onRequestToJoinProgress<&M::onAcceptRequestToJoinSuccess>},
    {"declineRequestToJoinSuccess", onRequestToJoinProgress<&M::onDeclineRequestToJoinSuccess>},
    {"communityMemberStatusChanged", onMemberStatusChanged},
    {"profileMigrationNeededUpdated", h::onProfileMigrationNeededUpdated},
    {"communityTokens-communityTokenDetailsLoaded", onTokenDetailsLoaded},
    {"walletAccount/networkEnabledUpdated", h::onNetworkEnabledUpdated},
    {"contactUpdated", h::onContactChanged},
    {"contactNicknameChanged", h::onContactChanged},
    {"contactBlocked", h::onContactChanged},
    {"contactUnblocked", h::onContactChanged},
    {"loggedInUserNameChanged", h::onLoggedInUserNameChanged},
}};

}  // namespace

Controller::Controller(
    ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<services::general::Service> generalService,
    std::shared_ptr<services::settings::Service> settingsService,
    std::shared_ptr<services::node_configuration::Service> nodeConfigurationService,
    std::shared_ptr<services::accounts::Service> accountsService,
    std::shared_ptr<services::chat::Service> chatService,
    std::shared_ptr<services::community::Service> communityService,
    std::shared_ptr<services::message::Service> messageService,
    std::shared_ptr<services::contacts::Service> contactsService,
    std::shared_ptr<services::gif::Service> gifService,
    std::shared_ptr<services::privacy::Service> privacyService,
    std::shared_ptr<services::mailservers::Service> mailserversService,
    std::shared_ptr<services::node::Service> nodeService,
    std::shared_ptr<services::community_tokens::Service> communityTokensService,
    std::shared_ptr<services::wallet_account::Service> walletAccountService,
    std::shared_ptr<services::token::Service> tokenService,
    std::shared_ptr<services::network::Service> networksService,
    std::shared_ptr<services::shared_urls::Service> sharedUrlsService)
    : delegate_(delegate),
      events_(std::move(events)),
      generalService_(std::move(generalService)),
      settingsService_(std::move(settingsService)),
      nodeConfigurationService_(std::move(nodeConfigurationService)),
      accountsService_(std::move(accountsService)),
      chatService_(std::move(chatService)),
      communityService_(std::move(communityService)),
      messageService_(std::move(messageService)),
      contactsService_(std::move(contactsService)),
      gifService_(std::move(gifService)),
      privacyService_(std::move(privacyService)),
      mailserversService_(std::move(mailserversService)),
      nodeService_(std::move(nodeService)),
      communityTokensService_(std::move(communityTokensService)),
      walletAccountService_(std::move(walletAccountService)),
      tokenService_(std::move(tokenService)),
      networksService_(std::move(networksService)),
      sharedUrlsService_(std::move(sharedUrlsService)) {}

Controller::~Controller() {
  release();
}

std::span<const EventRow<Controller>> Controller::eventTable() {
  return kEventTable;
}

void Controller::init() {
  subscribeRows(*events_, eventTable(), *this, lifetime_, connectionIds_);
}

void Controller::release() {
  disconnectAll(*events_, connectionIds_);
}

void Controller::switchTo(std::string_view sectionId, std::string_view chatId,
                          std::string_view messageId) {
  auto args = std::make_shared<backend::ActiveSectionChatArgs>();
  args->sectionId = std::string(sectionId);
  args->chatId = std::string(chatId);
  args->messageId = std::string(messageId);
  events_->emit("makeSectionChatActive", args);
}

services::contacts::ContactDetails Controller::getContactDetails(std::string_view publicKey) const {
  if (!contactsService_) return {};
  return contactsService_->getContactDetails(publicKey);
}

services::contacts::ContactsDto Controller::getContactById(std::string_view publicKey) const {
  if (!contactsService_) return {};
  return contactsService_->getContactById(publicKey);
}

SectionServices Controller::sectionServices() const {
  SectionServices services;
  services.events = events_;
  services.settingsService = settingsService_;
  services.nodeConfigurationService = nodeConfigurationService_;
  services.contactsService = contactsService_;
  services.chatService = chatService_;
  services.communityService = communityService_;
  services.messageService = messageService_;
  services.mailserversService = mailserversService_;
  services.walletAccountService = walletAccountService_;
  services.tokenService = tokenService_;
  services.communityTokensService = communityTokensService_;
  services.sharedUrlsService = sharedUrlsService_;
  services.networkService = networksService_;
  return services;
}

void Controller::setCurrentUserStatus(std::int64_t statusType) {
  const auto status = static_cast<core::types::PresenceType>(statusType);
  if (!settingsService_ || !settingsService_->setCurrentUserStatus(status)) {
    LOG_ERROR(topics::mainModuleController, "error updating user status");
    return;
  }
  auto profile = global::userProfileInstance();
  profile->setCurrentUserStatusType(statusType);

  const auto& saved = settingsService_->settings.currentUserStatus;
  services::chat::StatusUpdateDto update;
  update.publicKey = profile->pubKey;
  update.statusType = saved.statusType;
  update.clock = static_cast<std::uint64_t>(saved.clock);
  update.text = saved.text;
  auto args = std::make_shared<services::contacts::ContactsStatusUpdatedArgs>();
  args->statusUpdates.push_back(std::move(update));
  events_->emit("contactsStatusUpdated", args);
}

}  // namespace modules::main
