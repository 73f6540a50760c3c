#pragma once

// The screen of one open chat as QML sees it (QML class "View"): its chat details. The chat
// content module owns it; it owns the chat details. UI thread only.

#include <memory>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/chat_details.h"

namespace modules::main::chat_section::chat_content {

class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Makes the bridge object, then the chat details and their variant.
  void setup() override;
  // The chat details go first, then the view's own bridge object.
  void release() override;

  ChatDetails& chatDetails() { return *chatDetails_; }
  const dispatch::QVariant& getChatDetails() const { return chatDetailsVariant_; }

 private:
  std::shared_ptr<ChatDetails> chatDetails_;
  dispatch::QVariant chatDetailsVariant_;
};

}  // namespace modules::main::chat_section::chat_content
