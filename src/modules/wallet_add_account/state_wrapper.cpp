/*
 * Describes the wrapper class to Qt's meta-object layer and hands QML the kind of the current
 * popup state. A new state put in with `setStateObj` raises one signal, on which QML reads both
 * properties again. The six action signals carry button clicks out to whoever connects to them;
 * nothing here acts on them.
 */
#include "modules/wallet_add_account/state_wrapper.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::wallet_add_account {

const dispatch::ClassInfo& StateWrapper::staticClassInfo() {
  using W = StateWrapper;
  using dispatch::MetaType;
  // Built once, on the first call, and shared by all wrappers. Both properties name the same
  // change signal, since both depend on the held state.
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

std::string StateWrapper::getStateType() const {
  // Without a state the answer is the same text that `stateTypeName` gives for
  // `StateType::NoState`, so QML needs no separate null case.
  return std::string(stateObj_ ? stateTypeName(stateObj_->stateType()) : "NoState");
}

void StateWrapper::setStateObj(std::shared_ptr<State> state) {
  stateObj_ = std::move(state);
  // Emitted after the store because the getters read `stateObj_` when QML asks again.
  emitSignal("stateWrapperChanged");
}

}  // namespace modules::wallet_add_account
