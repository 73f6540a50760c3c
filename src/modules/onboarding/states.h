#pragma once

// The numbers the onboarding screens and the module exchange (QML passes and reads them as
// ordinals, which never change), and the tasks a flow queues for after the login.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/wipe.h"

namespace modules::onboarding {

// Turning a card profile back into a regular one.
enum class ProgressState : int { Idle = 0, InProgress = 1, Success = 2, Failed = 3 };

// How `loginRequested` logs a stored profile in.
enum class LoginMethod : int { Unknown = 0, Password = 1, Quenlet = 2, Mnemonic = 3 };

enum class OnboardingFlow : int {
  Unknown = 0,
  CreateProfileWithPassword = 1,
  CreateProfileWithSeedphrase = 2,
  CreateProfileWithQuenletNewSeedphrase = 3,
  CreateProfileWithQuenletExistingSeedphrase = 4,
  LoginWithSeedphrase = 5,
  LoginWithSyncing = 6,
  LoginWithQuenlet = 7,
  LoginWithLostQuenletSeedphrase = 8,
  LoginWithRestoredQuenlet = 9,
  OnboardingLoginWithQuenlet = 10,
  OnboardingImportNewKeyPair = 11,
  OnboardingImportSeedPhrase = 12,
};
inline constexpr int kLastOnboardingFlow = 12;
inline constexpr int kLastLoginMethod = 3;

std::string_view loginMethodName(LoginMethod method);

enum class PostOnboardingTaskKind : int {
  kPostOnboardingTaskQuenletReplacement = 0,
  kPostOnboardingSyncQuenletWallets = 1,
  kPostOnboardingUpdateQuenletUid = 2,
  kPostOnboardingTaskSaveBiometrics = 3,
  kConvertQuenletAccountToRegular = 4,
  kPostOnboardingTaskLocalBackup = 5,
};

// The base of every queued task; a runner tells them apart by `kind`.
struct PostOnboardingTask {
  explicit PostOnboardingTask(PostOnboardingTaskKind k) : kind(k) {}
  virtual ~PostOnboardingTask() = default;
  PostOnboardingTaskKind kind;
};
using PostOnboardingTaskPtr = std::shared_ptr<PostOnboardingTask>;

// A profile whose keys were on a lost card, turned back into a regular one with its phrase.
struct ConvertQuenletAccountTask : PostOnboardingTask {
  ConvertQuenletAccountTask()
      : PostOnboardingTask(PostOnboardingTaskKind::kConvertQuenletAccountToRegular) {}
  ~ConvertQuenletAccountTask() override {
    core::wipeText(mnemonic);
    core::wipeText(newPassword);
  }
  std::string keyUid;
  std::string mnemonic;
  std::string newPassword;
};

// The credential QML stores for biometric login.
struct SaveBiometricsTask : PostOnboardingTask {
  SaveBiometricsTask()
      : PostOnboardingTask(PostOnboardingTaskKind::kPostOnboardingTaskSaveBiometrics) {}
  ~SaveBiometricsTask() override { core::wipeText(credential); }
  std::string credential;
};

struct LocalBackupTask : PostOnboardingTask {
  LocalBackupTask() : PostOnboardingTask(PostOnboardingTaskKind::kPostOnboardingTaskLocalBackup) {}
  std::string backupImportFileUrl;
};

}  // namespace modules::onboarding
