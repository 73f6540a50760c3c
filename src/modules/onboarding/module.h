#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/urls_manager.h"
#include "modules/onboarding/controller.h"
#include "modules/onboarding/delegate_interface.h"
#include "modules/onboarding/flow_data.h"
#include "modules/onboarding/io_interface.h"
#include "modules/onboarding/view.h"
#include "modules/quenlet_management/module.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::onboarding {

// The screens before a login: the stored profiles, creating and restoring a profile, logging in
// with a password, a phrase, the card or a paired device. `load` publishes the view as
// "onboardingModule" and subscribes the login road: the node's login stores the profile and
// starts the messenger, the messenger's start runs the post-login tasks and the loading after
// login, the main module's load reaches QML as `appLoaded`. The application controller keeps
// the module after that loading until it is released; `cleanupAfterMainTransition` takes the
// view and the handlers away before. Passwords, phrases and credentials never reach a log.
// UI thread only.
class Module : public ModuleInterface {
 public:
  Module(DelegateInterface& delegate, const shared::Services& services,
         std::shared_ptr<backend::UrlsManager> urlsManager);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module() override { release(); }

  void load() override;
  // The card-management module, the view and its variant, then the handlers.
  void release() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  void onAppLoaded(const services::accounts::AccountDto&) override {}
  void onMainLoaded() override;
  void cleanupAfterMainTransition() override;
  void onMainFailedToLoad() override;
  void onNodeLogin(const backend::signals::NodeSignal& signal) override;
  void loginQuenlet(const std::string& keyUid, const std::string& pin) override;
  int getPasswordStrengthScore(const std::string& password, const std::string& userName) override;
  bool validMnemonic(const std::string& mnemonic) override;
  bool isMnemonicDuplicate(const std::string& mnemonic) override;
  bool validateLocalPairingConnectionString(const std::string& connectionString) override;
  void inputConnectionStringForBootstrapping(const std::string& connectionString) override;
  std::string finishOnboardingFlow(int flowInt, const std::string& dataJson) override;
  void loginRequested(const std::string& keyUid, int loginFlow,
                      const std::string& dataJson) override;
  void onLocalPairingStatusUpdate(
      const std::shared_ptr<const services::devices::LocalPairingStatus>& status) override;
  void onQuenletStateUpdated(const QuenletEvent& event) override;
  void onQuenletExportLoginKeysFailure(const std::string& error) override;
  void onQuenletExportLoginKeysSuccess(const QuenletExportedKeys& keys) override;
  void onAccountLoginError(const std::string& error) override;
  void onMessengerStarted(const std::string& error) override;
  std::vector<PostOnboardingTaskPtr> getPostOnboardingTasks() override {
    return postOnboardingTasks_;
  }
  void onQuenletAccountConverted(bool success) override;
  void requestSaveBiometrics(const std::string& account, const std::string& credential) override;
  void requestDeleteBiometrics(const std::string& account) override;
  void requestLocalBackup(const std::string& url) override;
  void prepareQuenletModule() override;
  void destroyQuenletModule() override;
  std::string requestDeleteMultiaccount(const std::string& keyUid) override;

  // Runs the queued post-login tasks in order.
  void runPostLoginTasks();

  // Tests look at these.
  bool hasView() const { return !view_.released(); }
  View& view() const { return view_.view(); }
  Controller& controller() { return controller_; }
  bool resumeLogin() const { return resumeLogin_; }
  LoginMethod loginFlow() const { return loginFlow_; }
  OnboardingFlow onboardingFlow() const { return onboardingFlow_; }
  const std::string& tmpKeyUid() const { return tmpKeyUid_; }
  const std::vector<PostOnboardingTaskPtr>& postLoginTasks() const { return postLoginTasks_; }
  quenlet_management::Module* quenletModule() const { return quenletModule_.get(); }

 private:
  // The flow's own error text ("" when it started); raises for data it cannot run with.
  std::string runFlow(OnboardingFlow flow, const FlowData& data);
  std::string loginWithSyncing();
  std::string loginWithQuenletPayload(const FlowData& data);
  std::string importFromSeedPhrase(const FlowData& data);
  void startLogin(const std::string& keyUid, LoginMethod method, const std::string& dataJson);
  void markAppReady();
  void runConversionTask(const ConvertQuenletAccountTask& task);

  DelegateInterface& delegate_;
  shared::OwnedView<View> view_;
  std::shared_ptr<const services::devices::LocalPairingStatus> localPairingStatus_;
  LoginMethod loginFlow_ = LoginMethod::Unknown;
  OnboardingFlow onboardingFlow_ = OnboardingFlow::Unknown;
  QuenletExportedKeys exportedKeys_;
  std::vector<PostOnboardingTaskPtr> postOnboardingTasks_;
  std::vector<PostOnboardingTaskPtr> postLoginTasks_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::general::Service> generalService_;
  bool resumeLogin_ = false;
  std::string tmpKeyUid_;
  std::unique_ptr<quenlet_management::Module> quenletModule_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2_;
  std::shared_ptr<backend::UrlsManager> urlsManager_;
  Controller controller_;
  bool released_ = false;
};

// Takes the events, the accounts, general, wallet account, devices and card services from the
// bundle.
std::unique_ptr<Module> newModule(DelegateInterface& delegate, const shared::Services& services,
                                  std::shared_ptr<backend::UrlsManager> urlsManager);

}  // namespace modules::onboarding
