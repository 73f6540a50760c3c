#pragma once

// The message list of one open chat as QML sees it (QML class "View"): its message model, the
// search and loading flags, the chat's colour, icon and type for the identifier row, the admin
// flags, and the operations on single messages that QML starts. The messages module owns it;
// it owns the model. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/messages/io_interface.h"
#include "modules/shared/message_model.h"
#include "modules/shared/screen.h"

namespace modules::main::chat_section::chat_content::messages {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  // The view's own bridge object, then the model.
  void release() override;

  shared::message_model::Model& model() const { return *model_; }
  const dispatch::QVariant& getModel() const { return modelVariant_; }
  bool getKeepUnread() const { return keepUnread_; }
  bool getMessageSearchOngoing() const { return messageSearchOngoing_; }
  bool getAmIChatAdmin() const { return amIChatAdmin_; }
  bool getIsPinMessageAllowedForMembers() const { return isPinMessageAllowedForMembers_; }
  const std::string& getChatColor() const { return chatColor_; }
  const std::string& getChatIcon() const { return chatIcon_; }
  std::int64_t getChatType() const { return chatType_; }
  bool isLoading() const { return loading_; }

  // Each assignment announces itself, changed or not.
  void setKeepUnread(bool value);
  void setMessageSearchOngoing(bool value);
  void setAmIChatAdmin(bool value);
  void setIsPinMessageAllowedForMembers(bool value);
  void setChatColor(std::string_view value);
  void setChatIcon(std::string_view value);
  void setChatType(std::int64_t value);
  void setLoading(bool loading);

  // QML's slots that do more than forward.
  void pinMessage(std::string_view messageId) { delegate_.pinUnpinMessage(messageId, true); }
  void unpinMessage(std::string_view messageId) { delegate_.pinUnpinMessage(messageId, false); }
  void markMessageAsUnread(std::string_view messageId);
  void updateKeepUnread(bool flag) { setKeepUnread(flag); }
  // The item's JSON text; empty when there is no such item.
  std::string getMessageByIdAsJson(std::string_view messageId) const;
  std::string getMessageByIndexAsJson(std::int64_t index) const;
  void setEditModeOn(std::string_view messageId) { model_->setEditModeOn(messageId); }
  void setEditModeOff(std::string_view messageId) { model_->setEditModeOff(messageId); }
  void jumpToMessage(std::string_view messageId) { delegate_.scrollToMessage(messageId); }
  void resendMessage(std::string_view messageId) { delegate_.resendChatMessage(messageId); }
  // A new marker is asked for only when the list holds none.
  void addNewMessagesMarker();
  // The oldest unseen message that mentions the user; empty when none.
  std::string firstUnseenMentionMessageId() const;

 private:
  std::shared_ptr<shared::message_model::Model> model_;
  dispatch::QVariant modelVariant_;
  bool keepUnread_ = false;
  bool messageSearchOngoing_ = false;
  bool amIChatAdmin_ = false;
  bool isPinMessageAllowedForMembers_ = false;
  std::string chatColor_;
  std::string chatIcon_;
  std::int64_t chatType_ = 0;
  bool loading_ = false;
};

}  // namespace modules::main::chat_section::chat_content::messages
