#pragma once

// The member list of one chat, or of a community section, as QML sees it (QML class "View"):
// its member model, published as one QVariant for the view's life, and the wanted members of a
// group chat handed back to the module as the keys to add and to remove. The users module owns
// it; it owns the model. UI thread only.

#include <memory>
#include <string_view>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/users/io_interface.h"
#include "modules/shared/member_model.h"
#include "modules/shared/screen.h"

namespace modules::main::chat_section::chat_content::users {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  // The view's own object, then its model.
  void release() override;

  shared::member_model::Model& model() const { return *model_; }
  const dispatch::QVariant& getModel() const { return modelVariant_; }

  // QML's complete wanted member list, keys separated by ",": the module is asked to add the
  // keys the list lacks, then to remove the rows no longer wanted. The list itself follows the
  // chat service's reports.
  void groupMembersUpdateRequested(std::string_view membersPubKeysList);

 private:
  std::shared_ptr<shared::member_model::Model> model_;
  dispatch::QVariant modelVariant_;
};

}  // namespace modules::main::chat_section::chat_content::users
