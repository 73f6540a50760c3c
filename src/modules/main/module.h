#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/event_rows.h"
#include "backend/router/router_records.h"
#include "backend/urls_manager.h"
#include "backend/uuid.h"
#include "dispatch/qvariant.h"
#include "modules/main/activity_center/io_interface.h"
#include "modules/main/app_search/io_interface.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/main/chat_section_modules.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/controller.h"
#include "modules/main/delegate_interface.h"
#include "modules/main/gifs/io_interface.h"
#include "modules/main/io_interface.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/main/services.h"
#include "modules/main/stickers/io_interface.h"
#include "modules/main/transaction_toast.h"
#include "modules/main/view.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main_market/io_interface.h"
#include "modules/main_network_connection/io_interface.h"
#include "modules/main_shared_urls/io_interface.h"
#include "modules/shared/token_model.h"

namespace core::tasks {
class ThreadPool;
}

namespace modules::main {

// What the main module owns besides its view and controller, each held through its interface:
// the section modules and main-level modules, then the shared popups (absent until prepared).
struct Submodules {
  std::unique_ptr<wallet_section::ModuleInterface> walletSectionModule;
  std::unique_ptr<browser_section::ModuleInterface> browserSectionModule;
  std::unique_ptr<profile_section::ModuleInterface> profileSectionModule;
  std::unique_ptr<stickers::ModuleInterface> stickersModule;
  std::unique_ptr<gifs::ModuleInterface> gifsModule;
  std::unique_ptr<activity_center::ModuleInterface> activityCenterModule;
  std::unique_ptr<communities::ModuleInterface> communitiesModule;
  std::unique_ptr<app_search::ModuleInterface> appSearchModule;
  std::unique_ptr<main_network_connection::ModuleInterface> networkConnectionModule;
  std::unique_ptr<main_shared_urls::ModuleInterface> sharedUrlsModule;
  std::unique_ptr<main_market::ModuleInterface> marketModule;
  std::unique_ptr<dispatch::ModuleInterface> authenticationModule;
  std::unique_ptr<dispatch::ModuleInterface> signingModule;
  std::unique_ptr<dispatch::ModuleInterface> quenletManagementModule;
};

// The main window's module after login. Built with the application controller, before any
// login: its view, its controller and every child module exist from then on, none of them
// published but the network connection and stickers screens. `load` (once, after login)
// publishes the view as "mainModule", subscribes the app-wide events, adds the fixed sections,
// loads the children and opens the wanted section; once every child has reported loaded, the
// application controller hears it (`mainDidLoad`). UI thread only.
class Module : public ModuleInterface {
 public:
  Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
         std::shared_ptr<backend::UrlsManager> urlsManager, const Services& services,
         std::shared_ptr<core::tasks::ThreadPool> threadpool);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module() override;

  // The events the load subscribes, in order; a row without a handler waits for its operation.
  static std::span<const backend::EventRow<Module>> loadEventTable();

  // Disconnects every handler of the module and its controller, then releases the children,
  // the chat sections, the popups and the view, in that order. Later calls do nothing.
  void release() override;
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }

  // The children's load reports.
  void appSearchDidLoad() override { checkAllSubmodulesLoaded(); }
  void stickersDidLoad() override { checkAllSubmodulesLoaded(); }
  void gifsDidLoad() override { checkAllSubmodulesLoaded(); }
  void activityCenterDidLoad() override { checkAllSubmodulesLoaded(); }
  void profileSectionDidLoad() override { checkAllSubmodulesLoaded(); }
  void walletSectionDidLoad() override { checkAllSubmodulesLoaded(); }
  void browserSectionDidLoad() override { checkAllSubmodulesLoaded(); }
  void networkConnectionModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void chatSectionDidLoad() override { checkAllSubmodulesLoaded(); }
  void communitySectionDidLoad() override { checkAllSubmodulesLoaded(); }
  void communitiesModuleDidLoad() override { checkAllSubmodulesLoaded(); }

  // The active section.
  void setActiveSectionById(std::string_view sectionId) override;
  void setActiveSection(const shared::SectionItem& item) override;
  void activeSectionSet(std::string_view sectionId) override;
  std::string getActiveSectionId() override { return controller_->activeSectionId; }
  void onActiveChatChange(std::string_view sectionId, std::string_view chatId) override;
  std::string getSectionId() override;
  std::string getSectionName(std::string_view sectionId) override;

  // The chat and community sections, once the chats, the communities and the contacts have
  // loaded (in any order); built once.
  void onChatsLoaded(const SectionServices& services) override;
  void onCommunityDataLoaded(const SectionServices& services) override;
  void onContactsLoaded(const SectionServices& services) override;
  // The section row of a community as the section list shows it.
  shared::SectionItem createCommunitySectionItem(const CommunityDto& community);
  // The community's member list (members, requests to join, banned people).
  std::vector<std::shared_ptr<shared::MemberItem>> communityMemberItems(
      const CommunityDto& community);

  // Communities joined and left, their edits, spectating, and the sections' counts.
  void communityJoined(const CommunityDto& community, const SectionServices& services,
                       bool setActive) override;
  void communityLeft(std::string_view communityId) override;
  void toggleSection(shared::SectionType sectionType) override;
  void communityDataImported(const CommunityDto& community) override;
  void communitySpectated(std::string_view communityId) override;
  void communityEdited(const CommunityDto& community) override;
  void communityMembersRevealedAccountsLoaded(std::string_view communityId,
                                              const MembersRevealedAccounts& accounts) override;
  void onCommunityMuted(std::string_view communityId, bool muted) override;
  void openSectionChatAndMessage(std::string_view sectionId, std::string_view chatId,
                                 std::string_view messageId) override;
  void onNotificationsUpdated(std::string_view sectionId, bool sectionHasUnreadMessages,
                              std::int64_t sectionNotificationCount) override;
  void onActivityNotificationsUpdated() override;
  void onDeactivateChatLoader(std::string_view sectionId, std::string_view chatId) override;
  void updateRequestToJoinState(std::string_view sectionId,
                                chat_section::RequestToJoinProgress state) override;
  void switchTo(std::string_view sectionId, std::string_view chatId,
                std::string_view messageId) override {
    controller_->switchTo(sectionId, chatId, messageId);
  }
  void setCommunityIdToSpectate(std::string_view communityId) override {
    pendingSpectateCommunityId_ = std::string(communityId);
    pendingSpectateChannelUuid_.clear();
  }

  // Deep links and name lookups: fixed targets, chat links, share links, user profiles.
  void activateMirvokDeepLink(std::string_view link) override;
  void onMirvokUrlRequested(backend::UrlAction action, std::string_view communityId,
                            std::string_view channelId, std::string_view userId) override;
  void resolveENS(std::string_view ensName, std::string_view uuid,
                  std::string_view reason) override;
  // True when the link named a one-to-one or group chat (handled, or logged as unknown).
  bool openPrivateChatLink(std::string_view link);

  void setCurrentUserStatus(std::int64_t status) override {
    controller_->setCurrentUserStatus(status);
  }

  // What the view's slots ask for: the owner token, the window's focus, the connection, shown
  // addresses, token holders, the mention badge, the keychain's store answer.
  services::network::NetworkItemPtr getAppNetwork() override;
  std::string getOwnerTokenAsJson(std::string_view communityId) override;
  void windowActivated() override;
  void windowDeactivated() override;
  void connectionChange(std::string_view connectionType, bool isExpensive) override;
  void addressWasShown(std::string_view address) override;
  void startTokenHoldersManagement(std::string_view communityId, std::int64_t chainId,
                                   std::string_view contractAddress) override;
  void stopTokenHoldersManagement() override;
  bool isEnsVerified(std::string_view publicKey) override;
  bool isConnected() override;
  void meMentionedCountChanged(std::int64_t count) override;
  void credentialStoredToKeychainResult(bool success) override;

  // The shared popups (one of each at most) and the submodules QML asks for.
  void prepareAuthenticationModule() override;
  void destroyAuthenticationModule() override;
  dispatch::QVariant getAuthenticationModule() override;
  void prepareSigningModule() override;
  void destroySigningModule() override;
  dispatch::QVariant getSigningModule() override;
  void prepareQuenletManagementModule() override;
  void destroyQuenletManagementModule() override;
  dispatch::QVariant getQuenletManagementModule() override;
  dispatch::QVariant getAppSearchModule() override;
  dispatch::QVariant getChatSectionModuleAsVariant() override;
  dispatch::QVariant getCommunitySectionModule(std::string_view communityId) override;

  // The community tokens service's events, on the community's token list.
  void onCommunityTokenDeploymentStored(const CommunityTokenDto& communityToken,
                                        std::string_view error) override;
  void onOwnerTokensDeploymentStored(const CommunityTokenDto& ownerToken,
                                     const CommunityTokenDto& masterToken,
                                     std::string_view error) override;
  void onCommunityTokenOwnersFetched(std::string_view communityId, std::int64_t chainId,
                                     std::string_view contractAddress,
                                     const std::vector<CommunityCollectibleOwner>& owners) override;
  void errorLoadingTokenHolders(std::string_view communityId, std::int64_t chainId,
                                std::string_view contractAddress, std::string_view error) override;
  void onCommunityTokenDeployStateChanged(std::string_view communityId, std::int64_t chainId,
                                          std::string_view contractAddress,
                                          DeployState deployState) override;
  void onOwnerTokenDeployStateChanged(std::string_view communityId, std::int64_t chainId,
                                      std::string_view ownerContractAddress,
                                      std::string_view masterContractAddress,
                                      DeployState deployState,
                                      std::string_view transactionHash) override;
  void onCommunityTokenSupplyChanged(std::string_view communityId, std::int64_t chainId,
                                     std::string_view contractAddress, const UInt256& supply,
                                     const UInt256& remainingSupply,
                                     const UInt256& destructedAmount) override;
  void onCommunityTokenRemoved(std::string_view communityId, std::int64_t chainId,
                               std::string_view contractAddress) override;
  void onBurnStateChanged(std::string_view communityId, std::int64_t chainId,
                          std::string_view contractAddress,
                          ContractTransactionStatus burnState) override;
  void onFinaliseOwnershipStatusChanged(bool isPending, std::string_view communityId) override;
  void onRemoteDestructed(std::string_view communityId, std::int64_t chainId,
                          std::string_view contractAddress,
                          const std::vector<std::string>& addresses) override;
  void onCommunityTokensDetailsLoaded(std::string_view communityId,
                                      const std::vector<CommunityTokenDto>& communityTokens,
                                      const core::json::JsonNode& communityTokenJsonItems) override;
  // Asks for a re-evaluation of the members' permissions when one of the community's
  // permissions (but the owner token's) depends on the token.
  void onRequestReevaluateMembersPermissionsIfRequired(std::string_view communityId,
                                                       std::int64_t chainId,
                                                       std::string_view contractAddress) override;
  // A token's item from the service's caches and queries.
  shared::CommunityTokenItem createCommunityTokenItem(const CommunityTokenDto& token);
  // A token's item from the community's loaded details; none when the details lack the token.
  std::optional<shared::CommunityTokenItem> createCommunityTokenItemFromDetails(
      const CommunityTokenDto& token, const core::json::JsonNode& details);

  // Requests to join and membership changes, on the community's member list.
  void communityMembershipRequestCanceled(std::string_view communityId, std::string_view requestId,
                                          std::string_view publicKey) override;
  void onAcceptRequestToJoinFailed(std::string_view communityId, std::string_view publicKey,
                                   std::string_view requestId) override;
  void onDeclineRequestToJoinFailed(std::string_view communityId, std::string_view publicKey,
                                    std::string_view requestId) override;
  void onAcceptRequestToJoinFailedNoPermission(std::string_view communityId,
                                               std::string_view publicKey,
                                               std::string_view requestId) override;
  void onAcceptRequestToJoinLoading(std::string_view communityId, std::string_view publicKey,
                                    std::string_view requestId) override;
  void onDeclineRequestToJoinLoading(std::string_view communityId, std::string_view publicKey,
                                     std::string_view requestId) override;
  void onAcceptRequestToJoinSuccess(std::string_view communityId, std::string_view publicKey,
                                    std::string_view requestId) override;
  void onDeclineRequestToJoinSuccess(std::string_view communityId, std::string_view publicKey,
                                     std::string_view requestId) override;
  void onMembershipStateUpdated(std::string_view communityId, std::string_view memberPubkey,
                                MembershipRequestState state) override;
  void communityMemberRevealedAccountsAdded(const CommunityMembershipRequestDto& request) override;
  void loadMembersForSectionId(std::string_view sectionId) override;

  // App-wide events that leave the section list as it is: the message server, name lookups,
  // OS and in-app notifications, the sound, the online state, a left chat, contact changes.
  void emitMailserverWorking() override;
  void emitMailserverNotWorking() override;
  void resolvedENS(std::string_view publicKey, std::string_view address, std::string_view uuid,
                   std::string_view reason) override;
  // The one-to-one chat of a mutual contact, else the profile.
  void showContactOrProfile(std::string_view publicKey);
  void displayWindowsOsNotification(std::string_view title, std::string_view message) override;
  void displayEphemeralNotification(std::string_view title, std::string_view subTitle,
                                    const NotificationDetails& details) override;
  // Refuses an action type outside the enumeration with a warning; nothing is added then.
  void displayEphemeralNotification(std::string_view title, std::string_view subTitle,
                                    std::string_view image, std::string_view icon,
                                    std::string_view iconColor, bool loading,
                                    std::int64_t ephNotifType, std::int64_t actionType,
                                    std::string_view actionData, std::string_view url,
                                    const NotificationDetails& details) override;
  void removeEphemeralNotification(std::int64_t id) override;
  void onPlayNotificationSound() override;
  void onMyRequestAdded() override;
  void onAppNetworkChanged() override;
  void onNetworkConnected() override;
  void onNetworkDisconnected() override;
  void onChatLeft(std::string_view chatId) override;
  void contactUpdated(std::string_view publicKey) override;

  // Clicks on notifications and the request-to-join notification.
  void osNotificationClicked(const NotificationDetails& details) override;
  void ephemeralNotificationClicked(std::int64_t id) override;
  void newCommunityMembershipRequestReceived(const CommunityMembershipRequestDto& request) override;
  // The 38 values of a transaction's toast, as the view's "showTransactionToast" carries them.
  TransactionToast transactionToast(std::string_view status,
                                    const backend::router::SendDetailsDto& sendDetails,
                                    const backend::router::RouterSentTransaction* sent);

  // Signing out, the profile check after login, the keychain.
  void signOutAndQuit() override;
  void checkAndPerformProfileMigrationIfNeeded() override;
  void requestGetCredentialFromKeychainResult(bool success, std::string_view secret) override;

  View& view() const { return *view_; }
  Controller& controller() const { return *controller_; }
  Submodules& submodules() { return submodules_; }
  ChatSectionModules& chatSectionModules() { return chatSectionModules_; }
  const std::string& pendingSpectateCommunityId() const { return pendingSpectateCommunityId_; }
  const std::string& pendingSpectateChannelUuid() const { return pendingSpectateChannelUuid_; }
  // A pending spectate request that names a channel too (as a deep link makes it).
  void setPendingSpectateRequest(std::string communityId, std::string channelUuid) {
    pendingSpectateCommunityId_ = std::move(communityId);
    pendingSpectateChannelUuid_ = std::move(channelUuid);
  }
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

 private:
  // The first run that finds every child loaded marks the module loaded and tells the
  // application controller; later runs do nothing.
  void checkAllSubmodulesLoaded();

  DelegateInterface& delegate_;
  std::shared_ptr<View> view_;
  dispatch::QVariant viewVariant_;
  std::unique_ptr<Controller> controller_;
  ChatSectionModules chatSectionModules_;
  // Handed whole to the children and popups this module makes; the module reads its own
  // services and its bus from it too.
  Services services_;
  std::shared_ptr<backend::UrlsManager> urlsManager_;
  Submodules submodules_;
  bool moduleLoaded_ = false;
  // Builds the personal and community sections (the body of the three reports).
  void buildChatSections(const SectionServices& services);
  // A chat section module for the section, stored under its id.
  chat_section::ModuleInterface& addChatSection(std::string_view sectionId, bool isCommunity,
                                                const SectionServices& services);
  // Unviewed messages and mentions of the section's chats.
  std::pair<std::int64_t, std::int64_t> unreadCounts(std::string_view sectionId, bool muted);

  // The three loading reports; never reset.
  bool chatsLoaded_ = false;
  bool communityDataLoaded_ = false;
  bool contactsLoaded_ = false;
  // The chat and community sections are built once, whatever reports come later.
  bool chatSectionsBuilt_ = false;
  std::string pendingSpectateCommunityId_;
  std::string pendingSpectateChannelUuid_;
  std::string mirvokDeepLinkToActivate_;
  bool released_ = false;
  // The id of the newest in-app notification: a later one never shares it.
  std::int64_t lastEphemeralNotificationId_ = 0;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events,
                                  std::shared_ptr<backend::UrlsManager> urlsManager,
                                  const Services& services,
                                  std::shared_ptr<core::tasks::ThreadPool> threadpool);

}  // namespace modules::main
