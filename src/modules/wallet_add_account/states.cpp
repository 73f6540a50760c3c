/*
 * Holds the page flow of the popup as small state classes, and the factory that makes them. For a
 * primary action the state's command runs first, and only when it returns true is the next state
 * wanted. From the main page the secondary action leads to the choice of a master key, which
 * branches to an entered seed phrase, a private key or a newly generated phrase. All three roads
 * end in a fresh main page. States keep no data of their own beyond kind and back state; what the
 * user enters goes through the controller and its delegate.
 */
#include "modules/wallet_add_account/states.h"

#include <array>

#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "core/wipe.h"
#include "modules/wallet_add_account/controller.h"

namespace modules::wallet_add_account {

namespace {

// Indexed by the numeric value of `StateType`, so the order must follow the enum:
// `EnterPrivateKey` is 6 and its name stands at index 6. A new member needs its name at the same
// position and a larger array size.
constexpr std::array<std::string_view, 11> kNames{"NoState",
                                                  "Main",
                                                  "SelectMasterKey",
                                                  "EnterSeedPhrase",
                                                  "EnterSeedPhraseWord1",
                                                  "EnterSeedPhraseWord2",
                                                  "EnterPrivateKey",
                                                  "EnterKeypairName",
                                                  "DisplaySeedPhrase",
                                                  "ConfirmAddingNewMasterKey",
                                                  "ConfirmSeedPhraseBackup"};

class MainState : public State {
 public:
  using State::State;
  bool executePrimaryCommand(Controller& controller) override {
    // Storing is left to the module. The page has no next primary state, so the popup stays on it
    // until the module closes it or reports otherwise.
    controller.delegate().finalizeAction();
    return false;  // the action ends after the command
  }
  std::shared_ptr<State> getNextSecondaryState() override {
    return next(StateType::SelectMasterKey);
  }
};

class SelectMasterKeyState : public State {
 public:
  using State::State;
  std::shared_ptr<State> getNextPrimaryState() override { return next(StateType::EnterSeedPhrase); }
  std::shared_ptr<State> getNextSecondaryState() override {
    return next(StateType::EnterPrivateKey);
  }
  std::shared_ptr<State> getNextTertiaryState() override {
    return next(StateType::ConfirmAddingNewMasterKey);
  }
};

// A page whose primary action offers a new key pair as origin (the module's `command`) and
// returns to a fresh main page without back state. When the command offers none (nothing was
// made of what was entered) the page stays.
template <bool (ModuleInterface::*command)()>
class NewKeypairState : public State {
 public:
  using State::State;
  bool executePrimaryCommand(Controller& controller) override {
    // The member is fixed at compile time by the template argument, but the call is still virtual
    // and reaches the module's override.
    return (controller.delegate().*command)();
  }
  std::shared_ptr<State> getNextPrimaryState() override {
    // The null back state cuts the chain: back from the new main page can't return to the pages
    // where the phrase or key was entered, and those states are freed once nothing else holds
    // them.
    return createState(StateType::Main, nullptr);
  }
};

using EnterSeedPhraseState =
    NewKeypairState<&ModuleInterface::buildNewSeedPhraseKeypairAndAddItToOrigin>;
using EnterPrivateKeyState =
    NewKeypairState<&ModuleInterface::buildNewPrivateKeyKeypairAndAddItToOrigin>;

// Start of the new-phrase road: generates a phrase and moves on to show it. The road then runs
// through both word checks, the backup confirmation and the key pair name before it reaches the
// main page.
class ConfirmAddingNewMasterKeyState : public State {
 public:
  using State::State;
  bool executePrimaryCommand(Controller& controller) override {
    std::string phrase = controller.getRandomMnemonic();
    // An empty address means that no account could be made. The result is taken before the wipe
    // because the call reads the phrase, and the wipe runs on success and failure alike.
    const bool made = !controller.createAccountFromSeedPhrase(phrase).address.empty();
    core::wipeText(phrase);  // the controller keeps its own copy
    if (made) return true;
    LOG_ERROR(core::logging::topics::addAccountModuleStateFactory,
              "unable to create an account from the provided seed phrase");
    // Closing asks the owner to destroy the module, which owns the controller, so neither is used
    // after this call.
    controller.delegate().closeAddAccountPopup();
    return false;
  }
  std::shared_ptr<State> getNextPrimaryState() override {
    return next(StateType::DisplaySeedPhrase);
  }
};

// A page whose primary action only moves on to `Next`.
template <StateType Next>
class StepState : public State {
 public:
  using State::State;
  std::shared_ptr<State> getNextPrimaryState() override { return next(Next); }
};

using DisplaySeedPhraseState = StepState<StateType::EnterSeedPhraseWord1>;
using EnterSeedPhraseWord1State = StepState<StateType::EnterSeedPhraseWord2>;
using EnterSeedPhraseWord2State = StepState<StateType::ConfirmSeedPhraseBackup>;
using ConfirmSeedPhraseBackupState = StepState<StateType::EnterKeypairName>;

// Names the new key pair; its primary action ends the new-phrase road as an entered phrase does.
class EnterKeypairNameState : public EnterSeedPhraseState {
 public:
  using EnterSeedPhraseState::EnterSeedPhraseState;
};

}  // namespace

std::string_view stateTypeName(StateType type) {
  const auto index = static_cast<std::size_t>(type);
  // Values past the table, such as 11, fall back to "NoState" instead of reading outside the
  // array.
  return index < kNames.size() ? kNames[index] : std::string_view("NoState");
}

std::shared_ptr<State> State::next(StateType type) {
  // The new state shares ownership of this one, which keeps the way back alive. `shared_from_this`
  // needs a state already held by a `shared_ptr`, which `createState` ensures; it would throw if
  // called from a constructor.
  return createState(type, shared_from_this());
}

std::shared_ptr<State> createState(StateType stateType, std::shared_ptr<State> backState) {
  auto back = std::move(backState);
  switch (stateType) {
    case StateType::Main:
      return std::make_shared<MainState>(stateType, std::move(back));
    case StateType::EnterSeedPhrase:
      return std::make_shared<EnterSeedPhraseState>(stateType, std::move(back));
    case StateType::EnterSeedPhraseWord1:
      return std::make_shared<EnterSeedPhraseWord1State>(stateType, std::move(back));
    case StateType::EnterSeedPhraseWord2:
      return std::make_shared<EnterSeedPhraseWord2State>(stateType, std::move(back));
    case StateType::EnterPrivateKey:
      return std::make_shared<EnterPrivateKeyState>(stateType, std::move(back));
    case StateType::EnterKeypairName:
      return std::make_shared<EnterKeypairNameState>(stateType, std::move(back));
    case StateType::DisplaySeedPhrase:
      return std::make_shared<DisplaySeedPhraseState>(stateType, std::move(back));
    case StateType::ConfirmAddingNewMasterKey:
      return std::make_shared<ConfirmAddingNewMasterKeyState>(stateType, std::move(back));
    case StateType::ConfirmSeedPhraseBackup:
      return std::make_shared<ConfirmSeedPhraseBackupState>(stateType, std::move(back));
    default:
      // Passes `SelectMasterKey` rather than the given value, so that `stateType()` agrees with
      // the class made even when the value was `NoState` or out of range.
      return std::make_shared<SelectMasterKeyState>(StateType::SelectMasterKey, std::move(back));
  }
}

}  // namespace modules::wallet_add_account
