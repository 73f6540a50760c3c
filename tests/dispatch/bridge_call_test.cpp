// Modules released inside a call from the bridge: a QML handler of one of their own signals,
// or a slot call, closes them. They are released at once (the holder's field is empty, the
// view's bridge object is gone) and destroyed when the outermost call returns.

#include "dispatch/bridge_call.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bridge_probe.h"
#include "dispatch/class_builder.h"
#include "dispatch/module_interface.h"
#include "slot_call.h"
#include "test_classes.h"

namespace dispatch_test {
namespace {

using dispatch::make;

int destroyed = 0;  // popup modules destroyed so far

// A popup: a module that owns one view and counts its destruction.
class PopupModule : public dispatch::ModuleInterface {
 public:
  PopupModule() : view(make<ChatView>()) {}
  ~PopupModule() override {
    release();
    ++destroyed;
  }
  void release() override { view->release(); }
  std::shared_ptr<ChatView> view;
};

// The view that hosts the popup: its slot "closePopup" runs what the test gives it.
class HostView : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::function<void()> onClose;
  void closePopup() { onClose(); }
};

const dispatch::ClassInfo& HostView::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<HostView>("HostView")
                                              .slot("closePopup", &HostView::closePopup)
                                              .build();
  return info;
}

class BridgeCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installFakeBridge();
    destroyed = 0;
    popup = std::make_unique<PopupModule>();
    host = make<HostView>();
    host->onClose = [this] { dispatch::releaseModule(popup); };
  }
  void TearDown() override {
    fake().onCall("dos_qobject_signal_emit", {});
    EXPECT_EQ(fake().errors(), std::vector<std::string>{});
  }
  // QML's handler of the next signal the program emits closes the popup through the host.
  void closeOnNextSignal(std::function<void()> inside = {}) {
    fake().onCall("dos_qobject_signal_emit", [this, inside](const test_support::DosCall&) {
      fake().onCall("dos_qobject_signal_emit", {});
      fake().callSlot(host->vptr(), "closePopup");
      if (inside) inside();
    });
  }

  std::unique_ptr<PopupModule> popup;
  std::shared_ptr<HostView> host;
};

TEST_F(BridgeCallTest, OutsideEveryCallTheModuleGoesAtOnce) {
  dispatch::releaseModule(popup);
  EXPECT_EQ(popup, nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(dispatch::insideBridgeCall());
}

TEST_F(BridgeCallTest, ClosedFromItsOwnSignalInsideASlotCallItGoesWhenTheCallReturns) {
  ChatView& view = *popup->view;
  DosQObject* viewHandle = view.vptr();
  closeOnNextSignal([&] {
    // Released: the field is empty, the view's bridge object is gone, the objects live.
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(view.vptr(), nullptr);
    EXPECT_FALSE(fake().isLiveObject(viewHandle));
    EXPECT_EQ(destroyed, 0);
  });
  // The view's own slot emits its signal, and goes on with the view after the emit.
  callSlot(view, "setName", params("renamed"));
  EXPECT_EQ(destroyed, 1);
}

TEST_F(BridgeCallTest, ClosedByADirectSlotCallItGoesWhenThatCallReturns) {
  ChatView& view = *popup->view;
  host->onClose = [&] {
    dispatch::releaseModule(popup);
    EXPECT_EQ(destroyed, 0);
    view.setName("still here");  // the handler's own code after the release
  };
  fake().callSlot(host->vptr(), "closePopup");
  EXPECT_EQ(popup, nullptr);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(BridgeCallTest, ClosedUnderAnEmitOfTheProgramItWaitsForTheEmitAndTheNextCallsEnd) {
  ChatView& view = *popup->view;
  closeOnNextSignal();
  // The program emits outside any call from the bridge; the slot call the emit leads to is
  // not the outermost frame, so the view outlives the emit.
  view.setName("renamed");
  EXPECT_EQ(popup, nullptr);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(view.name, "renamed");
  // The next outermost call from the bridge destroys it when it returns.
  callSlot(*host, "nosuchslot");
  EXPECT_EQ(destroyed, 1);
}

TEST_F(BridgeCallTest, AModuleReleasedWhileOthersAreDestroyedGoesInTheSameReturn) {
  // A holder whose destruction releases a module of its own.
  struct Parent : dispatch::ModuleInterface {
    std::unique_ptr<PopupModule> child = std::make_unique<PopupModule>();
    ~Parent() override { dispatch::releaseModule(child); }
    void release() override {}
  };
  auto parent = std::make_unique<Parent>();
  host->onClose = [&] {
    dispatch::releaseModule(popup);
    dispatch::releaseModule(parent);
  };
  fake().callSlot(host->vptr(), "closePopup");
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(dispatch::insideBridgeCall());
}

}  // namespace
}  // namespace dispatch_test
