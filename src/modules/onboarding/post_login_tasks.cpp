// The tasks a flow queued for after the login, run once the messenger has started.
#include <algorithm>
#include <exception>
#include <string>

#include "backend/general.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "modules/onboarding/module.h"
#include "services/accounts/service.h"
#include "services/general/service.h"

namespace modules::onboarding {

namespace {

namespace topics = core::logging::topics;

void logOut() {
  backend::guarded([] { backend::logout(); },
                   [](const std::string& text) {
                     LOG_ERROR(topics::appController, "error logging out", "errDescription", text);
                   });
}

}  // namespace

void Module::runPostLoginTasks() {
  // A copy: a task may not change the list it runs from.
  const std::vector<PostOnboardingTaskPtr> tasks = postLoginTasks_;
  for (const auto& task : tasks) {
    switch (task->kind) {
      case PostOnboardingTaskKind::kConvertQuenletAccountToRegular:
        runConversionTask(static_cast<const ConvertQuenletAccountTask&>(*task));
        break;
      case PostOnboardingTaskKind::kPostOnboardingTaskLocalBackup:
        LOG_DEBUG(core::logging::noTopic, "running post-onboarding LocalBackupTask");
        requestLocalBackup(static_cast<const LocalBackupTask&>(*task).backupImportFileUrl);
        break;
      case PostOnboardingTaskKind::kPostOnboardingTaskSaveBiometrics:
        LOG_DEBUG(core::logging::noTopic, "running post-onboarding SaveBiometricsTask");
        requestSaveBiometrics(accountsService_->loggedInAccount().keyUid,
                              static_cast<const SaveBiometricsTask&>(*task).credential);
        break;
      default:
        LOG_ERROR(topics::appController, "unknown post login task");
        break;
    }
  }
}

void Module::runConversionTask(const ConvertQuenletAccountTask& task) {
  LOG_DEBUG(core::logging::noTopic, "running post-onboarding kConvertQuenletAccountToRegular");
  // A credential stored for the card profile no longer fits.
  requestDeleteBiometrics(task.keyUid);
  // The card profile's database password was the phrase's encryption public key.
  const auto derived = accountsService_->createAccountFromMnemonic(task.mnemonic, true);
  accountsService_->convertQuenletProfileKeypairToRegular(
      task.mnemonic, derived.derivedAccounts.encryption.publicKey, task.newPassword);
}

void Module::requestSaveBiometrics(const std::string& account, const std::string& credential) {
  if (!view_.released()) view_->emitSaveBiometricsRequested(account, credential);
}

void Module::requestDeleteBiometrics(const std::string& account) {
  if (!view_.released()) view_->emitDeleteBiometricsRequested(account);
}

void Module::requestLocalBackup(const std::string& url) {
  generalService_->asyncImportLocalBackupFile(url);
}

void Module::onQuenletAccountConverted(bool success) {
  // Only the conversion this module queued ends here: a profile moved onto a card from the
  // main window before the clean-up must not log the user out.
  const bool queued =
      std::any_of(postLoginTasks_.begin(), postLoginTasks_.end(), [](const auto& t) {
        return t->kind == PostOnboardingTaskKind::kConvertQuenletAccountToRegular;
      });
  if (!queued) return;
  if (!view_.released())
    view_->setConvertQuenletAccountState(success ? ProgressState::Success : ProgressState::Failed);
  logOut();
}

}  // namespace modules::onboarding
