#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/main/chat_section/controller.h"
#include "modules/main/chat_section/io_interface.h"
#include "modules/main/chat_section/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/section_services.h"
#include "modules/shared/ordered_modules.h"
#include "modules/shared/screen.h"

namespace modules::main::chat_section {

// The personal chats, or one community's section. For now its load and load report, its chats'
// screens, the activation as a section, its active chat, opening a chat at a message and the
// answers to contact requests; the chat list, categories, permissions and the section's events
// join it with the chat section screen. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, std::string sectionId, bool isCommunity,
         SectionServices services);

  void load(bool buildChats) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void release() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  void onActiveSectionChange(std::string_view sectionId) override;
  void setActiveItem(std::string_view itemId) override;
  void activeItemSet(std::string_view itemId) override;
  void onDeactivateChatLoader(std::string_view chatId) override;
  void updateRequestToJoinState(RequestToJoinProgress state) override {
    view_->setRequestToJoinState(state);
  }
  void chatContentDidLoad() override { checkAllSubmodulesLoaded(); }
  void switchToOrCreateOneToOneChat(std::string_view chatId) override;
  bool communityContainsChat(std::string_view chatId) override {
    return chatContentModules_.contains(chatId);
  }
  void openCommunityChatAndScrollToMessage(std::string_view chatId,
                                           std::string_view messageId) override;

  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId) override;
  void dismissContactRequest(std::string_view publicKey,
                             std::string_view contactRequestId) override;

  void switchToChannel(std::string_view channelName) override;
  void leaveCommunity() override;
  void setCommunityMuted(int mutedType) override;
  std::string shareCommunityToUsers(std::string_view pubKeysJson,
                                    std::string_view inviteMessage) override;
  void markAllReadInCommunity() override;

  Controller& controller() { return controller_; }
  View& view() const { return view_.view(); }
  // The screens of the section's chats by chat id, in the order they were collected.
  using ChatContentModules = shared::OrderedModules<chat_content::ModuleInterface>;
  const ChatContentModules& chatContentModules() const { return chatContentModules_; }

 private:
  // Takes the section's chats from the chat service and gives each its screen; the chat last
  // open in the section (or the first one) becomes the active item; the view's chats count as
  // loaded then.
  void collectChats();
  // The first run that finds every chat loaded marks the section loaded and reports it.
  void checkAllSubmodulesLoaded();

  main::ModuleInterface& delegate_;
  Controller controller_;
  shared::OwnedView<View> view_;
  ChatContentModules chatContentModules_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::chat_section
