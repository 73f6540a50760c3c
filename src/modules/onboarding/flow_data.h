#pragma once

// The texts QML hands to `finishOnboardingFlow` and `loginRequested`, read with the project's
// own parser. A failure names the member, never a value, so that no password or phrase reaches
// an error text or a log.

#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_node.h"

namespace modules::onboarding {

struct FlowData {
  FlowData() = default;
  FlowData(const FlowData&) = delete;
  FlowData& operator=(const FlowData&) = delete;
  ~FlowData();

  std::string password;
  std::string seedphrase;
  std::string quenletPin;
  std::string keyUid;
  bool enableBiometrics = false;
  std::string backupImportFileUrl;
  bool thirdpartyServicesEnabled = false;
  // Read by some flows only.
  std::string selectedProfileKeyUid;
  std::optional<core::json::JsonNode> quenletPayload;  // present only when it is an object
};

// Raises ValueError for a text that is not a JSON object, a missing member or one of the wrong
// kind.
void readFlowData(std::string_view text, FlowData& out);

// The one string member a login method needs.
std::string readLoginSecret(std::string_view text, std::string_view member);

// A string member of an object that may lack it (empty then); raises for another kind.
std::string optionalText(const core::json::JsonNode& object, std::string_view member);

}  // namespace modules::onboarding
