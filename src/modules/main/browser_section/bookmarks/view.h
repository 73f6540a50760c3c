#pragma once

// The browser's bookmarks, as QML sees them ("View", published as "bookmarkModule"): the
// bookmark model and the three changes. UI thread only.

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/browser_section/bookmarks/model.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::bookmarks {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  // The one variant over the model, as a copy.
  dispatch::QVariant getModel() const { return modelVariant_.copy(); }
  Model& model() const { return *model_; }

 private:
  std::shared_ptr<Model> model_;
  dispatch::QVariant modelVariant_;
};

}  // namespace modules::main::browser_section::bookmarks
