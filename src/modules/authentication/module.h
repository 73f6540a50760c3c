#pragma once

// The authentication popup (password or smart card) that many screens share.
// Prepared and destroyed by the main module, which is its parent; QML reads its view. For now
// it shows an empty card state with no PIN attempts left; the card flows join it with their
// screens. UI thread only.

#include <memory>

#include "backend/event_emitter.h"
#include "dispatch/module_interface.h"
#include "modules/shared/popup_module.h"

namespace modules::authentication {

class View : public shared::PopupView {
  MIRVOK_QOBJECT

 public:
  using PopupView::PopupView;
};

class Module : public shared::PopupModule<View> {
 public:
  explicit Module(std::shared_ptr<backend::EventEmitter> events);
};

}  // namespace modules::authentication
