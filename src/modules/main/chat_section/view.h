#pragma once

// A chat section as QML sees it (QML class "View"): whether its chats have loaded, where the
// user's request to join stands, the community's metrics for the overview chart, whether every
// channel is hidden for lack of permission, and the community administration QML asks for.
// The chat list, categories and permission models join it with the chat section screen. The
// chat section module owns it. UI thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/chat_section/request_to_join_progress.h"

namespace modules::main::chat_section {

class ModuleInterface;

class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  // Tells the module that its view has loaded.
  void load();

  bool getChatsLoaded() const { return chatsLoaded_; }
  // Once set, stays set; "chatsLoadedChanged" the first time.
  void chatsDidLoad();
  std::int64_t getRequestToJoinState() const { return static_cast<std::int64_t>(requestToJoin_); }
  RequestToJoinProgress requestToJoinState() const { return requestToJoin_; }
  // "requestToJoinStateChanged" only on change.
  void setRequestToJoinState(RequestToJoinProgress state);
  // The metrics' JSON text, "[]" until the first arrive.
  dispatch::QVariant getOverviewChartData() const { return dispatch::QVariant(communityMetrics_); }
  // "overviewChartDataChanged" on every call: the chart redraws even for the same text.
  void setCommunityMetrics(std::string_view metrics);
  bool getAllChannelsAreHiddenBecauseNotPermitted() const { return allChannelsHidden_; }
  // "allChannelsAreHiddenBecauseNotPermittedChanged" only on change.
  void setAllChannelsAreHiddenBecauseNotPermitted(bool hidden);

  // ---- QML's slots; each hands the call to the module ----
  void switchToChannel(std::string_view channelName);
  void removeCommunityChat(std::string_view chatId);
  void createCommunityChannel(std::string_view name, std::string_view description,
                              std::string_view emoji, std::string_view color,
                              std::string_view categoryId, bool viewersCanPostReactions,
                              bool hideIfPermissionsNotMet);
  void editCommunityChannel(std::string_view channelId, std::string_view name,
                            std::string_view description, std::string_view emoji,
                            std::string_view color, std::string_view categoryId,
                            std::int64_t position, bool viewersCanPostReactions,
                            bool hideIfPermissionsNotMet);
  void leaveCommunity();
  void editCommunity(std::string_view name, std::string_view description,
                     std::string_view introMessage, std::string_view outroMessage,
                     std::int64_t access, std::string_view color, std::string_view tags,
                     std::string_view logoJsonData, std::string_view bannerJsonData,
                     bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled);
  std::string exportCommunity();
  void setCommunityMuted(std::int64_t mutedType);
  std::string shareCommunityToUsers(std::string_view pubKeysJson, std::string_view inviteMessage);
  void reorderCommunityChat(std::string_view categoryId, std::string_view chatId,
                            std::int64_t position);
  void collectCommunityMetricsMessagesTimestamps(std::string_view intervals);
  void collectCommunityMetricsMessagesCount(std::string_view intervals);
  void markAllReadInCommunity();

 private:
  ModuleInterface& delegate_;
  bool chatsLoaded_ = false;
  RequestToJoinProgress requestToJoin_ = RequestToJoinProgress::None;
  std::string communityMetrics_ = "[]";
  bool allChannelsHidden_ = false;
};

}  // namespace modules::main::chat_section
