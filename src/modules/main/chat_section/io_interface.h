#pragma once

#include <string>
#include <string_view>

#include "dispatch/module_interface.h"
#include "modules/main/chat_section/request_to_join_progress.h"
#include "services/chat/dto/channel_permissions.h"

namespace modules::main::chat_section {

// What the main module, and the section's own view and chats, ask of a chat section module:
// the personal chats, or one community. An operation a module does not override fails with
// "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  using dispatch::ModuleInterface::load;
  // Subscribes the section's events; with `buildChats` collects its chats at once; loads its
  // view. The section reports to the main module once its chats have loaded.
  virtual void load(bool /*buildChats*/) { dispatch::noImplementation(); }
  // Told to every chat section at each activation: the section with that id activates itself
  // and reports its active chat to the main module; the others mark themselves inactive.
  virtual void onActiveSectionChange(std::string_view /*sectionId*/) {
    dispatch::noImplementation();
  }
  // Makes that chat the section's active one and tells the main module.
  virtual void setActiveItem(std::string_view /*itemId*/) { dispatch::noImplementation(); }
  // Shows the item (loading its chat screen when needed) and tells the main module.
  virtual void activeItemSet(std::string_view /*itemId*/) { dispatch::noImplementation(); }
  virtual void onDeactivateChatLoader(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void updateRequestToJoinState(RequestToJoinProgress) { dispatch::noImplementation(); }
  // Opens one of the section's chats and scrolls it to the message; nothing for a chat the
  // section does not hold.
  virtual void openCommunityChatAndScrollToMessage(std::string_view /*chatId*/,
                                                   std::string_view /*messageId*/) {
    dispatch::noImplementation();
  }
  // The personal section only: makes itself the active section, then opens the one-to-one chat
  // with the key when it holds it. A community section does nothing.
  virtual void switchToOrCreateOneToOneChat(std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // Whether the section holds a screen for that chat.
  virtual bool communityContainsChat(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  // A chat of the section reports that it has loaded.
  virtual void chatContentDidLoad() { dispatch::noImplementation(); }
  // An empty request id acts on the contact's latest request.
  virtual void acceptContactRequest(std::string_view /*publicKey*/,
                                    std::string_view /*contactRequestId*/) {
    dispatch::noImplementation();
  }
  virtual void dismissContactRequest(std::string_view /*publicKey*/,
                                     std::string_view /*contactRequestId*/) {
    dispatch::noImplementation();
  }

  // ---- a community section's administration (community_admin.cpp) ----
  // Activates the section's first channel of that exact name, by position.
  virtual void switchToChannel(std::string_view /*channelName*/) { dispatch::noImplementation(); }
  virtual void leaveCommunity() { dispatch::noImplementation(); }
  virtual void setCommunityMuted(int /*mutedType*/) { dispatch::noImplementation(); }
  // Empty on success, else the failure.
  virtual std::string shareCommunityToUsers(std::string_view /*pubKeysJson*/,
                                            std::string_view /*inviteMessage*/) {
    dispatch::noImplementation();
  }
  virtual void markAllReadInCommunity() { dispatch::noImplementation(); }
  // Only a chat the section holds a screen for.
  virtual void removeCommunityChat(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void createCommunityChannel(std::string_view /*name*/, std::string_view /*description*/,
                                      std::string_view /*emoji*/, std::string_view /*color*/,
                                      std::string_view /*categoryId*/,
                                      bool /*viewersCanPostReactions*/,
                                      bool /*hideIfPermissionsNotMet*/) {
    dispatch::noImplementation();
  }
  virtual void editCommunityChannel(std::string_view /*channelId*/, std::string_view /*name*/,
                                    std::string_view /*description*/, std::string_view /*emoji*/,
                                    std::string_view /*color*/, std::string_view /*categoryId*/,
                                    int /*position*/, bool /*viewersCanPostReactions*/,
                                    bool /*hideIfPermissionsNotMet*/) {
    dispatch::noImplementation();
  }
  // The list shows places from 0, the backend counts them from 1.
  virtual void reorderCommunityChat(std::string_view /*categoryId*/, std::string_view /*chatId*/,
                                    int /*position*/) {
    dispatch::noImplementation();
  }
  virtual void editCommunity(std::string_view /*name*/, std::string_view /*description*/,
                             std::string_view /*introMessage*/, std::string_view /*outroMessage*/,
                             int /*access*/, std::string_view /*color*/, std::string_view /*tags*/,
                             std::string_view /*logoJsonData*/, std::string_view /*bannerJsonData*/,
                             bool /*historyArchiveSupportEnabled*/,
                             bool /*pinMessageAllMembersEnabled*/) {
    dispatch::noImplementation();
  }
  // The community's export (a secret); empty when it failed.
  virtual std::string exportCommunity() { dispatch::noImplementation(); }
  // `intervals` is JSON text; the result comes back with "communityMetricsUpdated".
  virtual void collectCommunityMetricsMessagesTimestamps(std::string_view /*intervals*/) {
    dispatch::noImplementation();
  }
  virtual void collectCommunityMetricsMessagesCount(std::string_view /*intervals*/) {
    dispatch::noImplementation();
  }
  // Shows the community's metrics kept by the community service.
  virtual void setCommunityMetrics() { dispatch::noImplementation(); }
  // A finished check of one channel's token permissions.
  virtual void onCommunityCheckChannelPermissionsResponse(
      std::string_view /*chatId*/,
      const services::chat::CheckChannelPermissionsResponseDto& /*response*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::chat_section
