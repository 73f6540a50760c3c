#pragma once

// Mentions travel to the backend as "@" and a public key ("@0x00001" for the whole chat) and are
// shown as "@" and a name ("@everyone"). Pure functions over a text and the contacts (the
// contacts service's list, which leaves out the user's own key); they never fail.
//
// A mention is rewritten only as a whole token: a name where no word character (letters, marks,
// decimal digits, connector punctuation, in any script) follows it, a key where no hexadecimal
// digit follows it, the longer mentions of a pass first. So "@ali @alice" names both people and
// "@0x000012" stays as it is.

#include <string>
#include <string_view>
#include <vector>

#include "services/contacts/dto/contacts.h"

namespace services::chat {

inline constexpr std::string_view kEveryoneKeyMention = "@0x00001";
inline constexpr std::string_view kEveryoneNameMention = "@everyone";

// Key form to name form: "@<id>" of a listed contact becomes "@<display name>"; keys of nobody
// listed, and keys written with a capital X, stay.
std::string replacePubKeysWithNames(const std::vector<contacts::ContactsDto>& contacts,
                                    std::string_view text);
// Name form to key form, in three passes over the mentions found in the given text: three-word
// names, then ENS names (the contact's `name`), then single words (the display name), each
// compared with ASCII letters lower-cased.
std::string replaceNamesWithPubKeys(const std::vector<contacts::ContactsDto>& contacts,
                                    std::string_view text);

}  // namespace services::chat
