#pragma once

// The authentication popup (password or smart card) that many screens share.
// Prepared and destroyed by the main module, which is its parent; QML reads its view. For now
// it shows an empty card state with no PIN attempts left; the card flows join it with their
// screens. UI thread only.

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "dispatch/module_interface.h"
#include "modules/shared/popup_module.h"

namespace modules::authentication {

class View : public shared::ScreenView<dispatch::ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
  const std::string& getQuenletState() const { return quenletState_; }
  int getRemainingPinAttempts() const { return remainingPinAttempts_; }

 private:
  std::string quenletState_;
  int remainingPinAttempts_ = 0;
};

class Module : public shared::PopupModule<View> {
 public:
  explicit Module(std::shared_ptr<backend::EventEmitter> events);
};

}  // namespace modules::authentication
