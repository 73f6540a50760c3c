/*
 * Drives slot calls from the bridge's side and checks what comes back to it. Most tests use
 * callSlot, which packs the result and parameters into an argument array and enters slotCallback;
 * one calls onSlotCalled directly to see the failure that the callback would catch. Together they
 * cover value conversion, unknown names, missing arguments, throwing handlers, and handlers that
 * release their own object. The fixture gives each test a fresh ChatView on a fake bridge.
 */
#include "dispatch/slot_router.h"

#include <gtest/gtest.h>

#include "bridge_probe.h"
#include "core/error.h"
#include "dispatch/class_builder.h"
#include "slot_call.h"
#include "support/console_capture.h"
#include "test_classes.h"

namespace dispatch_test {
namespace {

using dispatch::make;
using dispatch::QVariant;

class SlotRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installFakeBridge();
    view = make<ChatView>();
  }
  // Every test of the fixture also fails if the fake bridge recorded an error, even where the test
  // body checks only for the absence of exceptions.
  void TearDown() override { EXPECT_EQ(fake().errors(), std::vector<std::string>{}); }
  std::shared_ptr<ChatView> view;
};

TEST_F(SlotRouterTest, ConvertsParametersAndResults) {
  EXPECT_EQ(callSlot(*view, "add", params(std::int64_t{40}, std::int64_t{2})).toInt64(), 42);
  // 1 << 40 does not fit in 32 bits, so a narrowing conversion on the way in or out would change
  // the sum.
  EXPECT_EQ(callSlot(*view, "add", params(std::int64_t{1} << 40, 1)).toInt64(),
            (std::int64_t{1} << 40) + 1);  // integers cross as 64-bit values
  EXPECT_DOUBLE_EQ(callSlot(*view, "half", params(3.0)).toDouble(), 1.5);
  EXPECT_FLOAT_EQ(callSlot(*view, "scale", params(0.5)).toFloat(), 2.0f);
  EXPECT_FALSE(callSlot(*view, "negate", params(true)).toBool());
  EXPECT_EQ(callSlot(*view, "echo", params("text")).toString(), "text");
  // The prefix is the view's current name, so this must run before setName changes it from "chat".
  EXPECT_EQ(callSlot(*view, "shout", params("hi")).toString(), "chat: hi!");

  callSlot(*view, "setName", params("renamed"));
  EXPECT_EQ(view->name, "renamed");
  // ChatView declares getName and setName only as accessors of its "name" property, yet both can
  // be called as slots.
  EXPECT_EQ(callSlot(*view, "getName").toString(), "renamed");
  // The single emission is the nameChanged raised by setName; none of the other calls may add one.
  EXPECT_EQ(callCount("dos_qobject_signal_emit"), 1u);
}

// The bridge takes NUL-ended texts: a NUL inside a text of the program becomes U+FFFD, in a
// parameter as in a result, and what follows it is kept.
TEST_F(SlotRouterTest, TextsWithANulInsideCrossWhole) {
  // The explicit lengths matter: built from the literal alone, "a\0b" would stop at the first NUL.
  // The expected text is split before "b" because the hex escape would otherwise take that letter
  // as another digit.
  const struct {
    std::string text;
    std::string crossed;
  } cases[] = {{std::string("a\0b", 3),
                "a\xEF\xBF\xBD"
                "b"},
               {std::string("\0", 1), "\xEF\xBF\xBD"},
               {std::string("a\0\0", 3), "a\xEF\xBF\xBD\xEF\xBF\xBD"},
               {"plain", "plain"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(dispatch::bridgeText(c.text), c.crossed);
    EXPECT_EQ(QVariant(c.text).toString(), c.crossed);
    QVariant set("x");
    set.setString(c.text);
    EXPECT_EQ(set.toString(), c.crossed);
  }
  EXPECT_EQ(callSlot(*view, "shout", params(std::string("a\0b", 3))).toString(),
            "chat: a\xEF\xBF\xBD"
            "b!");
}

TEST_F(SlotRouterTest, QObjectResultTravelsAsAVariantOfTheObject) {
  QVariant result = callSlot(*view, "self");
  EXPECT_EQ(variantObject(result.vptr()), view->vptr());
}

TEST_F(SlotRouterTest, UndeclaredNamesLeaveTheReturnValueUntouched) {
  // Names must match exactly: a different case, a trailing space or an empty name finds no slot.
  for (const char* name : {"getname", "GetName", "getName ", "", "nosuchslot"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(callSlot(*view, name, {}, QVariant("as passed")).toString(), "as passed");
  }
}

TEST_F(SlotRouterTest, MissingParameterRaisesTheIndexFailure) {
  // Laid out as the bridge does it: entry 0 for the result, then one parameter. The second
  // parameter of "add" would be entry 2, hence the range 0 .. 1 in the message.
  std::vector<QVariant> args;
  args.emplace_back();
  args.emplace_back(std::int64_t{1});
  dispatch::SlotArgs slotArgs(args);
  try {
    dispatch::onSlotCalled(*view, "add", slotArgs);
    FAIL() << "no failure raised";
  } catch (const core::Error& e) {
    EXPECT_EQ(e.kind(), "IndexDefect");
    EXPECT_STREQ(e.what(), "index 2 not in 0 .. 1");
  }
  // Through the callback the failure is caught: argument 0 keeps its value.
  EXPECT_EQ(callSlot(*view, "add", params(std::int64_t{1}), QVariant("kept")).toString(), "kept");
}

TEST_F(SlotRouterTest, FailingHandlerDoesNotCrossTheCallbackAndFreesEveryWrapper) {
  std::size_t before = liveVariants();
  {
    QVariant result("unchanged");
    std::vector<DosQVariant*> argv{result.vptr()};
    QVariant name("fail");
    EXPECT_NO_THROW(dispatch::slotCallback(view.get(), name.vptr(), 1, argv.data()));
    EXPECT_EQ(result.toString(), "unchanged");
  }
  EXPECT_EQ(liveVariants(), before);
  // The successful path must balance too, including the wrapper made for the returned sum.
  EXPECT_NO_THROW(callSlot(*view, "add", params(1, 2)));
  EXPECT_EQ(liveVariants(), before);
}

TEST_F(SlotRouterTest, CallWithoutArgumentsOrObjectDoesNotCross) {
  QVariant name("getName");
  // With a count of 0 there is not even an entry for the result, so the array must not be read.
  EXPECT_NO_THROW(dispatch::slotCallback(view.get(), name.vptr(), 0, nullptr));
  EXPECT_NO_THROW(dispatch::slotCallback(nullptr, name.vptr(), 0, nullptr));
}

// A handler that drops the last reference to its own object still runs to the end.
class SelfDropping : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Holds the only lasting reference, so resetting it inside a handler leaves the object alive
  // only through what the running call holds.
  static inline std::shared_ptr<SelfDropping> holder;
  // The log as it stood when the object went (set by the test that watches it).
  static inline test_support::ConsoleCapture* console = nullptr;
  static inline std::vector<std::string> logAtDestruction;
  ~SelfDropping() override {
    // Copies the log at the moment of destruction, which lets the test tell whether the record
    // came before or after it.
    if (console != nullptr) logAtDestruction = console->lines();
  }
  std::string drop() {
    holder.reset();
    return "still here";
  }
  void dropAndFail() {
    holder.reset();
    throw std::runtime_error("failed after dropping itself");
  }
};

const dispatch::ClassInfo& SelfDropping::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<SelfDropping>("SelfDropping")
                                              .slot("drop", &SelfDropping::drop)
                                              .slot("dropAndFail", &SelfDropping::dropAndFail)
                                              .build();
  return info;
}

TEST_F(SlotRouterTest, ObjectStaysAliveForTheWholeCall) {
  SelfDropping::holder = make<SelfDropping>();
  std::weak_ptr<SelfDropping> weak = SelfDropping::holder;
  // callSlot receives a plain reference and keeps nothing alive itself; the object has to survive
  // on a reference held by the router, which must be gone once the call returns.
  EXPECT_EQ(callSlot(*SelfDropping::holder, "drop").toString(), "still here");
  EXPECT_TRUE(weak.expired());
}

// The failure of such a handler is logged with its object's class while the object still
// lives: the object goes only after the record is written.
TEST_F(SlotRouterTest, AHandlerThatDropsItsObjectAndFailsIsLoggedBeforeTheObjectGoes) {
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  SelfDropping::console = &console;
  // The saved log is static, so lines from an earlier run are cleared before they can satisfy the
  // checks below.
  SelfDropping::logAtDestruction.clear();
  SelfDropping::holder = make<SelfDropping>();
  std::weak_ptr<SelfDropping> weak = SelfDropping::holder;
  EXPECT_EQ(callSlot(*SelfDropping::holder, "dropAndFail", {}, QVariant("kept")).toString(),
            "kept");
  // The capture is a local of this test; clearing the pointer keeps later destructors from reading
  // it after it has gone.
  SelfDropping::console = nullptr;
  EXPECT_TRUE(weak.expired());
  // Had the object gone before the record was written, the saved log would be empty. Stopping here
  // also protects the access to entry 0.
  ASSERT_EQ(SelfDropping::logAtDestruction.size(), 1u);
  const std::string& line = SelfDropping::logAtDestruction[0];
  EXPECT_NE(line.find("failure at the bridge boundary"), std::string::npos) << line;
  EXPECT_NE(line.find("className=SelfDropping"), std::string::npos) << line;
  EXPECT_NE(line.find("detail=dropAndFail"), std::string::npos) << line;
}

}  // namespace
}  // namespace dispatch_test
