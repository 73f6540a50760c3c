/*
 * Decides where each popup page leads and what its buttons do. The popup runs a state's command
 * first and then asks for the next state, which is created with the current one as its back state;
 * a null answer keeps the page. States hold no data of their own beyond kind and back state, and
 * reach the selection, the connection string and authentication through the controller's delegate.
 */
#include "modules/keypair_import/states.h"

#include <array>

#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "modules/keypair_import/controller.h"
#include "modules/shared/keypair_model.h"

namespace modules::keypair_import {

namespace {

// Indexed by the numeric value of `StateType`, so the order must follow the enum: value 4 reads
// "ImportQr". A new kind needs a name here and a larger array size.
constexpr std::array<std::string_view, 8> kNames{
    "NoState",  "SelectKeypair",    "SelectImportMethod", "ExportKeypair",
    "ImportQr", "ImportSeedPhrase", "ImportPrivateKey",   "DisplayInstructions"};

// As a first state it has no back state, so Back clears the selection and the page stays.
class SelectKeypairState : public State {
 public:
  using State::State;
  std::shared_ptr<State> getNextPrimaryState(Controller&) override {
    // `shared_from_this` needs the state to be owned by a shared pointer already, which holds
    // because the factories below use `make_shared`.
    return createState(StateType::SelectImportMethod, shared_from_this());
  }
  std::shared_ptr<State> getNextSecondaryState(Controller&) override {
    return createState(StateType::ImportQr, shared_from_this());
  }
  void executeBackCommand(Controller& controller) override {
    controller.delegate().clearSelectedKeypair();
  }
};

// Primary leads to import by connection string, and secondary to typing the secret the key pair
// came from.
class SelectImportMethodState : public State {
 public:
  using State::State;
  std::shared_ptr<State> getNextPrimaryState(Controller&) override {
    return createState(StateType::ImportQr, shared_from_this());
  }
  // By how the key pair being imported was made.
  std::shared_ptr<State> getNextSecondaryState(Controller& controller) override {
    switch (controller.delegate().getSelectedKeypair().pairType()) {
      case shared::KeyPairType::SeedImport:
        return createState(StateType::ImportSeedPhrase, shared_from_this());
      case shared::KeyPairType::PrivateKeyImport:
        return createState(StateType::ImportPrivateKey, shared_from_this());
      default:
        LOG_ERROR(core::logging::topics::keypairImportModuleStateFactory,
                  "ki_unsupported keypair type");
        // Null leaves the popup on the method page.
        return nullptr;
    }
  }
  void executeBackCommand(Controller& controller) override {
    controller.delegate().clearSelectedKeypair();
  }
};

class ExportKeypairState : public State {
 public:
  using State::State;
  void executePrimaryCommand(Controller& controller) override {
    // The owner may destroy the popup during this call. The caller keeps this state alive and
    // checks for that before going on.
    controller.delegate().closeKeypairImportPopup();
  }
};

class ImportQrState : public State {
 public:
  using State::State;
  // The user authenticates while the connection string stays on screen.
  std::shared_ptr<State> getNextPrimaryState(Controller& controller) override {
    // Null is returned after the request, so the page remains until the popup hears the
    // authentication result.
    controller.delegate().onAuthenticationRequest();
    return nullptr;
  }
  void executeSecondaryCommand(Controller& controller) override {
    // Leaving for the instructions drops the entered string, so coming back starts with an empty
    // field. Back does the same.
    controller.delegate().setConnectionString("");
  }
  std::shared_ptr<State> getNextSecondaryState(Controller&) override {
    return createState(StateType::DisplayInstructions, shared_from_this());
  }
  void executeBackCommand(Controller& controller) override {
    controller.delegate().setConnectionString("");
  }
};

// The recovery phrase or private key pages: the primary action asks for authentication.
class AuthenticatingState : public State {
 public:
  using State::State;
  // No next state is given, so the page stays up while the user authenticates. A successful import
  // then closes the popup.
  void executePrimaryCommand(Controller& controller) override {
    controller.delegate().onAuthenticationRequest();
  }
};

class ImportSeedPhraseState : public AuthenticatingState {
 public:
  using AuthenticatingState::AuthenticatingState;
};

class ImportPrivateKeyState : public AuthenticatingState {
 public:
  using AuthenticatingState::AuthenticatingState;
};

// Offers only the way back, through the back state it was created with.
class DisplayInstructionsState : public State {
 public:
  using State::State;
};

}  // namespace

// A value past the table falls back to the first name: 9 gives "NoState".
std::string_view stateTypeName(StateType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : kNames[0];
}

std::shared_ptr<State> createState(StateType stateType, std::shared_ptr<State> backState) {
  switch (stateType) {
    case StateType::SelectImportMethod:
      return std::make_shared<SelectImportMethodState>(stateType, std::move(backState));
    case StateType::ImportQr:
      return std::make_shared<ImportQrState>(stateType, std::move(backState));
    case StateType::ImportSeedPhrase:
      return std::make_shared<ImportSeedPhraseState>(stateType, std::move(backState));
    case StateType::ImportPrivateKey:
      return std::make_shared<ImportPrivateKeyState>(stateType, std::move(backState));
    default:
      // Passes its own kind rather than `stateType`, so the reported kind always matches the class
      // that was built.
      return std::make_shared<DisplayInstructionsState>(StateType::DisplayInstructions,
                                                        std::move(backState));
  }
}

// Built directly, because `createState` would turn this kind into DisplayInstructions. The same
// goes for the export state below.
std::shared_ptr<State> newSelectKeypairState() {
  return std::make_shared<SelectKeypairState>(StateType::SelectKeypair, nullptr);
}

std::shared_ptr<State> newExportKeypairState() {
  return std::make_shared<ExportKeypairState>(StateType::ExportKeypair, nullptr);
}

}  // namespace modules::keypair_import
