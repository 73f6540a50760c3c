#pragma once

// A chat section as QML sees it (QML class "View"): the section's six models (its chat list,
// the channels offered while a category is edited, the active chat, the contact requests, the
// community's token permissions and one member's messages), each published as one QVariant for
// the view's life, and the section's state flags, each signalled when it changes (or, for the
// chats loaded and the metrics, on every call). Its slots hand QML's calls to the module. The
// chat section module owns it and decides every value. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/active_item.h"
#include "modules/main/chat_section/io_interface.h"
#include "modules/main/chat_section/model.h"
#include "modules/main/chat_section/request_to_join_progress.h"
#include "modules/shared/message_model.h"
#include "modules/shared/screen.h"
#include "modules/shared/token_permissions/permissions_model.h"
#include "modules/shared/user_model.h"

namespace modules::main::chat_section {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  // The view's own object, then its models.
  void release() override;

  Model& model() const { return *model_; }
  Model& editCategoryChannelsModel() const { return *editCategoryChannelsModel_; }
  ActiveItem& activeItem() const { return *activeItem_; }
  shared::user_model::Model& contactRequestsModel() const { return *contactRequestsModel_; }
  shared::token_permissions::TokenPermissionsModel& tokenPermissionsModel() const {
    return *tokenPermissionsModel_;
  }
  shared::message_model::Model& memberMessagesModel() const { return *memberMessagesModel_; }

  // ---- properties ----
  const dispatch::QVariant& getModel() const { return modelVariant_; }
  bool getChatsLoaded() const { return chatsLoaded_; }
  const dispatch::QVariant& getEditCategoryChannels() const { return editCategoryChannelsVariant_; }
  const dispatch::QVariant& getContactRequestsModel() const { return contactRequestsVariant_; }
  const dispatch::QVariant& getActiveItem() const { return activeItemVariant_; }
  bool getLoadingHistoryMessagesInProgress() const { return loadingHistoryMessagesInProgress_; }
  const dispatch::QVariant& getTokenPermissionsModel() const { return tokenPermissionsVariant_; }
  bool getRequiresTokenPermissionToJoin() const { return requiresTokenPermissionToJoin_; }
  bool getAmIMember() const { return amIMember_; }
  bool getAllTokenRequirementsMet() const { return allTokenRequirementsMet_; }
  // The metrics' JSON text in a new QVariant at each read, "[]" until the first arrive.
  dispatch::QVariant getOverviewChartData() const { return dispatch::QVariant(communityMetrics_); }
  bool getPermissionsCheckOngoing() const { return permissionsCheckOngoing_; }
  bool getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() const { return waitingOnNewOwner_; }
  bool getAllChannelsAreHiddenBecauseNotPermitted() const { return allChannelsHidden_; }
  const dispatch::QVariant& getMemberMessagesModelVariant() const { return memberMessagesVariant_; }
  std::int64_t getRequestToJoinState() const { return static_cast<std::int64_t>(requestToJoin_); }
  RequestToJoinProgress requestToJoinState() const { return requestToJoin_; }
  std::int64_t getCommunityMemberReevaluationStatus() const { return reevaluationStatus_; }
  bool getPermissionSaveInProgress() const { return permissionSaveInProgress_; }
  const std::string& getErrorSavingPermission() const { return errorSavingPermission_; }

  // ---- what the module sets; flags signal only on change unless said otherwise ----
  // On every call.
  void setChatsLoaded();
  // The very row the chat list holds; activeItemChanged on every call.
  void updateActiveItem(ItemPtr item);
  void setLoadingHistoryMessagesInProgress(bool value);
  void setRequiresTokenPermissionToJoin(bool value);
  void setAllTokenRequirementsMet(bool value);
  void setAmIMember(bool value);
  // overviewChartDataChanged on every call: the chart redraws even for the same text.
  void setCommunityMetrics(std::string_view metrics);
  void setPermissionsCheckOngoing(bool value);
  void setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(bool value);
  void setAllChannelsAreHiddenBecauseNotPermitted(bool hidden);
  void setRequestToJoinState(RequestToJoinProgress state);
  void setCommunityMemberReevaluationStatus(std::int64_t status);
  void setPermissionSaveInProgress(bool value);
  void setErrorSavingPermission(std::string_view error);
  void emitPermissionSavedSuccessfully();
  void emitOpenNoPermissionsToJoinPopupSignal(std::string_view communityName,
                                              std::string_view userName,
                                              std::string_view communityId,
                                              std::string_view requestId);

  // ---- QML's slots that do more than pass the call on ----
  void prepareChatContentModuleForChatId(const std::string& chatId) { tmpChatId_ = chatId; }
  // The screen of the prepared chat (an empty QVariant when there is none); the prepared id is
  // used once.
  dispatch::QVariant getChatContentModule();
  // QML's community id is not the section's concern.
  void createOneToOneChat(std::string_view communityId, std::string_view chatId,
                          std::string_view ensName);
  // Compact JSON of the first row with the id; empty when none.
  std::string getItemAsJson(std::string_view itemId) const;
  void muteChat(std::string_view chatId, std::int64_t interval);
  void muteCategory(std::string_view categoryId, std::int64_t interval);
  void editCommunityChannel(std::string_view channelId, std::string_view name,
                            std::string_view description, std::string_view emoji,
                            std::string_view color, std::string_view categoryId,
                            std::int64_t position, bool viewersCanPostReactions,
                            bool hideIfPermissionsNotMet);
  void editCommunity(std::string_view name, std::string_view description,
                     std::string_view introMessage, std::string_view outroMessage,
                     std::int64_t access, std::string_view color, std::string_view tags,
                     std::string_view logoJsonData, std::string_view bannerJsonData,
                     bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled);
  void setCommunityMuted(std::int64_t mutedType);
  // `channels` is QML's JSON list of chat ids.
  void createCommunityCategory(std::string_view name, std::string_view channels);
  void editCommunityCategory(std::string_view categoryId, std::string_view name,
                             std::string_view channels);
  void reorderCommunityCategories(std::string_view categoryId, std::int64_t categoryPosition);
  // The list opens or closes at once; the backend is told after.
  void toggleCollapsedCommunityCategory(const std::string& categoryId, bool collapsed);
  void reorderCommunityChat(std::string_view categoryId, std::string_view chatId,
                            std::int64_t position);
  // `channelIDs` are joined by commas. The save ends with the module's success or failure.
  void createOrEditCommunityTokenPermission(std::string_view permissionId,
                                            std::int64_t permissionType,
                                            std::string_view tokenCriteriaJson,
                                            std::string_view channelIDs, bool isPrivate);

 private:
  std::shared_ptr<Model> model_;
  dispatch::QVariant modelVariant_;
  std::shared_ptr<Model> editCategoryChannelsModel_;
  dispatch::QVariant editCategoryChannelsVariant_;
  std::shared_ptr<ActiveItem> activeItem_;
  dispatch::QVariant activeItemVariant_;
  std::string tmpChatId_;
  std::shared_ptr<shared::user_model::Model> contactRequestsModel_;
  dispatch::QVariant contactRequestsVariant_;
  bool loadingHistoryMessagesInProgress_ = false;
  std::shared_ptr<shared::token_permissions::TokenPermissionsModel> tokenPermissionsModel_;
  dispatch::QVariant tokenPermissionsVariant_;
  bool allTokenRequirementsMet_ = false;
  bool requiresTokenPermissionToJoin_ = false;
  bool amIMember_ = false;
  bool chatsLoaded_ = false;
  std::string communityMetrics_ = "[]";
  bool permissionsCheckOngoing_ = false;
  bool waitingOnNewOwner_ = false;
  bool allChannelsHidden_ = false;
  std::shared_ptr<shared::message_model::Model> memberMessagesModel_;
  dispatch::QVariant memberMessagesVariant_;
  RequestToJoinProgress requestToJoin_ = RequestToJoinProgress::None;
  std::int64_t reevaluationStatus_ = 0;
  bool permissionSaveInProgress_ = false;
  std::string errorSavingPermission_;
};

}  // namespace modules::main::chat_section
