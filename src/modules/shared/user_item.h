#pragma once

// One person as every screen shows them: the user part of a member row, a contact request, a
// contact list entry. Items are shared: the lists that show one hold the very object the
// caller made and change it in place. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/types/shared_enums.h"
#include "services/contacts/dto/contacts.h"

namespace modules::shared {

using OnlineStatus = core::types::OnlineState;
using core::types::TrustStatus;
using services::contacts::ContactRequestState;

struct UserItem {
  virtual ~UserItem() = default;

  std::string pubKey;
  std::string compressedPubKey;
  std::string emojiHash;
  std::string displayName;
  bool usesDefaultName = false;
  std::string ensName;  // as last received; read it through effectiveEnsName
  bool isEnsVerified = false;
  std::string localNickname;
  std::string alias;
  std::string icon;
  std::int64_t colorId = 0;
  OnlineStatus onlineStatus = OnlineStatus::Inactive;
  bool isContact = false;
  bool isBlocked = false;
  ContactRequestState contactRequest = ContactRequestState::None;
  bool isCurrentUser = false;
  std::int64_t lastUpdated = 0;
  std::int64_t lastUpdatedLocally = 0;
  std::string bio;
  std::string thumbnailImage;
  std::string largeImage;
  bool isContactRequestReceived = false;
  bool isContactRequestSent = false;
  bool isRemoved = false;
  TrustStatus trustStatus = TrustStatus::Unknown;
};

// Fills every field of the user part of an existing item.
void initUserItem(UserItem& item, std::string_view pubKey, std::string_view displayName,
                  bool usesDefaultName, std::string_view ensName, bool isEnsVerified,
                  std::string_view localNickname, std::string_view alias, std::string_view icon,
                  std::int64_t colorId, OnlineStatus onlineStatus, bool isContact, bool isBlocked,
                  ContactRequestState contactRequest, std::string_view compressedPubKey,
                  std::string_view emojiHash, bool isCurrentUser, std::int64_t lastUpdated,
                  std::int64_t lastUpdatedLocally, std::string_view bio,
                  std::string_view thumbnailImage, std::string_view largeImage,
                  bool isContactRequestReceived, bool isContactRequestSent, bool isRemoved,
                  TrustStatus trustStatus);

void setLocalNickname(UserItem& item, std::string_view nickname);

// The ENS name as shown: empty until the name is verified. The stored name is kept.
std::string_view effectiveEnsName(const UserItem& item);

// The first of the four that is not empty, "zzz" when all are (so nameless people sort last).
std::string resolvePreferredDisplayName(std::string_view localNickname, std::string_view ensName,
                                        std::string_view displayName, std::string_view alias);

// The same as a view of one of the arguments (or of "zzz"), without a copy.
std::string_view resolvePreferredDisplayNameView(std::string_view localNickname,
                                                 std::string_view ensName,
                                                 std::string_view displayName,
                                                 std::string_view alias);

// resolvePreferredDisplayName over the item's nickname, effective ENS name, name and alias.
std::string preferredDisplayName(const UserItem& item);

// Shown values made from several fields; the current user is never verified nor untrustworthy.
bool isVerifiedOf(const UserItem& item);
bool isUntrustworthyOf(const UserItem& item);

}  // namespace modules::shared
