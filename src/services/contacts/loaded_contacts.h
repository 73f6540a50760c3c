#pragma once

#include <string_view>
#include <vector>

#include "services/contacts/dto/contacts.h"

namespace services::contacts {

// The contacts load task's reply {"response": {"result": [...]}}, read straight from its text,
// on the task's worker as a rule: the records as the backend wrote them, a contact that cannot
// be read left out with its ERROR. Fails as a lookup in a tree would when "response" or
// "result" is missing or stands in no object.
std::vector<ContactsDto> readLoadedContacts(std::string_view text);

}  // namespace services::contacts
