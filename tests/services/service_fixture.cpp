/*
 * Gives service tests their surroundings: one shared fake bridge, a fresh configuration over the
 * test's data folder, an event bus and a small worker pool. Work done by the pool ends up as
 * queued signals on the bridge, and it reaches a service's slots when a test delivers it, either
 * in one step or by taking the results out and handing them back later. Backend calls and bus
 * events pile up during a test, and mark() sets the point from which the call and event queries
 * look. SetUp() has to run before the other helpers, since they rely on the bus, the folder and
 * the base fixture.
 */
#include "service_fixture.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "backend/lib_bindings.h"
#include "core/config/fake_process.h"
#include "core/config/runtime_values.h"
#include "dispatch/class_info.h"
#include "global/global_singleton.h"
#include "global/local_account_settings.h"

namespace services::testing {

test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

// fake() is called first so that the bridge exists before the meta-object is built on it. The
// builder takes a list, hence the array of one.
void ServiceTest::declare(const dispatch::ClassInfo& info) {
  fake();
  const dispatch::ClassInfo* const classes[] = {&info};
  dispatch::buildMetaObjects(classes);
}

// configure() reads dataDirectory, so the folder is set before it. The bridge's call record is
// cleared last, which keeps calls made during set-up out of a test's counts.
void ServiceTest::SetUp() {
  backend::testing::CallsTest::SetUp();
  fake();
  dataDirectory = dataFolder.parent_path();
  configure();
  bus = std::make_shared<backend::EventEmitter>();
  pool = core::tasks::newThreadPool(2);
  fake().clearCalls();
}

// The pool is torn down before the queued signals are delivered, and the bridge's errors are
// compared after that, so an error raised by a late delivery still fails the test.
void ServiceTest::TearDown() {
  core::tasks::teardown(*pool);
  fake().deliverSignals();
  global::instanceSlot<global::LocalAccountSettings>().reset();
  EXPECT_EQ(fake().errors(), std::vector<std::string>{});
  backend::testing::CallsTest::TearDown();
}

// The data directory argument goes first and the caller's arguments follow it. With args {"--x"}
// the process sees "--dataDir=<folder>" and then "--x". A test may call this again to replace the
// configuration made by SetUp().
void ServiceTest::configure(const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env) {
  core::config::testing::FakeProcess process;
  process.env = env;
  std::vector<std::string> all = {"--dataDir=" + dataDirectory.string()};
  all.insert(all.end(), args.begin(), args.end());
  core::config::initRuntimeConfig(process.context(all));
  // The per-profile settings object is made over the configured folder on first use.
  global::instanceSlot<global::LocalAccountSettings>().reset();
}

// Expects exactly one signal after the login. With none, the expectation fails and an empty string
// comes back, so the JSON lookup below is not tried on an empty list.
std::string ServiceTest::logIn(const std::string& hashedPassword) {
  const JsonNode create = {{"rootDataDir", dataFolder.string() + "/"},
                           {"password", hashedPassword},
                           {"kdfIterations", 256000}};
  backend::takeLibraryText(CreateAccountAndLogin(create.dump().c_str()));
  const auto received = signals();
  EXPECT_EQ(received.size(), 1u);
  if (received.empty()) return {};
  return received.back()["event"]["account"]["key-uid"].get<std::string>();
}

void ServiceTest::record(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    // The handler keeps its own std::string, because the view may point at text that is gone by
    // the time the event fires. It also holds `this`, so the registration is tied to the fixture's
    // lifetime member.
    bus->on(name, backend::newUuid(), lifetime,
            [this, name = std::string(name)](const backend::ArgsPtr& args) {
              events.emplace_back(name, args);
            });
  }
}

// Polls once a millisecond. One queued result is enough to end the wait, so use takeResults() when
// a test depends on several. The assertion leaves only this function; the calling test runs on.
void ServiceTest::deliverTaskResults() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fake().queuedSignals().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(fake().queuedSignals().empty()) << "no task result arrived";
  fake().deliverSignals();
}

std::vector<JsonNode> ServiceTest::requestsTo(const std::string& exportName) {
  std::vector<JsonNode> out;
  for (const auto& text : arguments(exportName)) out.push_back(JsonNode::parse(text));
  return out;
}

// Counts from the whole call record, not from the last mark(). A call whose export and method both
// match adds one.
std::size_t ServiceTest::countOf(const std::string& exportOrMethod) {
  std::size_t count = 0;
  for (const auto& call : calls())
    if (call["export"] == exportOrMethod || call["method"] == exportOrMethod) ++count;
  return count;
}

// Calls are not erased; only the starting index for methods() and paramsOf() moves. After 12
// calls, the next call recorded is the first one those two report.
void ServiceTest::mark() {
  callsSeen_ = calls().size();
  events.clear();
}

std::vector<std::string> ServiceTest::methods() {
  return methodsFrom(callsSeen_);
}

std::vector<JsonNode> ServiceTest::paramsOf(const std::string& method) {
  return paramsFrom(callsSeen_, method);
}

// Empties the queue even if more or fewer than `count` results are there. A mismatch fails the
// expectation, but what arrived is still returned.
std::vector<test_support::QueuedSignal> ServiceTest::takeResults(std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fake().queuedSignals().size() < count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto results = fake().takeSignals();
  EXPECT_EQ(results.size(), count) << "task results that arrived";
  return results;
}

// Calls each receiver's slot in the order of the list, so a test can reorder or drop results
// before passing them in.
void ServiceTest::deliver(const std::vector<test_support::QueuedSignal>& results) {
  for (const auto& result : results)
    fake().callSlot(result.receiver, result.slot, {result.payload});
}

std::vector<std::string> ServiceTest::eventNames() {
  std::vector<std::string> out;
  for (const auto& [name, args] : events) out.push_back(name);
  return out;
}

std::vector<std::string> ServiceTest::linesAt(const std::string& level, const std::string& text) {
  std::vector<std::string> out;
  for (const auto& line : consoleLinesWith(text))
    if (line.starts_with(level)) out.push_back(line);
  return out;
}

// Flushing first keeps buffered text from landing in the file after it is cut. Rewinding is needed
// too: a write at the old offset would leave a gap of zero bytes at the front.
void ServiceTest::clearConsole() {
  std::fflush(console);
  ASSERT_EQ(::ftruncate(::fileno(console), 0), 0);
  std::rewind(console);
}

std::vector<std::string> ServiceTest::errorLines(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& line : consoleLinesWith(text))
    if (line.starts_with("ERR")) out.push_back(line);
  return out;
}

}  // namespace services::testing
