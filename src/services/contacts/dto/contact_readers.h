#pragma once

// Readers of the contact records for a record inside a text being read. Apart from
// contacts.h so that its many includers are not rebuilt for them.

#include "core/json/json_reader.h"
#include "services/contacts/dto/contacts.h"

namespace services::contacts {

// As toContactsDto.
void readContactsDto(core::json::JsonReader& r, ContactsDto& contact);
// As toContactImages.
void readContactImages(core::json::JsonReader& r, ContactImages& images);

}  // namespace services::contacts
