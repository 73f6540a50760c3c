/*
 * Pins down the rules of the name-based event bus: the order of handlers, what replacing or
 * removing them does, and what happens when handlers change the bus while it is emitting. An emit
 * works through a snapshot of the handlers taken at its start, and skips those whose owner's
 * Lifetime has ended. Ids tie a registration to its place in an event and let one disconnect reach
 * several events. Most tests note the calls in a list and compare that list with the expected
 * order. The last test covers the ids themselves.
 */
#include "backend/event_emitter.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {
namespace {

struct TextArgs : Args {
  std::string text;
};

// Records which handlers ran, in order.
struct Trace {
  std::vector<std::string> calls;
  // The label is copied into the handler but the trace is held by pointer, so a Trace has to
  // outlive the emits that reach its handlers.
  Handler note(std::string label) {
    return [this, label](const ArgsPtr&) { calls.push_back(label); };
  }
};

using Calls = std::vector<std::string>;

// The same event and id registered twice is a replacement, not an addition: a2 takes the first
// place of a, and the count stays at 3.
TEST(EventEmitter, HandlersRunInRegistrationOrderAndReRegistrationKeepsItsPlace) {
  EventEmitter bus;
  Lifetime owner;
  Trace trace;
  Uuid a = newUuid(), b = newUuid(), c = newUuid();
  bus.on("e", a, owner, trace.note("a"));
  bus.on("e", b, owner, trace.note("b"));
  bus.on("e", c, owner, trace.note("c"));
  bus.on("e", a, owner, trace.note("a2"));  // replaces a in its first place
  bus.emit("e");
  EXPECT_EQ(trace.calls, (Calls{"a2", "b", "c"}));
  EXPECT_EQ(bus.handlerCount("e"), 3u);
}

TEST(EventEmitter, EveryHandlerGetsTheSameRecord) {
  EventEmitter bus;
  Lifetime owner;
  std::vector<const Args*> seen;
  bus.on("e", newUuid(), owner, [&](const ArgsPtr& a) { seen.push_back(a.get()); });
  bus.on("e", newUuid(), owner, [&](const ArgsPtr& a) {
    seen.push_back(a.get());
    auto text = argsAs<TextArgs>(a);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello");
  });
  auto args = std::make_shared<TextArgs>();
  args->text = "hello";
  bus.emit("e", args);
  // Pointers are compared, not contents, so a bus that copied the record per handler would fail
  // here.
  EXPECT_EQ(seen, (std::vector<const Args*>{args.get(), args.get()}));
  // A record of the bare base is no TextArgs, and the conversion answers with an empty pointer
  // instead of raising.
  EXPECT_FALSE(argsAs<TextArgs>(std::make_shared<Args>()));
}

TEST(EventEmitter, EmittingUnknownOrEmptiedEventsDoesNothing) {
  EventEmitter bus;
  Lifetime owner;
  bus.emit("never");
  EXPECT_FALSE(bus.hasEvent("never"));

  Trace trace;
  Uuid id = newUuid();
  bus.on("e", id, owner, trace.note("a"));
  // Takes away the sole handler, so the event keeps its name with an empty list behind it.
  bus.disconnect(id);
  bus.emit("e");
  EXPECT_TRUE(trace.calls.empty());
  EXPECT_TRUE(bus.hasEvent("e"));  // names stay once added
  bus.disconnect(newUuid());       // an id nothing holds
}

TEST(EventEmitter, EventNamesAreCaseSensitive) {
  EventEmitter bus;
  Lifetime owner;
  Trace trace;
  bus.on("signal:messages.new", newUuid(), owner, trace.note("a"));
  bus.emit("signal:Messages.new");
  EXPECT_TRUE(trace.calls.empty());
}

// The controller's handlers sit between and before others, so the removal has to close the gaps in
// both events without disturbing the order of the rest.
TEST(EventEmitter, OneIdDisconnectedFromSeveralEvents) {
  EventEmitter bus;
  Lifetime owner;
  Trace trace;
  Uuid controller = newUuid(), other = newUuid();
  bus.on("x", other, owner, trace.note("x-other-1"));
  bus.on("x", controller, owner, trace.note("x-ctrl"));
  bus.on("y", controller, owner, trace.note("y-ctrl"));
  bus.on("y", other, owner, trace.note("y-other"));
  bus.on("x", newUuid(), owner, trace.note("x-other-2"));
  bus.disconnect(controller);
  bus.emit("x");
  bus.emit("y");
  EXPECT_EQ(trace.calls, (Calls{"x-other-1", "x-other-2", "y-other"}));
}

// The first handler removes one handler and adds another while the pass is running. The snapshot
// gives first, later in the first emit; the changed list gives first, added in the second.
TEST(EventEmitter, ChangesDuringAnEmitApplyFromTheNextEmit) {
  EventEmitter bus;
  Lifetime owner;
  Trace trace;
  Uuid later = newUuid();
  bool added = false;
  bus.on("e", newUuid(), owner, [&](const ArgsPtr&) {
    trace.calls.push_back("first");
    bus.disconnect(later);  // later still runs in this pass
    // The first handler runs in both emits; without this flag it would register another handler in
    // the second one.
    if (!added) {
      added = true;
      bus.on("e", newUuid(), owner, trace.note("added"));  // runs from the next emit
    }
  });
  bus.on("e", later, owner, trace.note("later"));
  bus.emit("e");
  EXPECT_EQ(trace.calls, (Calls{"first", "later"}));
  trace.calls.clear();
  bus.emit("e");
  EXPECT_EQ(trace.calls, (Calls{"first", "added"}));
}

TEST(EventEmitter, HandlerRemovingItselfFinishesSafely) {
  EventEmitter bus;
  Lifetime owner;
  Uuid id = newUuid();
  std::string captured = "still here";
  std::string seen;
  // The text and the id are captured by copy, so they live inside the closure. If disconnecting
  // destroyed the closure while it runs, the check after it would read freed memory.
  bus.on("e", id, owner, [&bus, id, captured](const ArgsPtr&) {
    bus.disconnect(id);
    // The closure's state must survive its own removal.
    EXPECT_EQ(captured, "still here");
  });
  bus.on("e", newUuid(), owner, [&](const ArgsPtr&) { seen = "next"; });
  bus.emit("e");
  EXPECT_EQ(seen, "next");
  EXPECT_EQ(bus.handlerCount("e"), 1u);
}

TEST(EventEmitter, HandlerOfAnOwnerDeletedDuringTheEmitDoesNotRun) {
  // Stands for an object that registers a handler on itself. The handler holds a bare this
  // pointer, so running it after the object is gone would write to dead memory; the Lifetime
  // member is what lets the bus tell.
  struct Owner {
    EventEmitter& bus;
    Uuid id = newUuid();
    Lifetime lifetime;
    int runs = 0;
    explicit Owner(EventEmitter& b) : bus(b) {
      bus.on("e", id, lifetime, [this](const ArgsPtr&) { ++runs; });
    }
    // Disconnecting alone is not enough during an emit, because the snapshot still holds the
    // handler. The lifetime member ends right after this body and stops the handler from running.
    ~Owner() { bus.disconnect(id); }
  };
  EventEmitter bus;
  Lifetime test;
  std::optional<Owner> owner;
  // Registered before the owner exists, so in the pass it runs ahead of the owner's handler.
  bus.on("e", newUuid(), test,
         [&](const ArgsPtr&) { owner.reset(); });  // deletes the owner mid-pass
  owner.emplace(bus);
  bus.emit("e");  // the owner's handler is in the snapshot but must not touch it
  EXPECT_FALSE(owner.has_value());
  EXPECT_EQ(bus.handlerCount("e"), 1u);

  // A removed handler whose owner is alive still runs in that pass.
  Lifetime alive;
  Uuid kept = newUuid();
  int keptRuns = 0;
  // Removes the second handler in mid-pass while its owner lives on. The first emit still runs it
  // from the snapshot and the second no longer does, hence the 1 expected below.
  bus.on("f", newUuid(), test, [&](const ArgsPtr&) { bus.disconnect(kept); });
  bus.on("f", kept, alive, [&](const ArgsPtr&) { ++keptRuns; });
  bus.emit("f");
  bus.emit("f");
  EXPECT_EQ(keptRuns, 1);
}

TEST(EventEmitter, OnceRunsOnce) {
  EventEmitter bus;
  Lifetime owner;
  Trace trace;
  // A once handler takes its place in the order like the others and leaves the list after its run,
  // so the count ends at 1.
  bus.once("e", owner, trace.note("once"));
  bus.on("e", newUuid(), owner, trace.note("always"));
  bus.emit("e");
  bus.emit("e");
  EXPECT_EQ(trace.calls, (Calls{"once", "always", "always"}));
  EXPECT_EQ(bus.handlerCount("e"), 1u);
}

// A once handler is removed after it returns, not before it runs. The nested emit therefore finds
// it still registered and runs it a second time.
TEST(EventEmitter, OnceThatReEmitsRunsAgainInTheNestedPass) {
  EventEmitter bus;
  Lifetime owner;
  int runs = 0;
  bus.once("e", owner, [&](const ArgsPtr&) {
    // The condition stops the recursion: the second run does not emit again.
    if (++runs == 1) bus.emit("e");
  });
  bus.emit("e");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(bus.handlerCount("e"), 0u);
  bus.emit("e");
  EXPECT_EQ(runs, 2);
}

// An emit inside a handler is no queued message; it finishes before the outer pass goes on to its
// next handler.
TEST(EventEmitter, NestedEmitRunsCompletelyFirst) {
  EventEmitter bus;
  Lifetime owner;
  Trace trace;
  bus.on("outer", newUuid(), owner, [&](const ArgsPtr&) {
    trace.calls.push_back("outer-1");
    bus.emit("inner");
  });
  bus.on("outer", newUuid(), owner, trace.note("outer-2"));
  bus.on("inner", newUuid(), owner, trace.note("inner"));
  bus.emit("outer");
  EXPECT_EQ(trace.calls, (Calls{"outer-1", "inner", "outer-2"}));
}

TEST(EventEmitter, RaisingHandlerStopsThePass) {
  EventEmitter bus;
  Lifetime owner;
  Trace trace;
  bus.on("e", newUuid(), owner, trace.note("before"));
  // The exception leaves emit at once: "after" is not reached, and neither is the step that would
  // take this handler off the list.
  bus.once("e", owner, [](const ArgsPtr&) { throw std::runtime_error("boom"); });
  bus.on("e", newUuid(), owner, trace.note("after"));
  EXPECT_THROW(bus.emit("e"), std::runtime_error);
  EXPECT_EQ(trace.calls, (Calls{"before"}));
  EXPECT_EQ(bus.handlerCount("e"), 3u);  // the once wrapper stays registered
}

// Every registration names its owner: there is no form that could leave a handler running
// against a deleted owner.
template <class Bus>
concept RegistersWithoutAnOwner = requires(Bus& bus, Handler handler, Uuid id) {
  // The concept holds if one of the three calls without a Lifetime would compile. Because the bus
  // is a template parameter, a call that does not compile makes the condition false instead of
  // breaking the build.
  bus.on("e", handler);
}
|| requires(Bus& bus, Handler handler, Uuid id) {
  bus.on("e", id, handler);
}
|| requires(Bus& bus, Handler handler) {
  bus.once("e", handler);
};

TEST(EventEmitter, EveryRegistrationTakesItsOwnersLifetime) {
  static_assert(!RegistersWithoutAnOwner<EventEmitter>);
  EventEmitter bus;
  int runs = 0;
  {
    Lifetime owner;
    bus.on("e", newUuid(), owner, [&](const ArgsPtr&) { ++runs; });
    bus.once("e", owner, [&](const ArgsPtr&) { ++runs; });
    // Both handlers run while the owner lives, which gives the 2 expected at the end; the emit
    // after the block must add nothing.
    bus.emit("e");
  }
  bus.emit("e");  // the owner is gone: neither handler runs
  EXPECT_EQ(runs, 2);
}

TEST(Uuid, FreshIdsAreVersion4AndPrintAs8_4_4_4_12) {
  Uuid a = newUuid(), b = newUuid();
  EXPECT_NE(a, b);
  std::string text = toString(a);
  ASSERT_EQ(text.size(), 36u);
  EXPECT_EQ(text[8], '-');
  // The third group starts with the version digit. The fourth starts with the two variant bits 10,
  // which leaves 8, 9, a or b as its first digit.
  EXPECT_EQ(text[14], '4');
  EXPECT_TRUE(std::string("89ab").find(text[19]) != std::string::npos);
  // The first number fills the first three groups and the second the last two. The digits print
  // just as stored, with leading zeros kept and no version digit forced in.
  EXPECT_EQ(toString(Uuid{0x0123456789abcdefULL, 0xfedcba9876543210ULL}),
            "01234567-89ab-cdef-fedc-ba9876543210");
}

}  // namespace
}  // namespace backend
