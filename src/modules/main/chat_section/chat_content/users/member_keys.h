#pragma once

// A group chat's wanted member list as QML sends it (public keys joined by ","), against the
// members listed now: whom to add and whom to remove.

#include <string>
#include <string_view>
#include <vector>

namespace modules::main::chat_section::chat_content::users {

struct MemberKeyChanges {
  std::vector<std::string> toAdd;     // wanted and not listed, in the text's order, each once
  std::vector<std::string> toRemove;  // listed and not wanted, in the list's order, each once
};

// An empty text wants nobody.
MemberKeyChanges memberKeyChanges(std::string_view wantedKeys,
                                  const std::vector<std::string>& currentKeys);

}  // namespace modules::main::chat_section::chat_content::users
