// The signals manager, the URL manager and the feature flags as the bridge sees them, over
// the recording fake bridge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/signals/message_signal.h"
#include "backend/signals_manager.h"
#include "backend/urls_manager.h"
#include "core/config/feature_flags.h"
#include "core/logging/log.h"
#include "dispatch/dos_api.h"
#include "global/feature_flags.h"
#include "support/fake_dos_api.h"

namespace backend {
namespace {

using test_support::FakeValue;

// One fake for the whole program: meta-objects are built once and keep their handles.
test_support::FakeDosApi& fake() {
  // Built on the first call and shared by the tests, so recorded calls would carry over from one
  // test to the next if SetUp did not clear them.
  static test_support::FakeDosApi instance;
  return instance;
}

class QObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    fake().clearCalls();
    // With both minimum levels at FATAL, records below that level are not written while these
    // tests provoke failures.
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  }
  // Ends each test with a check that the fake bridge noted no errors, even where the test body
  // does not look at them.
  void TearDown() override { EXPECT_EQ(fake().errors(), std::vector<std::string>{}); }

  Lifetime lifetime;  // the test's own registrations on the bus

  test_support::FakeMetaObject metaOf(const dispatch::QObjectBase& object) {
    auto meta = fake().metaObjectOf(object.vptr());
    // ASSERT macros need a function returning void, so this only records the failure. The empty
    // description returned next lets the test carry on without reading an empty optional.
    EXPECT_TRUE(meta.has_value());
    return meta.value_or(test_support::FakeMetaObject{});
  }
};

TEST_F(QObjects, SignalsManagerHasOneSlotAndEmitsWhatItReceives) {
  auto bus = std::make_shared<EventEmitter>();
  auto manager = newSignalsManager(bus);
  ASSERT_NE(manager->vptr(), nullptr);
  EXPECT_TRUE(manager->owner());

  auto meta = metaOf(*manager);
  EXPECT_EQ(meta.className, "SignalsManager");
  EXPECT_EQ(meta.superClass, fake().qobjectMetaObject());
  EXPECT_TRUE(meta.signals.empty());
  EXPECT_TRUE(meta.properties.empty());
  // Exactly one slot, and an ASSERT because the next lines index it.
  ASSERT_EQ(meta.slots.size(), 1u);
  EXPECT_EQ(meta.slots[0].name, "receiveSignal");
  EXPECT_EQ(meta.slots[0].returnMetaType, 43);
  ASSERT_EQ(meta.slots[0].parameters.size(), 1u);
  EXPECT_EQ(meta.slots[0].parameters[0].name, "signal");
  EXPECT_EQ(meta.slots[0].parameters[0].metaType, 10);

  std::vector<std::string> ids;
  bus->on("signal:messages.new", newUuid(), lifetime, [&](const ArgsPtr& args) {
    for (const auto& m : argsAs<signals::MessageSignal>(args)->messages) ids.push_back(m.id);
  });
  const std::string text = R"({"type":"messages.new","event":{"messages":[{"id":"m1"}]}})";
  // callSlot runs the slot at once, so the listener has its id when the call returns. The next
  // call differs only in letter case and must not reach the slot, which is why a single "m1" is
  // expected.
  fake().callSlot(manager->vptr(), "receiveSignal", {FakeValue(text)});
  fake().callSlot(manager->vptr(), "receivesignal", {FakeValue(text)});  // not the slot's name
  EXPECT_EQ(ids, (std::vector<std::string>{"m1"}));

  // The way the backend's callback hands a text over: queued, then run on the UI thread.
  dispatch::dosApi().dos_signal(manager->vptr(), text.c_str(), "receiveSignal");
  // dos_signal only queues the text, so the count is still 1 here; deliverSignals then runs the
  // one queued call and the second "m1" appears.
  EXPECT_EQ(ids.size(), 1u);
  EXPECT_EQ(fake().deliverSignals(), 1u);
  EXPECT_EQ(ids, (std::vector<std::string>{"m1", "m1"}));
}

TEST_F(QObjects, HandlerFailureStopsAtTheSlotCall) {
  auto bus = std::make_shared<EventEmitter>();
  auto manager = newSignalsManager(bus);
  // Shared by two handlers: the one on node.ready must not run because the handler registered
  // before it throws, and the one on node.stopped must. The counter therefore goes 0, 0, 1.
  int later = 0;
  bus->on("signal:node.ready", newUuid(), lifetime,
          [](const ArgsPtr&) { throw std::runtime_error("listener"); });
  bus->on("signal:node.ready", newUuid(), lifetime, [&](const ArgsPtr&) { ++later; });
  // The listener's exception must not leave the slot call, since the caller on the far side is the
  // bridge.
  EXPECT_NO_THROW(fake().callSlot(manager->vptr(), "receiveSignal",
                                  {FakeValue(std::string(R"({"type":"node.ready"})"))}));
  EXPECT_EQ(later, 0);  // the pass stopped
  // The manager takes the next signal normally.
  bus->on("signal:node.stopped", newUuid(), lifetime, [&](const ArgsPtr&) { ++later; });
  fake().callSlot(manager->vptr(), "receiveSignal",
                  {FakeValue(std::string(R"({"type":"node.stopped"})"))});
  EXPECT_EQ(later, 1);
}

TEST_F(QObjects, ReleasedManagerDropsQueuedSignals) {
  auto bus = std::make_shared<EventEmitter>();
  auto manager = newSignalsManager(bus);
  int seen = 0;
  bus->on("signal:node.ready", newUuid(), lifetime, [&](const ArgsPtr&) { ++seen; });
  // Queued before the release on purpose: the text is already waiting when its receiver goes away.
  dispatch::dosApi().dos_signal(manager->vptr(), R"({"type":"node.ready"})", "receiveSignal");
  manager->release();
  EXPECT_EQ(manager->vptr(), nullptr);
  // Zero calls delivered: releasing the manager also withdraws what was queued for it, so no slot
  // runs on a released object.
  EXPECT_EQ(fake().deliverSignals(), 0u);
  EXPECT_EQ(seen, 0);
}

TEST_F(QObjects, UrlsManagerSlotAndConnections) {
  auto bus = std::make_shared<EventEmitter>();
  // Starts out holding a URL, as if the program had been opened with one. It does not show up in
  // the published list below, because a later activation takes its place.
  auto manager = dispatch::make<UrlsManager>(bus, "mirvok-app://u/held", "https://mirvok.app/");
  auto meta = metaOf(*manager);
  EXPECT_EQ(meta.className, "UrlsManager");
  EXPECT_TRUE(meta.signals.empty());
  EXPECT_TRUE(meta.properties.empty());
  ASSERT_EQ(meta.slots.size(), 1u);
  EXPECT_EQ(meta.slots[0].name, "onUrlActivated");
  EXPECT_EQ(meta.slots[0].returnMetaType, 43);
  ASSERT_EQ(meta.slots[0].parameters.size(), 1u);
  EXPECT_EQ(meta.slots[0].parameters[0].name, "urlRaw");
  EXPECT_EQ(meta.slots[0].parameters[0].metaType, 10);

  std::vector<std::string> urls;
  bus->on("mirvokUrlActivated", newUuid(), lifetime,
          [&](const ArgsPtr& args) { urls.push_back(argsAs<UrlData>(args)->url); });
  fake().callSlot(manager->vptr(), "onUrlActivated", {FakeValue(std::string("mirvok-app://c/x"))});
  // Before setAppReady an activated URL is held and not published. The newest one wins:
  // protocolUriOnStart now gives the c/x address in place of the one passed at construction.
  EXPECT_TRUE(urls.empty());
  EXPECT_EQ(manager->protocolUriOnStart(), "mirvok-app://c/x");
  manager->setAppReady();
  fake().callSlot(manager->vptr(), "onUrlActivated", {FakeValue(std::string("https://a.b/ c"))});
  EXPECT_EQ(urls, (std::vector<std::string>{"https://mirvok.app/c/x", "https://a.b/c"}));

  // Scripts the bridge to report each connection as made; connectUrlSources returns true on that
  // basis.
  fake().setResult("dos_qobject_connect_static", FakeValue(true));
  // The two integers only lend distinct addresses to stand for the source objects. The test
  // compares the pointers and reads nothing through them.
  int source1 = 0, source2 = 0;
  auto* events = reinterpret_cast<DosQObject*>(&source1);
  auto* guard = reinterpret_cast<DosQObject*>(&source2);
  EXPECT_TRUE(manager->connectUrlSources(events, guard));
  auto calls = fake().callsTo("dos_qobject_connect_static");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], FakeValue(static_cast<const void*>(events)));
  // Qt's string-based connect marks a signal with a leading 2 and a slot with a leading 1,
  // followed by the normalized signature. A wrong name or parameter type would fail only at run
  // time, so the exact text is pinned here.
  EXPECT_EQ(calls[0].args[1], FakeValue(std::string("2urlActivated(QString)")));
  EXPECT_EQ(calls[0].args[2], FakeValue(static_cast<const void*>(manager->vptr())));
  EXPECT_EQ(calls[0].args[3], FakeValue(std::string("1onUrlActivated(QString)")));
  EXPECT_EQ(calls[1].args[0], FakeValue(static_cast<const void*>(guard)));
  EXPECT_EQ(calls[1].args[1], FakeValue(std::string("2eventReceived(QString)")));
}

TEST_F(QObjects, FeatureFlagsPublishTwelveConstantBools) {
  core::config::FeatureFlagValues values;
  // One flag is changed from its default, so that the values read back below show the object uses
  // what it was given.
  values.marketEnabled = false;
  auto flags = dispatch::make<global::FeatureFlags>(values);
  auto meta = metaOf(*flags);
  EXPECT_EQ(meta.className, "FeatureFlags");
  EXPECT_TRUE(meta.signals.empty());
  ASSERT_EQ(meta.slots.size(), 12u);
  ASSERT_EQ(meta.properties.size(), 12u);
  // Slots and properties must follow the order of kFeatureFlagEntries. Each property reads through
  // the slot of its own entry and has neither a write slot nor a notify signal, so QML sees it as
  // a constant.
  for (std::size_t i = 0; i < 12; ++i) {
    const auto& entry = core::config::kFeatureFlagEntries[i];
    EXPECT_EQ(meta.slots[i].name, entry.slot);
    EXPECT_EQ(meta.slots[i].returnMetaType, 1);
    EXPECT_TRUE(meta.slots[i].parameters.empty());
    EXPECT_EQ(meta.properties[i].name, entry.property);
    EXPECT_EQ(meta.properties[i].metaType, 1);
    EXPECT_EQ(meta.properties[i].readSlot, entry.slot);
    EXPECT_EQ(meta.properties[i].writeSlot, "");
    EXPECT_EQ(meta.properties[i].notifySignal, "");
  }
  // The last argument is what the result holds before the call. It is the opposite of the expected
  // value, so a slot that wrote nothing would be noticed.
  EXPECT_EQ(fake().callSlot(flags->vptr(), "getMarketEnabled", {}, FakeValue(true)),
            FakeValue(false));
  EXPECT_EQ(fake().callSlot(flags->vptr(), "getBuyEnabled", {}, FakeValue(false)), FakeValue(true));
  // A name in the wrong case matches no slot and leaves the preset result as it was.
  EXPECT_EQ(fake().callSlot(flags->vptr(), "getmarketenabled", {}, FakeValue(std::string("as is"))),
            FakeValue(std::string("as is")));
}

TEST_F(QObjects, OneFeatureFlagsInstance) {
  // Done before the first use of the shared object, whose values are compared with the
  // configuration below.
  core::config::initFeatureFlags();
  const auto& first = global::featureFlags();
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), global::featureFlags().get());
  EXPECT_EQ(first->marketEnabled(), core::config::featureFlagValues().marketEnabled);
  first->release();  // the application controller's release at logout
  EXPECT_EQ(global::featureFlags().get(), first.get());
}

}  // namespace
}  // namespace backend
