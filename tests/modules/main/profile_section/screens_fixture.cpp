#include "screens_fixture.h"

#include "backend/signals_manager.h"
#include "global/local_account_settings.h"
#include "global/user_profile.h"
#include "modules/main/profile_section/about/view.h"
#include "modules/main/profile_section/advanced/view.h"
#include "modules/main/profile_section/devices/model.h"
#include "modules/main/profile_section/devices/view.h"
#include "modules/main/profile_section/privacy/view.h"

namespace profile_screens_test {

namespace {

// Texts are quoted so that "1" and the number 1 look different in an expectation. A value of any
// other kind, such as an object address, becomes "?", since it could not be written down in a
// test.
std::string render(const test_support::FakeValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
  return "?";
}

}  // namespace

void ScreensTest::SetUpTestSuite() {
  DevicesTest::SetUpTestSuite();
  namespace ps = modules::main::profile_section;
  declare(services::privacy::Service::staticClassInfo());
  declare(services::general::Service::staticClassInfo());
  declare(services::about::Service::staticClassInfo());
  declare(global::LocalAccountSettings::staticClassInfo());
  declare(ps::privacy::View::staticClassInfo());
  declare(ps::about::View::staticClassInfo());
  declare(ps::advanced::View::staticClassInfo());
  declare(ps::devices::View::staticClassInfo());
  declare(ps::devices::Model::staticClassInfo());
}

void ScreensTest::SetUp() {
  DevicesTest::SetUp();
  keyUid = logInProfile(kPassword);
  global::userProfileInstance()->username = "alice";
  global::localAccountSettingsInstance()->setFileName("alice");
  privacyService = services::privacy::newService(bus, settingsService, accountsService, pool);
  generalService = services::general::newService(bus, pool);
  nodeConfigurationService = services::node_configuration::newService(bus);
  nodeConfigurationService->init();
  aboutService = services::about::newService(bus, pool);
  bundle.events = bus;
  bundle.settingsService = settingsService;
  bundle.accountsService = accountsService;
  bundle.privacyService = privacyService;
  bundle.generalService = generalService;
  bundle.nodeConfigurationService = nodeConfigurationService;
  // The devices service is the one the base fixture made; the other services in the bundle were
  // created here or come from the base under their own names.
  bundle.devicesService = service;
  bundle.aboutService = aboutService;
  // Drops the traffic of the login and of creating the services, so a test sees only what its
  // screen causes.
  mark();
  fake().clearCalls();
}

// Releases in the reverse order of creation, and before the base fixture takes down what these
// services were built on.
void ScreensTest::TearDown() {
  aboutService->release();
  generalService->release();
  privacyService->release();
  DevicesTest::TearDown();
}

Lines ScreensTest::signalsOf(const void* object) const {
  Lines out;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
    if (std::get<const void*>(call.args.at(0)) != object) continue;
    std::string line = std::get<std::string>(call.args.at(1));
    // A signal's own arguments start at index 4 of the recorded call. With none there the line is
    // the bare name; with true and 3 it ends in "(true, 3)".
    if (call.args.size() > 4) {
      line += "(";
      for (std::size_t i = 4; i < call.args.size(); ++i)
        line += (i > 4 ? ", " : "") + render(call.args[i]);
      line += ")";
    }
    out.push_back(line);
  }
  return out;
}

void ScreensTest::feedBackendSignals() {
  for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
}

}  // namespace profile_screens_test
