/*
 * Checks how C++ classes are described to Qt through the fake bridge: which meta-object an object
 * gets, what its definitions contain, which slots it answers and when its signals are sent. A
 * class's static ClassInfo holds the description, and the meta-object is built from it at most
 * once, on request or with the first object. ClassInfo outlives a single test while the fixture
 * reinstalls the fake for each one, so tests compare call counts with an earlier count where
 * meta-objects may already exist. After a test, the fixture also fails it if the fake noted any
 * misuse.
 */
#include <gtest/gtest.h>

#include "bridge_probe.h"
#include "core/error.h"
#include "dispatch/class_builder.h"
#include "dispatch/class_info.h"
#include "dispatch/conversions.h"
#include "dispatch/errors.h"
#include "dispatch/qobject_base.h"
#include "slot_call.h"
#include "test_classes.h"

namespace dispatch_test {
namespace {

using dispatch::make;
using dispatch::MetaType;

// Classes that only the test below makes objects of: their meta-objects wait for it.
class LaterBase : public dispatch::QObjectBase {
  MIRVOK_QOBJECT
};
class LaterItem : public LaterBase {
  MIRVOK_QOBJECT

 public:
  std::string getName() const { return "later"; }
};

// Signals that take a chain id: one declared as Qt's int, one as the 64-bit integer it is.
class ChainSignals : public dispatch::QObjectBase {
  MIRVOK_QOBJECT
};
// An enum counts by its underlying type: First is only 1, but the type is 64 bits wide, so it is
// refused for a parameter declared int.
enum class WideOrdinal : std::int64_t { First = 1 };

const dispatch::ClassInfo& ChainSignals::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ChainSignals>("ChainSignals")
          .signal<std::string, int>("narrow", {"url", "chainId"})
          .signal<std::string, std::int64_t>("wide", {"url", "chainId"})
          .build();
  return info;
}

const dispatch::ClassInfo& LaterBase::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<LaterBase>("LaterBase").build();
  return info;
}

const dispatch::ClassInfo& LaterItem::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<LaterItem>("LaterItem", LaterBase::staticClassInfo())
          .slot("getName", &LaterItem::getName)
          .build();
  return info;
}

class MetaObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { installFakeBridge(); }
  void TearDown() override { EXPECT_EQ(fake().errors(), std::vector<std::string>{}); }
};

TEST_F(MetaObjectTest, ClassesSharingANameKeepTheirOwnMetaObjectsAndSlots) {
  auto chat = make<ChatView>();
  auto wallet = make<WalletView>();
  DosQMetaObject* chatMeta = dispatch::metaObject(*chat).vptr;
  DosQMetaObject* walletMeta = dispatch::metaObject(*wallet).vptr;

  // The addresses must differ although both classes are named "View": identity goes by class, not
  // by name.
  ASSERT_NE(chatMeta, walletMeta);
  EXPECT_EQ(metaObjectClassName(chatMeta), "View");
  EXPECT_EQ(metaObjectClassName(walletMeta), "View");
  EXPECT_EQ(metaObjectSlots(walletMeta), std::vector<std::string>{"which"});
  EXPECT_EQ(metaObjectOfObject(chat->vptr()), chatMeta);

  EXPECT_EQ(callSlot(*chat, "getName").toString(), "chat");
  EXPECT_EQ(callSlot(*wallet, "which").toString(), "wallet");
  // Each instance reaches only its own class's handlers.
  EXPECT_TRUE(callSlot(*wallet, "getName").isNull());
  // An unknown slot leaves the result null instead of failing, so a null here means that the
  // handler was not found.
  EXPECT_TRUE(callSlot(*chat, "which").isNull());
}

TEST_F(MetaObjectTest, MetaObjectIsBuiltOncePerClassAndDerivesFromItsBase) {
  dispatch::buildMetaObjects(std::vector<const dispatch::ClassInfo*>{
      &Item::staticClassInfo(), &WalletAccountItem::staticClassInfo()});
  // Counted after the explicit build, whose own calls depend on what earlier tests already built.
  // Making two objects must add nothing to it.
  std::size_t built = callCount("dos_qmetaobject_create");
  auto a = make<Item>();
  auto b = make<Item>();
  EXPECT_EQ(callCount("dos_qmetaobject_create"), built);
  EXPECT_EQ(dispatch::metaObject(*a).vptr, dispatch::metaObject(*b).vptr);
  EXPECT_EQ(superOf(dispatch::metaObject(*a).vptr),
            WalletAccountItem::staticClassInfo().metaObject().vptr);
}

TEST_F(MetaObjectTest, TheFirstObjectOfAClassBuildsItsMetaObjectAfterItsBasesAndOnlyOnce) {
  // Holds only while no other test makes or builds these two classes, because a built meta-object
  // stays built for the whole process. Asking isBuilt does not build anything.
  EXPECT_FALSE(LaterBase::staticClassInfo().isBuilt());
  EXPECT_FALSE(LaterItem::staticClassInfo().isBuilt());
  const std::size_t before = callCount("dos_qmetaobject_create");
  auto first = make<LaterItem>();
  // One call for LaterBase and one for LaterItem: the base has to exist first, since its
  // meta-object is passed as the parent of the derived one.
  EXPECT_EQ(callCount("dos_qmetaobject_create"), before + 2);
  EXPECT_TRUE(LaterBase::staticClassInfo().isBuilt());
  DosQMetaObject* meta = dispatch::metaObject(*first).vptr;
  EXPECT_EQ(metaObjectClassName(meta), "LaterItem");
  EXPECT_EQ(superOf(meta), LaterBase::staticClassInfo().metaObject().vptr);
  EXPECT_EQ(metaObjectOfObject(first->vptr()), meta);
  EXPECT_EQ(callSlot(*first, "getName").toString(), "later");

  // Both classes are built by now, so the count stays at before + 2 and the second object shares
  // the meta-object.
  auto second = make<LaterItem>();
  EXPECT_EQ(callCount("dos_qmetaobject_create"), before + 2);
  EXPECT_EQ(dispatch::metaObject(*second).vptr, meta);
}

TEST_F(MetaObjectTest, ClassesWithoutDescriptorsFallBackToTheirBase) {
  // PlainItem has no description of its own, so its objects use the one of WalletAccountItem,
  // slots included.
  auto plain = make<PlainItem>();
  EXPECT_EQ(dispatch::metaObject(*plain).vptr,
            WalletAccountItem::staticClassInfo().metaObject().vptr);
  EXPECT_EQ(callSlot(*plain, "getName").toString(), "account");

  auto item = make<Item>();
  EXPECT_EQ(callSlot(*item, "getExtra").toString(), "extra");
  EXPECT_EQ(callSlot(*item, "getName").toString(), "account");  // inherited slot

  // With no described base in between, a list model falls back to Qt's own list model meta-object,
  // and it is still created as a list model rather than a plain object.
  auto bare = make<BareModel>();
  EXPECT_EQ(dispatch::metaObject(*bare).vptr,
            dispatch::ClassInfo::qAbstractListModel().metaObject().vptr);
  EXPECT_EQ(callCount("dos_qabstractlistmodel_create"), 1u);
  EXPECT_FALSE(bare->classInfo().hasSlots());
}

TEST_F(MetaObjectTest, TypedBuilderDeducesDefinitions) {
  const dispatch::ClassInfo& info = ChatView::staticClassInfo();
  ASSERT_EQ(info.propertyDefinitions().size(), 1u);
  const auto& property = info.propertyDefinitions()[0];
  EXPECT_EQ(property.name, "name");
  // Neither the type nor the slot names are spelled out as meta types anywhere: the builder
  // derives QString from the getter's C++ type.
  EXPECT_EQ(property.propertyMetaType, MetaType::QString);
  EXPECT_EQ(property.readSlot, "getName");
  EXPECT_EQ(property.writeSlot, "setName");
  EXPECT_EQ(property.notifySignal, "nameChanged");

  // A slot's name with the return and parameter types that must follow from its C++ signature;
  // std::int64_t, for example, must come out as LongLong.
  struct Expected {
    std::string slot;
    MetaType result;
    std::vector<MetaType> params;
  };
  const Expected cases[] = {
      {"getName", MetaType::QString, {}},
      {"setName", MetaType::Void, {MetaType::QString}},
      {"add", MetaType::LongLong, {MetaType::LongLong, MetaType::LongLong}},
      {"half", MetaType::Double, {MetaType::Double}},
      {"scale", MetaType::Float, {MetaType::Float}},
      {"negate", MetaType::Bool, {MetaType::Bool}},
      {"echo", MetaType::QVariant, {MetaType::QVariant}},
      {"self", MetaType::QVariant, {}},
      {"shout", MetaType::QString, {MetaType::QString}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    // Looked up by name, so the order in which the slots were declared does not matter.
    auto it = std::find_if(info.slotDefinitions().begin(), info.slotDefinitions().end(),
                           [&](const auto& d) { return d.name == c.slot; });
    // Stops before it is dereferenced when the slot is missing.
    ASSERT_NE(it, info.slotDefinitions().end());
    EXPECT_EQ(it->returnMetaType, c.result);
    std::vector<MetaType> params;
    for (const auto& p : it->parameters) params.push_back(p.metaType);
    EXPECT_EQ(params, c.params);
  }
  const auto& add = *std::find_if(info.slotDefinitions().begin(), info.slotDefinitions().end(),
                                  [](const auto& d) { return d.name == "add"; });
  EXPECT_EQ(add.parameters[0].name, "a");
  EXPECT_EQ(add.parameters[1].name, "b");
}

// A 64-bit value given for a parameter declared as Qt's int would reach QML cut to 32 bits
// (4294967297 as 1): the emit refuses it before anything crosses, so a narrow declaration fails
// the first test that emits through it. An int for either, and 64 bits for the wide one, pass.
TEST_F(MetaObjectTest, ASixtyFourBitValueForAParameterDeclaredIntIsAProgramFault) {
  auto object = make<ChainSignals>();
  // 2^32 + 1 = 4294967297, whose low 32 bits are just 1, so a cut value would look plausible
  // instead of obviously wrong.
  const std::int64_t beyondInt = (std::int64_t{1} << 32) + 1;
  EXPECT_THROW(object->emitSignal("narrow", std::string("u"), beyondInt), dispatch::Defect);
  // The check goes by type and not by value: 1 would fit an int, yet it is refused, so the mistake
  // shows with small test values too.
  EXPECT_THROW(object->emitSignal("narrow", std::string("u"), std::int64_t{1}), dispatch::Defect);
  // Only 32 bits wide, but its largest value, 4294967295, is above int's 2147483647, so it is
  // treated as a 64-bit value.
  EXPECT_THROW(object->emitSignal("narrow", std::string("u"), std::uint32_t{1}), dispatch::Defect);
  EXPECT_THROW(object->emitSignal("narrow", std::string("u"), WideOrdinal::First),
               dispatch::Defect);
  // Four refused emits and not one bridge call: the arguments are checked before sending.
  EXPECT_EQ(callCount("dos_qobject_signal_emit"), 0u);
  // Emitted once more because EXPECT_THROW does not hand over the exception whose text is checked
  // here. That it throws at all is already covered above.
  try {
    object->emitSignal("narrow", std::string("u"), beyondInt);
  } catch (const dispatch::Defect& fault) {
    EXPECT_TRUE(core::isProgramFault(fault));
    EXPECT_EQ(std::string(fault.what()),
              "signal ChainSignals.narrow: parameter \"chainId\" is declared int and given a "
              "64-bit value");
  }
  object->emitSignal("narrow", std::string("u"), 7);
  object->emitSignal("wide", std::string("u"), beyondInt);
  // Widening is harmless, so an int is accepted where 64 bits are declared.
  object->emitSignal("wide", std::string("u"), 7);
  EXPECT_EQ(emittedSignals(),
            (std::vector<std::vector<std::string>>{
                {"narrow", "u", "7"}, {"wide", "u", "4294967297"}, {"wide", "u", "7"}}));
}

// Qt's int holds the integers whose every value fits it; the rest are declared as Qt's 64-bit
// integer, which QML keeps whole up to 2^53.
TEST_F(MetaObjectTest, IntegersAreDeclaredAsWideAsTheirValues) {
  EXPECT_EQ(dispatch::metaTypeOf<std::int8_t>(), MetaType::Int);
  // Its largest value is 65535, well within int, so being unsigned alone does not widen the
  // declaration.
  EXPECT_EQ(dispatch::metaTypeOf<std::uint16_t>(), MetaType::Int);
  EXPECT_EQ(dispatch::metaTypeOf<int>(), MetaType::Int);
  EXPECT_EQ(dispatch::metaTypeOf<std::uint32_t>(), MetaType::LongLong);
  EXPECT_EQ(dispatch::metaTypeOf<std::int64_t>(), MetaType::LongLong);
  // There is no wider choice here: values above 2^63 - 1 do not fit a qlonglong.
  EXPECT_EQ(dispatch::metaTypeOf<std::uint64_t>(), MetaType::LongLong);
  EXPECT_EQ(dispatch::metaTypeOf<long long>(), MetaType::LongLong);
  // bool is an integral type in C++ too, so it has to be told apart from the integers.
  EXPECT_EQ(dispatch::metaTypeOf<bool>(), MetaType::Bool);
  EXPECT_EQ(dispatch::qtTypeName(MetaType::LongLong), "qlonglong");
}

TEST_F(MetaObjectTest, ReleaseHappensOnceAndSilencesSignals) {
  auto view = make<ChatView>();
  view->emitSignal("nameChanged");
  EXPECT_EQ(callCount("dos_qobject_signal_emit"), 1u);

  view->release();
  // The first release clears the pointer to the Qt object, and that null makes this second call do
  // nothing.
  view->release();
  EXPECT_EQ(view->vptr(), nullptr);
  // An emit after release is dropped quietly, with or without arguments, so owners may still
  // signal during shutdown.
  view->emitSignal("nameChanged");
  view->emitSignal("nameChanged", std::string("x"), 3);
  view.reset();  // the destructor finds nothing left to release
  EXPECT_EQ(callCount("dos_qobject_delete"), 1u);
  // Still the single emit from before the release.
  EXPECT_EQ(callCount("dos_qobject_signal_emit"), 1u);
}

TEST_F(MetaObjectTest, DestructorReleasesAnOwnedObject) {
  { auto view = make<ChatView>(); }
  // The object above left its scope without an explicit release, so this one delete comes from its
  // destructor.
  EXPECT_EQ(callCount("dos_qobject_delete"), 1u);
}

TEST_F(MetaObjectTest, SignalArgumentsReachTheBridgeInOrder) {
  auto view = make<ChatView>();
  // Three types in one call show that the order is kept; the probe lists them as text after the
  // signal's name.
  view->emitSignal("changed", std::string("title"), true, 7);
  EXPECT_EQ(emittedSignals(),
            (std::vector<std::vector<std::string>>{{"changed", "title", "true", "7"}}));
}

}  // namespace
}  // namespace dispatch_test
