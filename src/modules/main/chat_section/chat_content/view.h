#pragma once

// The screen of one open chat as QML sees it (QML class "View"): its submodules, its chat
// details and its pinned messages, and the chat operations QML starts. The chat content
// module owns it; it owns the chat details and the pinned messages, whose variants stay the
// same for its whole life. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/chat_details.h"
#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/shared/message_model.h"
#include "modules/shared/screen.h"

namespace modules::main::chat_section::chat_content {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  // The view's own bridge object, then the chat details and the pinned messages.
  void release() override;

  ChatDetails& chatDetails() { return *chatDetails_; }
  const dispatch::QVariant& getChatDetails() const { return chatDetailsVariant_; }
  shared::message_model::Model& pinnedMessagesModel() { return *pinnedMessagesModel_; }
  const dispatch::QVariant& getPinnedMessagesModel() const { return pinnedMessagesModelVariant_; }
  // The header is filled: QML reads it again.
  void chatDetailsChanged() { emitSignal("chatDetailsChanged"); }
  // The contacts service's "contactUnblocked" event moves the header, not this answer.
  std::string unblockChat();

 private:
  std::shared_ptr<ChatDetails> chatDetails_;
  dispatch::QVariant chatDetailsVariant_;
  std::shared_ptr<shared::message_model::Model> pinnedMessagesModel_;
  dispatch::QVariant pinnedMessagesModelVariant_;
};

}  // namespace modules::main::chat_section::chat_content
