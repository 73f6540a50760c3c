/*
 * Registers the contact preview's text properties with the dispatch layer and makes empty previews
 * whose fields the caller fills in afterwards.
 */
#include "services/chat/dto/mirvok_contact_link_preview.h"

#include "dispatch/class_builder.h"

namespace services::chat {

const dispatch::ClassInfo& MirvokContactLinkPreview::staticClassInfo() {
  using T = MirvokContactLinkPreview;
  // Built once, on the first call. The icon is not among the properties.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<T>("MirvokContactLinkPreview")
          .signal("publicKeyChanged")
          .signal("displayNameChanged")
          .signal("descriptionChanged")
          .signal("emojiHashChanged")
          .property("publicKey", &T::getPublicKey, "publicKeyChanged")
          .property("displayName", &T::getDisplayName, "displayNameChanged")
          .property("description", &T::getDescription, "descriptionChanged")
          .property("emojiHash", &T::getEmojiHash, "emojiHashChanged")
          .build();
  return info;
}

std::shared_ptr<MirvokContactLinkPreview> newMirvokContactLinkPreview() {
  auto preview = dispatch::make<MirvokContactLinkPreview>();
  // A shared_ptr member starts out null, so code that makes the object without this function has
  // to set the icon itself.
  preview->icon = newLinkPreviewThumbnail();
  return preview;
}

}  // namespace services::chat
