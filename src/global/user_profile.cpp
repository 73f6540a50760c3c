/*
 * Keeps the user's names, images and status, and tells listeners when one of them changes. The
 * text setters go through one helper that compares, stores and then emits; the status setter does
 * the same for its number. The class description ties each property to its getter and to the
 * signal that announces it, so a signal emitted by a setter must carry the same name there. The
 * shared instance is built together with the local account settings it holds.
 */
#include "global/user_profile.h"

#include "backend/accounts.h"
#include "dispatch/class_builder.h"
#include "global/global_singleton.h"

namespace global {

namespace {

// Stores `value` and emits `signal` when it differs from what was stored.
void update(UserProfile& profile, std::string& field, std::string_view value, const char* signal) {
  // An equal value returns early, so repeated loads of the same data wake no listener.
  if (field == value) return;
  field = std::string(value);
  // Emitted after the store, so a listener that calls a getter at once gets the new value.
  profile.emitSignal(signal);
}

}  // namespace

std::string UserProfile::getCompressedPubKey() const {
  // Not cached: pubKey is a public field assigned without a signal, so a stored result could go
  // stale unnoticed.
  return backend::compressPk(pubKey);
}

std::string UserProfile::getName() const {
  // With username "u" and display name "d" this gives "d"; once a preferred name is set, that
  // wins. The username shows exactly when usesDefaultName is true.
  if (!preferredName_.empty()) return preferredName_;
  if (!displayName_.empty()) return displayName_;
  return username;
}

void UserProfile::setDisplayName(std::string_view value) {
  // The signal goes out even while a preferred name hides the display name, because the
  // displayName property listens to it too.
  update(*this, displayName_, value, "nameChanged");
}

void UserProfile::setPreferredName(std::string_view value) {
  update(*this, preferredName_, value, "nameChanged");
}

void UserProfile::setThumbnailImage(std::string_view value) {
  // The icon and thumbnailImage properties both read this field, so one signal serves both.
  update(*this, thumbnailImage_, value, "imageChanged");
}

void UserProfile::setLargeImage(std::string_view value) {
  update(*this, largeImage_, value, "largeImageChanged");
}

void UserProfile::setCurrentUserStatusType(std::int64_t value) {
  if (currentUserStatus_ == value) return;
  currentUserStatus_ = value;
  emitSignal("currentUserStatusChanged");
}

const dispatch::ClassInfo& UserProfile::staticClassInfo() {
  using dispatch::MetaType;
  auto readOnly = [](const char* name, MetaType type, const char* slot, const char* notify) {
    // The empty fourth entry leaves the property without a setter slot. An empty notify name marks
    // properties that no signal here announces, such as keyUid and pubKey.
    return dispatch::PropertyDefinition{name, type, slot, "", notify};
  };
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<UserProfile>("UserProfile")
          .signal("nameChanged")
          .signal("imageChanged")
          .signal("largeImageChanged")
          .signal("currentUserStatusChanged")
          .slot("getKeyUid", &UserProfile::getKeyUid)
          .slot("getPubKey", &UserProfile::getPubKey)
          .slot("getCompressedPubKey", &UserProfile::getCompressedPubKey)
          .slot("getMigratedToColdWallet", &UserProfile::getMigratedToColdWallet)
          .slot("getUsingBiometricLogin", &UserProfile::getUsingBiometricLogin)
          .slot("getUsername", &UserProfile::getUsername)
          .slot("getPreferredName", &UserProfile::getPreferredName)
          .slot("getDisplayName", &UserProfile::getDisplayName)
          .slot("usesDefaultName", &UserProfile::usesDefaultName)
          .slot("getName", &UserProfile::getName)
          .slot("getThumbnailImage", &UserProfile::getThumbnailImage)
          .slot("getIcon", &UserProfile::getIcon)
          .slot("getLargeImage", &UserProfile::getLargeImage)
          .slot("getCurrentUserStatus", &UserProfile::getCurrentUserStatus)
          .property(readOnly("keyUid", MetaType::QString, "getKeyUid", ""))
          .property(readOnly("pubKey", MetaType::QString, "getPubKey", ""))
          .property(readOnly("compressedPubKey", MetaType::QString, "getCompressedPubKey", ""))
          .property(readOnly("migratedToColdWallet", MetaType::Bool, "getMigratedToColdWallet", ""))
          .property(readOnly("usingBiometricLogin", MetaType::Bool, "getUsingBiometricLogin", ""))
          .property(readOnly("username", MetaType::QString, "getUsername", "nameChanged"))
          .property(readOnly("preferredName", MetaType::QString, "getPreferredName", "nameChanged"))
          .property(readOnly("displayName", MetaType::QString, "getDisplayName", "nameChanged"))
          .property(readOnly("usesDefaultName", MetaType::Bool, "usesDefaultName", "nameChanged"))
          .property(readOnly("name", MetaType::QString, "getName", "nameChanged"))
          .property(readOnly("icon", MetaType::QString, "getIcon", "imageChanged"))
          .property(
              readOnly("thumbnailImage", MetaType::QString, "getThumbnailImage", "imageChanged"))
          .property(readOnly("largeImage", MetaType::QString, "getLargeImage", "largeImageChanged"))
          .property(readOnly("currentUserStatus", MetaType::LongLong, "getCurrentUserStatus",
                             "currentUserStatusChanged"))
          .build();
  return info;
}

std::shared_ptr<UserProfile> userProfileInstance() {
  return instance<UserProfile>([] {
    // Fetched before the profile is made, so the profile is handed out with its settings already
    // in place.
    auto settings = localAccountSettingsInstance();
    auto profile = dispatch::make<UserProfile>();
    profile->localAccountSettings = std::move(settings);
    return profile;
  });
}

}  // namespace global
