/*
 * Publishes the member model to QML and turns QML's wanted member list into add and remove
 * requests to the module.
 */
#include "modules/main/chat_section/chat_content/users/view.h"

#include <string>
#include <vector>

#include "dispatch/class_builder.h"
#include "modules/main/chat_section/chat_content/users/member_keys.h"

namespace modules::main::chat_section::chat_content::users {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  // Built once, on the first call, and shared by all views of this class.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("modelChanged")
          .slot("getModel", &View::getModel)
          .slot("groupMembersUpdateRequested", &View::groupMembersUpdateRequested,
                {"membersPubKeysList"})
          .property(PropertyDefinition{"model", MetaType::QVariant, "getModel", "", "modelChanged"})
          .build();
  return info;
}

View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      model_(dispatch::make<shared::member_model::Model>()),
      modelVariant_(*model_) {}

void View::release() {
  ScreenView::release();
  // The variant wraps the model, so it is emptied before the model is released; `getModel` then
  // gives an empty variant.
  modelVariant_ = dispatch::QVariant();
  model_->release();
}

void View::groupMembersUpdateRequested(std::string_view membersPubKeysList) {
  std::vector<std::string> current;
  current.reserve(model_->items().size());
  for (const auto& item : model_->items()) current.push_back(item->pubKey);
  // Both differences are worked out from copied keys before the module is asked for anything, so a
  // model change during the add cannot alter what is removed.
  const auto changes = memberKeyChanges(membersPubKeysList, current);
  if (!changes.toAdd.empty()) delegate_.addGroupMembers(changes.toAdd);
  if (!changes.toRemove.empty()) delegate_.removeGroupMembers(changes.toRemove);
}

}  // namespace modules::main::chat_section::chat_content::users
