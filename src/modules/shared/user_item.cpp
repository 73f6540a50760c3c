/*
 * Fills a shared user record and derives what is shown from it: the preferred name and the two
 * trust flags. Fields are stored as given and the rules are applied on reading, so an unverified
 * ENS name stays in the record without being shown. The choice of name is made in one function
 * that returns a view, and the string versions wrap it, so they cannot disagree.
 */
#include "modules/shared/user_item.h"

namespace modules::shared {

void initUserItem(UserItem& item, std::string_view pubKey, std::string_view displayName,
                  bool usesDefaultName, std::string_view ensName, bool isEnsVerified,
                  std::string_view localNickname, std::string_view alias, std::string_view icon,
                  std::int64_t colorId, OnlineStatus onlineStatus, bool isContact, bool isBlocked,
                  ContactRequestState contactRequest, std::string_view compressedPubKey,
                  std::string_view emojiHash, bool isCurrentUser, std::int64_t lastUpdated,
                  std::int64_t lastUpdatedLocally, std::string_view bio,
                  std::string_view thumbnailImage, std::string_view largeImage,
                  bool isContactRequestReceived, bool isContactRequestSent, bool isRemoved,
                  TrustStatus trustStatus) {
  // No field keeps its old value, so a caller passes the current value of whatever should stay.
  // Texts are copied in one after another, so an argument must not view a different text field of
  // this same item, which may already be overwritten when its turn comes.
  item.pubKey = pubKey;
  item.displayName = displayName;
  item.usesDefaultName = usesDefaultName;
  item.ensName = ensName;
  item.isEnsVerified = isEnsVerified;
  item.localNickname = localNickname;
  item.alias = alias;
  item.icon = icon;
  item.colorId = colorId;
  item.onlineStatus = onlineStatus;
  item.isContact = isContact;
  item.isBlocked = isBlocked;
  item.contactRequest = contactRequest;
  item.compressedPubKey = compressedPubKey;
  item.emojiHash = emojiHash;
  item.isCurrentUser = isCurrentUser;
  item.lastUpdated = lastUpdated;
  item.lastUpdatedLocally = lastUpdatedLocally;
  item.bio = bio;
  item.thumbnailImage = thumbnailImage;
  item.largeImage = largeImage;
  item.isContactRequestReceived = isContactRequestReceived;
  item.isContactRequestSent = isContactRequestSent;
  item.isRemoved = isRemoved;
  item.trustStatus = trustStatus;
}

void setLocalNickname(UserItem& item, std::string_view nickname) {
  item.localNickname = nickname;
}

std::string_view effectiveEnsName(const UserItem& item) {
  // Both branches are views, which avoids a temporary string that the result would outlive. The
  // view is good only while the item lives and its ensName is unchanged.
  return item.isEnsVerified ? std::string_view(item.ensName) : std::string_view();
}

std::string_view resolvePreferredDisplayNameView(std::string_view localNickname,
                                                 std::string_view ensName,
                                                 std::string_view displayName,
                                                 std::string_view alias) {
  // With no nickname, no ENS name, display name "Bo" and alias "Fox", the result is "Bo". Only
  // emptiness is tested, so a name of one space would win.
  if (!localNickname.empty()) return localNickname;
  if (!ensName.empty()) return ensName;
  if (!displayName.empty()) return displayName;
  if (!alias.empty()) return alias;
  return "zzz";
}

std::string resolvePreferredDisplayName(std::string_view localNickname, std::string_view ensName,
                                        std::string_view displayName, std::string_view alias) {
  return std::string(resolvePreferredDisplayNameView(localNickname, ensName, displayName, alias));
}

std::string preferredDisplayName(const UserItem& item) {
  // Passes the effective ENS name, so an unverified one falls through to the display name.
  return resolvePreferredDisplayName(item.localNickname, effectiveEnsName(item), item.displayName,
                                     item.alias);
}

bool isVerifiedOf(const UserItem& item) {
  // An Unknown status gives false both here and in isUntrustworthyOf, so a false answer from one
  // does not imply the other.
  return !item.isCurrentUser && item.trustStatus == TrustStatus::Trusted;
}

bool isUntrustworthyOf(const UserItem& item) {
  return !item.isCurrentUser && item.trustStatus == TrustStatus::Untrustworthy;
}

}  // namespace modules::shared
