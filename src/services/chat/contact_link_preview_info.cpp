/*
 * Copies name, bio, icon and emoji hash from a contact record into a link preview, and does so
 * only when both carry the same key, so the key check has to stay ahead of the first write.
 */
#include "services/chat/contact_link_preview_info.h"

#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/text_helpers.h"
#include "global/utils.h"
#include "global/visual_identity.h"

namespace services::chat {

bool setContactInfo(MirvokContactLinkPreview& preview, const contacts::ContactDetails& details) {
  if (details.dto.id != preview.publicKey) return false;
  LOG_DEBUG(core::logging::noTopic, "setContactInfo", "publicKey", preview.publicKey, "displayName",
            details.dto.displayName);
  dispatch::assignNotifying(preview, preview.displayName, details.defaultDisplayName,
                            "displayNameChanged");
  dispatch::assignNotifying(preview, preview.description, details.dto.bio, "descriptionChanged");
  if (preview.icon) update(*preview.icon, 0, 0, details.dto.image.thumbnail, "");
  preview.emojiHash.clear();
  // The hash was emptied just above, so a key that is not a chat key ends with none. A compressed
  // key is expanded first, so both forms hash alike.
  if (global::isChatKey(preview.publicKey)) {
    preview.emojiHash = global::emojiHashText(global::isCompressedPubKey(preview.publicKey)
                                                  ? global::decompressPubKeySafe(preview.publicKey)
                                                  : preview.publicKey);
  }
  return true;
}

}  // namespace services::chat
