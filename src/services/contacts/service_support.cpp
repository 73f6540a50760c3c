/*
 * Reads the user's own key from the profile singleton, and writes and tests the JSON text of emoji
 * hashes.
 */
#include "services/contacts/service_support.h"

#include "backend/rpc.h"
#include "global/user_profile.h"
#include "global/visual_identity.h"

namespace services::contacts {

std::string ownKey() {
  return global::userProfileInstance()->pubKey;
}

// A key without emojis is written by emojiHashJson as "[]", so that text counts as blank too.
bool isBlankEmojiHash(std::string_view emojiHash) {
  return emojiHash.empty() || emojiHash == "[]";
}

std::string emojiHashJson(std::string_view publicKey) {
  core::json::JsonNode list = core::json::JsonNode::array();
  for (auto& emoji : global::emojiHashOf(publicKey)) list.push_back(std::move(emoji));
  return backend::compactJson(list);
}

}  // namespace services::contacts
