// The composer's link-preview switch: it stores the profile's setting through the settings
// service and announces only a change the backend accepted.
#include "modules/main/chat_section/chat_content/input_area/module.h"

#include <gtest/gtest.h>

#include "dispatch/errors.h"
#include "services/settings/event_args.h"
#include "settings/service_fixture.h"

namespace modules::main::chat_section::chat_content::input_area {
namespace {

using services::settings::UnfurlingModeSettingArgs;
using services::settings::UrlUnfurlingMode;

class InputAreaLinkPreviews : public services::settings::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    modules::shared::Services services;
    services.events = bus;
    services.settingsService = service;
    module = std::make_unique<Module>(services);
  }

  // The modes saved since the last mark.
  std::vector<core::json::JsonNode> saves() { return paramsOf("settings_saveSetting"); }

  UrlUnfurlingMode announced(std::size_t index) {
    EXPECT_EQ(events.at(index), "urlUnfurlingModeUpdated");
    return backend::argsAs<UnfurlingModeSettingArgs>(eventArgs.at(index))->value;
  }

  std::unique_ptr<Module> module;
};

TEST_F(InputAreaLinkPreviews, OnSavesEnabledAndOffSavesDisabled) {
  service->settings.urlUnfurlingMode = UrlUnfurlingMode::AlwaysAsk;
  module->setLinkPreviewEnabled(false);
  module->setLinkPreviewEnabled(true);
  // Switching on again saves and announces again.
  module->setLinkPreviewEnabled(true);
  const auto saved = saves();
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0], core::json::JsonNode::array({"url-unfurling-mode", 3}));
  EXPECT_EQ(saved[1], core::json::JsonNode::array({"url-unfurling-mode", 2}));
  EXPECT_EQ(saved[2], saved[1]);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(announced(0), UrlUnfurlingMode::Disabled);
  EXPECT_EQ(announced(1), UrlUnfurlingMode::Enabled);
  EXPECT_EQ(announced(2), UrlUnfurlingMode::Enabled);
  EXPECT_EQ(service->settings.urlUnfurlingMode, UrlUnfurlingMode::Enabled);
}

TEST_F(InputAreaLinkPreviews, ARefusedSaveKeepsTheModeAndSaysNothing) {
  service->settings.urlUnfurlingMode = UrlUnfurlingMode::AlwaysAsk;
  failNext("settings_saveSetting");
  module->setLinkPreviewEnabled(true);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->settings.urlUnfurlingMode, UrlUnfurlingMode::AlwaysAsk);
  EXPECT_EQ(errorLines("saving settings error").size(), 1u);
}

TEST_F(InputAreaLinkPreviews, ModulesWithoutTheOperation) {
  // A module that declares the interface without implementing it is a program error.
  struct Declaring : ModuleInterface {};
  Declaring declaring;
  EXPECT_THROW(
      dispatch::callModuleOperation(&declaring, &ModuleInterface::setLinkPreviewEnabled, true),
      core::ValueError);
  // Any other module lets the call do nothing.
  struct Other : dispatch::ModuleBase {};
  Other other;
  dispatch::callModuleOperation(&other, &ModuleInterface::setLinkPreviewEnabled, true);
  dispatch::callModuleOperation(module.get(), &ModuleInterface::setLinkPreviewEnabled, false);
  EXPECT_EQ(saves().size(), 1u);
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content::input_area
