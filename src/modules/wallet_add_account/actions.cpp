/*
 * Applies one press to the state the wrapper holds at that moment. The state supplies the command
 * and the next state, and the wrapper is changed only once a next state is known. Log texts are
 * looked up apart from the behaviour, so a new action needs a case in both switches.
 */
#include "modules/wallet_add_account/actions.h"

#include <memory>
#include <string>

#include "core/logging/log.h"
#include "core/logging/topics.h"

namespace modules::wallet_add_account {

namespace {

using core::logging::topics::walletSectionModule;

struct ActionTexts {
  const char* clicked;
  const char* setState;  // null: the action installs no state
  const char* property;
};

// Cancel leaves the switch for the last return, so there is a result on every path without a
// default case.
ActionTexts textsOf(Action action) {
  switch (action) {
    case Action::Back:
      return {"waa_back_action", "waa_back_action - set state", "newCurrState"};
    case Action::Primary:
      return {"waa_primary_action", "waa_primary_action - set state", "setCurrState"};
    case Action::Secondary:
      return {"waa_secondary_action", "waa_secondary_action - set state", "setCurrState"};
    case Action::Tertiary:
      return {"waa_tertiary_action", "waa_tertiarry_action - set state", "setCurrState"};
    case Action::Quaternary:
      return {"waa_quaternary_action", nullptr, nullptr};
    case Action::Cancel:
      break;
  }
  return {"waa_cancel_action", nullptr, nullptr};
}

}  // namespace

void runAction(Action action, StateWrapper& wrapper, Controller& controller) {
  // Held here: a command may replace the wrapper's state.
  const std::shared_ptr<State> current = wrapper.getStateObj();
  if (!current) {
    LOG_ERROR(walletSectionModule, "waa_cannot resolve current state");
    return;
  }
  const ActionTexts texts = textsOf(action);
  LOG_DEBUG(walletSectionModule, texts.clicked, "currState",
            std::string(stateTypeName(current->stateType())));
  std::shared_ptr<State> next;
  switch (action) {
    case Action::Primary:
      // False keeps the current state. A command that closes the popup must return false or leave
      // no next state, since the wrapper is used below.
      if (!current->executePrimaryCommand(controller)) return;
      next = current->getNextPrimaryState();
      break;
    case Action::Secondary:
      next = current->getNextSecondaryState();
      break;
    case Action::Tertiary:
      next = current->getNextTertiaryState();
      break;
    case Action::Back:
      next = current->backState();
      break;
    case Action::Cancel:
      // Closing may destroy the wrapper and the controller, so nothing follows it.
      controller.delegate().closeAddAccountPopup();
      return;
    case Action::Quaternary:
      return;
  }
  // With no next state the current one stays and no second line is logged.
  if (!next) return;
  // Taken before the move below, after which next can no longer be asked.
  const std::string name(stateTypeName(next->stateType()));
  wrapper.setStateObj(std::move(next));
  LOG_DEBUG(walletSectionModule, texts.setState, texts.property, name);
}

}  // namespace modules::wallet_add_account
