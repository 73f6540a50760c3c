#pragma once

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/users/io_interface.h"
#include "modules/shared/user_model.h"

namespace modules::main::chat_section::chat_content::users {

// The member list of one open chat, or of a community section: its user list and whether it
// has loaded. It reports to nobody: its parent asks. UI thread only.
class Module : public ModuleInterface {
 public:
  Module();

  // Finishes within the call.
  void load() override { moduleLoaded_ = true; }
  bool isLoaded() override { return moduleLoaded_; }
  // The user list goes with its variant.
  void release() override;

  // A new QVariant of the user list (empty once released).
  dispatch::QVariant getUsersListVariant() const { return usersListVariant_.copy(); }
  shared::user_model::Model& usersList() { return *usersList_; }

 private:
  std::shared_ptr<shared::user_model::Model> usersList_;
  dispatch::QVariant usersListVariant_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::chat_section::chat_content::users
