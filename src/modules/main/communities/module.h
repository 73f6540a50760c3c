#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "modules/main/communities/controller.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/communities/joining_details.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::communities {

// The communities screen: published as "communitiesModule" at load, with its community tokens
// submodule; its controller hands it the community service's events, which it turns into rows
// and signals of its view; tells the main module once its view has loaded. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  // Publishes the view, subscribes the controller, loads the submodule, then the view.
  void load() override;
  // The view and its variant, then the submodule; the controller's handlers are dropped.
  void release() override;
  void cleanJoinEditCommunityData() override {
    joiningCommunityDetails_ = JoiningCommunityDetails{};
  }
  void onActivated() override;
  void navigateToCommunity(std::string_view communityId) override;
  bool isUserMemberOfCommunity(std::string_view communityId) override;
  bool isMyCommunityRequestPending(std::string_view communityId) override;
  void cancelRequestToJoinCommunity(std::string_view communityId) override;
  bool getCheckingPermissionToJoinInProgress() override {
    return checkingPermissionToJoinInProgress_;
  }

  // ---- notifications (notifications.cpp) ----
  void communityDataLoaded() override;
  void setCommunityTags(std::string_view communityTags) override;
  // Communities that already have a row are left out.
  void setAllCommunities(const std::vector<services::community::CommunityDto>& all) override;
  shared::SectionItem getCommunityItem(const services::community::CommunityDto& c) override;
  void communityEdited(const services::community::CommunityDto& community) override;
  void communityAdded(const services::community::CommunityDto& community) override;
  // The "communityDataImported" that follows adds the community.
  void communityImported(const services::community::CommunityDto&) override {}
  void communityDataImported(const services::community::CommunityDto& community) override;
  void communityInfoRequestFailed(std::string_view communityId, std::string_view error) override;
  void onImportCommunityErrorOccured(std::string_view communityId, std::string_view error) override;
  void communityMuted(std::string_view communityId, bool muted) override;
  void communityAccessRequested(std::string_view communityId) override;
  void communityEditSharedAddressesSucceeded(std::string_view communityId) override;
  void communityEditSharedAddressesFailed(std::string_view communityId,
                                          std::string_view error) override;
  void communityHistoryArchivesDownloadStarted(std::string_view communityId) override;
  void communityHistoryArchivesDownloadFinished(std::string_view communityId) override;

  void spectateCommunity(std::string_view communityId) override;
  void requestCommunityInfo(std::string_view communityId, bool importing) override;
  void checkPermissions(std::string_view communityId,
                        const std::vector<std::string>& addresses) override;
  void joinCommunityOrEditSharedAddresses() override;
  void promoteSelfToControlNode(std::string_view communityId) override;
  void createCommunity(std::string_view name, std::string_view description,
                       std::string_view introMessage, std::string_view outroMessage, int access,
                       std::string_view color, std::string_view tags, std::string_view imagePath,
                       int aX, int aY, int bX, int bY, bool historyArchiveSupportEnabled,
                       bool pinMessageAllMembersEnabled, std::string_view bannerJsonStr) override;
  bool isDisplayNameDupeOfCommunityMember(std::string_view displayName) override;
  std::string shareCommunityUrlWithChatKey(std::string_view communityId) override;
  std::string shareCommunityUrlWithData(std::string_view communityId) override;
  std::string shareCommunityChannelUrlWithChatKey(std::string_view communityId,
                                                  std::string_view chatId) override;
  std::string shareCommunityChannelUrlWithData(std::string_view communityId,
                                               std::string_view chatId) override;
  std::string getCommunityPublicKeyFromPrivateKey(std::string_view communityPrivateKey) override;
  // Shows the key pairs of the shared addresses and adds each address's message to sign.
  void prepareKeypairsForSigning(std::string_view communityId, std::string_view ensName,
                                 std::string_view addressesToShareJson,
                                 std::string_view airdropAddress, bool editMode) override;
  void communityAccessFailed(std::string_view communityId, std::string_view error) override;
  void signProfileKeypairAndAllNonQuenletKeypairs() override;
  void signSharedAddressesForKeypair(std::string_view keyUid) override;
  // A signature for an address the details do not hold is ignored.
  void onSigningResult(std::string_view signature, std::string_view address) override;

  // ---- the permission checks (permissions.cpp) ----
  void prepareTokenModelForCommunity(std::string_view communityId) override;
  void prepareTokenModelForCommunityChat(std::string_view communityId,
                                         std::string_view chatId) override;
  // Answers about another community than the one checked last are dropped.
  void onCommunityCheckPermissionsToJoinResponse(
      std::string_view communityId,
      const services::community::CheckPermissionsToJoinResponseDto& response) override;
  void onCommunityCheckAllChannelsPermissionsResponse(
      std::string_view communityId,
      const services::chat::CheckAllChannelsPermissionsResponseDto& response) override;
  void onCommunityCheckPermissionsToJoinFailed(std::string_view communityId,
                                               std::string_view error) override;
  void onCommunityCheckAllChannelPermissionsFailed(std::string_view communityId,
                                                   std::string_view error) override;
  void onCommunityMemberRevealedAccountsLoaded(
      std::string_view communityId, std::string_view memberPubkey,
      const std::vector<services::community::RevealedAccount>& revealedAccounts) override;
  // Folds a check's results into the spectated community's rows; a row changes only when one
  // of its criteria does.
  void updateTokenPermissionModel(
      std::string_view communityId,
      const std::map<std::string, services::chat::CheckPermissionsResultDto>& permissions);

  // ---- the token choice lists (token_list.cpp) ----
  void loadTokenList() override;
  void onAllTokenGroupsLoaded() override;
  void onWalletAccountTokensRebuilt() override;
  void onCommunityTokenMetadataAdded(
      std::string_view communityId,
      const services::community::CommunityMetadataDto& tokenMetadata) override;
  // The tokens the communities declare, each list extended in one insertion.
  void addCommunityTokenItems(const std::vector<services::community::CommunityDto>& communities);

  // ---- the curated directory (directory.cpp) ----
  void curatedCommunitiesLoading() override;
  void curatedCommunitiesLoadingFailed() override;
  void curatedCommunitiesLoaded(
      const std::vector<services::community::CommunityDto>& communities) override;
  void curatedCommunityAdded(const services::community::CommunityDto& community) override;
  // Only a community the directory lists; its row keeps its featured flag.
  void curatedCommunityEdited(const services::community::CommunityDto& community) override;
  CuratedCommunityItem createCuratedCommunityItem(
      const services::community::CommunityDto& community) const;

  // ---- the Discord import (discord.cpp) ----
  void requestExtractDiscordChannelsAndCategories(
      const std::vector<std::string>& filesToImport) override;
  void discordCategoriesAndChannelsExtracted(
      const services::community::DiscordCategoriesAndChannelsArgs& extracted) override;
  void discordImportProgressUpdated(
      const services::community::DiscordImportProgressArgs& progress) override;
  void discordImportChannelProgressUpdated(
      const services::community::DiscordImportChannelProgressArgs& progress) override;
  void discordImportChannelFinished(std::string_view communityId,
                                    std::string_view channelId) override;
  void discordImportChannelCanceled(std::string_view channelId) override;
  void requestImportDiscordCommunity(std::string_view name, std::string_view description,
                                     std::string_view introMessage, std::string_view outroMessage,
                                     int access, std::string_view color, std::string_view tags,
                                     std::string_view imagePath, int aX, int aY, int bX, int bY,
                                     bool historyArchiveSupportEnabled,
                                     bool pinMessageAllMembersEnabled,
                                     const std::vector<std::string>& filesToImport,
                                     std::int64_t fromTimestamp) override;
  void requestImportDiscordChannel(std::string_view name, std::string_view discordChannelId,
                                   std::string_view communityId, std::string_view description,
                                   std::string_view color, std::string_view emoji,
                                   const std::vector<std::string>& filesToImport,
                                   std::int64_t fromTimestamp) override;
  void requestCancelDiscordCommunityImport(std::string_view communityId) override;
  void requestCancelDiscordChannelImport(std::string_view discordChannelId) override;
  void removeCommunityChat(std::string_view communityId, std::string_view channelId) override;
  JoiningCommunityDetails& joiningCommunityDetails() { return joiningCommunityDetails_; }
  bool checkingPermissionToJoinInProgress() const { return checkingPermissionToJoinInProgress_; }
  bool checkingAllChannelPermissionsInProgress() const {
    return checkingAllChannelPermissionsInProgress_;
  }

 private:
  void didLoad() override { delegate_.communitiesModuleDidLoad(); }
  // The fungible list from the wallet's token groups on the current networks, keeping the
  // community rows it holds already.
  void buildTokenList();
  // The community's permission rows; only those naming the chat when one is given.
  std::vector<shared::token_permissions::TokenPermissionItem> tokenPermissionRows(
      const services::community::CommunityDto& community, const std::string* chatId) const;
  // The community service's copy; an empty record without the service.
  services::community::CommunityDto communityById(std::string_view communityId) const;
  void showSpectatedPermissions(std::vector<shared::token_permissions::TokenPermissionItem> rows);
  void setCheckingPermissionToJoinInProgress(bool value);
  // The common flag falls once neither check runs.
  void settleCheckingPermissions();
  void requestSharedAddressSignature(std::string_view address);
  // A key pair the wallet holds with a cold wallet type.
  bool isSmartCardKeypair(std::string_view keyUid) const;

  main::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  Controller controller_;
  bool curatedCommunitiesLoaded_ = false;
  std::unique_ptr<tokens::ModuleInterface> communityTokensModule_;
  bool checkingPermissionToJoinInProgress_ = false;
  bool checkingAllChannelPermissionsInProgress_ = false;
  JoiningCommunityDetails joiningCommunityDetails_;
};

}  // namespace modules::main::communities
