#pragma once

#include <string>

namespace modules::onboarding {

// What the onboarding module asks of the application controller as the login proceeds.
class DelegateInterface {
 public:
  virtual ~DelegateInterface() = default;
  virtual void onboardingDidLoad() = 0;
  // Empty text when the messenger start was posted (now or before), else the error message.
  virtual std::string tryStartMessenger() = 0;
  virtual void loadAfterLogin() = 0;
};

}  // namespace modules::onboarding
