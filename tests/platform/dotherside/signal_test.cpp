// Cross-thread slot calls (dos_signal), connections by signature text, timers.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <thread>

#include "bridge_test_support.h"

namespace {

using namespace bridge_test;

// Checks that calls sent with dos_signal, queued connections and timers reach their slots on the
// thread that runs the event loop. The tests build receivers on the meta-object made here once and
// then shared, queue some calls, and pump the event loop until the expected number has been
// recorded. Worker threads are joined before that pumping, so everything they sent is already
// queued. Where nothing more may arrive, a test pumps a little longer before it checks the count
// again.
void* receiverMeta() {
  static void* meta = buildMeta(
      api().dos_qobject_qmetaobject(), "Service",
      {{"pair", {{"a", DosMetaTypeQString}, {"b", DosMetaTypeQString}}}},
      {{"onAsyncResult", DosMetaTypeVoid, {{"result", DosMetaTypeQString}}},
       {"onPair", DosMetaTypeVoid, {{"a", DosMetaTypeQString}, {"b", DosMetaTypeQString}}},
       {"onTimeout", DosMetaTypeVoid, {}}});
  return meta;
}

// Order is promised per sending thread only: calls of different threads may interleave freely, so
// each thread's numbers are checked on their own.
TEST(DosSignal, CallsFromManyThreadsArriveOnTheUiThreadInOrder) {
  const auto uiThread = std::this_thread::get_id();
  // Atomic because a slot run on a wrong thread would write it from there while this thread goes
  // on.
  std::atomic<bool> offThread{false};
  Probe receiver(receiverMeta(), [&](const std::string&, int, DosQVariant**) {
    if (std::this_thread::get_id() != uiThread) offThread = true;
  });
  constexpr int threads = 6;
  constexpr int perThread = 400;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < perThread; ++i) {
        // Thread 3's call 17 sends "3:17", which the check below splits at the colon again.
        std::string payload = std::to_string(t) + ":" + std::to_string(i);
        api().dos_signal(receiver.handle(), payload.c_str(), "onAsyncResult");
      }
    });
  }
  for (auto& w : workers) w.join();
  // All 6 * 400 = 2400 calls must be in before the order is checked; a lost call fails here.
  ASSERT_TRUE(pumpUntil([&] { return receiver.calls().size() == threads * perThread; }));
  EXPECT_FALSE(offThread);
  // A missing key starts at 0, so each thread must count 0, 1, 2 and so on; a repeated or skipped
  // call shows up as a mismatch.
  std::map<int, int> next;
  for (const auto& call : receiver.calls()) {
    ASSERT_EQ(call.slot, "onAsyncResult");
    const std::string& text = call.args.at(0);
    const int t = std::stoi(text.substr(0, text.find(':')));
    const int i = std::stoi(text.substr(text.find(':') + 1));
    EXPECT_EQ(i, next[t]++) << "out of order for thread " << t;
  }
}

// Both buffers are overwritten while the call is still queued, so delivery can only succeed from
// copies taken during dos_signal.
TEST(DosSignal, CopiesBothTextsBeforeReturning) {
  Probe receiver(receiverMeta());
  char payload[] = "{\"result\":1}";
  char slot[] = "onAsyncResult";
  api().dos_signal(receiver.handle(), payload, slot);
  // The last byte is left alone, so each buffer stays a terminated string, only with the wrong
  // text.
  std::memset(payload, 'x', sizeof payload - 1);
  std::memset(slot, 'x', sizeof slot - 1);
  ASSERT_TRUE(pumpUntil([&] { return !receiver.calls().empty(); }));
  EXPECT_EQ(receiver.calls().at(0).slot, "onAsyncResult");
  EXPECT_EQ(receiver.calls().at(0).args.at(0), "{\"result\":1}");
}

// The receiver reads the text as Qt's decoding and encoding again gives it, whether or not the
// bytes go that way: invalid bytes become U+FFFD, a leading byte-order mark is dropped.
TEST(DosSignal, TheReceiverReadsTheTextAsUtf8DecodingGivesIt) {
  // U+FFFD in UTF-8.
  const std::string replacement = "\xEF\xBF\xBD";
  // In these rows each invalid byte gives its own replacement: the overlong C0 80 gives two, the
  // surrogate ED A0 80 three, F4 90 80 80 (above U+10FFFF) four, and the cut-off E2 82 two. The
  // byte-order mark goes only at the start; in the middle of a text it stays. The literal "a\xFF"
  // ends before "b" because the hex escape would otherwise take in the b as a digit.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain {\"a\":1}", "plain {\"a\":1}"},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + replacement + "b"},
      {"\x80", replacement},
      {"\xC0\x80", replacement + replacement},
      {"\xED\xA0\x80", replacement + replacement + replacement},
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
      {"cut \xE2\x82", "cut " + replacement + replacement},
      {"\xEF\xBB\xBFlead", "lead"},
      {"mid\xEF\xBB\xBF", "mid\xEF\xBB\xBF"},
  };
  Probe receiver(receiverMeta());
  // All calls are sent before any is delivered; they arrive in that order, so call i belongs to
  // case i.
  for (const auto& [sent, read] : cases)
    api().dos_signal(receiver.handle(), sent.c_str(), "onAsyncResult");
  // A null payload is read as an empty text and still counts as a call, hence the + 1 in the wait
  // below.
  api().dos_signal(receiver.handle(), nullptr, "onAsyncResult");
  ASSERT_TRUE(pumpUntil([&] { return receiver.calls().size() == std::size(cases) + 1; }));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(receiver.calls().at(i).args.at(0), cases[i].second) << "case " << i;
  EXPECT_EQ(receiver.calls().back().args.at(0), "");
}

// The Probe object outlives its released receiver, so its record can still be read after the
// handle is gone.
TEST(DosSignal, ReceiverDeletedBeforeDeliveryGetsNothing) {
  Probe kept(receiverMeta());
  auto gone = std::make_unique<Probe>(receiverMeta());
  void* goneHandle = gone->handle();
  // Calls to the two receivers alternate, and the last one goes to the kept receiver. Once its 200
  // calls are in, the queue has passed every call meant for the deleted one.
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i) {
      api().dos_signal(goneHandle, "late", "onAsyncResult");
      api().dos_signal(kept.handle(), "kept", "onAsyncResult");
    }
  });
  worker.join();
  gone->release();  // the calls are still queued
  ASSERT_TRUE(pumpUntil([&] { return kept.calls().size() == 200; }));
  // Gives a stray call time to show itself before the check for none.
  pumpFor(20);
  EXPECT_TRUE(gone->calls().empty());
  // A call to a handle that is already gone is dropped at once.
  api().dos_signal(goneHandle, "later", "onAsyncResult");
  pumpFor(20);
  EXPECT_TRUE(gone->calls().empty());
}

// Thousands of receivers made and most of them deleted in a scattered order: each one still
// alive gets its call, none of the deleted ones does.
TEST(DosSignal, ManyReceiversDeletedInAnyOrderLeaveTheOthersReachable) {
  constexpr int count = 3000;
  std::vector<std::unique_ptr<Probe>> probes;
  std::vector<void*> handles;
  for (int i = 0; i < count; ++i) {
    probes.push_back(std::make_unique<Probe>(receiverMeta()));
    handles.push_back(probes.back()->handle());
  }
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  // The fixed seed repeats the same deletion order on each run, so a failure can be reproduced.
  std::shuffle(order.begin(), order.end(), std::mt19937(98));
  std::vector<bool> alive(count, true);
  // 3000 * 2 / 3 = 2000 receivers go and 1000 stay.
  for (int n = 0; n < count * 2 / 3; ++n) {
    probes[order[n]]->release();
    alive[order[n]] = false;
  }
  std::thread worker([&] {
    // The handles of deleted receivers are used on purpose: a call to one must be dropped without
    // disturbing the rest.
    for (void* handle : handles) api().dos_signal(handle, "x", "onAsyncResult");
  });
  worker.join();
  // A sum is enough for waiting; which receiver got what is checked one by one afterwards.
  const auto received = [&] {
    int total = 0;
    for (int i = 0; i < count; ++i) total += static_cast<int>(probes[i]->calls().size());
    return total;
  };
  ASSERT_TRUE(pumpUntil([&] { return received() == count - count * 2 / 3; }));
  // The wait ends at the 1000th call, so a surplus one could still be queued.
  pumpFor(20);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(probes[i]->calls().size(), alive[i] ? 1u : 0u) << "receiver " << i;
}

// Uses the shared early probe rather than a fresh receiver, since the object has to exist before
// the application does. The call comes from a second thread, as in the tests above.
TEST(DosSignal, ObjectMadeBeforeTheApplicationReceivesCalls) {
  std::thread backend([] {
    api().dos_signal(earlyProbe().handle(), "{\"type\":\"messages.new\"}", "receiveSignal");
  });
  backend.join();
  ASSERT_TRUE(pumpUntil([] { return !earlyProbe().calls().empty(); }));
  EXPECT_EQ(earlyProbe().calls().back().args.at(0), "{\"type\":\"messages.new\"}");
}

// The valid call "y" is sent after the undeclared one and marks the point by which "x" would have
// arrived.
TEST(DosSignal, UndeclaredSlotIsNotCalled) {
  Probe receiver(receiverMeta());
  api().dos_signal(receiver.handle(), "x", "noSuchSlot");
  api().dos_signal(receiver.handle(), "y", "onAsyncResult");
  ASSERT_TRUE(pumpUntil([&] { return !receiver.calls().empty(); }));
  pumpFor(10);
  ASSERT_EQ(receiver.calls().size(), 1u);
  EXPECT_EQ(receiver.calls()[0].args.at(0), "y");
}

// The shutdown delivers the queued slot calls without the event loop: they arrive, in order,
// and every other posted event (here a queued connection's call) stays queued for the loop.
TEST(DosSignal, DeliveringTheQueuedSlotCallsLeavesOtherPostedEventsQueued) {
  Probe sender(receiverMeta());
  Probe receiver(receiverMeta());
  // The leading 2 marks a signal and the leading 1 a slot, as Qt's SIGNAL and SLOT macros write
  // them.
  ASSERT_TRUE(api().dos_qobject_connect_static(sender.handle(), "2pair(QString,QString)",
                                               receiver.handle(), "1onPair(QString,QString)",
                                               DosQueuedConnection));
  // Queued ahead of the slot calls, so the delivery below has to pass over it without running it.
  sender.emitSignal("pair");
  std::thread worker([&] {
    for (const char* payload : {"1", "2", "3"})
      api().dos_signal(receiver.handle(), payload, "onAsyncResult");
  });
  worker.join();
  // Returns how many slot calls it delivered.
  EXPECT_EQ(api().dos_deliver_queued_slot_calls(), 3);
  std::vector<std::string> payloads;
  for (const auto& call : receiver.callsTo("onAsyncResult")) payloads.push_back(call.args.at(0));
  EXPECT_EQ(payloads, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(receiver.callsTo("onPair").empty());
  // The first delivery emptied the queue of slot calls, so none is run twice.
  EXPECT_EQ(api().dos_deliver_queued_slot_calls(), 0);
  ASSERT_TRUE(pumpUntil([&] { return !receiver.callsTo("onPair").empty(); }));
  // Three slot calls and the one from the queued connection.
  EXPECT_EQ(receiver.calls().size(), 4u);
}

// The calls of one QML block run one after the other: what the first queues (a slot call from
// another thread, a queued connection's call) is not delivered inside the block, before the
// second, but by the event loop after it, in the order it was queued.
TEST(DosSignal, AQmlBlockRunsNoQueuedCallInsideIt) {
  static void* callerMeta =
      buildMeta(api().dos_qobject_qmetaobject(), "Caller",
                {{"pair", {{"a", DosMetaTypeQString}, {"b", DosMetaTypeQString}}}},
                {{"first", DosMetaTypeVoid, {}}, {"second", DosMetaTypeVoid, {}}});
  std::vector<std::string> order;  // UI thread only
  Probe receiver(receiverMeta(),
                 [&](const std::string& slot, int, DosQVariant**) { order.push_back(slot); });
  // The callback needs the caller's Probe, which is still being constructed when the lambda is
  // made. The pointer is set before the QML is loaded, and so before any slot can run.
  Probe* self = nullptr;
  Probe caller(callerMeta, [&](const std::string& slot, int, DosQVariant**) {
    order.push_back(slot);
    if (slot != "first") return;
    std::thread worker([&] { api().dos_signal(receiver.handle(), "late", "onAsyncResult"); });
    // Joining inside the slot puts the worker's call in the queue before the signal is emitted,
    // which fixes the order expected below.
    worker.join();
    self->emitSignal("pair");
  });
  self = &caller;
  ASSERT_TRUE(api().dos_qobject_connect_static(caller.handle(), "2pair(QString,QString)",
                                               receiver.handle(), "1onPair(QString,QString)",
                                               DosQueuedConnection));
  void* engine = loadQml("one_block.qml", {{"caller", caller.handle()}});
  // Loading has run the whole block, yet neither queued call has been delivered.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  ASSERT_TRUE(pumpUntil([&] { return order.size() >= 4; }));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "onAsyncResult", "onPair"}));
  api().dos_qqmlapplicationengine_delete(engine);
}

// The signatures are written with a space after the comma to connect and without it to disconnect;
// both forms must name the same connection.
TEST(ConnectStatic, QueuedConnectionBySignatureWithSpaces) {
  Probe sender(receiverMeta());
  Probe receiver(receiverMeta());
  ASSERT_TRUE(api().dos_qobject_connect_static(sender.handle(), "2pair(QString, QString)",
                                               receiver.handle(), "1onPair(QString, QString)",
                                               DosQueuedConnection));
  void* a = api().dos_qvariant_create_string("left");
  void* b = api().dos_qvariant_create_string("right");
  sender.emitSignal("pair", {a, b});
  // The variants go before the slot runs, so the queued call must hold its own copies of "left"
  // and "right".
  api().dos_qvariant_delete(a);
  api().dos_qvariant_delete(b);
  EXPECT_TRUE(receiver.calls().empty()) << "a queued slot runs from the event loop";
  ASSERT_TRUE(pumpUntil([&] { return !receiver.calls().empty(); }));
  ASSERT_EQ(receiver.calls().size(), 1u);
  EXPECT_EQ(receiver.calls()[0].slot, "onPair");
  EXPECT_EQ(receiver.calls()[0].args, (std::vector<std::string>{"left", "right"}));

  EXPECT_TRUE(api().dos_qobject_disconnect_static(sender.handle(), "2pair(QString,QString)",
                                                  receiver.handle(), "1onPair(QString,QString)"));
  // With the connection gone this signal reaches nobody, and the count stays at 1.
  sender.emitSignal("pair");
  pumpFor(20);
  EXPECT_EQ(receiver.calls().size(), 1u);
}

// Refusal is reported by a false result, both for a signal the sender's meta-object does not
// declare and for a null sender.
TEST(ConnectStatic, UnknownSignatureIsRefused) {
  Probe sender(receiverMeta());
  Probe receiver(receiverMeta());
  EXPECT_FALSE(api().dos_qobject_connect_static(sender.handle(), "2nothing()", receiver.handle(),
                                                "1onTimeout()", DosAutoConnection));
  EXPECT_FALSE(api().dos_qobject_connect_static(nullptr, "2pair(QString,QString)",
                                                receiver.handle(), "1onPair(QString,QString)",
                                                DosAutoConnection));
}

TEST(Timer, SingleShotTimeoutReachesASlotOnce) {
  Probe receiver(receiverMeta());
  void* timer = api().dos_qtimer_create();
  api().dos_qtimer_set_single_shot(timer, true);
  api().dos_qtimer_set_interval(timer, 5);
  EXPECT_TRUE(api().dos_qtimer_is_single_shot(timer));
  EXPECT_EQ(api().dos_qtimer_interval(timer), 5);
  ASSERT_TRUE(api().dos_qobject_connect_static(timer, "2timeout()", receiver.handle(),
                                               "1onTimeout()", DosQueuedConnection));
  api().dos_qtimer_start(timer);
  // Active as soon as it is started, before the event loop has run.
  EXPECT_TRUE(api().dos_qtimer_is_active(timer));
  ASSERT_TRUE(pumpUntil([&] { return !receiver.calls().empty(); }));
  // Far longer than the interval of 5, so a repeating timer would fire again and break the count
  // of one.
  pumpFor(40);
  EXPECT_EQ(receiver.callsTo("onTimeout").size(), 1u);
  // A single-shot timer becomes inactive by itself once it has fired.
  EXPECT_FALSE(api().dos_qtimer_is_active(timer));

  // Stopped before it fires: nothing.
  api().dos_qtimer_set_interval(timer, 30);
  api().dos_qtimer_start(timer);
  api().dos_qtimer_stop(timer);
  // Twice the interval of 30, so a timer that was not really stopped would have fired by now.
  pumpFor(60);
  EXPECT_EQ(receiver.callsTo("onTimeout").size(), 1u);
  api().dos_qtimer_delete(timer);
}

}  // namespace
