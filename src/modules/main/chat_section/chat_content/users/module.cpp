#include "modules/main/chat_section/chat_content/users/module.h"

namespace modules::main::chat_section::chat_content::users {

Module::Module()
    : usersList_(dispatch::make<shared::user_model::Model>()), usersListVariant_(*usersList_) {}

void Module::release() {
  usersListVariant_ = dispatch::QVariant();
  if (usersList_) usersList_->release();
}

}  // namespace modules::main::chat_section::chat_content::users
