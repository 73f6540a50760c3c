#include "modules/main/chat_section/chat_content/users/view.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "dispatch/class_builder.h"
#include "modules/main/chat_section/list_texts.h"

namespace modules::main::chat_section::chat_content::users {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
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
  modelVariant_ = dispatch::QVariant();
  model_->release();
}

void View::groupMembersUpdateRequested(std::string_view membersPubKeysList) {
  // Both lists once per key, in their own order: the text's, the rows'.
  std::vector<std::string> wanted;
  std::unordered_set<std::string> wantedKeys;
  if (!membersPubKeysList.empty())
    for (auto& key : splitAtCommas(membersPubKeysList))
      if (wantedKeys.insert(key).second) wanted.push_back(std::move(key));
  std::unordered_set<std::string> current;
  for (const auto& item : model_->items()) current.insert(item->pubKey);

  std::vector<std::string> toAdd;
  for (const auto& key : wanted)
    if (!current.contains(key)) toAdd.push_back(key);
  std::vector<std::string> toRemove;
  std::unordered_set<std::string> removing;
  for (const auto& item : model_->items())
    if (!wantedKeys.contains(item->pubKey) && removing.insert(item->pubKey).second)
      toRemove.push_back(item->pubKey);

  if (!toAdd.empty()) delegate_.addGroupMembers(toAdd);
  if (!toRemove.empty()) delegate_.removeGroupMembers(toRemove);
}

}  // namespace modules::main::chat_section::chat_content::users
