#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/calls/calls_fixture.h"
#include "backend/event_emitter.h"
#include "services/settings/service.h"
#include "support/fake_dos_api.h"

namespace services::settings::testing {

using core::json::JsonNode;

// One fake bridge for the whole program: meta-objects are built once and keep their handles.
test_support::FakeDosApi& fake();

// A profile logged into the stand-in backend, a fresh settings service on its
// own bus, the bus events it emits and the QObject signals it sends.
class ServiceTest : public backend::testing::CallsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Forgets what was recorded so far (backend calls, bus events, QObject signals).
  void mark();
  // The JSON-RPC methods called since the last mark, in order.
  std::vector<std::string> methods();
  // The params of the calls of `method` since the last mark.
  std::vector<JsonNode> paramsOf(const std::string& method);
  // The QObject signals the service emitted since the last mark.
  std::vector<std::string> qtSignals();
  // The next call of `method` fails with a backend error.
  static void failNext(const std::string& method);
  // A setting stored in the stand-in's settings row.
  void storeSetting(const std::string& key, const JsonNode& value);
  // ERROR lines of the console since the test began that hold `text`.
  std::vector<std::string> errorLines(const std::string& text);

  std::shared_ptr<backend::EventEmitter> bus;
  backend::Lifetime lifetime;  // the fixture's registrations on the bus
  std::shared_ptr<Service> service;
  std::vector<std::string> events;
  std::vector<backend::ArgsPtr> eventArgs;

 private:
  std::size_t callsSeen_ = 0;
};

}  // namespace services::settings::testing
