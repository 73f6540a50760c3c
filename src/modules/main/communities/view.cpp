#include "modules/main/communities/view.h"

#include <string>

#include "dispatch/class_builder.h"
#include "modules/shared/qml_int.h"

namespace modules::main::communities {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("checkingPermissionsInProgressChanged")
          .signal("joinPermissionsCheckSuccessfulChanged")
          .signal("channelsPermissionsCheckSuccessfulChanged")
          .signal("checkingPermissionToJoinInProgressChanged")
          .signal<std::string, std::string>("communityAccessFailed", {"communityId", "error"})
          .forward("joinCommunityOrEditSharedAddresses", &M::joinCommunityOrEditSharedAddresses)
          .forward("spectateCommunity", &M::spectateCommunity, {"communityId"})
          .forward("isDisplayNameDupeOfCommunityMember", &M::isDisplayNameDupeOfCommunityMember,
                   {"displayName"})
          .slot("createCommunity", &V::createCommunity,
                {"name", "description", "introMessage", "outroMessage", "access", "color", "tags",
                 "imagePath", "aX", "aY", "bX", "bY", "historyArchiveSupportEnabled",
                 "pinMessageAllMembersEnabled", "bannerJsonStr"})
          .forward("shareCommunityUrlWithChatKey", &M::shareCommunityUrlWithChatKey,
                   {"communityId"})
          .forward("shareCommunityUrlWithData", &M::shareCommunityUrlWithData, {"communityId"})
          .forward("shareCommunityChannelUrlWithChatKey", &M::shareCommunityChannelUrlWithChatKey,
                   {"communityId", "chatId"})
          .forward("shareCommunityChannelUrlWithData", &M::shareCommunityChannelUrlWithData,
                   {"communityId", "chatId"})
          .forward("getCommunityPublicKeyFromPrivateKey", &M::getCommunityPublicKeyFromPrivateKey,
                   {"communityPrivateKey"})
          .forward("promoteSelfToControlNode", &M::promoteSelfToControlNode, {"communityId"})
          .property("checkingPermissionsInProgress", &V::getCheckingPermissionsInProgress,
                    "checkingPermissionsInProgressChanged")
          .property("joinPermissionsCheckCompletedWithoutErrors",
                    &V::getJoinPermissionsCheckCompletedWithoutErrors,
                    "joinPermissionsCheckSuccessfulChanged")
          .property("channelsPermissionsCheckSuccessful", &V::getChannelsPermissionsCheckSuccessful,
                    "channelsPermissionsCheckSuccessfulChanged")
          .build();
  return info;
}

void View::setCheckingPermissionsInProgress(bool value) {
  if (checkingPermissionsInProgress_ == value) return;
  checkingPermissionsInProgress_ = value;
  emitSignal("checkingPermissionsInProgressChanged");
}

void View::setJoinPermissionsCheckCompletedWithoutErrors(bool value) {
  if (joinPermissionsCheckCompletedWithoutErrors_ == value) return;
  joinPermissionsCheckCompletedWithoutErrors_ = value;
  emitSignal("joinPermissionsCheckSuccessfulChanged");
}

void View::setChannelsPermissionsCheckSuccessful(bool value) {
  if (channelsPermissionsCheckSuccessful_ == value) return;
  channelsPermissionsCheckSuccessful_ = value;
  emitSignal("channelsPermissionsCheckSuccessfulChanged");
}

void View::createCommunity(std::string_view name, std::string_view description,
                           std::string_view introMessage, std::string_view outroMessage,
                           std::int64_t access, std::string_view color, std::string_view tags,
                           std::string_view imagePath, std::int64_t aX, std::int64_t aY,
                           std::int64_t bX, std::int64_t bY, bool historyArchiveSupportEnabled,
                           bool pinMessageAllMembersEnabled, std::string_view bannerJsonStr) {
  delegate_.createCommunity(name, description, introMessage, outroMessage, shared::qmlInt(access),
                            color, tags, imagePath, shared::qmlInt(aX), shared::qmlInt(aY),
                            shared::qmlInt(bX), shared::qmlInt(bY), historyArchiveSupportEnabled,
                            pinMessageAllMembersEnabled, bannerJsonStr);
}

}  // namespace modules::main::communities
