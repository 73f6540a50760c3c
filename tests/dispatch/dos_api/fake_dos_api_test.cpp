/*
 * Exercises the fake bridge that stands in for the real entry points in unit tests. A fake
 * installs its own table on construction, so calls made through dosApi() land in it, while the
 * test scripts answers and reads back calls, values and misuse through the fake object itself. The
 * later tests go the other way and have the fake call into program callbacks, as Qt would, for
 * slots, queued signals and list models. The table is process-wide, so a fake has to stay alive as
 * long as calls are made through it.
 */
#include "support/fake_dos_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using dispatch::dosApi;
using test_support::FakeDosApi;
using test_support::FakeValue;

TEST(FakeDosApi, InstallsItselfAndPutsThePreviousTableBack) {
  // Only the pointer is kept, so the comparison after the inner scope does not depend on the fake,
  // which is gone by then.
  const auto before = dosApi().dos_signal;
  {
    FakeDosApi fake;
    EXPECT_NE(dosApi().dos_signal, nullptr);
    EXPECT_EQ(dosApi().dos_signal, fake.api().dos_signal);
  }
  EXPECT_EQ(dosApi().dos_signal, before);
}

TEST(FakeDosApi, RecordsEveryCallWithItsArguments) {
  FakeDosApi fake;
  void* app = dosApi().dos_qqmlapplicationengine_create();
  dosApi().dos_qqmlapplicationengine_add_import_path(app, "qrc:/");
  // A null handle is accepted and still recorded as argument 0, which puts the interval at
  // argument 1 below.
  dosApi().dos_qtimer_set_interval(nullptr, 1500);
  dosApi().dos_qguiapplication_exit(3);

  EXPECT_EQ(fake.callNames(),
            (std::vector<std::string>{"dos_qqmlapplicationengine_create",
                                      "dos_qqmlapplicationengine_add_import_path",
                                      "dos_qtimer_set_interval", "dos_qguiapplication_exit"}));
  auto add = fake.callsTo("dos_qqmlapplicationengine_add_import_path").at(0);
  // Arguments are held as variants: pointers as const void*, text as std::string, integers as
  // int64_t. Asking std::get for another type throws and fails the test.
  EXPECT_EQ(std::get<const void*>(add.args.at(0)), app);
  EXPECT_EQ(std::get<std::string>(add.args.at(1)), "qrc:/");
  EXPECT_EQ(std::get<int64_t>(fake.callsTo("dos_qtimer_set_interval").at(0).args.at(1)), 1500);
  fake.clearCalls();
  EXPECT_TRUE(fake.calls().empty());
}

TEST(FakeDosApi, HandsOutDistinctHandles) {
  FakeDosApi fake;
  void* a = dosApi().dos_qtimer_create();
  void* b = dosApi().dos_qtimer_create();
  // A timer and a notification come from different create functions, yet their handles must differ
  // too.
  void* c = dosApi().dos_osnotification_create();
  EXPECT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
}

TEST(FakeDosApi, ScriptedResultsQueuedFirstThenPermanent) {
  FakeDosApi fake;
  fake.setResult("dos_qtimer_is_active", true);
  // The queued false answers one call and is used up; the two calls after it fall back to the
  // permanent true, although that was set first.
  fake.queueResult("dos_qtimer_is_active", false);
  EXPECT_FALSE(dosApi().dos_qtimer_is_active(nullptr));
  EXPECT_TRUE(dosApi().dos_qtimer_is_active(nullptr));
  EXPECT_TRUE(dosApi().dos_qtimer_is_active(nullptr));

  fake.setResult("dos_qurl_to_string", std::string("qrc:///main.qml"));
  // The returned text belongs to the caller and has to go back through dos_chararray_delete.
  char* text = dosApi().dos_qurl_to_string(nullptr);
  EXPECT_STREQ(text, "qrc:///main.qml");
  dosApi().dos_chararray_delete(text);

  // With nothing scripted this entry point answers true, so a test that needs a second instance
  // must set false itself.
  EXPECT_TRUE(dosApi().dos_singleinstance_isfirst(nullptr));
  fake.setResult("dos_singleinstance_isfirst", false);
  EXPECT_FALSE(dosApi().dos_singleinstance_isfirst(nullptr));
}

TEST(FakeDosApi, HookSeesTheCall) {
  FakeDosApi fake;
  std::string seen;
  // The hook runs inside the bridge call, so seen is already filled when that call returns. It is
  // captured by reference and must outlive any call that triggers the hook.
  fake.onCall("dos_qguiapplication_icon", [&](const test_support::DosCall& call) {
    seen = std::get<std::string>(call.args[0]);
  });
  dosApi().dos_qguiapplication_icon("/opt/mirvok/bin");
  EXPECT_EQ(seen, "/opt/mirvok/bin");
}

TEST(FakeDosApi, VariantsHoldTheirValuesAndConvert) {
  FakeDosApi fake;
  // One variant with what it must read as text, as an integer and as a flag. The text "42" parses
  // to 42, -7 counts as true because it is not zero, and an empty variant gives "", 0 and false.
  struct Case {
    void* variant;
    std::string text;
    int64_t number;
    bool flag;
  };
  const Case cases[] = {
      {dosApi().dos_qvariant_create_string("42"), "42", 42, true},
      {dosApi().dos_qvariant_create_longlong(-7), "-7", -7, true},
      {dosApi().dos_qvariant_create_bool(false), "false", 0, false},
      {dosApi().dos_qvariant_create(), "", 0, false},
  };
  for (const auto& c : cases) {
    char* text = dosApi().dos_qvariant_toString(c.variant);
    // Comparing with a std::string compares the characters, not the addresses.
    EXPECT_EQ(text, c.text);
    dosApi().dos_chararray_delete(text);
    EXPECT_EQ(dosApi().dos_qvariant_toLongLong(c.variant), c.number) << c.text;
    EXPECT_EQ(dosApi().dos_qvariant_toBool(c.variant), c.flag) << c.text;
  }
  EXPECT_TRUE(dosApi().dos_qvariant_isnull(cases[3].variant));

  // The copy holds its own value: turning the source into 2.5 leaves the copy at "42" until the
  // assign below.
  void* copy = dosApi().dos_qvariant_create_qvariant(cases[0].variant);
  dosApi().dos_qvariant_setDouble(cases[0].variant, 2.5);
  EXPECT_EQ(fake.variantValue(copy), FakeValue(std::string("42")));
  dosApi().dos_qvariant_assign(copy, cases[0].variant);
  EXPECT_EQ(dosApi().dos_qvariant_toDouble(copy), 2.5);

  // Four variants from the table plus the copy. The checks after the deletes prove that nothing
  // leaked, neither variants nor the texts handed out by toString.
  EXPECT_EQ(fake.liveVariantCount(), 5u);
  for (const auto& c : cases) dosApi().dos_qvariant_delete(c.variant);
  dosApi().dos_qvariant_delete(copy);
  EXPECT_EQ(fake.liveVariantCount(), 0u);
  EXPECT_EQ(fake.liveTextCount(), 0u);
  EXPECT_TRUE(fake.errors().empty());
}

TEST(FakeDosApi, ReportsMisuse) {
  FakeDosApi fake;
  void* v = dosApi().dos_qvariant_create_bool(true);
  dosApi().dos_qvariant_delete(v);
  // First misuse: the handle was already deleted. The fake notes an error and carries on, so the
  // test can go on to the next one.
  dosApi().dos_qvariant_delete(v);
  // Second misuse: this array was never handed out by the bridge, and it lives on the stack, so
  // really freeing it would be undefined behaviour.
  char foreign[] = "x";
  dosApi().dos_chararray_delete(foreign);
  void* obj = dosApi().dos_qobject_create(nullptr, fake.api().dos_qobject_qmetaobject(), nullptr);
  dosApi().dos_qobject_delete(obj);
  // Third misuse, a second delete of the same object, which brings the error count to 3.
  dosApi().dos_qobject_delete(obj);
  EXPECT_EQ(fake.errors().size(), 3u);
}

TEST(FakeDosApi, KeepsMetaObjectDefinitions) {
  FakeDosApi fake;
  const DosParameterDefinition signalParams[] = {{"name", DosMetaTypeQString}};
  const DosSignalDefinition signalDefs[] = {{"nameChanged", 1, signalParams}};
  const DosParameterDefinition slotParams[] = {{"signal", DosMetaTypeQString}};
  const DosSlotDefinition slotDefs[] = {{"receiveSignal", DosMetaTypeVoid, 1, slotParams},
                                        {"getName", DosMetaTypeQString, 0, nullptr}};
  const DosPropertyDefinition propertyDefs[] = {
      {"name", DosMetaTypeQString, "getName", nullptr, "nameChanged"}};
  // The lists are a count and a bare pointer, so the count must match the array length; nothing
  // else tells the bridge where an array ends.
  DosSignalDefinitions signalList{1, signalDefs};
  DosSlotDefinitions slotList{2, slotDefs};
  DosPropertyDefinitions propertyList{1, propertyDefs};
  void* base = dosApi().dos_qobject_qmetaobject();
  EXPECT_EQ(base, fake.qobjectMetaObject());
  void* mo = dosApi().dos_qmetaobject_create(base, "SignalsManager", &signalList, &slotList,
                                             &propertyList);

  auto record = fake.metaObject(mo);
  // Stops the test when there is no record, since the lines below dereference it.
  ASSERT_TRUE(record);
  EXPECT_EQ(record->superClass, base);
  EXPECT_EQ(record->className, "SignalsManager");
  ASSERT_EQ(record->signals.size(), 1u);
  EXPECT_EQ(record->signals[0].parameters.at(0).name, "name");
  ASSERT_EQ(record->slots.size(), 2u);
  EXPECT_EQ(record->slots[1].returnMetaType, DosMetaTypeQString);
  EXPECT_EQ(record->properties.at(0).notifySignal, "nameChanged");
  // The definition gave a null write slot for this read-only property; the record keeps it as an
  // empty string.
  EXPECT_EQ(record->properties.at(0).writeSlot, "");
}

// A program object whose slot "echo" answers its argument with "!" appended.
struct EchoObject {
  // Filled without a lock, so slotCallback must not run for one object on several threads at once.
  std::vector<std::string> calls;
  // Follows the bridge's calling convention: argv[0] receives the result and the arguments start
  // at argv[1], so argc is one more than the number of arguments. A slot with one argument
  // therefore arrives with argc 2.
  static void slotCallback(void* self, DosQVariant* name, int32_t argc, DosQVariant** argv) {
    auto* me = static_cast<EchoObject*>(self);
    char* slot = dosApi().dos_qvariant_toString(name);
    // push_back copies the characters into a string, so the entry stays valid after slot is given
    // back below.
    me->calls.push_back(slot);
    if (std::strcmp(slot, "echo") == 0 && argc == 2) {
      char* text = dosApi().dos_qvariant_toString(argv[1]);
      // The temporary string lives until the end of this statement, which keeps the c_str()
      // pointer valid during the call.
      dosApi().dos_qvariant_setString(argv[0], (std::string(text) + "!").c_str());
      dosApi().dos_chararray_delete(text);
    }
    dosApi().dos_chararray_delete(slot);
  }
};

TEST(FakeDosApi, CallsSlotsThroughTheObjectsCallback) {
  FakeDosApi fake;
  EchoObject echo;
  void* obj = dosApi().dos_qobject_create(&echo, fake.api().dos_qobject_qmetaobject(),
                                          &EchoObject::slotCallback);
  EXPECT_EQ(fake.callSlot(obj, "echo", {std::string("hi")}), FakeValue(std::string("hi!")));
  // The callback does not know "other" and leaves argv[0] alone, so the initial result passed as
  // the last argument, 5, comes back unchanged.
  EXPECT_EQ(fake.callSlot(obj, "other", {}, int64_t{5}), FakeValue(int64_t{5}));
  // callSlot cleans up the variants it made for the name, the arguments and the result.
  EXPECT_EQ(fake.liveVariantCount(), 0u);
  EXPECT_EQ(fake.liveTextCount(), 0u);
}

TEST(FakeDosApi, QueuedSignalsFromThreadsReachLiveReceiversOnly) {
  FakeDosApi fake;
  EchoObject live, gone;
  void* a = dosApi().dos_qobject_create(&live, nullptr, &EchoObject::slotCallback);
  void* b = dosApi().dos_qobject_create(&gone, nullptr, &EchoObject::slotCallback);
  std::vector<std::thread> workers;
  // Four threads send 25 signals to both objects: 4 * 25 * 2 = 200 queued, 100 for a and 100 for
  // b.
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        dosApi().dos_signal(a, "{}", "onAsyncDone");
        dosApi().dos_signal(b, "{}", "onAsyncDone");
      }
    });
  }
  // All workers must have finished before the queue is counted, or the number would depend on
  // timing.
  for (auto& w : workers) w.join();
  EXPECT_EQ(fake.queuedSignals().size(), 200u);
  // Deleted while its 100 signals are still queued; delivery must drop them rather than call back
  // into the deleted object.
  dosApi().dos_qobject_delete(b);
  EXPECT_EQ(fake.deliverSignals(), 100u);
  EXPECT_EQ(live.calls.size(), 100u);
  EXPECT_TRUE(gone.calls.empty());
  EXPECT_TRUE(fake.queuedSignals().empty());
}

// A two-row model answering role 257 "name".
struct TwoRows {
  static void rowCount(void*, const DosQModelIndex*, int32_t* result) { *result = 2; }
  static void data(void*, const DosQModelIndex* index, int32_t role, DosQVariant* result) {
    // Returning without touching result leaves it empty, which is what the request for role 258
    // below expects.
    if (role != 257) return;
    const int row = dosApi().dos_qmodelindex_row(index);
    // Assign copies the value into result, so the temporary can be deleted. The result variant
    // belongs to whoever called and must not be deleted here.
    void* value = dosApi().dos_qvariant_create_string(row == 0 ? "a" : "b");
    dosApi().dos_qvariant_assign(result, value);
    dosApi().dos_qvariant_delete(value);
  }
  static void roleNames(void*, DosQHashIntQByteArray* hash) {
    dosApi().dos_qhash_int_qbytearray_insert(hash, 257, "name");
  }
  static void canFetchMore(void*, const DosQModelIndex*, bool* result) { *result = true; }
};

TEST(FakeDosApi, DrivesModelCallbacks) {
  FakeDosApi fake;
  // The braces set the callbacks to null, so those not filled in below are null rather than
  // garbage.
  DosQAbstractItemModelCallbacks callbacks{};
  callbacks.rowCount = &TwoRows::rowCount;
  callbacks.data = &TwoRows::data;
  callbacks.roleNames = &TwoRows::roleNames;
  callbacks.canFetchMore = &TwoRows::canFetchMore;
  // Only its address is used, as the object's identity; the TwoRows callbacks ignore that
  // parameter.
  int self = 0;
  void* model = dosApi().dos_qabstractlistmodel_create(
      &self, fake.api().dos_qabstractlistmodel_qmetaobject(), nullptr, &callbacks);
  EXPECT_EQ(fake.object(model)->kind, "listmodel");
  EXPECT_EQ(fake.rowCount(model), 2);
  EXPECT_EQ(fake.data(model, 1, 257), FakeValue(std::string("b")));
  EXPECT_EQ(fake.data(model, 1, 258), FakeValue());
  EXPECT_EQ(fake.roleNames(model), (std::map<int, std::string>{{257, "name"}}));
  EXPECT_TRUE(fake.canFetchMore(model));
  EXPECT_EQ(fake.liveVariantCount(), 0u);
}

TEST(FakeDosApi, IndexesAndSettings) {
  FakeDosApi fake;
  void* index = fake.makeIndex(3);
  void* copy = dosApi().dos_qmodelindex_create_qmodelindex(index);
  EXPECT_EQ(dosApi().dos_qmodelindex_row(copy), 3);
  EXPECT_TRUE(dosApi().dos_qmodelindex_isValid(copy));
  EXPECT_FALSE(dosApi().dos_qmodelindex_isValid(dosApi().dos_qmodelindex_create()));

  void* settings = dosApi().dos_qsettings_create("/data/qt/global", DosSettingsIniFormat);
  void* yes = dosApi().dos_qvariant_create_bool(true);
  dosApi().dos_qsettings_begin_group(settings, "global");
  dosApi().dos_qsettings_set_value(settings, "translations_enabled", yes);
  dosApi().dos_qsettings_end_group(settings);
  void* fallback = dosApi().dos_qvariant_create_string("en");
  // The value was written as "translations_enabled" inside the group "global"; with the group
  // ended, the same value is reached by the full path.
  void* read = dosApi().dos_qsettings_value(settings, "global/translations_enabled", fallback);
  EXPECT_TRUE(dosApi().dos_qvariant_toBool(read));
  // No such key was written, so the answer holds the fallback's value.
  void* missing = dosApi().dos_qsettings_value(settings, "global/language", fallback);
  EXPECT_EQ(fake.variantValue(missing), FakeValue(std::string("en")));
  // Removing a group's name removes the keys beneath it.
  dosApi().dos_qsettings_remove(settings, "global");
  EXPECT_TRUE(fake.settingsValues(settings).empty());
}

}  // namespace
