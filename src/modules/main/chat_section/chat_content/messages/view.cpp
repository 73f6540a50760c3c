#include "modules/main/chat_section/chat_content/messages/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content::messages {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("messageSearchOngoingChanged")
          .signal("loadingChanged")
          .property("model", &View::getModel, "")
          .property("messageSearchOngoing", &View::getMessageSearchOngoing,
                    "messageSearchOngoingChanged")
          .slot("isLoading", &View::isLoading)
          .property({"loading", dispatch::metaTypeOf<bool>(), "isLoading", "", "loadingChanged"})
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  model_ = dispatch::make<shared::message_model::Model>();
  modelVariant_ = dispatch::QVariant(*model_);
}

void View::release() {
  modelVariant_ = dispatch::QVariant();
  if (model_) model_->release();
  QObjectBase::release();
}

void View::setLoading(bool loading) {
  loading_ = loading;
  emitSignal("loadingChanged");
}

}  // namespace modules::main::chat_section::chat_content::messages
