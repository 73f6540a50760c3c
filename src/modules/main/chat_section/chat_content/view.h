#pragma once

// The screen of one open chat as QML sees it (QML class "View"): its chat details and its
// pinned messages. The chat content module owns it; it owns both. UI thread only.

#include <memory>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/chat_details.h"
#include "modules/shared/message_model.h"

namespace modules::main::chat_section::chat_content {

class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Makes the bridge object, then the chat details, the pinned messages and their variants.
  void setup() override;
  // The chat details and pinned messages go first, then the view's own bridge object.
  void release() override;

  ChatDetails& chatDetails() { return *chatDetails_; }
  const dispatch::QVariant& getChatDetails() const { return chatDetailsVariant_; }
  shared::message_model::Model& pinnedMessagesModel() { return *pinnedMessagesModel_; }
  const dispatch::QVariant& getPinnedMessagesModel() const { return pinnedMessagesModelVariant_; }

 private:
  std::shared_ptr<ChatDetails> chatDetails_;
  dispatch::QVariant chatDetailsVariant_;
  std::shared_ptr<shared::message_model::Model> pinnedMessagesModel_;
  dispatch::QVariant pinnedMessagesModelVariant_;
};

}  // namespace modules::main::chat_section::chat_content
