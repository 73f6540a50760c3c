/*
 * Compares a wanted key list with the current one through hash sets, so neither list is searched
 * key by key.
 */
#include "modules/main/chat_section/chat_content/users/member_keys.h"

#include <unordered_set>
#include <utility>

#include "modules/main/chat_section/list_texts.h"

namespace modules::main::chat_section::chat_content::users {

// For example, "a,b,a" against b, c, c gives a to add and c to remove.
MemberKeyChanges memberKeyChanges(std::string_view wantedKeys,
                                  const std::vector<std::string>& currentKeys) {
  std::unordered_set<std::string> wanted;
  std::vector<std::string> wantedInOrder;
  // An empty text skips the split, leaving `wanted` empty, so every current key ends up in
  // `toRemove`.
  if (!wantedKeys.empty())
    for (auto& key : splitAtCommas(wantedKeys))
      if (wanted.insert(key).second) wantedInOrder.push_back(std::move(key));
  const std::unordered_set<std::string> current(currentKeys.begin(), currentKeys.end());

  MemberKeyChanges changes;
  for (auto& key : wantedInOrder)
    if (!current.contains(key)) changes.toAdd.push_back(std::move(key));
  std::unordered_set<std::string> removing;
  for (const auto& key : currentKeys)
    if (!wanted.contains(key) && removing.insert(key).second) changes.toRemove.push_back(key);
  return changes;
}

}  // namespace modules::main::chat_section::chat_content::users
