/*
 * Surrounds each test with a live card service whose outside world is faked: the bridge is shared
 * by the whole program, while the bus, the pool and the service are made anew. SetUp brings up the
 * card session and the configuration first, then subscribes to the bus, and creates the service
 * last, so that events are recorded from its creation on. Results from the workers wait in the
 * fake bridge until deliver runs their slots on the test's own thread, which keeps the tests in
 * control of the order. TearDown takes the parts down in an order that lets blocked workers
 * finish.
 */
#include "service_fixture.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "core/config/fake_process.h"
#include "core/config/runtime_values.h"
#include "dispatch/class_info.h"

namespace services::quenlet_v2::testing {

// A local static is built on first use, so it does not depend on the initialization order of other
// files.
test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

namespace {

const char* const kEvents[] = {
    "quenletStateUpdated",
    "quenletChannelStateUpdated",
    "quenletGetQuenletMetadataFinished",
    "quenletFactoryResetQuenletFinished",
    "quenletLoadFinished",
    "quenletRecoverFinished",
    "quenletLoginFinished",
    "quenletChangePinFinished",
    "quenletChangePukFinished",
    "quenletUnblockFinished",
    "quenletStoreQuenletMetadataFinished",
    "quenletExportExtendedPublicKeysFinished",
    "quenletExportPublicKeysFinished",
    "quenletSignFinished",
};

}  // namespace

void ServiceTest::SetUp() {
  logtest::LogTest::SetUp();
  core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  // Makes sure the bridge exists before the meta-objects are built on it.
  fake();
  static const dispatch::ClassInfo* const classes[] = {&Service::staticClassInfo()};
  dispatch::buildMetaObjects(classes);
  // Must come before the configuration, which takes its data folder from the card session.
  card.start(false);
  core::config::testing::FakeProcess process;
  core::config::initRuntimeConfig(process.context({"--dataDir=" + card.folder().string()}));
  standin_card_record_calls(1);

  bus = std::make_shared<backend::EventEmitter>();
  // Names and arguments are pushed together, so events[i] and eventArgs[i] belong to the same
  // emission. A test that clears one list must clear the other.
  for (const char* name : kEvents) {
    bus->on(name, backend::newUuid(), lifetime, [this, name](const backend::ArgsPtr& args) {
      events.push_back(name);
      eventArgs.push_back(args);
    });
  }
  pool = core::tasks::newThreadPool(4);
  service = newService(bus, pool);
  // Drops the bridge calls made while the service was built, so a test sees its own.
  fake().clearCalls();
}

// The service is released first, because that ends any wait for a card; tearing down the pool
// before it could block on such a worker. The last delivery empties the shared bridge's queue, so
// nothing is left over for the next test.
void ServiceTest::TearDown() {
  if (service) service->release();
  service.reset();
  card.stop();
  core::tasks::teardown(*pool);
  fake().deliverSignals();  // late results reach no one: the object is gone
  EXPECT_EQ(fake().errors(), std::vector<std::string>{});
  logtest::LogTest::TearDown();
}

// Running out of time is not a failure here: whatever is queued is delivered, and the caller
// notices by the answer or by its own checks. More than `count` results may be delivered if they
// are already there.
std::size_t ServiceTest::deliver(std::size_t count) {
  for (int i = 0; i < 2000 && fake().queuedSignals().size() < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return fake().deliverSignals();
}

std::vector<std::string> ServiceTest::queuedResults() {
  std::vector<std::string> out;
  for (const auto& queued : fake().queuedSignals()) out.push_back(queued.payload);
  return out;
}

std::vector<test_support::CardSession::Json> ServiceTest::cardRequests() {
  std::vector<test_support::CardSession::Json> out;
  for (const auto& entry : test_support::takeJson(standin_card_calls()))
    out.push_back(test_support::CardSession::Json::parse(entry.get<std::string>()));
  return out;
}

// The level must stand at the very start of a line, while the text may be anywhere in it.
std::vector<std::string> ServiceTest::linesWith(const std::string& level, const std::string& text) {
  std::istringstream lines(consoleText());
  std::vector<std::string> out;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(level, 0) == 0 && line.find(text) != std::string::npos) out.push_back(line);
  return out;
}

std::string ServiceTest::pairingsFile() const {
  return core::config::published().quenletPairingsFile;
}

}  // namespace services::quenlet_v2::testing
