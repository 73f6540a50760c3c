#pragma once

namespace modules::main {

// What the main module asks of the application controller.
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  // Whether the onboarding module still exists (the post-onboarding tasks run only then).
  virtual bool hasOnboardingModule() const = 0;
  virtual void runPostOnboardingTasks() = 0;
};

}  // namespace modules::main
