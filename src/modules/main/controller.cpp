#include "modules/main/controller.h"

#include <array>
#include <utility>

#include "core/logging/log.h"
#include "global/user_profile.h"
#include "services/community/event_args.h"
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

using Row = EventRow<Controller>;

constexpr std::array<Row, 59> kEventTable{{
    {"activeChatsLoaded", onActiveChatsLoaded},
    {"communityDataLoaded", onCommunityDataLoaded},
    {"contactsLoaded", onContactsLoaded},
    {"activeMailserverChanged"},
    {"mailserverNotWorking"},
    {"communityJoined", onCommunityJoined},
    {"communitySpectated"},
    {"toggleSection", onToggleSection},
    {"communityCreated", onCommunityCreated},
    {"communityImported", onCommunityImported},
    {"communityDataImported", onCommunityDataImported},
    {"communityLeft", onCommunityLeft},
    {"communityEdited", onCommunityEdited},
    {"communityMembersRevealedAccountsLoaded", onMembersRevealedAccountsLoaded},
    {"communityUpdated", onCommunityUpdated},
    {"communityMuted", onCommunityMuted},
    {"ensResolved"},
    {"makeSectionChatActive", onMakeSectionChatActive},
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
  return SectionServices{events_,
                         settingsService_,
                         nodeConfigurationService_,
                         contactsService_,
                         chatService_,
                         communityService_,
                         messageService_,
                         mailserversService_,
                         walletAccountService_,
                         tokenService_,
                         communityTokensService_,
                         sharedUrlsService_,
                         networksService_};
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
