#pragma once

// The add-account popup's pages as states: each knows its kind, the state the back action
// returns to, the side effect of its primary action and the state each action leads to. A
// fresh state is made for every step and holds the one before it where back may return, so
// the chain lives as long as the current state. UI thread only.

#include <cstdint>
#include <memory>
#include <string_view>

namespace modules::wallet_add_account {

class Controller;

enum class StateType : std::uint8_t {
  NoState = 0,
  Main = 1,
  SelectMasterKey = 2,
  EnterSeedPhrase = 3,
  EnterSeedPhraseWord1 = 4,
  EnterSeedPhraseWord2 = 5,
  EnterPrivateKey = 6,
  EnterKeypairName = 7,
  DisplaySeedPhrase = 8,
  ConfirmAddingNewMasterKey = 9,
  ConfirmSeedPhraseBackup = 10,
};

// The member's name, as log records and QML read it.
std::string_view stateTypeName(StateType type);

class State : public std::enable_shared_from_this<State> {
 public:
  State(StateType stateType, std::shared_ptr<State> backState)
      : stateType_(stateType), backState_(std::move(backState)) {}
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  StateType stateType() const { return stateType_; }
  const std::shared_ptr<State>& backState() const { return backState_; }

  // The primary action's side effect; false ends the action there (the command may have
  // closed the popup), so no next state follows.
  virtual bool executePrimaryCommand(Controller&) { return true; }
  virtual std::shared_ptr<State> getNextPrimaryState() { return nullptr; }
  virtual std::shared_ptr<State> getNextSecondaryState() { return nullptr; }
  virtual std::shared_ptr<State> getNextTertiaryState() { return nullptr; }

 protected:
  // A new state of `type` whose back state is this one.
  std::shared_ptr<State> next(StateType type);

 private:
  StateType stateType_;
  std::shared_ptr<State> backState_;
};

// A state of the class that belongs to `stateType`; `NoState` and values outside the kinds give
// a `SelectMasterKey` state.
std::shared_ptr<State> createState(StateType stateType, std::shared_ptr<State> backState);

}  // namespace modules::wallet_add_account
