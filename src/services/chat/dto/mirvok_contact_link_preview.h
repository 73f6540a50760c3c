#pragma once

// The in-app preview of a link to a user profile (the class "MirvokContactLinkPreview").

#include <memory>
#include <string>

#include "dispatch/qobject_base.h"
#include "services/chat/dto/link_preview_thumbnail.h"
#include "services/contacts/dto/contacts.h"

namespace services::chat {

class MirvokContactLinkPreview : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string publicKey;  // compressed or not
  std::string displayName;
  std::string description;                     // the profile's bio
  std::shared_ptr<LinkPreviewThumbnail> icon;  // always present once made
  std::string emojiHash;                       // "[a, b]"

  std::string getPublicKey() const { return publicKey; }
  std::string getDisplayName() const { return displayName; }
  std::string getDescription() const { return description; }
  std::string getEmojiHash() const { return emojiHash; }
};

// A new preview object with a new, empty icon.
std::shared_ptr<MirvokContactLinkPreview> newMirvokContactLinkPreview();

}  // namespace services::chat
