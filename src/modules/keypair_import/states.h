#pragma once

// The key-pair import popup's screens as states: each knows its kind, the state the back action
// returns to, and what its primary, secondary and back actions do and lead to. A new state holds
// the one it was made from as its back state, so the chain lives as long as the current state.
// The commands reach the popup through the controller's delegate. UI thread only.

#include <cstdint>
#include <memory>
#include <string_view>

namespace modules::keypair_import {

class Controller;

enum class StateType : std::uint8_t {
  NoState = 0,
  SelectKeypair = 1,
  SelectImportMethod = 2,
  ExportKeypair = 3,
  ImportQr = 4,
  ImportSeedPhrase = 5,
  ImportPrivateKey = 6,
  DisplayInstructions = 7,
};

// The member's name, as log records and QML read it; "NoState" for a value outside the kinds.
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

  virtual void executePrimaryCommand(Controller&) {}
  // None: the popup stays on this state.
  virtual std::shared_ptr<State> getNextPrimaryState(Controller&) { return nullptr; }
  virtual void executeSecondaryCommand(Controller&) {}
  virtual std::shared_ptr<State> getNextSecondaryState(Controller&) { return nullptr; }
  virtual void executeBackCommand(Controller&) {}

 private:
  StateType stateType_;
  std::shared_ptr<State> backState_;
};

// The state of the class that belongs to `stateType`; any kind without a class of its own here
// (SelectKeypair and ExportKeypair are only ever first states) gives a DisplayInstructions state.
std::shared_ptr<State> createState(StateType stateType, std::shared_ptr<State> backState);

// The first states the popup opens with, without back state.
std::shared_ptr<State> newSelectKeypairState();
std::shared_ptr<State> newExportKeypairState();

}  // namespace modules::keypair_import
