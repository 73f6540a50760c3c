#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devices_fixture.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/shared/services.h"
#include "services/about/service.h"
#include "services/general/service.h"
#include "services/node_configuration/service.h"
#include "services/privacy/service.h"

namespace profile_screens_test {

using core::json::JsonNode;
using services::testing::fake;
using Lines = std::vector<std::string>;

// The settings section as its screens see it: counts each screen's report.
class Section : public modules::main::profile_section::ModuleInterface {
 public:
  void privacyModuleDidLoad() override { loaded.push_back("privacy"); }
  void aboutModuleDidLoad() override { loaded.push_back("about"); }
  void advancedModuleDidLoad() override { loaded.push_back("advanced"); }
  void devicesModuleDidLoad() override { loaded.push_back("devices"); }
  void syncModuleDidLoad() override { loaded.push_back("sync"); }
  void tevuModuleDidLoad() override { loaded.push_back("tevu"); }
  void notificationsModuleDidLoad() override { loaded.push_back("notifications"); }
  void ensUsernamesModuleDidLoad() override { loaded.push_back("ensUsernames"); }
  void communitiesModuleDidLoad() override { loaded.push_back("communities"); }
  Lines loaded;
};

// The settings screens' services over the stand-in and the recording fake bridge, a profile
// logged in ("alice", its per-account settings file open), and the services' bundle the section
// hands its screens.
class ScreensTest : public services::devices::testing::DevicesTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The signals the object emitted since the last mark, each as "name" or "name(a, b)".
  Lines signalsOf(const void* object) const;
  // Hands the signals the stand-in delivered so far to the bus, as the signals manager does.
  void feedBackendSignals();
  // Forgets the bridge calls (and so the signals) and the backend calls seen so far.
  void forget() {
    mark();
    fake().clearCalls();
  }

  static constexpr const char* kPassword = "alice's password";
  std::string keyUid;
  Section section;
  modules::shared::Services bundle;
  std::shared_ptr<services::privacy::Service> privacyService;
  std::shared_ptr<services::general::Service> generalService;
  std::shared_ptr<services::node_configuration::Service> nodeConfigurationService;
  std::shared_ptr<services::about::Service> aboutService;
};

// One screen module of type `M`, made with the section as its delegate and (unless `loads` says
// otherwise) loaded; QML's side of it through the fake bridge.
template <class M>
class ScreenTest : public ScreensTest {
 protected:
  virtual bool loads() const { return true; }
  void SetUp() override {
    ScreensTest::SetUp();
    module = std::make_unique<M>(section, bundle);
    if (!loads()) return;
    module->load();
    mark();
    fake().clearCalls();
  }
  void TearDown() override {
    fake().onCall("dos_qobject_signal_emit", {});
    module->release();
    module.reset();
    ScreensTest::TearDown();
  }
  const void* view() const { return module->view().vptr(); }
  test_support::FakeValue call(std::string_view slot,
                               std::vector<test_support::FakeValue> args = {}) {
    return fake().callSlot(view(), slot, std::move(args));
  }
  Lines viewSignals() const { return signalsOf(view()); }

  std::unique_ptr<M> module;
};

}  // namespace profile_screens_test
