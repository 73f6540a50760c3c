/*
 * Checks the wrappers that turn a thrown failure into a value, a log record or a finished task.
 * Ordinary failures, such as RpcException, ValueError or a standard runtime error, are caught and
 * handed to a handler, logged, or sent as the task's JSON answer. Program faults, here TestDefect
 * and std::bad_alloc, must pass through each form untouched. The first tests call the wrappers
 * directly, the logging test reads captured console lines, and the FinishGuarded tests read the
 * payloads that a fake bridge recorded.
 */
#include "backend/guarded.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "core/error.h"
#include "core/tasks/slot_recorder.h"
#include "services/community/dto/task_results.h"
#include "support/console_capture.h"
#include "support/fake_dos_api.h"

namespace backend {
namespace {

using core::json::JsonNode;
using core::logging::LogLevel;

// Derives straight from core::Error and stands for a program fault: the wrappers must let it out,
// while RpcException, ValueError and KeyError are turned into results.
MIRVOK_DECLARE_ERROR(TestDefect, core::Error);

std::vector<std::string> errorLines(test_support::ConsoleCapture& console) {
  std::vector<std::string> errors;
  for (const auto& line : console.lines())
    if (line.rfind("ERR ", 0) == 0) errors.push_back(line);
  return errors;
}

// What each failure becomes at the boundary: its kind and never-empty text.
struct FailureCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*raise)();
  const char* kind;
  const char* text;
};

// Two rows show the fallbacks. An empty message is replaced by the kind, so KeyError("") reads
// "KeyError", and a standard exception is reported under the kind "Exception" instead of its C++
// type.
const FailureCase kOrdinaryFailures[] = {
    {"RpcException", [] { throw RpcException("method not found: x"); }, "RpcException",
     "method not found: x"},
    {"ValueError", [] { throw core::ValueError("key not found: id"); }, "ValueError",
     "key not found: id"},
    {"EmptyMessage", [] { throw core::KeyError(""); }, "KeyError", "KeyError"},
    {"StandardException", [] { throw std::runtime_error("plain"); }, "Exception", "plain"},
};

TEST(Guarded, AnOrdinaryFailureBecomesTheResult) {
  for (const auto& c : kOrdinaryFailures) {
    // The handler's parameters choose the form: one string receives the text alone, two receive
    // the kind and then the text. For the first row that gives "failed: method not found: x" and
    // "RpcException/method not found: x".
    const std::string byText = guarded(
        [&]() -> std::string {
          c.raise();
          return "ran through";
        },
        [](const std::string& text) { return "failed: " + text; });
    EXPECT_EQ(byText, std::string("failed: ") + c.text) << c.name;
    const std::string byKind = guarded(
        [&]() -> std::string {
          c.raise();
          return "ran through";
        },
        [](const std::string& kind, const std::string& text) { return kind + "/" + text; });
    EXPECT_EQ(byKind, std::string(c.kind) + "/" + c.text) << c.name;
  }
  // Work that succeeds has its value returned unchanged, and the handler's -1 is not used.
  EXPECT_EQ(guarded([] { return 7; }, [](const std::string&) { return -1; }), 7);
}

TEST(Guarded, ProgramFaultsPassEveryForm) {
  const auto fault = [] { throw TestDefect("assertion failed"); };
  const auto noMemory = [] { throw std::bad_alloc(); };
  int handled = 0;
  const auto count = [&](const std::string&) { ++handled; };
  EXPECT_THROW(guarded(fault, count), TestDefect);
  EXPECT_THROW(guarded(noMemory, count), std::bad_alloc);
  EXPECT_THROW(guardedSlot(core::logging::noTopic, "onLoaded", fault), TestDefect);
  EXPECT_THROW(guardedLog(core::logging::noTopic, "Error loading", noMemory), std::bad_alloc);
  // A fault must not reach the handler on its way out, so the counter stays at zero.
  EXPECT_EQ(handled, 0);
}

TEST(Guarded, TheLoggingFormsWriteOneErrorRecord) {
  test_support::ConsoleCapture console(LogLevel::ERROR);
  // Success returns true and writes nothing, which the count of three records further down
  // confirms: four calls, three failures.
  EXPECT_TRUE(guardedSlot(core::logging::noTopic, "onLoaded", [] {}));
  EXPECT_FALSE(
      guardedSlot(core::logging::noTopic, "onLoaded", [] { throw RpcException("no such chat"); }));
  // The last argument sets the key under which the description is logged. Without it the key is
  // errDesription, as the check on errors[0] shows; log searches depend on that exact text.
  EXPECT_FALSE(guardedSlot(
      core::logging::noTopic, "onSearched", [] { throw core::ValueError("bad page"); },
      "errDescription"));
  EXPECT_FALSE(guardedLog(core::logging::noTopic, "Error marking as read",
                          [] { throw RpcException("refused"); }));
  const auto errors = errorLines(console);
  // An ASSERT, because the lines below index the three records.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("error: "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("procName=onLoaded errName=RpcException errDesription=\"no such chat\""),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("procName=onSearched errName=ValueError errDescription=\"bad page\""),
            std::string::npos)
      << errors[1];
  EXPECT_NE(errors[2].find("Error marking as read"), std::string::npos) << errors[2];
  EXPECT_NE(errors[2].find("msg=refused"), std::string::npos) << errors[2];
  // Each record names the line that called the form, not the helper.
  for (const auto& line : errors)
    EXPECT_NE(line.find("file=guarded_test.cpp:"), std::string::npos) << line;
}

class FinishGuarded : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the receiver's vptr can be taken here.
  // It and the slot name tell finishGuarded where to deliver the answer.
  FinishGuarded() {
    arg.vptr = receiver.vptr();
    arg.slot = "onAsyncDone";
  }

  std::vector<std::string> payloads() const {
    std::vector<std::string> out;
    // Argument 1 of dos_signal is the JSON text; std::get throws if the fake recorded another type
    // there.
    for (const auto& call : fake.callsTo("dos_signal"))
      out.push_back(std::get<std::string>(call.args[1]));
    return out;
  }

  // Must stay above the receiver: members are built in this order and destroyed in reverse, and
  // the receiver is constructed from the fake.
  test_support::FakeDosApi fake;
  tasks_test::SlotRecorder receiver{fake};
  core::tasks::QObjectTaskArg arg;
};

TEST_F(FinishGuarded, TheWorkOrTheFailureIsTheResult) {
  // Without a handler, a failure is sent as an object holding only "error", as the "db closed"
  // call shows.
  finishGuarded(arg, [] { return JsonNode{{"response", 1}, {"error", ""}}; });
  finishGuarded(arg, []() -> JsonNode { throw RpcException("db closed"); });
  // The work may return a record in place of JSON; it is converted before sending. The empty
  // braces are a default response, which appears in the payload with a null result and id 0.
  finishGuarded(
      arg,
      [] {
        return services::community::CommunityRequestResult{"0xc0", "r1", {}, ""};
      },
      [](const std::string& text) {
        return JsonNode{{"error", text}, {"communityId", "0xc0"}};
      });
  // The empty message again becomes the kind, so the handler receives "ValueError".
  finishGuarded(
      arg, []() -> services::community::CommunityRequestResult { throw core::ValueError(""); },
      [](const std::string& text) {
        return JsonNode{{"error", text}, {"communityId", "0xc0"}};
      });
  // Payloads are compared as text in call order, so the order of members within each object
  // matters as well.
  EXPECT_EQ(
      payloads(),
      (std::vector<std::string>{
          R"({"response":1,"error":""})", R"({"error":"db closed"})",
          R"({"communityId":"0xc0","requestId":"r1","response":{"jsonrpc":"","result":null,"id":0,"error":null},"error":""})",
          R"({"error":"ValueError","communityId":"0xc0"})"}));
}

TEST_F(FinishGuarded, AProgramFaultFinishesNothing) {
  EXPECT_THROW(finishGuarded(arg, []() -> JsonNode { throw TestDefect("index out of range"); }),
               TestDefect);
  // No answer goes to the receiver when a fault passes through, not even an error answer.
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
}

}  // namespace
}  // namespace backend
