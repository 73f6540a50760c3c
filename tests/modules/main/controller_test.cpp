// The main controller: the user's own status, saved through the settings service and told to the
// profile and the contacts, and the same status arriving from another device.
#include <gtest/gtest.h>

#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/main_fixture.h"
#include "modules/shared/bridge_events.h"
#include "services/contacts/event_args.h"
#include "services/settings/event_args.h"

namespace main_test {
namespace {

using core::types::PresenceType;

// Adds to the module fixture a record of the "contactsStatusUpdated" events and two readers of the
// user's profile, so a test can tell apart what the profile showed and what the contacts heard.
class UserStatus : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    // Subscribed before the module is built and never cleared afterwards, so the counts in the
    // tests, which start from zero, would also catch an event sent during loading.
    bus->on("contactsStatusUpdated", backend::newUuid(), lifetime,
            [this](const backend::ArgsPtr& args) { updates.push_back(args); });
    buildAndLoad();
    // Drains the profile lines that loading left behind, so each test sees just the signals of its
    // own calls.
    profileLines();
  }

  Lines profileLines() { return shared_test::take(*global::userProfileInstance()); }
  std::int64_t shownStatus() { return global::userProfileInstance()->getCurrentUserStatus(); }

  std::vector<backend::ArgsPtr> updates;
};

TEST_F(UserStatus, ANewStatusIsShownAndEveryCallTellsTheContacts) {
  const auto dnd = static_cast<std::int64_t>(PresenceType::DoNotDisturb);
  // The change signal expected below needs a real change, so the starting status must not already
  // be this one.
  ASSERT_NE(shownStatus(), dnd);
  main().setCurrentUserStatus(dnd);
  EXPECT_EQ(shownStatus(), dnd);
  EXPECT_EQ(profileLines(), Lines{"currentUserStatusChanged"});
  ASSERT_EQ(updates.size(), 1u);
  const auto first = backend::argsAs<services::contacts::ContactsStatusUpdatedArgs>(updates[0]);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->statusUpdates.size(), 1u);
  const auto& update = first->statusUpdates[0];
  EXPECT_EQ(update.publicKey, settings->settings.publicKey);
  EXPECT_EQ(update.statusType, PresenceType::DoNotDisturb);
  // Clock and text are compared with what the settings hold after the call, so no fixed value is
  // needed.
  EXPECT_EQ(update.clock, static_cast<std::uint64_t>(settings->settings.currentUserStatus.clock));
  EXPECT_EQ(update.text, settings->settings.currentUserStatus.text);

  // The same status again: the profile stays quiet, the contacts hear it all the same.
  main().setCurrentUserStatus(dnd);
  EXPECT_EQ(profileLines(), Lines{});
  // The first event is still in the list, so the second call's event is at index 1.
  ASSERT_EQ(updates.size(), 2u);
  const auto second = backend::argsAs<services::contacts::ContactsStatusUpdatedArgs>(updates[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->statusUpdates.size(), 1u);
}

TEST_F(UserStatus, AFailedSaveIsLoggedAndChangesNothing) {
  // The error must be scripted before the call that tries to save.
  standin_script_error("tevuext_setUserStatus", -32000, "refused");
  const auto before = shownStatus();
  main().setCurrentUserStatus(static_cast<std::int64_t>(PresenceType::AlwaysOnline));
  EXPECT_EQ(shownStatus(), before);
  EXPECT_EQ(profileLines(), Lines{});
  EXPECT_TRUE(updates.empty());
  const auto lines = consoleLinesWith("error updating user status");
  ASSERT_EQ(lines.size(), 1u);
  // A search from the end limited to position 0 matches only when the line begins with "ERR".
  EXPECT_EQ(lines[0].rfind("ERR", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("topics=\"main-module-controller\""), std::string::npos) << lines[0];
}

TEST_F(UserStatus, AStatusFromAnotherDeviceIsShownWhenItDiffers) {
  auto presence = std::make_shared<services::settings::UserPresenceArgs>();
  presence->statusType = PresenceType::Inactive;
  bus->emit("currentUserStatusUpdated", presence);
  EXPECT_EQ(shownStatus(), static_cast<std::int64_t>(PresenceType::Inactive));
  EXPECT_EQ(profileLines(), Lines{"currentUserStatusChanged"});
  // The status is already Inactive from the first event, so the repeat leaves the profile silent.
  bus->emit("currentUserStatusUpdated", presence);
  EXPECT_EQ(profileLines(), Lines{});
  // Unlike a status set here, one that arrives over the bus is not passed on to the contacts.
  EXPECT_TRUE(updates.empty());
}

}  // namespace
}  // namespace main_test
