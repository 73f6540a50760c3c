/*
 * Exercises the process-wide accessors of the global namespace against a recording fake of the
 * native bridge, so the checks read call counts and call arguments instead of a running Qt.
 * Objects live in per-type instance slots that the fixture empties before a test, which makes the
 * next accessor call the creating one. Class descriptions, in contrast, stay built for the whole
 * process, so the start-up test measures what is still unbuilt instead of assuming a number. The
 * remaining tests follow signals from their declared definitions through signature text to the
 * emit and connect calls that reach the bridge.
 */
#include "global/global_singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/class_list.h"
#include "dispatch/connections.h"
#include "dispatch/definitions.h"
#include "global/local_account_settings.h"
#include "global/user_profile.h"
#include "support/fake_dos_api.h"

namespace {

using dispatch::MetaType;

// The accessors keep their objects for the life of the process, so every test
// here shares one fake bridge.
test_support::FakeDosApi& fake() {
  // Built on the first call and kept until the process ends, so recorded calls and meta objects
  // carry over from test to test unless they are cleared.
  static test_support::FakeDosApi instance;
  return instance;
}

// Installs the fake before any accessor runs; each test starts before the first use of every
// accessor, with no calls recorded, whichever test ran before it.
class GlobalSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bridge has to be in place before the slots are touched, because dropping an object may
    // call into it.
    fake();
    global::instanceSlot<global::UserProfile>().reset();
    global::instanceSlot<global::LocalAccountSettings>().reset();
    global::instanceSlot<global::GlobalEvents>().reset();
    global::instanceSlot<global::LoaderDeactivator>().reset();
    global::instanceSlot<dispatch::QmlApplicationEngine>().reset();
    // Comes last so that calls made while the old objects were dropped don't count towards the
    // test.
    fake().clearCalls();
  }
};
using GlobalEventsTest = GlobalSingletonTest;

TEST_F(GlobalSingletonTest, AccessorsCreateOnFirstUseAndReturnTheSameObject) {
  EXPECT_EQ(fake().countOf("dos_qqmlapplicationengine_create"), 0u);
  auto engine = global::engineInstance();
  EXPECT_EQ(global::engineInstance(), engine);
  EXPECT_EQ(fake().countOf("dos_qqmlapplicationengine_create"), 1u);
  EXPECT_NE(engine->vptr(), nullptr);

  // Later counts are compared with this baseline. Four accessor calls follow for two types, so
  // exactly two more native objects may appear.
  std::size_t objects = fake().countOf("dos_qobject_create");
  auto events = global::globalEventsInstance();
  EXPECT_EQ(global::globalEventsInstance(), events);
  auto loaded = global::loaderDeactivatorInstance();
  EXPECT_EQ(global::loaderDeactivatorInstance(), loaded);
  EXPECT_EQ(fake().countOf("dos_qobject_create"), objects + 2);
  EXPECT_TRUE(events->owner());
}

TEST_F(GlobalSingletonTest, UserProfileHoldsTheAccountSettingsItMadeFirst) {
  const auto& accountSettingsClass = global::LocalAccountSettings::staticClassInfo();
  const auto& profileClass = global::UserProfile::staticClassInfo();
  // Serves as an index as well as a count: the calls recorded from here on sit at made[before] and
  // made[before + 1], whatever was recorded earlier.
  const std::size_t before = fake().callsTo("dos_qobject_create").size();

  auto profile = global::userProfileInstance();
  const auto made = fake().callsTo("dos_qobject_create");
  // An ASSERT, since the lines below index both new entries and would read past the end if fewer
  // had been recorded.
  ASSERT_EQ(made.size(), before + 2);
  // The account settings first, then the profile.
  EXPECT_EQ(
      made[before].args[1],
      test_support::FakeValue(static_cast<const void*>(accountSettingsClass.metaObject().vptr)));
  EXPECT_EQ(made[before + 1].args[1],
            test_support::FakeValue(static_cast<const void*>(profileClass.metaObject().vptr)));

  ASSERT_NE(profile->localAccountSettings, nullptr);
  // The profile and the accessor must share one settings object. If the profile made a private
  // one, a file name set through one of them would not be seen through the other.
  EXPECT_EQ(global::localAccountSettingsInstance(), profile->localAccountSettings);
  EXPECT_EQ(global::userProfileInstance(), profile);
  EXPECT_EQ(fake().callsTo("dos_qobject_create").size(), before + 2);
}

TEST_F(GlobalSingletonTest, ReleasedObjectStaysReachableAndDropsSignals) {
  auto loaded = global::loaderDeactivatorInstance();
  loaded->keepInMemory.emplace_back("section", "chat");
  // Gives up the native object only. The slot still holds the C++ object, so callers keep a valid
  // pointer with its plain fields intact, while vptr() turns null.
  loaded->release();
  EXPECT_EQ(global::loaderDeactivatorInstance(), loaded);
  EXPECT_EQ(loaded->vptr(), nullptr);
  EXPECT_EQ(loaded->keepInMemory.size(), 1u);
  std::size_t emitted = fake().countOf("dos_qobject_signal_emit");
  // With a null vptr the emit ends before the bridge, so the count stays where it was.
  loaded->emitSignal("anything");
  EXPECT_EQ(fake().countOf("dos_qobject_signal_emit"), emitted);

  auto engine = global::engineInstance();
  engine->release();
  // A second release must not delete the native engine again, hence the single recorded delete
  // below.
  engine->release();
  EXPECT_EQ(fake().countOf("dos_qqmlapplicationengine_delete"), 1u);
  EXPECT_EQ(global::engineInstance(), engine);
}

TEST_F(GlobalEventsTest, DeclaresTheNotificationSignalsInOrder) {
  auto events = global::globalEventsInstance();
  // Looks up what the fake was given when the meta object was created, so the checks cover the
  // registered declaration and not just the C++ definitions.
  auto meta = fake().metaObject(dispatch::metaObject(*events).vptr);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "GlobalEvents");
  EXPECT_TRUE(meta->slots.empty());
  EXPECT_TRUE(meta->properties.empty());
  // Nineteen signals occupy indexes 0 to 18. The checks below address signals by position, so
  // inserting or moving one means updating those indexes too.
  ASSERT_EQ(meta->signals.size(), 19u);
  EXPECT_EQ(meta->signals.front().name, "showTestNotification");
  EXPECT_EQ(meta->signals.back().name, "showNewsMessageNotification");
  EXPECT_EQ(meta->signals[12].name, "myRequestToJoinCommunityAcccepted");

  const auto& message = meta->signals[7];
  EXPECT_EQ(message.name, "showMessageNotification");
  std::vector<int> types;
  for (const auto& p : message.parameters) types.push_back(p.metaType);
  auto s = static_cast<int>(MetaType::QString), b = static_cast<int>(MetaType::Bool),
       i = static_cast<int>(MetaType::Int);
  // Eleven parameters in declaration order. The only Int is at index 8, which is the one checked
  // by name on the next line.
  EXPECT_EQ(types, (std::vector<int>{s, s, s, b, b, s, b, s, i, b, b}));
  EXPECT_EQ(message.parameters[8].name, "notificationType");

  // Token-permission and member signals put the section first, the others third.
  EXPECT_EQ(meta->signals[1].parameters[0].name, "sectionId");
  EXPECT_EQ(meta->signals[15].parameters[0].name, "sectionId");
  EXPECT_EQ(meta->signals[8].parameters[2].name, "sectionId");
  EXPECT_EQ(meta->signals[14].parameters[0].metaType, i);

  // The signatures the notifications manager's slots are connected by.
  const auto& defs = global::GlobalEvents::staticClassInfo().signalDefinitions();
  // Parameter types are joined with a comma and a space. Connections are made by this text, so a
  // change in spacing or type order would no longer match the other side.
  EXPECT_EQ(dispatch::signature(defs[0]), "showTestNotification(QString, QString)");
  EXPECT_EQ(dispatch::signature(defs[7]),
            "showMessageNotification(QString, QString, QString, bool, bool, QString, bool, "
            "QString, int, bool, bool)");
  EXPECT_EQ(dispatch::signature(defs[14]), "meMentionedIconBadgeNotification(int)");
  EXPECT_EQ(dispatch::signature(defs[10]), "showContactRemoved(QString, QString, QString)");
}

TEST_F(GlobalSingletonTest, StartUpBuildsEveryListedClassOnce) {
  // Classes whose objects an earlier test made are built already.
  std::size_t unbuilt = 0;
  // Counted before the build call, because class infos outlive the fixture's reset. If 3 of the
  // listed classes were built by earlier tests, the expected number of creations is the list's
  // length minus 3.
  for (const dispatch::ClassInfo* info : app::programClasses()) unbuilt += info->isBuilt() ? 0 : 1;
  app::buildMetaObjects();
  for (const dispatch::ClassInfo* info : app::programClasses()) {
    SCOPED_TRACE(info->name());
    EXPECT_TRUE(info->isBuilt());
    auto meta = fake().metaObject(info->metaObject().vptr);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->className, info->name());
  }
  std::size_t built = fake().countOf("dos_qmetaobject_create");
  EXPECT_EQ(built, unbuilt);
  // Neither a repeated build nor making an object of a listed class may create another meta
  // object.
  app::buildMetaObjects();
  global::globalEventsInstance();
  EXPECT_EQ(fake().countOf("dos_qmetaobject_create"), built);
}

TEST_F(GlobalEventsTest, EmitsWithTheArgumentsInOrder) {
  auto events = global::globalEventsInstance();
  // Drops the calls made while creating the object, leaving the emit as the only thing recorded.
  fake().clearCalls();
  events->emitSignal("showTestNotification", std::string("title"), std::string("message"));
  auto calls = fake().callsTo("dos_qobject_signal_emit");
  ASSERT_EQ(calls.size(), 1u);
  // In the recorded call the signal name is at index 1 and the signal's own arguments start at
  // index 4, in the order they were passed.
  EXPECT_EQ(std::get<std::string>(calls[0].args[1]), "showTestNotification");
  EXPECT_EQ(std::get<std::string>(calls[0].args[4]), "title");
  EXPECT_EQ(std::get<std::string>(calls[0].args[5]), "message");
}

TEST_F(GlobalEventsTest, ConnectsBySignatureText) {
  auto events = global::globalEventsInstance();
  auto receiver = dispatch::make<global::LoaderDeactivator>();
  fake().clearCalls();
  // The fake's answer is what connectSignal hands back, so it is set to true for the successful
  // case.
  fake().setResult("dos_qobject_connect_static", true);
  const auto& defs = global::GlobalEvents::staticClassInfo().signalDefinitions();
  EXPECT_TRUE(dispatch::connectSignal(*events, dispatch::signature(defs[0]), *receiver,
                                      "onShowTestNotification(QString, QString)"));
  auto calls = fake().callsTo("dos_qobject_connect_static");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(std::get<const void*>(calls[0].args[0]), events->vptr());
  // Qt's string-based connect tells the two kinds apart by a leading digit, 2 for a signal and 1
  // for a slot. connectSignal adds the digits, and callers pass the bare signature.
  EXPECT_EQ(std::get<std::string>(calls[0].args[1]), "2showTestNotification(QString, QString)");
  EXPECT_EQ(std::get<const void*>(calls[0].args[2]), receiver->vptr());
  EXPECT_EQ(std::get<std::string>(calls[0].args[3]), "1onShowTestNotification(QString, QString)");
  EXPECT_EQ(std::get<int64_t>(calls[0].args[4]), 0);

  // Once the receiver has no native object, connecting fails without asking the bridge: the result
  // is false although the fake would answer true, and the call count stays at 1.
  receiver->release();
  EXPECT_FALSE(dispatch::connectSignal(*events, "a()", *receiver, "b()"));
  EXPECT_EQ(fake().countOf("dos_qobject_connect_static"), 1u);
}

}  // namespace
