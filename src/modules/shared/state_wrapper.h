#pragma once

// A popup's current state as QML sees it ("StateWrapper"): the state's kind by name, whether a
// back button shows, and the six action slots, each of which only emits its signal; the popup's
// View hears those through queued connections, so QML's call returns before the popup moves.
// Made once per popup; its state changes in place. `State` is the popup's own state type, with
// `stateType()`, `backState()` and a `stateTypeName` of its kind beside it. UI thread only.

#include <memory>
#include <string>
#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/qobject_base.h"

namespace modules::shared {

template <class State>
class StateWrapper : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // "NoState" without a state.
  std::string getStateType() const {
    return stateObj_ ? std::string(stateTypeName(stateObj_->stateType())) : "NoState";
  }
  bool getDisplayBackButton() const { return stateObj_ && stateObj_->backState(); }
  void doBackAction() { emitSignal("backActionClicked"); }
  void doCancelAction() { emitSignal("cancelActionClicked"); }
  void doPrimaryAction() { emitSignal("primaryActionClicked"); }
  void doSecondaryAction() { emitSignal("secondaryActionClicked"); }
  void doTertiaryAction() { emitSignal("tertiaryActionClicked"); }
  void doQuaternaryAction() { emitSignal("quaternaryActionClicked"); }

  // Stores the state (or none) and always emits stateWrapperChanged, also for the same state.
  void setStateObj(std::shared_ptr<State> state) {
    stateObj_ = std::move(state);
    emitSignal("stateWrapperChanged");
  }
  const std::shared_ptr<State>& getStateObj() const { return stateObj_; }

 private:
  std::shared_ptr<State> stateObj_;
};

template <class State>
const dispatch::ClassInfo& StateWrapper<State>::staticClassInfo() {
  using W = StateWrapper<State>;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<W>("StateWrapper")
          .signal("stateWrapperChanged")
          .signal("backActionClicked")
          .signal("cancelActionClicked")
          .signal("primaryActionClicked")
          .signal("secondaryActionClicked")
          .signal("tertiaryActionClicked")
          .signal("quaternaryActionClicked")
          .slot("getStateType", &W::getStateType)
          .slot("getDisplayBackButton", &W::getDisplayBackButton)
          .slot("doBackAction", &W::doBackAction)
          .slot("doCancelAction", &W::doCancelAction)
          .slot("doPrimaryAction", &W::doPrimaryAction)
          .slot("doSecondaryAction", &W::doSecondaryAction)
          .slot("doTertiaryAction", &W::doTertiaryAction)
          .slot("doQuaternaryAction", &W::doQuaternaryAction)
          .property({"stateType", MetaType::QString, "getStateType", "", "stateWrapperChanged"})
          .property({"displayBackButton", MetaType::Bool, "getDisplayBackButton", "",
                     "stateWrapperChanged"})
          .build();
  return info;
}

}  // namespace modules::shared
