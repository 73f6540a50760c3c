#include "modules/main/chat_section/chat_content/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("chatDetailsChanged")
          .property("pinnedMessagesModel", &View::getPinnedMessagesModel, "")
          .property("chatDetails", &View::getChatDetails, "chatDetailsChanged")
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  chatDetails_ = dispatch::make<ChatDetails>();
  chatDetailsVariant_ = dispatch::QVariant(*chatDetails_);
  pinnedMessagesModel_ = dispatch::make<shared::message_model::Model>();
  pinnedMessagesModelVariant_ = dispatch::QVariant(*pinnedMessagesModel_);
}

void View::release() {
  chatDetailsVariant_ = dispatch::QVariant();
  if (chatDetails_) chatDetails_->release();
  pinnedMessagesModelVariant_ = dispatch::QVariant();
  if (pinnedMessagesModel_) pinnedMessagesModel_->release();
  QObjectBase::release();
}

}  // namespace modules::main::chat_section::chat_content
