#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"
#include "modules/shared/section_item.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/community/dto/community.h"
#include "services/community/dto/join_permissions.h"
#include "services/community/dto/revealed_account.h"
#include "services/community/event_args.h"

namespace modules::main::communities {

// What the communities screen's view, controller, submodule and parent ask of its module, in
// the order the screen lists them (`release`, `load`, `isLoaded` and `viewDidLoad` are every
// module's, from the base). An operation a module does not override fails with "No
// implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Forgets the pending join or edit of shared addresses.
  virtual void cleanJoinEditCommunityData() { dispatch::noImplementation(); }
  // The communities portal became the active section.
  virtual void onActivated() { dispatch::noImplementation(); }

  // ---- the communities the client knows (notifications.cpp) ----
  // The community service has loaded its communities: tags, then every community's row.
  virtual void communityDataLoaded() { dispatch::noImplementation(); }
  virtual void setCommunityTags(std::string_view /*communityTags*/) {
    dispatch::noImplementation();
  }
  virtual void setAllCommunities(const std::vector<services::community::CommunityDto>&) {
    dispatch::noImplementation();
  }
  virtual shared::SectionItem getCommunityItem(const services::community::CommunityDto&) {
    dispatch::noImplementation();
  }

  virtual bool isDisplayNameDupeOfCommunityMember(std::string_view /*displayName*/) {
    dispatch::noImplementation();
  }
  // Opens the community's section when the user has joined or spectates it, else spectates it.
  virtual void navigateToCommunity(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  // The user looks at a community without joining it.
  virtual void spectateCommunity(std::string_view /*communityId*/) { dispatch::noImplementation(); }
  // The logo crop's four edges come as given; the banner is JSON text.
  virtual void createCommunity(std::string_view /*name*/, std::string_view /*description*/,
                               std::string_view /*introMessage*/, std::string_view /*outroMessage*/,
                               int /*access*/, std::string_view /*color*/,
                               std::string_view /*tags*/, std::string_view /*imagePath*/,
                               int /*aX*/, int /*aY*/, int /*bX*/, int /*bY*/,
                               bool /*historyArchiveSupportEnabled*/,
                               bool /*pinMessageAllMembersEnabled*/,
                               std::string_view /*bannerJsonStr*/) {
    dispatch::noImplementation();
  }
  // The files to import are those of the chosen channels, one entry per channel.
  virtual void requestImportDiscordCommunity(
      std::string_view /*name*/, std::string_view /*description*/,
      std::string_view /*introMessage*/, std::string_view /*outroMessage*/, int /*access*/,
      std::string_view /*color*/, std::string_view /*tags*/, std::string_view /*imagePath*/,
      int /*aX*/, int /*aY*/, int /*bX*/, int /*bY*/, bool /*historyArchiveSupportEnabled*/,
      bool /*pinMessageAllMembersEnabled*/, const std::vector<std::string>& /*filesToImport*/,
      std::int64_t /*fromTimestamp*/) {
    dispatch::noImplementation();
  }
  virtual void requestImportDiscordChannel(std::string_view /*name*/,
                                           std::string_view /*discordChannelId*/,
                                           std::string_view /*communityId*/,
                                           std::string_view /*description*/,
                                           std::string_view /*color*/, std::string_view /*emoji*/,
                                           const std::vector<std::string>& /*filesToImport*/,
                                           std::int64_t /*fromTimestamp*/) {
    dispatch::noImplementation();
  }
  // True when the community service holds the community and the user has joined it.
  virtual bool isUserMemberOfCommunity(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual bool isMyCommunityRequestPending(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void cancelRequestToJoinCommunity(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  // Fetches a community the user has not joined; "communityDataImported" answers.
  virtual void requestCommunityInfo(std::string_view /*communityId*/, bool /*importing*/) {
    dispatch::noImplementation();
  }
  virtual void communityEdited(const services::community::CommunityDto&) {
    dispatch::noImplementation();
  }
  virtual void communityAdded(const services::community::CommunityDto&) {
    dispatch::noImplementation();
  }
  virtual void curatedCommunityAdded(const services::community::CommunityDto&) {
    dispatch::noImplementation();
  }
  virtual void curatedCommunityEdited(const services::community::CommunityDto&) {
    dispatch::noImplementation();
  }
  virtual void communityImported(const services::community::CommunityDto&) {
    dispatch::noImplementation();
  }
  virtual void communityDataImported(const services::community::CommunityDto&) {
    dispatch::noImplementation();
  }
  virtual void communityInfoRequestFailed(std::string_view /*communityId*/,
                                          std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void onImportCommunityErrorOccured(std::string_view /*communityId*/,
                                             std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void communityMuted(std::string_view /*communityId*/, bool /*muted*/) {
    dispatch::noImplementation();
  }
  virtual void communityAccessRequested(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  // Logs, forgets the joining details, clears the section's request state and tells QML.
  virtual void communityAccessFailed(std::string_view /*communityId*/, std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void communityEditSharedAddressesSucceeded(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void communityEditSharedAddressesFailed(std::string_view /*communityId*/,
                                                  std::string_view /*error*/) {
    dispatch::noImplementation();
  }

  // ---- the Discord import ----
  virtual void requestExtractDiscordChannelsAndCategories(
      const std::vector<std::string>& /*filesToImport*/) {
    dispatch::noImplementation();
  }
  virtual void discordCategoriesAndChannelsExtracted(
      const services::community::DiscordCategoriesAndChannelsArgs&) {
    dispatch::noImplementation();
  }
  virtual void discordImportProgressUpdated(const services::community::DiscordImportProgressArgs&) {
    dispatch::noImplementation();
  }
  virtual void discordImportChannelProgressUpdated(
      const services::community::DiscordImportChannelProgressArgs&) {
    dispatch::noImplementation();
  }
  virtual void discordImportChannelFinished(std::string_view /*communityId*/,
                                            std::string_view /*channelId*/) {
    dispatch::noImplementation();
  }
  virtual void discordImportChannelCanceled(std::string_view /*channelId*/) {
    dispatch::noImplementation();
  }
  virtual void requestCancelDiscordCommunityImport(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void requestCancelDiscordChannelImport(std::string_view /*discordChannelId*/) {
    dispatch::noImplementation();
  }

  // One flag for every community's history archives.
  virtual void communityHistoryArchivesDownloadStarted(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void communityHistoryArchivesDownloadFinished(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }

  // ---- the curated directory ----
  virtual void curatedCommunitiesLoading() { dispatch::noImplementation(); }
  virtual void curatedCommunitiesLoadingFailed() { dispatch::noImplementation(); }
  virtual void curatedCommunitiesLoaded(const std::vector<services::community::CommunityDto>&) {
    dispatch::noImplementation();
  }

  // ---- the token and collectible choice lists ----
  virtual void onCommunityTokenMetadataAdded(std::string_view /*communityId*/,
                                             const services::community::CommunityMetadataDto&) {
    dispatch::noImplementation();
  }
  virtual void onWalletAccountTokensRebuilt() { dispatch::noImplementation(); }
  virtual void onAllTokenGroupsLoaded() { dispatch::noImplementation(); }
  virtual void loadTokenList() { dispatch::noImplementation(); }

  // Each link is empty when the backend could not make it.
  virtual std::string shareCommunityUrlWithChatKey(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual std::string shareCommunityUrlWithData(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual std::string shareCommunityChannelUrlWithChatKey(std::string_view /*communityId*/,
                                                          std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  virtual std::string shareCommunityChannelUrlWithData(std::string_view /*communityId*/,
                                                       std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }

  // ---- signing the shared addresses and joining ----
  virtual void onSigningResult(std::string_view /*signature*/, std::string_view /*address*/) {
    dispatch::noImplementation();
  }
  // Asks for the messages the chosen addresses sign (`addressesToShareJson` a JSON array of
  // addresses) and fills the joining details with them.
  virtual void prepareKeypairsForSigning(std::string_view /*communityId*/,
                                         std::string_view /*ensName*/,
                                         std::string_view /*addressesToShareJson*/,
                                         std::string_view /*airdropAddress*/, bool /*editMode*/) {
    dispatch::noImplementation();
  }
  virtual void signProfileKeypairAndAllNonQuenletKeypairs() { dispatch::noImplementation(); }
  virtual void signSharedAddressesForKeypair(std::string_view /*keyUid*/) {
    dispatch::noImplementation();
  }
  // Sends the signed join or edit of shared addresses the joining details hold.
  virtual void joinCommunityOrEditSharedAddresses() { dispatch::noImplementation(); }
  virtual void prepareTokenModelForCommunity(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void prepareTokenModelForCommunityChat(std::string_view /*communityId*/,
                                                 std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // The private key is a secret: never logged. Empty when it gives no key.
  virtual std::string getCommunityPublicKeyFromPrivateKey(
      std::string_view /*communityPrivateKey*/) {
    dispatch::noImplementation();
  }

  // ---- the permission checks ----
  // Starts the join check and the all-channels check for the addresses.
  virtual void checkPermissions(std::string_view /*communityId*/,
                                const std::vector<std::string>& /*addresses*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCheckPermissionsToJoinResponse(
      std::string_view /*communityId*/,
      const services::community::CheckPermissionsToJoinResponseDto&) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCheckAllChannelsPermissionsResponse(
      std::string_view /*communityId*/,
      const services::chat::CheckAllChannelsPermissionsResponseDto&) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCheckPermissionsToJoinFailed(std::string_view /*communityId*/,
                                                       std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCheckAllChannelPermissionsFailed(std::string_view /*communityId*/,
                                                           std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityMemberRevealedAccountsLoaded(
      std::string_view /*communityId*/, std::string_view /*memberPubkey*/,
      const std::vector<services::community::RevealedAccount>& /*memberRevealedAccounts*/) {
    dispatch::noImplementation();
  }

  virtual void removeCommunityChat(std::string_view /*communityId*/,
                                   std::string_view /*channelId*/) {
    dispatch::noImplementation();
  }
  virtual void promoteSelfToControlNode(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual bool getCheckingPermissionToJoinInProgress() { dispatch::noImplementation(); }
};

}  // namespace modules::main::communities
