#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/calls/calls_fixture.h"
#include "backend/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/class_info.h"
#include "support/fake_dos_api.h"

namespace services::testing {

using core::json::JsonNode;

// One fake bridge for the whole program: meta-objects are built once and keep their handles.
test_support::FakeDosApi& fake();

// A service over the stand-in backend and the fake bridge, with a worker pool, a bus whose
// chosen events are recorded, and the configuration of a fresh data directory. Task results
// reach the service's slots when the test delivers them.
class ServiceTest : public backend::testing::CallsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the meta-object of a service class (once per binary).
  static void declare(const dispatch::ClassInfo& info);
  // The configuration of the data directory with these arguments and environment.
  void configure(const std::vector<std::string>& args = {},
                 const std::map<std::string, std::string>& env = {});
  // Creates a profile in the stand-in and waits for its login; gives its key uid.
  std::string logIn(const std::string& hashedPassword = "0xpw");
  // Records every emit of these events from now on.
  void record(std::initializer_list<std::string_view> names);
  // Waits until a task has queued its result (10 s at most) and delivers the queued results.
  void deliverTaskResults();
  // The first text argument of every recorded call of `exportName`, parsed.
  std::vector<JsonNode> requestsTo(const std::string& exportName);
  // The number of recorded calls of an export or a JSON-RPC method.
  std::size_t countOf(const std::string& exportOrMethod);
  // Forgets the backend calls and the events recorded so far.
  void mark();
  // The JSON-RPC methods called since the last mark, in order, and the params of one of them.
  std::vector<std::string> methods();
  std::vector<JsonNode> paramsOf(const std::string& method);
  // Waits until `count` task results are queued (10 s at most) and takes them out, in order of
  // arrival, without delivering them.
  std::vector<test_support::QueuedSignal> takeResults(std::size_t count);
  // Delivers results taken out, as the bridge would.
  void deliver(const std::vector<test_support::QueuedSignal>& results);
  // The names of the recorded events, in order.
  std::vector<std::string> eventNames();
  // Lines of the console since the test began at this level ("DBG", "WRN", "ERR") holding `text`.
  std::vector<std::string> linesAt(const std::string& level, const std::string& text);
  // Forgets what the console captured so far.
  void clearConsole();
  // ERROR lines of the console that hold `text`.
  std::vector<std::string> errorLines(const std::string& text);

  std::filesystem::path dataDirectory;
  std::shared_ptr<backend::EventEmitter> bus;
  backend::Lifetime lifetime;  // the fixture's registrations on the bus
  std::shared_ptr<core::tasks::ThreadPool> pool;
  // The recorded events, in order: name and argument.
  std::vector<std::pair<std::string, backend::ArgsPtr>> events;

 private:
  std::size_t callsSeen_ = 0;
};

}  // namespace services::testing
