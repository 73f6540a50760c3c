#include "modules/main/chat_section/view.h"

#include "dispatch/class_builder.h"
#include "modules/main/chat_section/io_interface.h"
#include "modules/shared/qml_int.h"

namespace modules::main::chat_section {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("chatsLoadedChanged")
          .signal("overviewChartDataChanged")
          .signal("allChannelsAreHiddenBecauseNotPermittedChanged")
          .signal("requestToJoinStateChanged")
          .slot("getChatsLoaded", &V::getChatsLoaded)
          .slot("switchToChannel", &V::switchToChannel, {"channelName"})
          .slot("removeCommunityChat", &V::removeCommunityChat, {"chatId"})
          .slot("createCommunityChannel", &V::createCommunityChannel,
                {"name", "description", "emoji", "color", "categoryId", "viewersCanPostReactions",
                 "hideIfPermissionsNotMet"})
          .slot("editCommunityChannel", &V::editCommunityChannel,
                {"channelId", "name", "description", "emoji", "color", "categoryId", "position",
                 "viewersCanPostReactions", "hideIfPermissionsNotMet"})
          .slot("leaveCommunity", &V::leaveCommunity)
          .slot("editCommunity", &V::editCommunity,
                {"name", "description", "introMessage", "outroMessage", "access", "color", "tags",
                 "logoJsonData", "bannerJsonData", "historyArchiveSupportEnabled",
                 "pinMessageAllMembersEnabled"})
          .slot("exportCommunity", &V::exportCommunity)
          .slot("setCommunityMuted", &V::setCommunityMuted, {"mutedType"})
          .slot("shareCommunityToUsers", &V::shareCommunityToUsers,
                {"pubKeysJSON", "inviteMessage"})
          .slot("reorderCommunityChat", &V::reorderCommunityChat,
                {"categoryId", "chatId", "position"})
          .slot("getOverviewChartData", &V::getOverviewChartData)
          .slot("collectCommunityMetricsMessagesTimestamps",
                &V::collectCommunityMetricsMessagesTimestamps, {"intervals"})
          .slot("collectCommunityMetricsMessagesCount", &V::collectCommunityMetricsMessagesCount,
                {"intervals"})
          .slot("getAllChannelsAreHiddenBecauseNotPermitted",
                &V::getAllChannelsAreHiddenBecauseNotPermitted)
          .slot("getRequestToJoinState", &V::getRequestToJoinState)
          .slot("markAllReadInCommunity", &V::markAllReadInCommunity)
          .property(PropertyDefinition{"chatsLoaded", MetaType::Bool, "getChatsLoaded", "",
                                       "chatsLoadedChanged"})
          .property(PropertyDefinition{"overviewChartData", MetaType::QVariant,
                                       "getOverviewChartData", "", "overviewChartDataChanged"})
          .property(PropertyDefinition{"allChannelsAreHiddenBecauseNotPermitted", MetaType::Bool,
                                       "getAllChannelsAreHiddenBecauseNotPermitted", "",
                                       "allChannelsAreHiddenBecauseNotPermittedChanged"})
          .property(PropertyDefinition{"requestToJoinState", MetaType::Int, "getRequestToJoinState",
                                       "", "requestToJoinStateChanged"})
          .build();
  return info;
}

void View::load() {
  delegate_.viewDidLoad();
}

void View::chatsDidLoad() {
  dispatch::assignNotifying(*this, chatsLoaded_, true, "chatsLoadedChanged");
}

void View::setRequestToJoinState(RequestToJoinProgress state) {
  dispatch::assignNotifying(*this, requestToJoin_, state, "requestToJoinStateChanged");
}

void View::setCommunityMetrics(std::string_view metrics) {
  communityMetrics_ = std::string(metrics);
  emitSignal("overviewChartDataChanged");
}

void View::setAllChannelsAreHiddenBecauseNotPermitted(bool hidden) {
  dispatch::assignNotifying(*this, allChannelsHidden_, hidden,
                            "allChannelsAreHiddenBecauseNotPermittedChanged");
}

void View::switchToChannel(std::string_view channelName) {
  delegate_.switchToChannel(channelName);
}

void View::removeCommunityChat(std::string_view chatId) {
  delegate_.removeCommunityChat(chatId);
}

void View::createCommunityChannel(std::string_view name, std::string_view description,
                                  std::string_view emoji, std::string_view color,
                                  std::string_view categoryId, bool viewersCanPostReactions,
                                  bool hideIfPermissionsNotMet) {
  delegate_.createCommunityChannel(name, description, emoji, color, categoryId,
                                   viewersCanPostReactions, hideIfPermissionsNotMet);
}

void View::editCommunityChannel(std::string_view channelId, std::string_view name,
                                std::string_view description, std::string_view emoji,
                                std::string_view color, std::string_view categoryId,
                                std::int64_t position, bool viewersCanPostReactions,
                                bool hideIfPermissionsNotMet) {
  delegate_.editCommunityChannel(channelId, name, description, emoji, color, categoryId,
                                 shared::qmlInt(position), viewersCanPostReactions,
                                 hideIfPermissionsNotMet);
}

void View::leaveCommunity() {
  delegate_.leaveCommunity();
}

void View::editCommunity(std::string_view name, std::string_view description,
                         std::string_view introMessage, std::string_view outroMessage,
                         std::int64_t access, std::string_view color, std::string_view tags,
                         std::string_view logoJsonData, std::string_view bannerJsonData,
                         bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  delegate_.editCommunity(name, description, introMessage, outroMessage, shared::qmlInt(access),
                          color, tags, logoJsonData, bannerJsonData, historyArchiveSupportEnabled,
                          pinMessageAllMembersEnabled);
}

std::string View::exportCommunity() {
  return delegate_.exportCommunity();
}

void View::setCommunityMuted(std::int64_t mutedType) {
  delegate_.setCommunityMuted(shared::qmlInt(mutedType));
}

std::string View::shareCommunityToUsers(std::string_view pubKeysJson,
                                        std::string_view inviteMessage) {
  return delegate_.shareCommunityToUsers(pubKeysJson, inviteMessage);
}

void View::reorderCommunityChat(std::string_view categoryId, std::string_view chatId,
                                std::int64_t position) {
  delegate_.reorderCommunityChat(categoryId, chatId, shared::qmlInt(position));
}

void View::collectCommunityMetricsMessagesTimestamps(std::string_view intervals) {
  delegate_.collectCommunityMetricsMessagesTimestamps(intervals);
}

void View::collectCommunityMetricsMessagesCount(std::string_view intervals) {
  delegate_.collectCommunityMetricsMessagesCount(intervals);
}

void View::markAllReadInCommunity() {
  delegate_.markAllReadInCommunity();
}

}  // namespace modules::main::chat_section
