#include "modules/main/controller.h"

#include <array>
#include <utility>

#include "core/logging/log.h"
#include "global/user_profile.h"
#include "services/contacts/event_args.h"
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

using Row = EventRow<Controller>;

constexpr std::array<Row, 59> kEventTable{{
    {"activeChatsLoaded"},
    {"communityDataLoaded"},
    {"contactsLoaded"},
    {"activeMailserverChanged"},
    {"mailserverNotWorking"},
    {"communityJoined"},
    {"communitySpectated"},
    {"toggleSection"},
    {"communityCreated"},
    {"communityImported"},
    {"communityDataImported"},
    {"communityLeft"},
    {"communityEdited"},
    {"communityMembersRevealedAccountsLoaded"},
    {"communityUpdated"},
    {"communityMuted"},
    {"ensResolved"},
    {"makeSectionChatActive"},
    {"mirvokUrlActivated"},
    {"osNotificationClicked"},
    {"displayWindowsOsNotification"},
    {"displayAppNotification"},
    {"playNotificationSound"},
    {"newRequestToJoinCommunity"},
    {"requestToJoinCommunityCanceled"},
    {"requestToJoinCommunityAccepted"},
    {"networkConnected"},
    {"networkDisconnected"},
    {"currentUserStatusUpdated", onCurrentUserStatusUpdated},
    {"channelLeft"},
    {"communityMyRequestAdded"},
    {"communityTokens-communityTokenDeploymentStored"},
    {"communityTokens-ownerTokenDeploymentStored"},
    {"communityTokens-communityTokenDeployStatus"},
    {"communityTokens-ownerTokenDeployStatus"},
    {"communityTokens-communityTokenRemoved"},
    {"communityTokens-communityTokenBurnStatus"},
    {"communityTokens-communityTokenBurnActionReceived"},
    {"communityTokens-finaliseOwnershipStatus"},
    {"communityTokens-communityTokenRemoteDestructStatus"},
    {"communityTokens-airdropStatus"},
    {"communityTokens-communityTokenOwnersFetched"},
    {"communityTokens-communityTokenOwnersLoadingFailed"},
    {"acceptRequestToJoinLoading"},
    {"declineRequestToJoinLoading"},
    {"acceptRequestToJoinFailed"},
    {"declineRequestToJoinFailed"},
    {"acceptRequestToJoinFailedNoPermission"},
    {"communityMemberApproved"},
    {"declineRequestToJoinSuccess"},
    {"communityMemberStatusChanged"},
    {"profileMigrationNeededUpdated"},
    {"communityTokens-communityTokenDetailsLoaded"},
    {"walletAccount/networkEnabledUpdated"},
    {"contactUpdated"},
    {"contactNicknameChanged"},
    {"contactBlocked"},
    {"contactUnblocked"},
    {"loggedInUserNameChanged"},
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
