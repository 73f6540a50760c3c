/*
 * Declares the calls that reach the main module as virtual operations whose default bodies all end
 * in dispatch::noImplementation. Nothing declared here is pure virtual, so an operation left out
 * of an implementation shows up when it is called and not when it is compiled. Callers hold the
 * interface by reference: the GIF picker reports its load through it, and the deep link handler
 * passes a link on through the controller's delegate. Slow work is split over two operations, a
 * request that returns nothing and a later call with the outcome, as with resolveENS and
 * resolvedENS.
 */
#pragma once

// What the main module's view, its controller, the application controller, its child modules
// and the chat section modules ask of the main module, in declaration order. An operation that
// a module does not override fails with "No implementation available".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/urls_manager.h"
#include "core/json/json_node.h"
#include "core/types/shared_enums.h"
#include "core/types/uint256.h"
#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"
#include "modules/main/chat_section/request_to_join_progress.h"
#include "modules/main/notification_details.h"
#include "modules/main/section_services.h"
#include "modules/shared/section_item.h"
#include "services/community/dto/community.h"
#include "services/community/dto/revealed_account.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/community_tokens/dto/token_action_state.h"
#include "services/network/network_item.h"

namespace modules::main {

using core::types::MembershipRequestState;
using core::types::UInt256;
using services::community::CommunityDto;
using services::community::CommunityMembershipRequestDto;
using services::community::CommunityTokenDto;
using services::community::DeployState;
using services::community::MembersRevealedAccounts;
using services::community_tokens::CommunityCollectibleOwner;
using services::community_tokens::ContractTransactionStatus;

// An implementation should mark each operation with override. A signature that differs in one
// parameter type would otherwise declare a new function, and callers that hold this interface
// would still land in the failing default.
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // 1 to 14: lifetime, the app network and the children's load reports.
  void release() override { dispatch::noImplementation(); }
  void load() override { dispatch::noImplementation(); }
  // The default has no return statement, here and in the other operations that return a value.
  // That works only because noImplementation does not come back; running off the end of a non-void
  // function is undefined behaviour.
  virtual services::network::NetworkItemPtr getAppNetwork() { dispatch::noImplementation(); }
  virtual void onAppNetworkChanged() { dispatch::noImplementation(); }
  virtual void appSearchDidLoad() { dispatch::noImplementation(); }
  virtual void stickersDidLoad() { dispatch::noImplementation(); }
  // Called by gifs::Module::didLoad once its view has loaded. An implementation that loads the GIF
  // picker must override this, or the child's report itself fails.
  virtual void gifsDidLoad() { dispatch::noImplementation(); }
  virtual void activityCenterDidLoad() { dispatch::noImplementation(); }
  virtual void profileSectionDidLoad() { dispatch::noImplementation(); }
  virtual void walletSectionDidLoad() { dispatch::noImplementation(); }
  virtual void browserSectionDidLoad() { dispatch::noImplementation(); }
  virtual void networkConnectionModuleDidLoad() { dispatch::noImplementation(); }
  virtual void chatSectionDidLoad() { dispatch::noImplementation(); }
  virtual void communitySectionDidLoad() { dispatch::noImplementation(); }

  // 15 to 31: the chat and community sections, notification counts, the active section.
  virtual void onChatsLoaded(const SectionServices&) { dispatch::noImplementation(); }
  // The services arrive by reference, so an override that stores them has to know that they
  // outlive the call or copy what it needs.
  virtual void onCommunityDataLoaded(const SectionServices&) { dispatch::noImplementation(); }
  virtual void onContactsLoaded(const SectionServices&) { dispatch::noImplementation(); }
  // The ids are string views and own no characters. An override that keeps one after it returns,
  // or hands it to deferred work, must copy it into a std::string first; this holds for the other
  // string_view parameters of the interface too.
  virtual void onActiveChatChange(std::string_view /*sectionId*/, std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  virtual void onActivityNotificationsUpdated() { dispatch::noImplementation(); }
  virtual void onNotificationsUpdated(std::string_view /*sectionId*/,
                                      bool /*sectionHasUnreadMessages*/,
                                      std::int64_t /*sectionNotificationCount*/) {
    // The unread flag and the count are separate values, so a section can be reported as unread
    // with a count of 0. An override can't derive one from the other.
    dispatch::noImplementation();
  }
  // Returned by value, so the caller's copy does not follow a later change of the active section.
  virtual std::string getActiveSectionId() { dispatch::noImplementation(); }
  virtual void communitiesModuleDidLoad() { dispatch::noImplementation(); }
  virtual void emitMailserverWorking() { dispatch::noImplementation(); }
  virtual void emitMailserverNotWorking() { dispatch::noImplementation(); }
  virtual void activeSectionSet(std::string_view /*sectionId*/) { dispatch::noImplementation(); }
  // Takes a section type where activeSectionSet takes an id, so it can't tell two sections of the
  // same type apart.
  virtual void toggleSection(shared::SectionType) { dispatch::noImplementation(); }
  virtual void communitySpectated(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void communityJoined(const CommunityDto&, const SectionServices&, bool /*setActive*/) {
    // The parameter setActive has no default value, so each caller has to decide it.
    dispatch::noImplementation();
  }
  virtual void communityEdited(const CommunityDto&) { dispatch::noImplementation(); }
  virtual void onCommunityMuted(std::string_view /*communityId*/, bool /*muted*/) {
    // One operation serves both directions: muted carries the new state, and an override must not
    // take the call itself to mean that the community was muted.
    dispatch::noImplementation();
  }
  virtual void communityLeft(std::string_view /*communityId*/) { dispatch::noImplementation(); }

  // 32 to 44: name lookups, notifications, membership requests, the node's connection.
  virtual void resolvedENS(std::string_view /*publicKey*/, std::string_view /*address*/,
                           std::string_view /*uuid*/, std::string_view /*reason*/) {
    // The uuid and reason are the same pair that resolveENS takes. They let a late answer be
    // matched to the request that asked for it when several lookups are under way.
    dispatch::noImplementation();
  }
  virtual void osNotificationClicked(const NotificationDetails&) { dispatch::noImplementation(); }
  virtual void displayWindowsOsNotification(std::string_view /*title*/,
                                            std::string_view /*message*/) {
    // Title and message have the same type, so the compiler accepts them in the wrong order.
    dispatch::noImplementation();
  }
  // The in-app form of an app notification, chosen by the details' kind.
  virtual void displayEphemeralNotification(std::string_view /*title*/,
                                            std::string_view /*subTitle*/,
                                            const NotificationDetails&) {
    // The two overloads are told apart by their parameters, three here and eleven below. A class
    // that overrides only one of them hides the other by name for calls made through that class,
    // though calls through this interface still find both.
    dispatch::noImplementation();
  }
  // An in-app notification as given.
  virtual void displayEphemeralNotification(
      std::string_view /*title*/, std::string_view /*subTitle*/, std::string_view /*image*/,
      std::string_view /*icon*/, std::string_view /*iconColor*/, bool /*loading*/,
      std::int64_t /*ephNotifType*/, std::int64_t /*actionType*/, std::string_view /*actionData*/,
      std::string_view /*url*/, const NotificationDetails&) {
    // Five string views come first, then the loading flag, then two 64-bit integers. Neighbours of
    // the same type can be swapped unnoticed, and a bool converts silently to an integer, so check
    // the position of each argument when editing a call.
    dispatch::noImplementation();
  }
  // Takes the same kind of 64-bit id as ephemeralNotificationClicked, so the code that shows a
  // notification must hand out an id that stays unique while it is shown.
  virtual void removeEphemeralNotification(std::int64_t /*id*/) { dispatch::noImplementation(); }
  virtual void ephemeralNotificationClicked(std::int64_t /*id*/) { dispatch::noImplementation(); }
  // Brings the whole request, while its cancellation below brings only the three keys.
  virtual void newCommunityMembershipRequestReceived(const CommunityMembershipRequestDto&) {
    dispatch::noImplementation();
  }
  virtual void communityMembershipRequestCanceled(std::string_view /*communityId*/,
                                                  std::string_view /*requestId*/,
                                                  std::string_view /*publicKey*/) {
    // The main module finds the member's row by public key and makes no use of the request id. A
    // community without a section, or a key that is not in its member list, leaves everything as
    // it was.
    dispatch::noImplementation();
  }
  virtual void meMentionedCountChanged(std::int64_t /*count*/) { dispatch::noImplementation(); }
  virtual void onPlayNotificationSound() { dispatch::noImplementation(); }
  virtual void onNetworkConnected() { dispatch::noImplementation(); }
  virtual void onNetworkDisconnected() { dispatch::noImplementation(); }

  // 45 to 59: what the view asks for.
  void viewDidLoad() override { dispatch::noImplementation(); }
  virtual void setActiveSection(const shared::SectionItem&) { dispatch::noImplementation(); }
  // The variant for callers that hold only an id; setActiveSection takes the whole item.
  virtual void setActiveSectionById(std::string_view /*sectionId*/) {
    dispatch::noImplementation();
  }
  virtual void onChatLeft(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void setCurrentUserStatus(std::int64_t /*status*/) { dispatch::noImplementation(); }
  // Takes no id, unlike getCommunitySectionModule, which needs the community's id to pick one of
  // several sections.
  virtual dispatch::QVariant getChatSectionModuleAsVariant() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getCommunitySectionModule(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual dispatch::QVariant getAppSearchModule() { dispatch::noImplementation(); }
  // Hands the token over as JSON text, so the receiver has to parse it before reading a field.
  virtual std::string getOwnerTokenAsJson(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual bool isEnsVerified(std::string_view /*publicKey*/) { dispatch::noImplementation(); }
  virtual void communityDataImported(const CommunityDto&) { dispatch::noImplementation(); }
  virtual void resolveENS(std::string_view /*ensName*/, std::string_view /*uuid*/,
                          std::string_view /*reason*/) {
    // Returns nothing. The answer comes through resolvedENS with the same uuid and reason, so the
    // caller has to supply values it can recognise later.
    dispatch::noImplementation();
  }
  virtual void switchTo(std::string_view /*sectionId*/, std::string_view /*chatId*/,
                        std::string_view /*messageId*/) {
    // The ids run from the outside in: section, chat, message. All three have the same type, so a
    // swapped pair still compiles.
    dispatch::noImplementation();
  }
  virtual bool isConnected() { dispatch::noImplementation(); }
  virtual void onMirvokUrlRequested(backend::UrlAction, std::string_view /*communityId*/,
                                    std::string_view /*channelId*/, std::string_view /*userId*/) {
    // The signature is the same for each action, so an override has to branch on the action before
    // it relies on any of the three ids.
    dispatch::noImplementation();
  }

  // 60 to 72: the shared popups, the profile check, deep links, spectating.
  virtual void prepareAuthenticationModule() { dispatch::noImplementation(); }
  virtual void destroyAuthenticationModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getAuthenticationModule() { dispatch::noImplementation(); }
  virtual void prepareSigningModule() { dispatch::noImplementation(); }
  virtual void destroySigningModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getSigningModule() { dispatch::noImplementation(); }
  virtual void prepareQuenletManagementModule() { dispatch::noImplementation(); }
  virtual void destroyQuenletManagementModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getQuenletManagementModule() { dispatch::noImplementation(); }
  virtual void checkAndPerformProfileMigrationIfNeeded() { dispatch::noImplementation(); }
  virtual void onMyRequestAdded() { dispatch::noImplementation(); }
  // Reached from link_events::onMirvokUrlActivated, which passes on only the url field of the URL
  // data. Whatever else that data holds has to be worked out again from the link.
  virtual void activateMirvokDeepLink(std::string_view /*link*/) { dispatch::noImplementation(); }
  virtual void setCommunityIdToSpectate(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }

  // 73 to 84: community tokens.
  virtual void onCommunityTokenDeploymentStored(const CommunityTokenDto& /*communityToken*/,
                                                std::string_view /*error*/) {
    // The error text travels with the token through this one operation, so an override has to look
    // at it before treating the token as stored.
    dispatch::noImplementation();
  }
  virtual void onOwnerTokensDeploymentStored(const CommunityTokenDto& /*ownerToken*/,
                                             const CommunityTokenDto& /*masterToken*/,
                                             std::string_view /*error*/) {
    // Both tokens have the same type and differ only by position, the owner token first and the
    // master token second. One error text covers the pair.
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenOwnersFetched(std::string_view /*communityId*/,
                                             std::int64_t /*chainId*/,
                                             std::string_view /*contractAddress*/,
                                             const std::vector<CommunityCollectibleOwner>&) {
    // The chain id goes with the contract address throughout this group because an address alone
    // does not identify a contract: the same address can exist on two chains.
    dispatch::noImplementation();
  }
  virtual void errorLoadingTokenHolders(std::string_view /*communityId*/, std::int64_t /*chainId*/,
                                        std::string_view /*contractAddress*/,
                                        std::string_view /*error*/) {
    // The failing counterpart of onCommunityTokenOwnersFetched: the same three keys, with an error
    // text in place of the owners.
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenDeployStateChanged(std::string_view /*communityId*/,
                                                  std::int64_t /*chainId*/,
                                                  std::string_view /*contractAddress*/,
                                                  DeployState) {
    dispatch::noImplementation();
  }
  virtual void onOwnerTokenDeployStateChanged(std::string_view /*communityId*/,
                                              std::int64_t /*chainId*/,
                                              std::string_view /*ownerContractAddress*/,
                                              std::string_view /*masterContractAddress*/,
                                              DeployState, std::string_view /*transactionHash*/) {
    // Two contracts share one state and one transaction hash, so an override can't report the
    // owner token as deployed and the master token as still pending.
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenSupplyChanged(std::string_view /*communityId*/,
                                             std::int64_t /*chainId*/,
                                             std::string_view /*contractAddress*/,
                                             const UInt256& /*supply*/,
                                             const UInt256& /*remainingSupply*/,
                                             const UInt256& /*destructedAmount*/) {
    // The amounts are 256 bits wide because token quantities outgrow 64-bit integers. Counted in
    // base units with 18 decimals, ten tokens are 10^19, while a signed 64-bit integer ends near
    // 9.2 x 10^18. Narrowing them in an override would lose value.
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenRemoved(std::string_view /*communityId*/, std::int64_t /*chainId*/,
                                       std::string_view /*contractAddress*/) {
    dispatch::noImplementation();
  }
  virtual void onBurnStateChanged(std::string_view /*communityId*/, std::int64_t /*chainId*/,
                                  std::string_view /*contractAddress*/, ContractTransactionStatus) {
    // The state here is a ContractTransactionStatus and not the DeployState used for deployments,
    // so the two can't share a handler without a conversion.
    dispatch::noImplementation();
  }
  virtual void onFinaliseOwnershipStatusChanged(bool /*isPending*/,
                                                std::string_view /*communityId*/) {
    // The flag comes before the community id here, unlike in the neighbouring operations, where
    // the id leads.
    dispatch::noImplementation();
  }
  virtual void onRemoteDestructed(std::string_view /*communityId*/, std::int64_t /*chainId*/,
                                  std::string_view /*contractAddress*/,
                                  const std::vector<std::string>& /*addresses*/) {
    // One call covers a whole list of addresses, which is borrowed for the length of the call.
    dispatch::noImplementation();
  }
  virtual void onRequestReevaluateMembersPermissionsIfRequired(
      std::string_view /*communityId*/, std::int64_t /*chainId*/,
      std::string_view /*contractAddress*/) {
    dispatch::noImplementation();
  }

  // 85 to 93: requests to join and membership states.
  virtual void onAcceptRequestToJoinFailed(std::string_view /*communityId*/,
                                           std::string_view /*publicKey*/,
                                           std::string_view /*requestId*/) {
    // Ends the loading state that onAcceptRequestToJoinLoading began. The main module lowers the
    // member's flag and ignores the request id.
    dispatch::noImplementation();
  }
  virtual void onDeclineRequestToJoinFailed(std::string_view /*communityId*/,
                                            std::string_view /*publicKey*/,
                                            std::string_view /*requestId*/) {
    // The same for a decline, which has a loading flag of its own.
    dispatch::noImplementation();
  }
  virtual void onAcceptRequestToJoinFailedNoPermission(std::string_view /*communityId*/,
                                                       std::string_view /*publicKey*/,
                                                       std::string_view /*requestId*/) {
    // Handled by the main module just like the plain failure. It must still be overridden, or the
    // member's accept flag would stay raised after such a refusal.
    dispatch::noImplementation();
  }
  virtual void onAcceptRequestToJoinLoading(std::string_view /*communityId*/,
                                            std::string_view /*publicKey*/,
                                            std::string_view /*requestId*/) {
    // Raises the member's accept flag. One of three outcomes has to follow to lower it: success,
    // failure, or failure for lack of permission.
    dispatch::noImplementation();
  }
  virtual void onDeclineRequestToJoinLoading(std::string_view /*communityId*/,
                                             std::string_view /*publicKey*/,
                                             std::string_view /*requestId*/) {
    // A decline has only two outcomes, success and failure.
    dispatch::noImplementation();
  }
  virtual void onAcceptRequestToJoinSuccess(std::string_view /*communityId*/,
                                            std::string_view /*publicKey*/,
                                            std::string_view /*requestId*/) {
    // The main module only lowers the loading flag here. The member's new state is written by
    // onMembershipStateUpdated, so a success alone does not change it.
    dispatch::noImplementation();
  }
  virtual void onDeclineRequestToJoinSuccess(std::string_view /*communityId*/,
                                             std::string_view /*publicKey*/,
                                             std::string_view /*requestId*/) {
    dispatch::noImplementation();
  }
  virtual void onMembershipStateUpdated(std::string_view /*communityId*/,
                                        std::string_view /*memberPubkey*/, MembershipRequestState) {
    // Serves the user's own key and other members' keys alike; the main module compares
    // memberPubkey with the profile's key and takes a different path for each.
    dispatch::noImplementation();
  }
  virtual void onDeactivateChatLoader(std::string_view /*sectionId*/, std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }

  // 94 to 111: the window, revealed accounts, token details and holders, members, section
  // names, the keychain, signing out.
  virtual void windowActivated() { dispatch::noImplementation(); }
  virtual void windowDeactivated() { dispatch::noImplementation(); }
  virtual void connectionChange(std::string_view /*connectionType*/, bool /*isExpensive*/) {
    dispatch::noImplementation();
  }
  virtual void communityMembersRevealedAccountsLoaded(std::string_view /*communityId*/,
                                                      const MembersRevealedAccounts&) {
    // Carries the accounts of the community's members together, while the operation below adds
    // those of a single request.
    dispatch::noImplementation();
  }
  virtual void communityMemberRevealedAccountsAdded(const CommunityMembershipRequestDto&) {
    // The main module takes only the airdrop address from the request and, when no account
    // supplies one, logs a warning and changes nothing.
    dispatch::noImplementation();
  }
  virtual void onCommunityTokensDetailsLoaded(
      std::string_view /*communityId*/, const std::vector<CommunityTokenDto>& /*communityTokens*/,
      const core::json::JsonNode& /*communityTokenJsonItems*/) {
    // The tokens come in two forms, as DTOs and as a JSON node, both borrowed for the call.
    dispatch::noImplementation();
  }
  virtual void addressWasShown(std::string_view /*address*/) { dispatch::noImplementation(); }
  virtual void openSectionChatAndMessage(std::string_view /*sectionId*/,
                                         std::string_view /*chatId*/,
                                         std::string_view /*messageId*/) {
    dispatch::noImplementation();
  }
  virtual void updateRequestToJoinState(std::string_view /*sectionId*/,
                                        chat_section::RequestToJoinProgress) {
    dispatch::noImplementation();
  }
  virtual void startTokenHoldersManagement(std::string_view /*communityId*/,
                                           std::int64_t /*chainId*/,
                                           std::string_view /*contractAddress*/) {
    // The three keys name one contract, the chain id among them for the reason given at the token
    // operations.
    dispatch::noImplementation();
  }
  // Takes no argument, so it can't say which contract to stop. The interface therefore suits one
  // managed contract at a time.
  virtual void stopTokenHoldersManagement() { dispatch::noImplementation(); }
  virtual void contactUpdated(std::string_view /*publicKey*/) { dispatch::noImplementation(); }
  virtual void loadMembersForSectionId(std::string_view /*sectionId*/) {
    // The main module uses the section id as the community id too. It fills the list at once from
    // the community data it has and, for an owner or token master, also starts requests that
    // finish later.
    dispatch::noImplementation();
  }
  // The id of the first Chat section (the personal chats).
  virtual std::string getSectionId() { dispatch::noImplementation(); }
  virtual std::string getSectionName(std::string_view /*sectionId*/) {
    dispatch::noImplementation();
  }
  virtual void requestGetCredentialFromKeychainResult(bool /*success*/,
                                                      std::string_view /*secret*/) {
    // An override has to test success before it uses the secret, and must copy the secret if it is
    // needed after the call.
    dispatch::noImplementation();
  }
  virtual void credentialStoredToKeychainResult(bool /*success*/) { dispatch::noImplementation(); }
  virtual void signOutAndQuit() { dispatch::noImplementation(); }
};

}  // namespace modules::main
