#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/main/communities/curated_community_model.h"
#include "modules/main/communities/discord_categories_model.h"
#include "modules/main/communities/discord_channels_model.h"
#include "modules/main/communities/discord_file_list_model.h"
#include "modules/main/communities/discord_import_tasks_model.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/communities/token_list_model.h"
#include "modules/main/section_model.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/screen.h"
#include "modules/shared/token_permissions/permissions_model.h"

namespace modules::main::communities {

// The communities screen as QML sees it ("View", published as "communitiesModule"): the known
// communities as section rows, the curated directory, the token choice lists, the Discord
// import's models and state, and the flags of joining. It owns each model with the one QVariant
// that QML reads of it. The module and its handlers write the fields and emit the signals. UI
// thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
  void setup() override;
  void release() override;

  // ---- slots ----
  // Reads the addresses as a JSON array (anything else gives none, an element that is no text
  // the empty text) and starts the checks; text that is no JSON ends with one line on standard
  // output and nothing else.
  void checkPermissions(std::string_view communityId, std::string_view addressesToShare);
  // Handed to the module with QML's integers narrowed.
  void createCommunity(std::string_view name, std::string_view description,
                       std::string_view introMessage, std::string_view outroMessage,
                       std::int64_t access, std::string_view color, std::string_view tags,
                       std::string_view imagePath, std::int64_t aX, std::int64_t aY,
                       std::int64_t bX, std::int64_t bY, bool historyArchiveSupportEnabled,
                       bool pinMessageAllMembersEnabled, std::string_view bannerJsonStr);
  // The row's name, image, colour and control-node flag as compact JSON; empty for an unknown
  // id.
  std::string getCommunityDetails(std::string_view communityId) const;

  // ---- the Discord import's slots (discord.cpp) ----
  void setDiscordOldestMessageTimestamp(std::int64_t timestamp);
  void setDiscordDataExtractionInProgress(bool inProgress);
  void setDiscordImportCommunityId(std::string_view id);
  void setDiscordImportCommunityImage(std::string_view image);
  void setDiscordImportCommunityName(std::string_view name);
  void clearFileList();
  void clearDiscordCategoriesAndChannels();
  // Back to an empty wizard; the oldest message's time, the extraction flag and the chunk
  // counters stay.
  void resetDiscordImport(bool cancelled);
  // Each starts over from an empty wizard with the files of the selected channels.
  void requestImportDiscordCommunity(std::string_view name, std::string_view description,
                                     std::string_view introMessage, std::string_view outroMessage,
                                     std::int64_t access, std::string_view color,
                                     std::string_view tags, std::string_view imagePath,
                                     std::int64_t aX, std::int64_t aY, std::int64_t bX,
                                     std::int64_t bY, bool historyArchiveSupportEnabled,
                                     bool pinMessageAllMembersEnabled, std::int64_t fromTimestamp);
  void requestImportDiscordChannel(std::string_view name, std::string_view discordChannelId,
                                   std::string_view communityId, std::string_view description,
                                   std::string_view color, std::string_view emoji,
                                   std::int64_t fromTimestamp);
  // The file's row goes under the path as given, its channels under the path without
  // "file://", and a category with its last channel.
  void removeFileListItem(std::string_view filePath);
  // One selected, unexamined row per comma-separated piece (the empty text gives one).
  void setFileListItems(std::string_view filePaths);
  void requestExtractDiscordChannelsAndCategories();
  void requestCancelDiscordCommunityImport(std::string_view id);
  void requestCancelDiscordChannelImport(std::string_view discordChannelId);
  void removeImportedDiscordChannel();
  void resetImport();
  void toggleDiscordCategory(std::string_view id, bool selected);
  void toggleDiscordChannel(std::string_view id, bool selected);
  // Chooses the single channel of a channel import; discordImportChannelChanged every time.
  void toggleOneDiscordChannel(std::string_view id);
  void setDiscordImportChannelId(std::string_view id);
  void setDiscordImportChannelName(std::string_view name);

  // ---- getters ----
  std::int64_t getDiscordOldestMessageTimestamp() const { return discordOldestMessageTimestamp_; }
  bool getDownloadingCommunityHistoryArchives() const {
    return downloadingCommunityHistoryArchives_;
  }
  bool getDiscordImportHasCommunityImage() const { return discordImportHasCommunityImage_; }
  std::int64_t getDiscordImportWarningsCount() const { return discordImportWarningsCount_; }
  const std::string& getDiscordImportedChannelId() const { return discordImportedChannelId_; }
  std::int64_t getDiscordImportErrorsCount() const { return discordImportErrorsCount_; }
  std::int64_t getDiscordImportProgress() const { return discordImportProgress_; }
  bool getDiscordImportInProgress() const { return discordImportInProgress_; }
  bool getDiscordImportCancelled() const { return discordImportCancelled_; }
  bool getDiscordImportProgressStopped() const { return discordImportProgressStopped_; }
  std::int64_t getDiscordImportProgressTotalChunksCount() const {
    return discordImportProgressTotalChunksCount_;
  }
  std::int64_t getDiscordImportProgressCurrentChunk() const {
    return discordImportProgressCurrentChunk_;
  }
  const dispatch::QVariant& getTags() const { return communityTags_; }
  const dispatch::QVariant& getModel() const { return modelVariant_; }
  const dispatch::QVariant& getSpectatedCommunityPermissionModel() const {
    return spectatedCommunityPermissionModelVariant_;
  }
  const dispatch::QVariant& getCuratedCommunitiesModel() const {
    return curatedCommunitiesModelVariant_;
  }
  bool getCuratedCommunitiesLoading() const { return curatedCommunitiesLoading_; }
  const dispatch::QVariant& getDiscordFileListModel() const { return discordFileListModelVariant_; }
  const dispatch::QVariant& getDiscordCategoriesModel() const {
    return discordCategoriesModelVariant_;
  }
  const dispatch::QVariant& getDiscordChannelsModel() const { return discordChannelsModelVariant_; }
  const dispatch::QVariant& getDiscordImportTasksModel() const {
    return discordImportTasksModelVariant_;
  }
  bool getDiscordDataExtractionInProgress() const { return discordDataExtractionInProgress_; }
  const std::string& getDiscordImportCommunityId() const { return discordImportCommunityId_; }
  const std::string& getDiscordImportCommunityImage() const { return discordImportCommunityImage_; }
  const std::string& getDiscordImportCommunityName() const { return discordImportCommunityName_; }
  const std::string& getDiscordImportChannelId() const { return discordImportChannelId_; }
  const std::string& getDiscordImportChannelName() const { return discordImportChannelName_; }
  const dispatch::QVariant& getTokenListModel() const { return tokenListModelVariant_; }
  bool getTokenListLoading() const { return tokenListLoading_; }
  const dispatch::QVariant& getCollectiblesListModel() const {
    return collectiblesListModelVariant_;
  }
  const std::string& getMyRevealedAddressesStringForCurrentCommunity() const {
    return myRevealedAddressesStringForCurrentCommunity_;
  }
  const std::string& getMyRevealedAirdropAddressStringForCurrentCommunity() const {
    return myRevealedAirdropAddressForCurrentCommunity_;
  }
  bool getCheckingPermissionsInProgress() const { return checkingPermissionsInProgress_; }
  bool getJoinPermissionsCheckSuccessful() const {
    return joinPermissionsCheckCompletedWithoutErrors_;
  }
  bool getJoinPermissionsCheckCompletedWithoutErrors() const {
    return joinPermissionsCheckCompletedWithoutErrors_;
  }
  bool getChannelsPermissionsCheckSuccessful() const { return channelsPermissionsCheckSuccessful_; }
  // A new variant of the current signing model at every read; an empty one while there is none.
  dispatch::QVariant getKeypairsSigningModel() const;

  // ---- what the module reads and writes ----
  SectionModel& model() const { return *model_; }
  shared::token_permissions::TokenPermissionsModel& spectatedCommunityPermissionModel() const {
    return *spectatedCommunityPermissionModel_;
  }
  CuratedCommunityModel& curatedCommunitiesModel() const { return *curatedCommunitiesModel_; }
  TokenListModel& tokenListModel() const { return *tokenListModel_; }
  TokenListModel& collectiblesListModel() const { return *collectiblesListModel_; }
  DiscordFileListModel& discordFileListModel() const { return *discordFileListModel_; }
  DiscordCategoriesModel& discordCategoriesModel() const { return *discordCategoriesModel_; }
  DiscordChannelsModel& discordChannelsModel() const { return *discordChannelsModel_; }
  DiscordImportTasksModel& discordImportTasksModel() const { return *discordImportTasksModel_; }
  // None until the first key-pair preparation.
  const shared::KeyPairModel* keypairsSigningModel() const { return keypairsSigningModel_.get(); }

  // A new variant of the tags text, and `communityTagsChanged` every time.
  void setCommunityTags(std::string_view communityTags);
  // `downloadingCommunityHistoryArchivesChanged` only on a change.
  void setDownloadingCommunityHistoryArchives(bool value);

  // ---- the permission checks' flags; each setter notifies only a change ----
  void setCheckingPermissionsInProgress(bool value);
  void setJoinPermissionsCheckCompletedWithoutErrors(bool value);
  void setChannelsPermissionsCheckSuccessful(bool value);
  // Both texts, then one myRevealedAirdropAddressesForCurrentCommunityChanged.
  void setMyRevealedAddresses(std::string addressesJson, std::string airdropAddress);

  // The signing model (made on first use) takes the key pairs in one reset, then
  // keypairsSigningModelChanged.
  void setKeypairsSigningItems(std::vector<std::shared_ptr<shared::KeyPairItem>> keyPairs);
  // The signing model's key pair with that key uid, if any, shows its ownership verified.
  void setKeypairOwnershipVerified(std::string_view keyUid);
  void setCuratedCommunitiesLoading(bool value);
  // `tokenListLoadingChanged` only on a change.
  void setTokenListLoading(bool value);

  // ---- the Discord import's state; each setter notifies only a change ----
  void setDiscordImportErrorsCount(std::int64_t value);
  void setDiscordImportWarningsCount(std::int64_t value);
  void setDiscordImportProgress(std::int64_t value);
  void setDiscordImportInProgress(bool value);
  void setDiscordImportProgressStopped(bool value);
  void setDiscordImportProgressTotalChunksCount(std::int64_t value);
  void setDiscordImportProgressCurrentChunk(std::int64_t value);
  void setDiscordImportHasCommunityImage(bool value);
  void setDiscordImportedChannelId(std::string_view value);
  // Never announced.
  void setDiscordImportedChannelCommunityId(std::string_view value) {
    discordImportedChannelCommunityId_ = std::string(value);
  }
  // The tasks, then the target `writeTarget` writes, the counts, the percent, and the end of
  // the run when it stopped or its fraction reached 1.
  void foldDiscordImportProgress(const services::community::DiscordImportTotals& totals,
                                 const std::function<void()>& writeTarget);

 private:
  std::vector<std::string> selectedChannelFiles() const;

  dispatch::QVariant communityTags_;
  std::shared_ptr<SectionModel> model_;
  dispatch::QVariant modelVariant_;
  std::shared_ptr<shared::token_permissions::TokenPermissionsModel>
      spectatedCommunityPermissionModel_;
  dispatch::QVariant spectatedCommunityPermissionModelVariant_;
  std::shared_ptr<CuratedCommunityModel> curatedCommunitiesModel_;
  dispatch::QVariant curatedCommunitiesModelVariant_;
  bool curatedCommunitiesLoading_ = false;
  bool tokenListLoading_ = false;
  std::shared_ptr<TokenListModel> tokenListModel_;
  dispatch::QVariant tokenListModelVariant_;
  std::shared_ptr<TokenListModel> collectiblesListModel_;
  dispatch::QVariant collectiblesListModelVariant_;
  std::shared_ptr<DiscordFileListModel> discordFileListModel_;
  dispatch::QVariant discordFileListModelVariant_;
  std::shared_ptr<DiscordCategoriesModel> discordCategoriesModel_;
  dispatch::QVariant discordCategoriesModelVariant_;
  std::shared_ptr<DiscordChannelsModel> discordChannelsModel_;
  dispatch::QVariant discordChannelsModelVariant_;
  std::int64_t discordOldestMessageTimestamp_ = 0;
  std::int64_t discordImportErrorsCount_ = 0;
  std::int64_t discordImportWarningsCount_ = 0;
  std::int64_t discordImportProgress_ = 0;
  bool discordImportInProgress_ = false;
  bool discordImportCancelled_ = false;
  bool discordImportProgressStopped_ = false;
  std::int64_t discordImportProgressTotalChunksCount_ = 0;
  std::int64_t discordImportProgressCurrentChunk_ = 0;
  std::shared_ptr<DiscordImportTasksModel> discordImportTasksModel_;
  dispatch::QVariant discordImportTasksModelVariant_;
  bool discordDataExtractionInProgress_ = false;
  std::string discordImportCommunityId_;
  std::string discordImportCommunityName_;
  std::string discordImportChannelId_;
  std::string discordImportChannelName_;
  std::string discordImportCommunityImage_;
  std::string discordImportedChannelId_;
  std::string discordImportedChannelCommunityId_;
  bool discordImportHasCommunityImage_ = false;
  bool downloadingCommunityHistoryArchives_ = false;
  bool checkingPermissionsInProgress_ = false;
  bool joinPermissionsCheckCompletedWithoutErrors_ = false;
  bool channelsPermissionsCheckSuccessful_ = false;
  std::string myRevealedAddressesStringForCurrentCommunity_;
  std::string myRevealedAirdropAddressForCurrentCommunity_;
  std::shared_ptr<shared::KeyPairModel> keypairsSigningModel_;
  dispatch::QVariant keypairsSigningModelVariant_;
};

}  // namespace modules::main::communities
