#pragma once

// The logged-in user as the whole client sees it ("userProfile" in QML):
// names, images, key identifiers and presence. Empty until the loading after
// login fills it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "global/local_account_settings.h"

namespace global {

class UserProfile : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Assigned by the loading after login, without a signal.
  std::string username;
  std::string keyUid;
  std::string pubKey;
  bool migratedToColdWallet = false;
  // The one local account settings object, shared with localAccountSettingsInstance.
  std::shared_ptr<LocalAccountSettings> localAccountSettings;

  std::string getKeyUid() const { return keyUid; }
  std::string getPubKey() const { return pubKey; }
  // Computed on every call; empty when the conversion fails.
  std::string getCompressedPubKey() const;
  bool getMigratedToColdWallet() const { return migratedToColdWallet; }
  bool getUsingBiometricLogin() const { return false; }
  std::string getUsername() const { return username; }
  std::string getPreferredName() const { return preferredName_; }
  std::string getDisplayName() const { return displayName_; }
  bool usesDefaultName() const { return displayName_.empty() && preferredName_.empty(); }
  // The preferred name, else the display name, else the username.
  std::string getName() const;
  std::string getThumbnailImage() const { return thumbnailImage_; }
  std::string getIcon() const { return thumbnailImage_; }
  std::string getLargeImage() const { return largeImage_; }
  std::int64_t getCurrentUserStatus() const { return currentUserStatus_; }

  // Each stores the value and emits its signal only when the value changed.
  void setDisplayName(std::string_view value);
  void setPreferredName(std::string_view value);
  void setThumbnailImage(std::string_view value);
  void setLargeImage(std::string_view value);
  void setCurrentUserStatusType(std::int64_t value);

 private:
  std::string displayName_;
  std::string preferredName_;
  std::string thumbnailImage_;
  std::string largeImage_;
  std::int64_t currentUserStatus_ = 0;
};

// The process-wide user profile, made on first use (UI thread only) over the
// object localAccountSettingsInstance returns, which is made first if need be.
std::shared_ptr<UserProfile> userProfileInstance();

}  // namespace global
