#pragma once

#include "modules/main/chat_section/chat_content/users/io_interface.h"

namespace modules::main::chat_section::chat_content::users {

// The member list of one open chat: whether it has loaded. It reports to nobody: its parent
// asks. UI thread only.
class Module : public ModuleInterface {
 public:
  // Finishes within the call.
  void load() override { moduleLoaded_ = true; }
  bool isLoaded() override { return moduleLoaded_; }
  void release() override {}

 private:
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::chat_section::chat_content::users
