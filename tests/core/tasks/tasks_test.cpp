/*
 * Runs the task layer from posting to delivery against a fake bridge: a task is started on a pool
 * or run directly, its procedure finishes with a result, and the text sent through dos_signal is
 * compared or delivered to a recorder's slot. Tests that call runTask directly stay on the test's
 * thread and need no pool. Log lines are read back to check how failures are reported. The
 * quitting flag and the run counter are shared by the whole process, so the fixture clears the
 * first and each test that counts runs resets the second.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/json/records/backend.h"
#include "core/json/records/stickers.h"
#include "core/logging/log_fixture.h"
#include "core/tasks/app_closing.h"
#include "core/tasks/finish.h"
#include "core/tasks/read_ahead.h"
#include "core/tasks/slot_recorder.h"
#include "core/tasks/start.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/timer_task.h"
#include "services/chat/dto/task_results.h"
#include "services/community/dto/task_results.h"

namespace core::tasks {
namespace {

using json::JsonNode;
using json::records::RpcError;
using json::records::RpcResponse;
using tasks_test::SlotRecorder;

// Threads of this process. The first call starts and joins one thread, so that a
// runtime's own helper thread (ThreadSanitizer starts one lazily) is counted every time.
int threadCount() {
  // The initializer of a static local runs once, so later calls go straight to counting.
  static const bool warmedUp = [] {
    pid_t tid = 0;
    // The join makes the write to tid visible before it is used to build the path below.
    std::thread([&tid] { tid = gettid(); }).join();
    // A joined thread can linger in /proc for a moment; wait until it has gone.
    struct stat st;
    const std::string path = "/proc/self/task/" + std::to_string(tid);
    while (stat(path.c_str(), &st) == 0) std::this_thread::yield();
    return true;
  }();
  (void)warmedUp;
  int count = 0;
  DIR* dir = opendir("/proc/self/task");
  while (dirent* entry = readdir(dir)) {
    // Skips "." and "..", which are no threads. The calling thread has an entry of its own and is
    // counted.
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count;
}

// A joined thread can linger in /proc for a moment after pthread_join returns; wait
// for the count to settle (a thread that was never joined keeps it up for good).
void waitForThreadCount(int expected) {
  while (threadCount() != expected) std::this_thread::yield();
}

// Log lines to a temp file (both sinks open to every level), a fresh fake bridge, and
// the quitting flag clear again afterwards.
class TasksTest : public logtest::LogTest {
 protected:
  void SetUp() override {
    logtest::LogTest::SetUp();
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::TRACE);
  }
  void TearDown() override {
    // The flag outlives the test that set it. Left on, it would keep finish from sending anything
    // in the tests that follow.
    appClosing.store(false);
    logtest::LogTest::TearDown();
  }

  // Splits the console text at each CR LF. A last piece with no line end is kept, and a closing
  // line end adds no empty line: "a\r\nb" gives "a" and "b", while "a\r\n" gives only "a".
  std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    const std::string text = consoleText();
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  // Keeps the order of the log, so tests can match the first line found to the first task run.
  std::vector<std::string> linesWith(std::string_view needle) {
    std::vector<std::string> found;
    for (auto& line : logLines()) {
      if (line.find(needle) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  // Declared before the receiver, whose constructor creates its object through the bridge and
  // hooks dos_signal on this fake. Members are destroyed in reverse, so the fake also outlives the
  // receiver that refers to it.
  test_support::FakeDosApi fake;
  SlotRecorder receiver{fake};
};

// ---- task procedures used below ----

void answerWithIndex(std::string_view text) {
  // Sends back the index it was given and the thread it ran on, which is all the stress test needs
  // to find lost, repeated or misplaced work.
  auto arg = decodeTimerTaskArg(text);
  finish(*arg, JsonNode{{"reason", arg->reason}, {"tid", static_cast<int64_t>(gettid())}});
}

// Atomic because workers add to it. It keeps its value between tests, so a test sets it to 0
// before posting.
std::atomic<int> plainRuns{0};
void countRun(std::string_view) {
  plainRuns.fetch_add(1);
}
void raiseValueError(std::string_view) {
  throw core::ValueError("the card is gone");
}

// ---- posting and running ----

struct PoolSize {
  // The name becomes the last part of the generated test's name. The number goes to newThreadPool
  // unchanged.
  const char* name;
  int processors;
};

class TaskStress : public TasksTest, public ::testing::WithParamInterface<PoolSize> {};

TEST_P(TaskStress, EveryTaskRunsOnceAndItsResultReachesTheUiThread) {
  // Raised from the fixture's TRACE so that the debug line written for each started task does not
  // fill the log 10000 times.
  core::logging::setMinLevels(core::logging::LogLevel::INFO, core::logging::LogLevel::INFO);
  // Taken before the pool exists, so that coming back to this number after teardown shows that its
  // threads are gone.
  const int threadsBefore = threadCount();
  constexpr int kTasks = 10000;
  auto pool = newThreadPool(GetParam().processors);
  for (int i = 0; i < kTasks; ++i) {
    TimerTaskArg arg;  // any record will do; its reason carries the index
    arg.tptr = &answerWithIndex;
    arg.vptr = receiver.vptr();
    arg.slot = "onAsyncDone";
    arg.reason = std::to_string(i);
    start(*pool, arg);
  }
  // This counts signals, which the workers raise. The slots have not run yet at this point, and
  // the recorder's list of calls is still empty.
  receiver.waitForQueued(kTasks);
  teardown(*pool);
  waitForThreadCount(threadsBefore);

  // Runs all queued slot calls on this thread. The recorder appends to its list without a lock,
  // which works because only the delivering thread touches it.
  EXPECT_EQ(receiver.deliver(), static_cast<std::size_t>(kTasks));
  std::vector<int> seen(kTasks, 0);
  for (const auto& call : receiver.calls) {
    EXPECT_EQ(call.slot, "onAsyncDone");
    EXPECT_EQ(call.tid, gettid());  // slots run on the UI thread
    const JsonNode result = JsonNode::parse(call.payload);
    EXPECT_NE(result["tid"].get<int64_t>(), gettid());  // the work ran on a worker
    // A lost result leaves a 0 and a repeated one gives a 2, so the final check for 1 catches
    // both. An index outside 0 to 9999 makes at() throw.
    ++seen.at(std::stoi(result["reason"].get<std::string>()));
  }
  for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[i], 1) << "task " << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, TaskStress,
                         ::testing::Values(PoolSize{"TwoParticipants", 2},
                                           PoolSize{"OneProcessor", 1}, PoolSize{"Eight", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksTest, RunTaskLogsTheTypeAndThreadThenCallsTheProcedure) {
  plainRuns = 0;
  // Called directly, so the procedure runs on the test's own thread and the log must name that
  // thread's id.
  runTask(&countRun, R"({"$type":"TimerTaskArg:ObjectType","vptr":0,"slot":""})");
  runTask(&countRun, R"({"vptr":0})");  // no "$type": an empty message type
  runTask(&countRun, "[1,2]");          // JSON, not an object: runs as well
  EXPECT_EQ(plainRuns.load(), 3);
  const auto lines = linesWith("[threadpool task thread] initiating task");
  ASSERT_EQ(lines.size(), 3u);
  const std::string tid = "threadid=" + std::to_string(gettid());
  for (const auto& line : lines) {
    EXPECT_EQ(line.rfind("DBG ", 0), 0u) << line;
    EXPECT_NE(line.find(R"(topics="task-threadpool")"), std::string::npos) << line;
    EXPECT_NE(line.find(tid), std::string::npos) << line;
  }
  EXPECT_NE(lines[0].find("messageType=TimerTaskArg:ObjectType"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("messageType="), std::string::npos) << lines[1];
  // Together with the line before, this shows that the key is still logged for an argument without
  // a type, but with no type name after it.
  EXPECT_EQ(lines[1].find("messageType=TimerTaskArg"), std::string::npos) << lines[1];
}

TEST_F(TasksTest, TextThatIsNotJsonIsLoggedAndNotRun) {
  plainRuns = 0;
  runTask(&countRun, "{\"vptr\":");
  // The broken part comes after a member that looks like a secret. The log line for the failure
  // must not repeat the argument's text, or such values would end up in the log.
  runTask(&countRun, "{\"password\":\"hunter2\" x");
  EXPECT_EQ(plainRuns.load(), 0);
  const auto lines = linesWith("[threadpool task thread] parsing task arg");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("ERR ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("error="), std::string::npos) << lines[0];
  // Only the absence of the value is checked here. That the line has an error field is checked on
  // the first one.
  EXPECT_EQ(lines[1].find("hunter2"), std::string::npos) << lines[1];
  EXPECT_TRUE(linesWith("initiating task").empty());
}

TEST_F(TasksTest, AFailingTaskIsLoggedAndThePoolGoesOn) {
  plainRuns = 0;
  auto pool = newThreadPool(2);
  QObjectTaskArg failing;
  failing.tptr = &raiseValueError;
  QObjectTaskArg counting;
  counting.tptr = &countRun;
  // A failing task goes ahead of each counting one, so a worker that did not survive the exception
  // would leave the count below 2.
  start(*pool, failing);
  start(*pool, counting);
  start(*pool, failing);
  start(*pool, counting);
  // There is no wait before this call: the count of 2 afterwards relies on teardown letting the
  // tasks already posted run.
  teardown(*pool);
  EXPECT_EQ(plainRuns.load(), 2);
  const auto lines = linesWith("[threadpool task thread] exception");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("ERR ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(R"(topics="task-threadpool")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"(error="the card is gone")"), std::string::npos) << lines[0];
}

// A write counts as pending from its post until it has run or was dropped unrun, by its record's
// name; a read is not counted.
TEST_F(TasksTest, AWriteIsPendingUntilItRanOrWasDropped) {
  plainRuns = 0;
  auto pool = newThreadPool(2);
  TimerTaskArg write;
  write.tptr = &countRun;
  start(*pool, write, TaskKind::Write);
  start(*pool, write);
  teardown(*pool);
  EXPECT_EQ(plainRuns.load(), 2);
  // Read after teardown, when no task can still be on its way. Earlier, the count would depend on
  // how far the worker had got.
  EXPECT_EQ(pool->writes->count(), 0);
  EXPECT_EQ(pool->writes->describe(), "");

  // The one worker is held by a slow task: the writes behind it are dropped unrun.
  auto held = newThreadPool(2);
  std::atomic<bool> release{false};
  // The task's procedure is a plain function pointer, so its lambda cannot capture the local flag.
  // A static pointer can be used without a capture and leads it there.
  static std::atomic<bool>* releaseFlag = nullptr;
  releaseFlag = &release;
  TimerTaskArg slow;
  slow.tptr = [](std::string_view) {
    while (!releaseFlag->load()) std::this_thread::yield();
  };
  // The loop that follows waits until this task is really running. If it were still queued,
  // dropQueued would take it too and return 3 instead of 2.
  start(*held, slow);
  while (held->pool->runningTasks() == 0) std::this_thread::yield();
  start(*held, write, TaskKind::Write);
  start(*held, write, TaskKind::Write);
  EXPECT_EQ(held->writes->count(), 2);
  // Both writes carry the same record type, so they are listed once, with their number in
  // brackets.
  EXPECT_EQ(held->writes->describe(), "TimerTaskArg:ObjectType (2)");
  // Dropping reaches only what is queued. The slow task has started and stays with its worker.
  EXPECT_EQ(held->pool->dropQueued(), 2);
  EXPECT_EQ(held->writes->count(), 0);
  // Must come before teardown: the worker spins in the slow task until this flag is set, and its
  // thread could not end.
  release = true;
  teardown(*held);
}

// Once quitting began, a read's failure is no error of the run (the logout may have cut it
// short); a write's still is.
TEST_F(TasksTest, OnceQuittingBeganAReadsFailuresAreInfoAndAWritesStayErrors) {
  // The same text and the same failing procedure serve all three runs, so only the task kind and
  // the quitting flag can change the level.
  const char* text = R"({"$type":"QObjectTaskArg:ObjectType","vptr":0,"slot":""})";
  runTask(&raiseValueError, text, TaskKind::Read);
  appClosing.store(true);
  runTask(&raiseValueError, text, TaskKind::Read);
  runTask(&raiseValueError, text, TaskKind::Write);
  const auto lines = linesWith("[threadpool task thread] exception");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("ERR ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("INF ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("ERR ", 0), 0u) << lines[2];
  // Outside a task nothing changes.
  LOG_ERROR(core::logging::topics::taskThreadpool, "outside a task");
  // The quitting flag is still set here, and yet the line is an error. The lower level belongs to
  // a running read, not to the flag alone.
  EXPECT_EQ(linesWith("outside a task").at(0).rfind("ERR ", 0), 0u);
}

// ---- finish ----

struct FinishCase {
  // Pairs one result with the exact bytes it must turn into. The argument is passed in rather than
  // fixed, so the same cases also serve the tests where nothing may be sent.
  const char* name;
  std::function<void(const QObjectTaskArg&)> finishWith;
  const char* payload;
};

RpcResponse replyWithoutError() {
  RpcResponse r;
  r.jsonrpc = "2.0";
  r.id = 7;
  r.result = JsonNode{{"k", "v"}, {"n", 1.5}};
  return r;
}

// The result is left unset on purpose: the expected text has it as null, next to the error's code
// and message.
RpcResponse replyWithError() {
  RpcResponse r;
  r.jsonrpc = "2.0";
  r.id = -1;
  r.error = std::make_shared<RpcError>(RpcError{-32601, "method not found: x"});
  return r;
}

// The first pack fills the text fields and a sticker but leaves price and txHash alone. The second
// does nearly the reverse, so the expected text shows both set values and defaults.
json::records::StickerPacksResponse stickerPacks() {
  using json::records::StickerPackDto;
  using json::records::StickerPackStatus;
  StickerPackDto cats;
  cats.id = "7";
  cats.name = "Cats";
  cats.author = "A \"B\"";
  cats.preview = "ipfs://p";
  cats.stickers = {{"h1", "7", "https://s/1"}};
  cats.thumbnail = "t";
  cats.status = StickerPackStatus::Installed;
  StickerPackDto priced;
  priced.id = "8";
  // Written as hexadecimal text, not as a JSON number: 1000000000000000000 becomes
  // "0xde0b6b3a7640000", and the first pack's unset price becomes "0x0".
  priced.price = core::types::parseDecimal("1000000000000000000");
  priced.txHash = "0xab";
  return {{cats, priced}, ""};
}

using services::community::CommunityMemberResult;
using services::community::CommunityRequestResult;

const FinishCase kFinishCases[] = {
    {"Document",
     [](const QObjectTaskArg& a) {
       finish(a, JsonNode{{"b", true}, {"a", JsonNode::array({1, nullptr, "q\"\n\x1f"})}});
     },
     R"({"b":true,"a":[1,null,"q\"\n\u001f"]})"},
    {"RpcResponse", [](const QObjectTaskArg& a) { finish(a, replyWithoutError()); },
     R"({"jsonrpc":"2.0","result":{"k":"v","n":1.5},"id":7,"error":null})"},
    {"RpcResponseWithError", [](const QObjectTaskArg& a) { finish(a, replyWithError()); },
     R"({"jsonrpc":"2.0","result":null,"id":-1,"error":{"code":-32601,"message":"method not found: x"}})"},
    {"CommunityRequest",
     [](const QObjectTaskArg& a) {
       finish(a, CommunityRequestResult{"0xc0", "r1", replyWithoutError(), ""});
     },
     R"({"communityId":"0xc0","requestId":"r1","response":{"jsonrpc":"2.0","result":{"k":"v","n":1.5},"id":7,"error":null},"error":""})"},
    {"CommunityMember",
     [](const QObjectTaskArg& a) {
       finish(a, CommunityMemberResult{"0xc0", "0x04ab", replyWithError(), "failed"});
     },
     R"({"communityId":"0xc0","pubKey":"0x04ab","response":{"jsonrpc":"2.0","result":null,"id":-1,"error":{"code":-32601,"message":"method not found: x"}},"error":"failed"})"},
    {"PackInstalled",
     [](const QObjectTaskArg& a) {
       finish(a, json::records::StickerPackInstalledResponse{"12", true});
     },
     R"({"packId":"12","installed":true})"},
    // A reply's result handed on unread goes byte for byte as the backend wrote it.
    {"RawReply",
     [](const QObjectTaskArg& a) {
       // Parsing this text and writing it again would lose the spaces around the colon and the
       // last zero of 1.50, so a byte comparison shows that it was passed through.
       finish(a,
              json::records::RawReplyResult{
                  {"2.0", json::RawValue{R"([{"id":"x", "n" : 1.50,"t":"\u00e9"}])"}, 7, nullptr},
                  ""});
     },
     R"({"response":{"jsonrpc":"2.0","result":[{"id":"x", "n" : 1.50,"t":"\u00e9"}],"id":7,"error":null},"error":""})"},
    {"ActiveChats",
     [](const QObjectTaskArg& a) {
       finish(a, services::chat::ActiveChatsResult{json::RawValue{"[]"}, nullptr});
     },
     R"({"chats":[],"error":null})"},
    // A reply without a result hands on null.
    {"ActiveChatsWithoutResult",
     [](const QObjectTaskArg& a) { finish(a, services::chat::ActiveChatsResult{}); },
     R"({"chats":null,"error":null})"},
    {"CommunitiesLoad",
     [](const QObjectTaskArg& a) {
       // Only two parts are filled. The other raw parts come out as null, while the error, a
       // string, comes out as "".
       services::community::CommunitiesLoadResult loaded;
       loaded.communities = json::RawValue{R"({"jsonrpc":"2.0","result":[],"id":3,"error":null})"};
       loaded.settings = json::RawValue{R"({"error":"refused"})"};
       finish(a, loaded);
     },
     R"({"tags":null,"communities":{"jsonrpc":"2.0","result":[],"id":3,"error":null},"settings":{"error":"refused"},"nonAprrovedRequestsToJoin":null,"collapsedCommunityCategories":null,"error":""})"},
    {"StickerPacks", [](const QObjectTaskArg& a) { finish(a, stickerPacks()); },
     R"({"packs":[{"id":"7","name":"Cats","author":"A \"B\"","price":"0x0","preview":"ipfs://p","stickers":[{"hash":"h1","packId":"7","url":"https://s/1"}],"thumbnail":"t","status":"Installed","txHash":""},{"id":"8","name":"","author":"","price":"0xde0b6b3a7640000","preview":"","stickers":[],"thumbnail":"","status":"Available","txHash":"0xab"}],"error":""})"},
};

TEST_F(TasksTest, FinishWritesEachResultByteExact) {
  QObjectTaskArg arg;
  arg.vptr = receiver.vptr();
  arg.slot = "onAsyncLoaded";
  for (const auto& c : kFinishCases) {
    // Cleared in each round, so that the single call expected below belongs to this case and not
    // to the one before.
    fake.clearCalls();
    c.finishWith(arg);
    const auto calls = fake.callsTo("dos_signal");
    ASSERT_EQ(calls.size(), 1u) << c.name;
    // The three arguments of the signal are the receiver, the text and the slot name, in that
    // order.
    EXPECT_EQ(calls[0].args[0], test_support::FakeValue(static_cast<const void*>(receiver.handle)))
        << c.name;
    EXPECT_EQ(calls[0].args[1], test_support::FakeValue(std::string(c.payload))) << c.name;
    EXPECT_EQ(calls[0].args[2], test_support::FakeValue(std::string("onAsyncLoaded"))) << c.name;
  }
}

TEST_F(TasksTest, FinishSendsNothingWhileQuittingOrWithoutReceiver) {
  QObjectTaskArg none;
  // The slot name is given and the receiver stays 0, so the missing receiver alone must stop the
  // sending.
  none.slot = "onAsyncLoaded";
  for (const auto& c : kFinishCases) c.finishWith(none);
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);

  QObjectTaskArg arg;
  arg.vptr = receiver.vptr();
  // Returns what the flag was before the call: false the first time and true from then on.
  EXPECT_FALSE(setAppClosing());
  EXPECT_TRUE(setAppClosing());
  for (const auto& c : kFinishCases) c.finishWith(arg);
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
}

TEST_F(TasksTest, AnEmptySlotNameStillSends) {
  QObjectTaskArg arg;
  // The receiver decides whether something is sent. An empty slot name is passed on as it is.
  arg.vptr = receiver.vptr();
  finish(arg, JsonNode::object());
  const auto calls = fake.callsTo("dos_signal");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], test_support::FakeValue(std::string("{}")));
  EXPECT_EQ(calls[0].args[2], test_support::FakeValue(std::string("")));
}

// ---- results read ahead on the worker ----

struct Chats {
  std::vector<std::string> ids;
};

// Throws when "ids" is missing or holds something other than strings. The tests for failed
// readings depend on both.
Chats readIds(std::string_view text) {
  const JsonNode tree = JsonNode::parse(text);
  Chats out;
  for (const auto& id : tree.at("ids")) out.ids.push_back(id.get<std::string>());
  return out;
}

class ReadAheadTest : public TasksTest {
 protected:
  // The text the slot received for the last result.
  std::string sent() {
    // Calls add up within a test, so the newest one is taken. This lets a test finish several
    // results in a row and get each one's own text.
    const auto calls = fake.callsTo("dos_signal");
    if (calls.empty()) return {};
    return std::get<std::string>(calls.back().args[1]);
  }
  std::string finishIds(const JsonNode& result) {
    QObjectTaskArg arg;
    arg.vptr = receiver.vptr();
    arg.slot = "onAsyncLoaded";
    // Runs on the test's thread: the reading, the keeping of its value and the signal are all done
    // when this returns.
    finishReadAhead(arg, result, readIds);
    return sent();
  }
};

TEST_F(ReadAheadTest, TheSlotTakesWhatTheWorkerReadOnceAndTheTextStaysWhole) {
  const std::string text = finishIds(JsonNode{{"ids", {"a", "b"}}});
  // The id goes in as the first member and the result's own members follow unchanged:
  // {"ids":["a","b"]} becomes {"readAhead":N,"ids":["a","b"]}, where N is the id.
  ASSERT_TRUE(text.starts_with("{\"readAhead\":")) << text;
  EXPECT_TRUE(text.ends_with(",\"ids\":[\"a\",\"b\"]}")) << text;
  // The text alone still reads as the result.
  EXPECT_EQ(readIds(text).ids, (std::vector<std::string>{"a", "b"}));

  // The value is found by the id in the text and handed over, so a second request with the same
  // text gets nothing.
  const auto taken = takeReadAhead<Chats>(text);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(takeReadAhead<Chats>(text).has_value()) << "taken twice";
}

TEST_F(ReadAheadTest, AValueOfAnotherTypeIsGivenUp) {
  const std::string text = finishIds(JsonNode{{"ids", {"a"}}});
  // Asking with the wrong type uses the value up as well, so the right type finds nothing on the
  // next line.
  EXPECT_FALSE(takeReadAhead<std::string>(text).has_value());
  EXPECT_FALSE(takeReadAhead<Chats>(text).has_value());
}

TEST_F(ReadAheadTest, AReadingThatFailsLeavesTheTextAsItIs) {
  // Numbers where strings are expected make readIds throw. The result must still be sent, without
  // an id, because nothing was kept for it.
  const JsonNode result = {{"ids", {1, 2}}};
  EXPECT_EQ(finishIds(result), result.dump());
  EXPECT_FALSE(takeReadAhead<Chats>(sent()).has_value());
  // An empty result is an object too.
  const std::string empty = finishIds(JsonNode::object());
  EXPECT_EQ(empty, "{}");  // no "ids": the reading fails
}

TEST_F(ReadAheadTest, OnlyTheNewestValuesAreKept) {
  std::vector<std::string> texts;
  // Runs one round more than the number kept, so exactly the first value is pushed out and the
  // loop below must find all the others.
  for (std::size_t i = 0; i <= kReadAheadKept; ++i)
    texts.push_back(finishIds(JsonNode{{"ids", {std::to_string(i)}}}));
  EXPECT_FALSE(takeReadAhead<Chats>(texts.front()).has_value());
  for (std::size_t i = 1; i < texts.size(); ++i) {
    const auto taken = takeReadAhead<Chats>(texts[i]);
    ASSERT_TRUE(taken.has_value()) << i;
    EXPECT_EQ(taken->ids.at(0), std::to_string(i));
  }
}

TEST_F(ReadAheadTest, TextsThatNameNothingKeptTakeNothing) {
  const std::string kept = finishIds(JsonNode{{"ids", JsonNode::array()}});
  // The opening {"readAhead": is 13 characters long, so the id runs from index 13 to the first
  // comma. In {"readAhead":5,"ids":[]} the comma is at 14, which leaves "5".
  const std::string id = kept.substr(13, kept.find(',') - 13);
  // Most of these are one step away from a valid text: an id of 0, a letter after the id, a
  // missing closing brace, a number too large for 64 bits, a space before the id or the brace,
  // another member name. They are tried while the value is still kept, so an accepted one would be
  // noticed.
  const std::vector<std::string> texts = {"{}",
                                          "[1]",
                                          "",
                                          "{\"readAhead\":0}",
                                          "{\"readAhead\":x}",
                                          "{\"readAhead\":" + id + "x}",
                                          "{\"readAhead\":" + id,
                                          "{\"readAhead\":99999999999999999999999}",
                                          "{\"readAhead\": " + id + "}",
                                          "{\"other\":" + id + "}",
                                          " {\"readAhead\":" + id + "}"};
  for (const std::string& text : texts) {
    EXPECT_FALSE(takeReadAhead<Chats>(text).has_value()) << text;
  }
  // Shows that none of the texts above used the value up, and that the id alone is enough, without
  // the result's members after it.
  EXPECT_TRUE(takeReadAhead<Chats>("{\"readAhead\":" + id + "}").has_value());
}

TEST_F(ReadAheadTest, NothingIsSentOrKeptWhileQuitting) {
  EXPECT_FALSE(setAppClosing());
  QObjectTaskArg arg;
  arg.vptr = receiver.vptr();
  // Tells whether the reader was called at all: while quitting, even the work of reading is left
  // out.
  bool read = false;
  finishReadAhead(arg, JsonNode{{"ids", {"a"}}}, [&read](std::string_view text) {
    read = true;
    return readIds(text);
  });
  EXPECT_FALSE(read);
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
}

// ---- the timer task ----

TEST_F(TasksTest, TimerArgumentTextHasItsMembersInOrder) {
  TimerTaskArg arg;
  arg.timeoutInMilliseconds = -5;
  arg.reason = "a\"b";
  arg.slot = "onTimeout";
  EXPECT_EQ(
      encodeTimerTaskArg(arg),
      R"({"$type":"TimerTaskArg:ObjectType","timeoutInMilliseconds":-5,"reason":"a\"b","vptr":0,"slot":"onTimeout"})");
  // The largest unsigned 64-bit value does not fit a signed one, so this shows that a receiver's
  // address keeps all its bits on the way through the text.
  arg.vptr = UINT64_MAX;
  const auto back = decodeTimerTaskArg(encodeTimerTaskArg(arg));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->timeoutInMilliseconds, -5);
  EXPECT_EQ(back->reason, "a\"b");
  EXPECT_EQ(back->vptr, UINT64_MAX);
  EXPECT_EQ(back->slot, "onTimeout");
  // The text "null" gives no argument at all, while "{}" below gives one whose members have their
  // defaults.
  EXPECT_EQ(decodeTimerTaskArg("null"), nullptr);
  const auto empty = decodeTimerTaskArg("{}");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->vptr, 0u);
  EXPECT_EQ(encodeQObjectTaskArg(QObjectTaskArg{{}, 3, "onAsyncX"}),
            R"({"$type":"QObjectTaskArg:ObjectType","vptr":3,"slot":"onAsyncX"})");
}

// Builds the encoded text by hand so that runTask can be called with it directly, with no pool or
// thread involved.
std::string timerText(int64_t timeout, std::string reason, uint64_t vptr) {
  TimerTaskArg arg;
  arg.tptr = &timerTask;
  arg.timeoutInMilliseconds = timeout;
  arg.reason = std::move(reason);
  arg.vptr = vptr;
  arg.slot = "onTimeout";
  return encodeTimerTaskArg(arg);
}

TEST_F(TasksTest, TimerWithoutWaitCallsTheSlotWithItsReason) {
  runTask(&timerTask, timerText(0, "checked", receiver.vptr()));
  // A negative timeout behaves like 0 here: no failure, and the slot is still called. The reason
  // is sent as it is, without JSON quotes, so an empty one arrives as an empty text.
  runTask(&timerTask, timerText(-1, "", receiver.vptr()));
  const auto calls = fake.callsTo("dos_signal");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[1], test_support::FakeValue(std::string("checked")));
  EXPECT_EQ(calls[0].args[2], test_support::FakeValue(std::string("onTimeout")));
  EXPECT_EQ(calls[1].args[1], test_support::FakeValue(std::string("")));
}

TEST_F(TasksTest, TimerBeyondTheSignedIntRangeFailsAndCallsNothing) {
  // 2147483648 is one more than the largest 32-bit signed int, 2147483647. It fits the argument's
  // 64-bit field, so the failure comes from the timer and not from reading the text.
  runTask(&timerTask, timerText(2147483648, "late", receiver.vptr()));
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
  const auto lines = linesWith("[threadpool task thread] exception");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("value out of range: 2147483648"), std::string::npos) << lines[0];
}

TEST_F(TasksTest, TimerDeliversNothingWithoutReceiverOrWhileQuitting) {
  runTask(&timerTask, timerText(0, "x", 0));
  // The second run has a receiver and a valid timeout, so only the flag set here can stop its
  // signal.
  setAppClosing();
  runTask(&timerTask, timerText(1, "x", receiver.vptr()));
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
}

TEST_F(TasksTest, UnreadableTimerTextFailsTheTask) {
  // This is valid JSON, so it passes the check in runTask and the procedure is called. The wrong
  // type shows up only when the argument is decoded, hence the "exception" line rather than the
  // "parsing" one.
  runTask(&timerTask, R"({"timeoutInMilliseconds":"soon","vptr":1})");
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
  const auto lines = linesWith("[threadpool task thread] exception");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("number expected"), std::string::npos) << lines[0];
}

TEST_F(TasksTest, FailuresWithoutAMessageAreLoggedByTheirKind) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"timeoutInMilliseconds":9223372036854775808,"vptr":1})", "error=IntOverflowError"},
      {R"({"timeoutInMilliseconds":1,"vptr":-1})", "error=UnexpectedTokenError"},
  };
  for (const auto& c : cases) {
    runTask(&timerTask, c.text);
    const auto lines = linesWith("[threadpool task thread] exception");
    ASSERT_FALSE(lines.empty()) << c.text;
    // The log keeps the lines of earlier rounds, so the newest one belongs to this case. The total
    // is checked after the loop.
    EXPECT_NE(lines.back().find(c.error), std::string::npos) << lines.back();
  }
  EXPECT_EQ(linesWith("[threadpool task thread] exception").size(), 2u);
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);

  // The parse branch says where it failed.
  runTask(&timerTask, R"({"a":tru})");
  const auto parsing = linesWith("[threadpool task thread] parsing task arg");
  ASSERT_EQ(parsing.size(), 1u);
  EXPECT_NE(parsing[0].find(R"(error="invalid boolean value at 1:6")"), std::string::npos)
      << parsing[0];
}

TEST_F(TasksTest, PostedTimerReachesTheSlotOnTheUiThread) {
  auto pool = newThreadPool(2);
  TimerTaskArg arg;
  arg.tptr = &timerTask;
  arg.vptr = receiver.vptr();
  arg.slot = "onTimeout";
  arg.timeoutInMilliseconds = 5;
  arg.reason = "r";
  start(*pool, arg);
  // Blocks until the worker has raised the signal, which takes at least the timer's 5
  // milliseconds. The slot itself runs later, in deliver(), on this thread.
  receiver.waitForQueued(1);
  teardown(*pool);
  ASSERT_EQ(receiver.deliver(), 1u);
  EXPECT_EQ(receiver.calls[0].slot, "onTimeout");
  EXPECT_EQ(receiver.calls[0].payload, "r");
  EXPECT_EQ(receiver.calls[0].tid, gettid());
}

}  // namespace
}  // namespace core::tasks
