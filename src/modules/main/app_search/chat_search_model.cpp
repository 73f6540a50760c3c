#include "modules/main/app_search/chat_search_model.h"

#include "dispatch/class_builder.h"

namespace modules::main::app_search {

const dispatch::ClassInfo& ChatSearchModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ChatSearchModel>("Model").roles(chatSearchRoles).build();
  return info;
}

std::size_t ChatSearchModel::rowCount() const {
  if (!built_) {
    if (delegate_ != nullptr) delegate_->buildChatSearchModel();
    built_ = true;
  }
  return items_.size();
}

}  // namespace modules::main::app_search
