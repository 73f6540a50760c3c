#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/messages/io_interface.h"
#include "modules/main/chat_section/chat_content/messages/view.h"
#include "modules/shared/services.h"
#include "services/chat/service.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content::messages {

// Where the search for the chat's first unseen message stands.
struct FirstUnseenMessageState {
  bool initialized = false;  // found
  bool fetching = false;
  bool scrollToWhenFetched = false;
};

// The id of the row that asks for older messages.
inline constexpr std::string_view kFetchMoreMessagesId = "fetch-more_messages-message-id";

// The message list of one open chat: the first-unseen-message state, the view's loading flag
// and the rows the list adds of its own (fetching more).
class Module : public ModuleInterface {
 public:
  Module(std::string chatId, const shared::Services& services);

  bool isFirstUnseenMessageInitialized() override { return firstUnseenMessageState_.initialized; }
  void resetAndScrollToNewMessagesMarker() override;
  void resetNewMessagesMarker() override;
  void removeNewMessagesMarker() override;
  void updateChatFetchMoreMessages() override;
  void pinUnpinMessage(std::string_view messageId, bool pin) override;
  void reevaluateViewLoadingState() override;
  // The list has no page model yet: loading only marks it loaded.
  void load() override { moduleLoaded_ = true; }
  bool isLoaded() override { return moduleLoaded_; }
  // Nothing for an empty id; otherwise the message to bring into view.
  void scrollToMessage(std::string_view messageId) override;
  dispatch::QVariant getModuleAsVariant() override { return viewVariant_.copy(); }
  void release() override;

  const FirstUnseenMessageState& firstUnseenMessageState() const {
    return firstUnseenMessageState_;
  }
  // The message service has answered the chat's first page.
  void setInitialMessagesLoaded() { initialMessagesLoaded_ = true; }
  // The first unseen message is known: the marker stands before it.
  void setFirstUnseenMessageFound();
  // Until the list holds its pages the marker is this flag alone.
  bool hasNewMessagesMarker() const { return hasNewMessagesMarker_; }
  View& view() { return *view_; }
  // The message the list was last asked to scroll to (empty: none).
  const std::string& scrollTarget() const { return scrollTarget_; }

 private:
  std::string chatId_;
  // The row that asks for older messages.
  shared::message_item::ItemPtr createFetchMoreMessagesItem() const;

  std::shared_ptr<services::message::Service> messageService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<View> view_;
  dispatch::QVariant viewVariant_;
  bool initialMessagesLoaded_ = false;
  FirstUnseenMessageState firstUnseenMessageState_;
  bool moduleLoaded_ = false;
  bool hasNewMessagesMarker_ = false;
  std::string scrollTarget_;
};

}  // namespace modules::main::chat_section::chat_content::messages
