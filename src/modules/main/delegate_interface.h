#pragma once

namespace modules::main {

// What the main module asks of the application controller.
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  // Every child has loaded: the application controller runs its post-onboarding tasks while
  // it still holds the onboarding module.
  virtual void mainDidLoad() = 0;
};

}  // namespace modules::main
