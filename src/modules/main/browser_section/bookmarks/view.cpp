/*
 * Binds the QML names of the bookmark view to code: the three changes are forwarded to the module
 * interface, while the model is read here through a variant. Both the model and that variant
 * belong to the view and end with it.
 */
#include "modules/main/browser_section/bookmarks/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::browser_section::bookmarks {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("modelChanged")
          .slot("getModel", &View::getModel)
          .forward("addBookmark", &M::storeBookmark, {"url", "name"})
          .forward("deleteBookmark", &M::deleteBookmark, {"url"})
          .forward("updateBookmark", &M::updateBookmark, {"oldUrl", "newUrl", "newName"})
          .property({"model", dispatch::MetaType::QVariant, "getModel", "", "modelChanged"})
          .build();
  return info;
}

// model_ is declared before modelVariant_ and so is built first; swapping the two members would
// dereference an unset pointer here.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate), model_(dispatch::make<Model>()), modelVariant_(*model_) {}

void View::release() {
  model_->release();
  // The variant refers to the model just released, so it is emptied before the base class goes.
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

}  // namespace modules::main::browser_section::bookmarks
