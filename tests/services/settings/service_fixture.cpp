#include "service_fixture.h"

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "dispatch/class_info.h"

namespace services::settings::testing {

test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

namespace {

// Only these events are recorded; another event emitted by the service goes unnoticed by the
// tests. The handlers keep the bare pointers, which works because string literals live for the
// whole program.
const char* const kEvents[] = {
    "currencyUpdated",
    "displayNameUpdated",
    "bioUpdated",
    "mnemonicRemoved",
    "messagesFromContactsOnlyUpdated",
    "showCommunityAssetWhenSendingTokensUpdated",
    "displayAssetsBelowBalanceUpdated",
    "displayAssetsBelowBalanceThresholdUpdated",
    "urlUnfurlingModeUpdated",
    "profileMigrationNeededUpdated",
    "autoRefreshTokensUpdated",
    "currentUserStatusUpdated",
};

}  // namespace

void ServiceTest::SetUp() {
  backend::testing::CallsTest::SetUp();
  fake();
  static const dispatch::ClassInfo* const classes[] = {&Service::staticClassInfo()};
  dispatch::buildMetaObjects(classes);
  createProfileAndLogIn();

  bus = std::make_shared<backend::EventEmitter>();
  for (const char* name : kEvents) {
    // Both lists grow together, so eventArgs[i] belongs to events[i].
    bus->on(name, backend::newUuid(), lifetime, [this, name](const backend::ArgsPtr& args) {
      events.push_back(name);
      eventArgs.push_back(args);
    });
  }
  service = newService(bus);
  mark();
}

// The null check covers a SetUp() that stopped before the service was made. Errors are compared
// after the release, so those raised by releasing count as well.
void ServiceTest::TearDown() {
  if (service) service->release();
  service.reset();
  EXPECT_EQ(fake().errors(), std::vector<std::string>{});
  backend::testing::CallsTest::TearDown();
}

void ServiceTest::mark() {
  callsSeen_ = calls().size();
  events.clear();
  eventArgs.clear();
  fake().clearCalls();
}

std::vector<std::string> ServiceTest::methods() {
  return methodsFrom(callsSeen_);
}

std::vector<JsonNode> ServiceTest::paramsOf(const std::string& method) {
  return paramsFrom(callsSeen_, method);
}

// The bridge is shared, so emits from other objects are skipped by comparing the first argument
// with this service's handle. The second argument is the signal name.
std::vector<std::string> ServiceTest::qtSignals() {
  std::vector<std::string> out;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
    if (std::get<const void*>(call.args.at(0)) != service->vptr()) continue;
    out.push_back(std::get<std::string>(call.args.at(1)));
  }
  return out;
}

// The error text is "refused: " plus the method name, which lets a test find it again in the log
// line.
void ServiceTest::failNext(const std::string& method) {
  standin_script_error(method.c_str(), -32000, ("refused: " + method).c_str());
}

// Uses the same RPC as the service's own saves, so call mark() afterwards if saves are to be
// counted, and do it before failNext() on that method.
void ServiceTest::storeSetting(const std::string& key, const JsonNode& value) {
  backend::callPrivateRPC("settings_saveSetting", JsonNode::array({key, value}));
}

// Searches the whole console of the test, regardless of mark(), and accepts "ERR" anywhere in the
// line.
std::vector<std::string> ServiceTest::errorLines(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& line : consoleLinesWith(text))
    if (line.find("ERR") != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace services::settings::testing
