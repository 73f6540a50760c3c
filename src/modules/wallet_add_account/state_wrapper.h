#pragma once

// The popup's current state as QML sees it ("StateWrapper"): the state's kind by name, whether
// a back button shows, and the six action slots, each of which only emits its signal; the
// View hears those through queued connections, so QML's call returns before the popup moves.
// Made once per popup; its state changes in place. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qobject_base.h"
#include "modules/wallet_add_account/states.h"

namespace modules::wallet_add_account {

class StateWrapper : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // "NoState" without a state.
  std::string getStateType() const;
  bool getDisplayBackButton() const { return stateObj_ && stateObj_->backState(); }
  void doBackAction() { emitSignal("backActionClicked"); }
  void doCancelAction() { emitSignal("cancelActionClicked"); }
  void doPrimaryAction() { emitSignal("primaryActionClicked"); }
  void doSecondaryAction() { emitSignal("secondaryActionClicked"); }
  void doTertiaryAction() { emitSignal("tertiaryActionClicked"); }
  void doQuaternaryAction() { emitSignal("quaternaryActionClicked"); }

  // Stores the state (or none) and always emits stateWrapperChanged.
  void setStateObj(std::shared_ptr<State> state);
  const std::shared_ptr<State>& getStateObj() const { return stateObj_; }

 private:
  std::shared_ptr<State> stateObj_;
};

}  // namespace modules::wallet_add_account
