/*
 * Builds one identity per member in a single pass, passing the fields by position, so they must
 * stay in the order in which KeyIdentity declares them.
 */
#include "services/chat/chat_members.h"

namespace services::chat {

std::vector<global::KeyIdentity> copyChatMembers(const std::vector<ChatMember>& members) {
  std::vector<global::KeyIdentity> identities;
  identities.reserve(members.size());
  for (const auto& member : members) {
    identities.push_back(global::KeyIdentity{member.id, member.alias, member.colorId,
                                             member.compressedPubKey, member.emojiHash});
  }
  return identities;
}

}  // namespace services::chat
