#pragma once

// A user profile's preview filled from the contact it links to.

#include "services/chat/dto/mirvok_contact_link_preview.h"
#include "services/contacts/dto/contacts.h"

namespace services::chat {

// Fills the preview from a known contact whose key is the preview's (false, and
// nothing changed, for another key). Name, bio and icon are signalled when they
// change; the emoji hash is recomputed from the key without a signal.
bool setContactInfo(MirvokContactLinkPreview& preview, const contacts::ContactDetails& details);

}  // namespace services::chat
