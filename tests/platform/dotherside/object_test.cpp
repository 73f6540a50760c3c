// Run-time classes seen from QML: properties, slots with return values, notify signals,
// classes that share a name, derived run-time classes, many-argument signals, ownership.

#include <gtest/gtest.h>

#include "bridge_test_support.h"

namespace {

using namespace bridge_test;

// Builds classes at run time from tables of signals, slots and properties, and checks how they
// behave when QML or a direct connection uses them. A Probe passes each slot call to a handler,
// which writes the answer into argv[0], and also records the call for later checks. Pages loaded
// with loadQml send their findings to a "report" slot as a key and a value, and the tests pick
// them out by key in the order they came. Handlers capture local state by reference, so that state
// is declared before the probe and outlives it.
std::vector<std::string> reports(const Probe& probe, const std::string& key) {
  std::vector<std::string> out;
  for (const auto& call : probe.callsTo("report")) {
    if (call.args.at(0) == key) out.push_back(call.args.at(1));
  }
  return out;
}

void* probeMeta() {
  // One int and 37 strings, named a0 to a37, make up the 38 parameters of "big".
  std::vector<Param> bigParams{{"a0", DosMetaTypeInt}};
  for (int i = 1; i < 38; ++i) bigParams.push_back({"a" + std::to_string(i), DosMetaTypeQString});
  // Built on the first call and shared afterwards, so the tests that use it work with the same
  // class.
  static void* meta = buildMeta(
      api().dos_qobject_qmetaobject(), "Probe",
      {{"nameChanged", {{"name", DosMetaTypeQString}}}, {"big", bigParams}},
      {{"getName", DosMetaTypeQString, {}},
       {"setName", DosMetaTypeVoid, {{"name", DosMetaTypeQString}}},
       {"add", DosMetaTypeInt, {{"a", DosMetaTypeInt}, {"b", DosMetaTypeInt}}},
       {"report", DosMetaTypeVoid, {{"key", DosMetaTypeQString}, {"value", DosMetaTypeQVariant}}},
       {"makeChild", DosMetaTypeQObjectStar, {}},
       {"onDestroyed", DosMetaTypeVoid, {}}},
      {{"name", DosMetaTypeQString, "getName", "setName", "nameChanged"}});
  return meta;
}

// Two classes both called "View", each with a slot "which" answering its own letter.
void* viewMeta(const std::string& extraSlot) {
  // Each call builds a new meta-object, so two classes can share the name "View" and still differ
  // in their extra slot.
  return buildMeta(api().dos_qobject_qmetaobject(), "View", {},
                   {{"which", DosMetaTypeQString, {}}, {extraSlot, DosMetaTypeVoid, {}}});
}

// The closure keeps its own copies of both strings. A call to another slot leaves argv[0] as it
// was.
Probe::Handler answer(const std::string& slot, const std::string& value) {
  return [slot, value](const std::string& called, int, DosQVariant** argv) {
    if (called == slot) api().dos_qvariant_setString(argv[0], value.c_str());
  };
}

// What the handler reads and changes during a test. It must live as long as the probe whose
// handler refers to it.
struct ProbeState {
  std::string name = "initial";
  // A borrowed handle: the test's own child probe is what releases the object.
  void* child = nullptr;
  bool childInANewVariant = false;  // makeChild answers through a variant of its own
};

// Takes self as a reference to a pointer because the handler has to exist before the probe it
// belongs to. The test fills the pointer in right after construction, and that must happen before
// setName can run. Since argv[0] is the result, argc is one more than the number of arguments: 2
// for setName and 3 for add.
Probe::Handler probeHandler(ProbeState& state, Probe*& self) {
  return [&state, &self](const std::string& slot, int argc, DosQVariant** argv) {
    if (slot == "getName") {
      api().dos_qvariant_setString(argv[0], state.name.c_str());
    } else if (slot == "setName" && argc == 2) {
      // Stored before the signal goes out, because a QML binding reads the property again through
      // getName when it is notified.
      state.name = variantText(argv[1]);
      void* value = api().dos_qvariant_create_string(state.name.c_str());
      self->emitSignal("nameChanged", {value});
      api().dos_qvariant_delete(value);
    } else if (slot == "add" && argc == 3) {
      // Added in 64 bits and handed back as a 64-bit value, although the slot declares an int; the
      // bridge converts it on the way out.
      const int64_t sum =
          api().dos_qvariant_toLongLong(argv[1]) + api().dos_qvariant_toLongLong(argv[2]);
      api().dos_qvariant_setLongLong(argv[0], sum);
    } else if (slot == "makeChild" && state.childInANewVariant) {
      // Deleting this temporary variant leaves the object alone, since the variant holds just a
      // pointer to it.
      void* child = api().dos_qvariant_create_qobject(state.child);
      api().dos_qvariant_assign(argv[0], child);
      api().dos_qvariant_delete(child);
    } else if (slot == "makeChild") {
      api().dos_qvariant_setQObject(argv[0], state.child);
    }
  };
}

TEST(RuntimeClass, QmlReadsWritesCallsAndSeesNotify) {
  ProbeState state;
  Probe* self = nullptr;
  Probe probe(probeMeta(), probeHandler(state, self));
  // Must come before the page loads, because writing the property there makes the handler emit
  // through self.
  self = &probe;
  Probe viewA(viewMeta("onlyInA"), answer("which", "A"));
  Probe viewB(viewMeta("onlyInB"), answer("which", "B"));
  void* walletMeta = buildMeta(api().dos_qobject_qmetaobject(), "WalletAccountItem", {},
                               {{"baseName", DosMetaTypeQString, {}}});
  // Uses walletMeta as its base, so the object offers baseName from the base class and ownName
  // from its own.
  void* itemMeta = buildMeta(walletMeta, "Item", {}, {{"ownName", DosMetaTypeQString, {}}});
  Probe item(itemMeta, [](const std::string& slot, int, DosQVariant** argv) {
    // One handler serves both levels: a slot declared in the base class arrives here under its
    // name like any other.
    api().dos_qvariant_setString(argv[0], slot == "baseName" ? "base" : "own");
  });

  void* engine = loadQml("probe.qml", {{"probe", probe.handle()},
                                       {"viewA", viewA.handle()},
                                       {"viewB", viewB.handle()},
                                       {"item", item.handle()}});
  // The page reports the name twice, first as it started and then after its own write.
  EXPECT_EQ(reports(probe, "seen"), (std::vector<std::string>{"initial", "written"}));
  EXPECT_EQ(reports(probe, "sum"), std::vector<std::string>{"42"});
  EXPECT_EQ(state.name, "written");
  EXPECT_EQ(reports(probe, "viewA"), std::vector<std::string>{"A"});
  EXPECT_EQ(reports(probe, "viewB"), std::vector<std::string>{"B"});
  EXPECT_EQ(reports(probe, "itemBase"), std::vector<std::string>{"base"});
  EXPECT_EQ(reports(probe, "itemOwn"), std::vector<std::string>{"own"});
  EXPECT_TRUE(viewA.callsTo("onlyInB").empty());

  // A signal with 38 arguments reaches QML whole.
  std::vector<void*> args{api().dos_qvariant_create_int(7)};
  // Continues from the int 7 with "v1" to "v37", so the count and order match the parameters of
  // "big".
  for (int i = 1; i < 38; ++i) {
    args.push_back(api().dos_qvariant_create_string(("v" + std::to_string(i)).c_str()));
  }
  probe.emitSignal("big", args);
  for (void* v : args) api().dos_qvariant_delete(v);
  // The first, second and last arguments stand for the whole list: a cut or shifted list would
  // change the end of this text.
  EXPECT_EQ(reports(probe, "big"), std::vector<std::string>{"7|v1|v37"});
  // The engine goes while the probes it was given still exist.
  api().dos_qqmlapplicationengine_delete(engine);
}

TEST(RuntimeClass, SlotWithoutReturnValueAndUnknownSignalAreHarmless) {
  ProbeState state;
  Probe* self = nullptr;
  Probe probe(probeMeta(), probeHandler(state, self));
  self = &probe;
  static void* const senderMeta =
      buildMeta(api().dos_qobject_qmetaobject(), "Sender",
                {{"pair", {{"first", DosMetaTypeQString}, {"second", DosMetaTypeQString}}}}, {});
  static void* const listenerMeta =
      buildMeta(api().dos_qobject_qmetaobject(), "Listener", {},
                {{"heardName", DosMetaTypeVoid, {{"name", DosMetaTypeQString}}},
                 {"heardPair",
                  DosMetaTypeVoid,
                  {{"first", DosMetaTypeQString}, {"second", DosMetaTypeQString}}}});
  Probe sender(senderMeta);
  Probe listener(listenerMeta);
  // The leading 2 marks a signal and the leading 1 a slot, as Qt's SIGNAL and SLOT macros do. The
  // direct connection runs the slot inside the emission, so the calls can be checked straight
  // afterwards without an event loop.
  ASSERT_TRUE(api().dos_qobject_connect_static(probe.handle(), "2nameChanged(QString)",
                                               listener.handle(), "1heardName(QString)",
                                               DosDirectConnection));
  ASSERT_TRUE(api().dos_qobject_connect_static(sender.handle(), "2pair(QString,QString)",
                                               listener.handle(), "1heardPair(QString,QString)",
                                               DosDirectConnection));
  probe.emitSignal("noSuchSignal");
  // Too few arguments: the missing ones arrive as defaults.
  probe.emitSignal("nameChanged");
  void* first = api().dos_qvariant_create_string("given");
  // One value for a signal with two parameters: the listener gets "given" and then an empty
  // string.
  sender.emitSignal("pair", {first});
  api().dos_qvariant_delete(first);
  const auto names = listener.callsTo("heardName");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].args, std::vector<std::string>{""});
  const auto pairs = listener.callsTo("heardPair");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].args, (std::vector<std::string>{"given", ""}));
  // The unknown signal reached nobody, and the object still works.
  EXPECT_EQ(listener.calls().size(), 2u);
  // Emitting the notify signal does not write the property, so the stored name stays as it was.
  EXPECT_EQ(state.name, "initial");
}

// QML never deletes a program object, whichever road hands it over: a result variant set in
// place, or a new variant assigned to it.
class QmlNeverDeletes : public ::testing::TestWithParam<bool> {};

TEST_P(QmlNeverDeletes, ProgramObjects) {
  ProbeState state;
  // Selects which of the two makeChild branches hands the object over.
  state.childInANewVariant = GetParam();
  Probe* self = nullptr;
  Probe probe(probeMeta(), probeHandler(state, self));
  self = &probe;
  Probe child(viewMeta("x"), answer("which", "child"));
  state.child = child.handle();
  // Watches for the deletion: if anything destroys the child, onDestroyed is recorded on the
  // probe.
  ASSERT_TRUE(api().dos_qobject_connect_static(child.handle(), "2destroyed()", probe.handle(),
                                               "1onDestroyed()", DosDirectConnection));
  void* engine = loadQml("ownership.qml", {{"probe", probe.handle()}});
  EXPECT_EQ(reports(probe, "child"), std::vector<std::string>{"child"});
  EXPECT_EQ(reports(probe, "gc"), std::vector<std::string>{"done"});
  // Events are pumped here and again after the engine is deleted, so that a deletion which was
  // merely posted has time to run before the check below.
  pumpFor(50);
  api().dos_qqmlapplicationengine_delete(engine);
  pumpFor(20);
  EXPECT_TRUE(probe.callsTo("onDestroyed").empty());
  api().dos_qobject_setObjectName(child.handle(), "still here");
  EXPECT_EQ(take(api().dos_qobject_objectName(child.handle())), "still here");
  // The program's own release must fire the signal exactly once. This also proves that the
  // connection worked, so the empty list above was not empty for want of a connection.
  child.release();
  EXPECT_EQ(probe.callsTo("onDestroyed").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RuntimeClass, QmlNeverDeletes, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NewVariant" : "SetValue"; });

// A return value of another type than the declared one arrives as Qt's conversion makes it,
// and every parameter reads as Qt's conversion reads it, whatever the getter.
TEST(RuntimeClass, TypedSlotsConvertAsQtDoes) {
  void* meta = buildMeta(
      api().dos_qobject_qmetaobject(), "Typed", {},
      {{"wideToInt", DosMetaTypeInt, {}},
       {"realToInt", DosMetaTypeInt, {}},
       {"intToReal", DosMetaTypeDouble, {}},
       {"intToBool", DosMetaTypeBool, {}},
       {"intToText", DosMetaTypeQString, {}},
       {"unsetInt", DosMetaTypeInt, {}},
       {"report", DosMetaTypeVoid, {{"key", DosMetaTypeQString}, {"value", DosMetaTypeQVariant}}},
       {"take",
        DosMetaTypeVoid,
        {{"i", DosMetaTypeInt},
         {"d", DosMetaTypeDouble},
         {"b", DosMetaTypeBool},
         {"s", DosMetaTypeQString}}}});
  std::vector<std::string> taken;
  Probe typed(meta, [&taken](const std::string& slot, int argc, DosQVariant** argv) {
    // 2^40 + 5 does not fit an int; its low 32 bits are 5, which is what QML receives.
    if (slot == "wideToInt") api().dos_qvariant_setLongLong(argv[0], (int64_t{1} << 40) + 5);
    // Qt rounds to the nearest integer here instead of cutting off the fraction, so 2.5 becomes 3.
    if (slot == "realToInt") api().dos_qvariant_setDouble(argv[0], 2.5);
    if (slot == "intToReal" || slot == "intToText") api().dos_qvariant_setLongLong(argv[0], 7);
    if (slot == "intToBool") api().dos_qvariant_setLongLong(argv[0], 2);
    // Four arguments and the result slot make five.
    if (slot != "take" || argc != 5) return;
    // Reads each argument through every getter, whatever its declared type, and joins the five
    // readings into one line.
    for (int i = 1; i < argc; ++i) {
      taken.push_back(std::to_string(api().dos_qvariant_toInt(argv[i])) + " " +
                      std::to_string(api().dos_qvariant_toLongLong(argv[i])) + " " +
                      std::to_string(api().dos_qvariant_toDouble(argv[i])) + " " +
                      (api().dos_qvariant_toBool(argv[i]) ? "true" : "false") + " " +
                      variantText(argv[i]));
    }
  });
  void* engine = loadQml("typed.qml", {{"typed", typed.handle()}});
  EXPECT_EQ(reports(typed, "wideToInt"), std::vector<std::string>{"5"});
  EXPECT_EQ(reports(typed, "realToInt"), std::vector<std::string>{"3"});
  EXPECT_EQ(reports(typed, "intToReal"), std::vector<std::string>{"7"});
  EXPECT_EQ(reports(typed, "intToBool"), std::vector<std::string>{"true"});
  EXPECT_EQ(reports(typed, "intToText"), std::vector<std::string>{"7"});
  // The handler writes nothing for this slot, so the declared type's default comes back.
  EXPECT_EQ(reports(typed, "unsetInt"), std::vector<std::string>{"0"});
  // One entry per parameter, in the order int, long long, double, bool, text. The real 2.5 reads
  // as 3 through both integer getters, and "héllo" reads as 0 for the numbers but true as a bool,
  // because it is neither empty, "0" nor "false".
  EXPECT_EQ(taken, (std::vector<std::string>{"-7 -7 -7.000000 true -7", "3 3 2.500000 true 2.5",
                                             "1 1 1.000000 true true", "0 0 0.000000 true héllo"}));
  api().dos_qqmlapplicationengine_delete(engine);
}

// Integers declared as Qt's 64-bit integer reach QML and come back whole, up to 2^53 and below
// -2^31; a text from QML with a NUL inside reads with U+FFFD there and the rest kept.
TEST(RuntimeClass, WideIntegersAndTextsWithANulCrossWhole) {
  void* meta = buildMeta(
      api().dos_qobject_qmetaobject(), "Whole", {{"bigChanged", {}}},
      {{"wideBack", DosMetaTypeLongLong, {}},
       {"getBig", DosMetaTypeLongLong, {}},
       {"report", DosMetaTypeVoid, {{"key", DosMetaTypeQString}, {"value", DosMetaTypeQVariant}}},
       {"take",
        DosMetaTypeVoid,
        {{"wide", DosMetaTypeLongLong},
         {"negative", DosMetaTypeLongLong},
         {"text", DosMetaTypeQString}}}},
      {{"big", DosMetaTypeLongLong, "getBig", "", "bigChanged"}});
  std::vector<std::string> taken;
  Probe whole(meta, [&taken](const std::string& slot, int argc, DosQVariant** argv) {
    // 4294967297, which would arrive as 1 if it were cut to 32 bits.
    if (slot == "wideBack") api().dos_qvariant_setLongLong(argv[0], (int64_t{1} << 32) + 1);
    // -2147483649, one below the smallest 32-bit integer.
    if (slot == "getBig") api().dos_qvariant_setLongLong(argv[0], -(int64_t{1} << 31) - 1);
    if (slot != "take" || argc != 4) return;
    taken.push_back(std::to_string(api().dos_qvariant_toLongLong(argv[1])));
    taken.push_back(std::to_string(api().dos_qvariant_toLongLong(argv[2])));
    taken.push_back(variantText(argv[3]));
  });
  void* engine = loadQml("whole.qml", {{"whole", whole.handle()}});
  // The first number is 2^53. The bytes EF BF BD are U+FFFD in UTF-8, and the literal is split
  // after them because the "a" of "after" would otherwise be read as part of the hex escape.
  EXPECT_EQ(taken, (std::vector<std::string>{"9007199254740992", "-2147483649",
                                             "before\xEF\xBF\xBD"
                                             "after"}));
  EXPECT_EQ(reports(whole, "wideBack"), std::vector<std::string>{"4294967297"});
  EXPECT_EQ(reports(whole, "big"), std::vector<std::string>{"-2147483649"});
  api().dos_qqmlapplicationengine_delete(engine);
}

// Kept outside the test because the callback is a plain function and cannot capture a local.
std::vector<std::string> namesSeen;

void renamingCallback(void*, DosQVariant* slot, int32_t, DosQVariant**) {
  namesSeen.push_back(variantText(slot));
  // Written after the name is recorded, so an overwritten name would show up in the next call's
  // record.
  api().dos_qvariant_setString(slot, "changed");
}

// The slot name a callback receives is its own copy: writing to it changes no later call.
TEST(RuntimeClass, ASlotNameTheProgramOverwritesStaysTheSame) {
  namesSeen.clear();
  void* meta = buildMeta(api().dos_qobject_qmetaobject(), "Renaming", {{"ping", {}}},
                         {{"rename", DosMetaTypeVoid, {}}});
  void* object = api().dos_qobject_create(nullptr, meta, &renamingCallback);
  // The object listens to its own signal, so each emission runs the callback once before it
  // returns.
  ASSERT_TRUE(api().dos_qobject_connect_static(object, "2ping()", object, "1rename()",
                                               DosDirectConnection));
  api().dos_qobject_signal_emit(object, "ping", 0, nullptr);
  api().dos_qobject_signal_emit(object, "ping", 0, nullptr);
  // If the write had reached the name the class keeps, the second entry would be "changed".
  EXPECT_EQ(namesSeen, (std::vector<std::string>{"rename", "rename"}));
  api().dos_qobject_delete(object);
}

// Compares pointers: asking twice for one base class gives the same meta-object, and the different
// base classes compared here have different ones.
TEST(RuntimeClass, MetaObjectsOfTheBaseClassesAreStable) {
  EXPECT_EQ(api().dos_qobject_qmetaobject(), api().dos_qobject_qmetaobject());
  EXPECT_NE(api().dos_qobject_qmetaobject(), api().dos_qabstractlistmodel_qmetaobject());
  EXPECT_NE(api().dos_qabstractitemmodel_qmetaobject(),
            api().dos_qabstracttablemodel_qmetaobject());
}

// A class is built when it is first used, which may be on any thread: in a run that never
// entered the event loop, eight threads connect at once objects of classes none of them has
// used yet, one derived from another unused class. Each connection holds and carries its
// own signal. Under ThreadSanitizer the helper's run also shows that nothing raced.
TEST(RuntimeClass, ClassesFirstUsedOnSeveralThreadsAtOnceAreBuiltOnce) {
  // A separate process starts with none of its classes in use, which the earlier tests in this one
  // could not promise.
  HelperProcess run({FIRST_USE_HELPER});
  EXPECT_EQ(run.nextLine(), "8 of 8 listeners heard their own ping");
  EXPECT_EQ(run.wait(), 0);
}

}  // namespace
