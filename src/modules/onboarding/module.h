#pragma once

#include <memory>
#include <vector>

#include "backend/event_emitter.h"
#include "dispatch/module_interface.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/onboarding/delegate_interface.h"
#include "services/accounts/dto/account.h"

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

// The first screen's module: publishes its view as "onboardingModule" and reports back to the
// controller once it has loaded.
class Module : public dispatch::ModuleInterface {
 public:
  Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events);
  ~Module() override;

  void load() override;
  void release() override;

  std::vector<PostOnboardingTask> getPostOnboardingTasks() const { return postOnboardingTasks_; }
  void onAppLoaded(const services::accounts::AccountDto& account);

  // Tests and later flows queue their tasks here.
  std::vector<PostOnboardingTask>& postOnboardingTasks() { return postOnboardingTasks_; }
  const dispatch::QVariant& viewVariant() const { return viewVariant_; }

 private:
  DelegateInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<dispatch::QObjectBase> view_;
  dispatch::QVariant viewVariant_;
  std::vector<PostOnboardingTask> postOnboardingTasks_;
};

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events);

}  // namespace modules::onboarding
