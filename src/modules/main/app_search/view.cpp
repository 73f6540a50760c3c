#include "modules/main/app_search/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::app_search {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .property("chatSearchModel", &View::getChatSearchModel, "")
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  chatSearchModel_ = dispatch::make<ChatSearchModel>(&delegate_);
  chatSearchModelVariant_ = dispatch::QVariant(*chatSearchModel_);
}

void View::release() {
  chatSearchModelVariant_ = dispatch::QVariant();
  if (chatSearchModel_) chatSearchModel_->release();
  QObjectBase::release();
}

}  // namespace modules::main::app_search
