#pragma once

#include <memory>
#include <string>

#include "core/logging/sink_filter.h"
#include "modules/keypair_import/controller.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/keypair_import/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::keypair_import {

// The key-pair import popup: makes a key pair the profile knows operable on this device from its
// recovery phrase, its private key or another device's connection string, or shows this
// device's connection string for the other way round. It lives from its owner's opening until
// the owner's `destroyKeypairImportPopup`, which closing it asks for; its log lines go under its
// owner's topic. The password of an export is kept only while the popup lives and is wiped
// with it. UI thread only.
class Module : public ModuleInterface {
 public:
  // Builds the view (its wrapper connected) and the controller over the bus and the accounts,
  // wallet account and devices services.
  Module(DelegateInterface& delegate, const shared::Services& services,
         const core::logging::Topic& topic);
  ~Module() override;

  void load(const std::string& keyUid, int importOption) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override {}
  void closeKeypairImportPopup() override { delegate_.destroyKeypairImportPopup(); }
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  void onBackActionClicked() override;
  void onPrimaryActionClicked() override;
  void onSecondaryActionClicked() override;
  void onCancelActionClicked() override;
  void onAuthenticationRequest() override;
  void onUserAuthenticated(const std::string& password) override;
  void changePrivateKey(const std::string& privateKey) override;
  void changeSeedPhrase(const std::string& seedPhrase) override;
  bool validSeedPhrase(const std::string& seedPhrase) override;
  void onAddressDetailsFetched(const DerivedAddresses& addresses,
                               const std::string& error) override;
  const shared::KeyPairItem& getSelectedKeypair() override { return view_->selectedKeypair(); }
  void clearSelectedKeypair() override;
  void setConnectionString(const std::string& value) override { view_->setConnectionString(value); }
  void setSelectedKeyPairByKeyUid(const std::string& keyUid) override;
  void generateConnectionStringForExporting() override;
  std::string validateConnectionString(const std::string& text) override;

  View& view() const { return view_.view(); }
  const Controller& controller() const { return controller_; }
  const std::shared_ptr<State>& currentState() const { return view_->currentState().getStateObj(); }
  bool holdsPassword() const { return !tmpPassword_.empty(); }

 private:
  enum class Action { Primary, Secondary, Back };
  void act(Action action);
  void setState(std::shared_ptr<State> state) {
    view_->currentState().setStateObj(std::move(state));
  }
  // "ki_cannot resolve current state" when there is none.
  const std::shared_ptr<State>& resolvedState() const;
  // Makes the key pair operable from what was typed; false (logged) when it stays as it was.
  bool makeOperable(StateType type, const std::string& password);

  DelegateInterface& delegate_;
  core::logging::Topic topic_;
  shared::OwnedView<View> view_;
  Controller controller_;
  std::string tmpPassword_;
  bool moduleLoaded_ = false;
  // Gone once the module is: a command may have closed the popup under the running handler.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace modules::keypair_import
