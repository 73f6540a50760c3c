/*
 * Drives a UserProfile both through its C++ methods and through its slots, as the user interface
 * would call them, against a fake bridge that records calls. The fixture gives each test a fresh
 * profile, and emitted() turns the recorded signal calls into names and clears them, so each check
 * sees only what happened since the previous one. The tests cover which name wins, when setters
 * signal, the key getters, and the declared order of signals, slots and properties.
 */
#include "global/user_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/slot_call.h"
#include "libmirvok.h"
#include "support/fake_dos_api.h"

namespace {

using dispatch_test::callSlot;

// Created on first use and kept until the process ends, so the same fake serves every test here.
test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

class UserProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake has to be in place before the profile is made, because making it goes through the
    // bridge. Calls recorded during construction are then dropped, or they would show up in a
    // test's first check.
    fake();
    profile = dispatch::make<global::UserProfile>();
    fake().clearCalls();
  }

  // The names of the signals emitted since the last call.
  std::vector<std::string> emitted() {
    std::vector<std::string> names;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      // The second argument of the emit call holds the signal's name.
      names.push_back(std::get<std::string>(call.args[1]));
    }
    fake().clearCalls();
    return names;
  }

  std::shared_ptr<global::UserProfile> profile;
};

TEST_F(UserProfileTest, NamePrecedence) {
  // The preferred name wins over the display name, which wins over the username. An empty text
  // counts as not set, so clearing the first two in turn falls back one step at a time.
  profile->username = "Gentle Bold Otter";
  EXPECT_EQ(profile->getName(), "Gentle Bold Otter");
  EXPECT_TRUE(profile->usesDefaultName());
  profile->setPreferredName("alice.eth");
  EXPECT_EQ(profile->getName(), "alice.eth");
  EXPECT_FALSE(profile->usesDefaultName());  // only the preferred name set
  profile->setDisplayName("Alice");
  EXPECT_EQ(profile->getName(), "alice.eth");
  profile->setPreferredName("");
  EXPECT_EQ(profile->getName(), "Alice");
  EXPECT_EQ(callSlot(*profile, "getName").toString(), "Alice");
  EXPECT_FALSE(callSlot(*profile, "usesDefaultName").toBool());
  profile->setDisplayName("");
  EXPECT_EQ(callSlot(*profile, "getName").toString(), "Gentle Bold Otter");
  EXPECT_TRUE(callSlot(*profile, "usesDefaultName").toBool());
}

TEST_F(UserProfileTest, SettersNotifyOnlyOnChange) {
  profile->setDisplayName("");
  profile->setPreferredName("");
  profile->setThumbnailImage("");
  profile->setCurrentUserStatusType(0);
  EXPECT_TRUE(emitted().empty());  // empty and absent are the same

  // The second identical call must stay silent, which is why exactly one signal is expected.
  profile->setDisplayName("Alice");
  profile->setDisplayName("Alice");
  EXPECT_EQ(emitted(), std::vector<std::string>{"nameChanged"});
  profile->setLargeImage("large");
  EXPECT_EQ(emitted(), std::vector<std::string>{"largeImageChanged"});
  profile->setThumbnailImage("thumb");
  EXPECT_EQ(emitted(), std::vector<std::string>{"imageChanged"});
  // The icon is the thumbnail under another name, not the large image set earlier.
  EXPECT_EQ(callSlot(*profile, "getIcon").toString(), "thumb");
  profile->setCurrentUserStatusType(2);
  profile->setCurrentUserStatusType(2);
  EXPECT_EQ(emitted(), std::vector<std::string>{"currentUserStatusChanged"});
  EXPECT_EQ(callSlot(*profile, "getCurrentUserStatus").toInt64(), 2);

  // After release a setter still updates the stored value but must not reach for the bridge
  // object.
  profile->release();
  profile->setDisplayName("Bob");  // the bridge object is gone: stored, nothing sent
  EXPECT_EQ(profile->getDisplayName(), "Bob");
  EXPECT_TRUE(emitted().empty());
}

TEST_F(UserProfileTest, KeysAndFixedValues) {
  profile->migratedToColdWallet = true;
  EXPECT_FALSE(callSlot(*profile, "getUsingBiometricLogin").toBool());
  EXPECT_TRUE(callSlot(*profile, "getMigratedToColdWallet").toBool());

  standin_reset();
  // The scripted error answers one call only. The first read gets it and returns empty text, and
  // the read after pubKey is set succeeds again.
  standin_script_reply("MultiformatSerializePublicKey", R"({"error":"bad key"})");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(callSlot(*profile, "getCompressedPubKey").toString(), "");  // a failure: empty
  ::testing::internal::GetCapturedStdout();
  profile->pubKey = "0x04" + std::string(128, 'b');
  const std::string compressed = callSlot(*profile, "getCompressedPubKey").toString();
  // Reading index 0 of an empty std::string gives a null character, so a failed compression fails
  // this check without reading out of range.
  EXPECT_EQ(compressed[0], 'z');
  EXPECT_EQ(callSlot(*profile, "getPubKey").toString(), profile->pubKey);
}

// The lists are compared whole, order included, so adding or moving a declaration means updating
// them and the indices used below.
TEST_F(UserProfileTest, MetaObjectOrder) {
  const auto& info = global::UserProfile::staticClassInfo();
  std::vector<std::string> signals, slots, properties;
  for (const auto& s : info.signalDefinitions()) signals.push_back(s.name);
  for (const auto& s : info.slotDefinitions()) slots.push_back(s.name);
  for (const auto& p : info.propertyDefinitions()) properties.push_back(p.name);
  EXPECT_EQ(signals, (std::vector<std::string>{"nameChanged", "imageChanged", "largeImageChanged",
                                               "currentUserStatusChanged"}));
  EXPECT_EQ(slots, (std::vector<std::string>{"getKeyUid", "getPubKey", "getCompressedPubKey",
                                             "getMigratedToColdWallet", "getUsingBiometricLogin",
                                             "getUsername", "getPreferredName", "getDisplayName",
                                             "usesDefaultName", "getName", "getThumbnailImage",
                                             "getIcon", "getLargeImage", "getCurrentUserStatus"}));
  EXPECT_EQ(properties, (std::vector<std::string>{
                            "keyUid", "pubKey", "compressedPubKey", "migratedToColdWallet",
                            "usingBiometricLogin", "username", "preferredName", "displayName",
                            "usesDefaultName", "name", "icon", "thumbnailImage", "largeImage",
                            "currentUserStatus"}));
  const auto& props = info.propertyDefinitions();
  // Index 8 is usesDefaultName, 0 is keyUid, which has no notify signal, 10 is icon, which shares
  // imageChanged with the thumbnail setter, and 13 is currentUserStatus.
  EXPECT_EQ(props[8].readSlot, "usesDefaultName");
  EXPECT_EQ(props[0].notifySignal, "");
  EXPECT_EQ(props[10].notifySignal, "imageChanged");
  EXPECT_EQ(props[13].propertyMetaType, dispatch::MetaType::LongLong);
  // Repeated calls must hand out the same shared object.
  EXPECT_EQ(global::userProfileInstance(), global::userProfileInstance());
}

}  // namespace
