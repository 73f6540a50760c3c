#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/signals/node_signals.h"
#include "backend/uuid.h"
#include "dispatch/module_interface.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/onboarding/delegate_interface.h"
#include "services/accounts/dto/account.h"
#include "services/accounts/service.h"

namespace modules::onboarding {

enum class PostOnboardingTaskKind : int {
  kPostOnboardingTaskQuenletReplacement = 0,
  kPostOnboardingSyncQuenletWallets = 1,
  kPostOnboardingUpdateQuenletUid = 2,
  kPostOnboardingTaskSaveBiometrics = 3,
  kConvertQuenletAccountToRegular = 4,
  kPostOnboardingTaskLocalBackup = 5,
};

struct PostOnboardingTask {
  PostOnboardingTaskKind kind = PostOnboardingTaskKind::kPostOnboardingTaskQuenletReplacement;
};

// The first screen's module: publishes its view as "onboardingModule" and carries a login
// through to the main window. Once loaded it follows the node's login ("signal:node.login": the
// logged-in profile is stored and the messenger started), a failed login ("errorWhileLogin") and
// the messenger's start ("messengerStartedSignal": the loading after login). The controller
// drops the module during that loading, from inside the module's own handler, so a handler
// touches nothing of the module after calling the delegate. UI thread only.
class Module : public dispatch::ModuleInterface {
 public:
  Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
         std::shared_ptr<services::accounts::Service> accountsService);
  ~Module() override;

  void load() override;
  void release() override;

  std::vector<PostOnboardingTask> getPostOnboardingTasks() const { return postOnboardingTasks_; }
  void onAppLoaded(const services::accounts::AccountDto& account);

  // Tests and later flows queue their tasks here.
  std::vector<PostOnboardingTask>& postOnboardingTasks() { return postOnboardingTasks_; }
  const dispatch::QVariant& viewVariant() const { return viewVariant_; }

 private:
  void onNodeLogin(const backend::signals::NodeSignal& signal);
  void onAccountLoginError(std::string_view error);
  void onMessengerStarted(std::string_view error);

  DelegateInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<dispatch::QObjectBase> view_;
  dispatch::QVariant viewVariant_;
  std::vector<PostOnboardingTask> postOnboardingTasks_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events,
                                  std::shared_ptr<services::accounts::Service> accountsService);

}  // namespace modules::onboarding
