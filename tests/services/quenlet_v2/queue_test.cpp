// The card request queue: requests posted at once, replies matched by request id, each
// callback run once on the UI thread.
#include <thread>

#include "core/tasks/start.h"
#include "service_fixture.h"
#include "services/quenlet_v2/queued_async_calls.h"
#include "services/quenlet_v2/task_args.h"

namespace services::quenlet_v2::testing {
namespace {

using Json = test_support::CardSession::Json;

// Holds what a callback was given by value, because the callback's own parameters are references
// that need not outlive the call.
struct Answer {
  JsonNode reply;
  std::string error;
};

using CardQueue = ServiceTest;

// The first request's reply is held back 400 ms, so the second one's arrives before it. Matching
// replies to callbacks by arrival order would swap the two answers.
TEST_F(CardQueue, RepliesInReverseOrderReachTheirOwnCallbacks) {
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"aa"})"), 0);
  standin_card_delay_reply("GetQuenletMetadata", 400);
  standin_card_script_reply("GetQuenletMetadata", R"({"result":{"name":"first"},"error":null})");
  standin_card_script_reply("FactoryResetQuenlet", R"({"result":"second","error":null})");
  std::vector<std::pair<int, Answer>> answers;
  // The number is captured by value, since the parameter is gone by the time the inner callback
  // runs. The list is captured by reference and so must outlive both deliveries.
  auto record = [&](int which) {
    return [&answers, which](const JsonNode& reply, const std::string& error) {
      answers.push_back({which, {reply, error}});
    };
  };
  service->queueAsyncCall(QuenletAction::GetQuenletMetadata, JsonNode::object(), record(1));
  service->queueAsyncCall(QuenletAction::FactoryResetQuenlet, JsonNode::object(), record(2));
  // An entry stays pending until its result is delivered on this thread, so the count is 2 even if
  // a worker has already finished.
  EXPECT_EQ(service->pendingRequests(), 2u);
  // Each call waits for one queued result: the first brings the quick reply, the second waits out
  // the delay.
  deliver();
  deliver();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, 2);
  EXPECT_EQ(answers[0].second.reply["result"], "second");
  EXPECT_EQ(answers[1].first, 1);
  EXPECT_EQ(answers[1].second.reply["result"]["name"], "first");
  EXPECT_EQ(answers[1].second.error, "");
  EXPECT_EQ(service->pendingRequests(), 0u);
}

// The first reply removes the entry for its request id, which is what keeps a callback from
// running twice.
TEST_F(CardQueue, AResultThatComesTwiceIsAnUnexpectedRequestId) {
  standin_card_script_reply("Sign", R"({"result":null,"error":null})");
  int runs = 0;
  service->queueAsyncCall(QuenletAction::Sign, JsonNode::object(),
                          [&](const JsonNode&, const std::string&) { ++runs; });
  deliver(1);
  ASSERT_EQ(runs, 1);
  // A fresh service numbers its first request 1, so this repeats the result that was just
  // delivered. The result after it has no requestId at all and is logged in the same way.
  const std::string again = R"({"requestId":1,"response":"{}","error":""})";
  fake().callSlot(service->vptr(), "onAsyncResponse", {again});
  fake().callSlot(service->vptr(), "onAsyncResponse", {std::string(R"({"response":"{}"})")});
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(linesWith("ERR", "onAsyncResponse").size(), 2u);
  EXPECT_EQ(linesWith("ERR", "err=\"unexpected request id\"").size(), 2u);
}

TEST_F(CardQueue, AWorkerFailureReachesTheCallbackAsNullAndItsMessage) {
  // A login waits for a card; meanwhile a task for its request id fails on the worker.
  std::vector<Answer> answers;
  service->queueAsyncCall(QuenletAction::Login, JsonNode::object(),
                          [&](const JsonNode& reply, const std::string& error) {
                            answers.push_back({reply, error});
                          });
  ASSERT_TRUE(test_support::CardSession::waitUntilWaiting(1));
  // Built by hand with the login's request id, so the failure lands on the login's entry. The
  // unknown action makes the task itself fail on the worker, before there is any card reply to
  // hand over.
  AsyncRequestArg failing;
  failing.tptr = &asyncRequestTask;
  // The object's address travels in the task argument as a 64-bit integer. Going through uintptr_t
  // makes the conversion from a pointer well defined on platforms with narrower pointers too.
  failing.vptr = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(service->vptr()));
  failing.slot = "onAsyncResponse";
  failing.requestId = 1;
  failing.action = "NoSuchAction";
  core::tasks::start(*pool, failing);
  deliver();
  ASSERT_EQ(answers.size(), 1u);
  // A null reply with a non-empty error is how a callback tells a worker failure from an answer of
  // the card.
  EXPECT_TRUE(answers[0].reply.is_null());
  EXPECT_EQ(answers[0].error, "the card library has no action NoSuchAction");
  EXPECT_EQ(service->pendingRequests(), 0u);

  // The login's own reply, once cancelled, finds no entry.
  service->cancelCurrentQuenletOperation();
  deliver(2);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(linesWith("ERR", "unexpected request id").size(), 1u);
}

// A reply that can't be parsed still counts as an answer: the callback runs with null and the
// reason, and its entry is removed. Otherwise the caller would wait forever and the pending count
// would stay up.
TEST_F(CardQueue, AReplyThatIsNotJsonStillRunsTheCallbackWithTheReason) {
  // The cast gives both list elements the type const char*; a bare nullptr next to a string
  // literal would leave the loop's type undeducible.
  for (const char* reply : {static_cast<const char*>(nullptr), "not json"})
    standin_card_script_reply("Sign", reply);
  std::vector<Answer> answers;
  // Either request may take either scripted reply, depending on which worker is first. The checks
  // below are therefore the same for both answers.
  for (int i = 0; i < 2; ++i)
    service->queueAsyncCall(QuenletAction::Sign, JsonNode::object(),
                            [&](const JsonNode& reply, const std::string& error) {
                              answers.push_back({reply, error});
                            });
  deliver(2);
  ASSERT_EQ(answers.size(), 2u);
  for (const auto& answer : answers) {
    EXPECT_TRUE(answer.reply.is_null());
    EXPECT_EQ(answer.error.rfind("invalid card reply: ", 0), 0u) << answer.error;
    // Something must follow the prefix, so the cause of the failure is passed on and not just its
    // kind.
    EXPECT_GT(answer.error.size(), std::string("invalid card reply: ").size());
  }
  EXPECT_EQ(service->pendingRequests(), 0u);
  // The callback has been told of the failure, so the slot does not log it as an error of its own.
  EXPECT_TRUE(linesWith("ERR", "onAsyncResponse").empty());
}

// The exception must stop inside the slot, or it would come out of deliver and end the test. The
// entry is gone although the callback failed, so it can't be run again.
TEST_F(CardQueue, AFailingCallbackIsLoggedAndItsEntryIsGone) {
  standin_card_script_reply("Sign", R"({"result":1})");
  service->queueAsyncCall(
      QuenletAction::Sign, JsonNode::object(),
      [](const JsonNode&, const std::string&) { throw core::ValueError("callback broke"); });
  deliver();
  EXPECT_EQ(service->pendingRequests(), 0u);
  EXPECT_EQ(linesWith("ERR", "err=\"callback broke\"").size(), 1u);
}

// A login with no card inserted blocks a worker inside the card library. Releasing the service has
// to end that wait, because a pool can't join a worker that is still blocked.
TEST_F(CardQueue, ReleasingTheServiceEndsACardWaitSoThePoolCanFinish) {
  service->loginWithQuenlet("0xkey", "123456", "", false);
  ASSERT_TRUE(test_support::CardSession::waitUntilWaiting(1));
  service->release();
  // Polls for up to ten seconds, 2000 times 5 ms, since the worker leaves the wait at some point
  // after release returns.
  for (int i = 0; i < 2000 && standin_card_waiting() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(standin_card_waiting(), 0);
  // The ended login still queues its result, but the object it is addressed to is gone. It counts
  // as zero slots reached, and no login event is emitted.
  EXPECT_EQ(deliver(1), 0u);  // the result reaches no one
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::quenlet_v2::testing
