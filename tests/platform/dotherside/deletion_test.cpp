// An object or a list model deleted from inside one of its own calls: a QML handler of its own
// signal, or a slot call, closes it. The program is cut off at once; Qt deletes the object once
// the call has returned.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge_test_support.h"

namespace {

using namespace bridge_test;

void* closingMeta(void* base, const std::string& className) {
  return buildMeta(
      base, className, {{"closeRequested", {}}},
      {{"close", DosMetaTypeVoid, {}},
       {"report", DosMetaTypeVoid, {{"key", DosMetaTypeQString}, {"value", DosMetaTypeQString}}},
       {"onDestroyed", DosMetaTypeVoid, {}}});
}

int modelCallbacks = 0;  // model callbacks that reached the program
void rowCount(void*, const DosQModelIndex*, int32_t* result) {
  ++modelCallbacks;
  *result = 1;
}

struct Case {
  const char* name;
  bool model;
  const char* document;
  bool emitFirst;  // the program emits closeRequested, whose QML handler closes
};

class Deletion : public ::testing::TestWithParam<Case> {};

TEST_P(Deletion, TheObjectGoesAfterTheCallAndHearsNothingMore) {
  const Case& c = GetParam();
  modelCallbacks = 0;
  std::unique_ptr<Probe> target;
  const auto closeOnRequest = [&target](const std::string& slot, int, DosQVariant**) {
    if (slot == "close") target->release();
  };
  if (c.model) {
    static const DosQAbstractItemModelCallbacks callbacks = [] {
      DosQAbstractItemModelCallbacks table{};
      table.rowCount = rowCount;
      return table;
    }();
    static void* meta = closingMeta(api().dos_qabstractlistmodel_qmetaobject(), "ClosingModel");
    target = std::make_unique<Probe>(meta, callbacks, closeOnRequest);
  } else {
    static void* meta = closingMeta(api().dos_qobject_qmetaobject(), "Closing");
    target = std::make_unique<Probe>(meta, closeOnRequest);
  }
  static void* watcherMeta = closingMeta(api().dos_qobject_qmetaobject(), "Watcher");
  Probe watcher(watcherMeta);
  void* handle = target->handle();
  ASSERT_TRUE(api().dos_qobject_connect_static(handle, "2destroyed()", watcher.handle(),
                                               "1onDestroyed()", DosDirectConnection));

  void* engine = loadQml(c.document, {{"closing", handle}});
  if (c.emitFirst) {
    const int before = modelCallbacks;
    target->emitSignal("closeRequested");
    EXPECT_EQ(modelCallbacks, before);
  }
  // Closed, so no longer the program's: the call after the close reached nobody.
  EXPECT_EQ(target->callsTo("close").size(), 1u);
  EXPECT_TRUE(target->callsTo("report").empty());
  EXPECT_EQ(target->handle(), nullptr);
  EXPECT_TRUE(watcher.callsTo("onDestroyed").empty());
  if (c.model) {
    // Asked now, the model answers the base class's defaults without the program.
    const int before = modelCallbacks;
    void* index = api().dos_qabstractitemmodel_index(handle, 0, 0, nullptr);
    api().dos_qmodelindex_delete(index);
    EXPECT_EQ(modelCallbacks, before);
  }

  EXPECT_TRUE(pumpUntil([&] { return !watcher.callsTo("onDestroyed").empty(); }));
  EXPECT_EQ(watcher.callsTo("onDestroyed").size(), 1u);
  api().dos_qqmlapplicationengine_delete(engine);
  // The program object goes at once: the bridge never calls it again.
  target.reset();
  pumpFor(10);
}

INSTANTIATE_TEST_SUITE_P(
    FromInsideItsOwnCall, Deletion,
    ::testing::Values(Case{"ObjectInItsSignalHandler", false, "closing_signal.qml", true},
                      Case{"ObjectInASlotCall", false, "closing_call.qml", false},
                      Case{"ModelInItsSignalHandler", true, "closing_signal.qml", true},
                      Case{"ModelInASlotCall", true, "closing_call.qml", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Deletion, AnObjectOutsideItsCallsGoesAtOnce) {
  static void* meta = closingMeta(api().dos_qobject_qmetaobject(), "Closing");
  Probe target(meta);
  Probe watcher(closingMeta(api().dos_qobject_qmetaobject(), "Watcher"));
  ASSERT_TRUE(api().dos_qobject_connect_static(target.handle(), "2destroyed()", watcher.handle(),
                                               "1onDestroyed()", DosDirectConnection));
  target.release();
  EXPECT_EQ(watcher.callsTo("onDestroyed").size(), 1u);
}

}  // namespace
