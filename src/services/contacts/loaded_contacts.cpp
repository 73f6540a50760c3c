#include "services/contacts/loaded_contacts.h"

#include <string>

#include "core/error.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "core/json/typed_reader.h"
#include "core/logging/topics.h"
#include "core/streams/inputs.h"
#include "services/contacts/dto/contact_readers.h"

namespace services::contacts {

namespace {

namespace json = core::json;
namespace topics = core::logging::topics;

// Stands the reader at the value of `key` in the object it stands at, reading every member
// before it; fails, as a lookup of the member in a tree does, when the value is no object or
// lacks the member.
void enterMember(json::JsonReader& r, std::string_view key, std::string& scratch) {
  if (json::peekValueKind(r) != json::JsonValueKind::Object)
    throw json::SignalFormatError("object expected when reading \"" + std::string(key) + "\"");
  json::ObjectWalk walk(r);
  while (walk.next()) {
    if (walk.key(scratch) == key) return;
    json::skipValue(r);
  }
  throw core::KeyError("key not found: " + std::string(key));
}

constexpr json::ListSite kLoadedContacts{topics::contactsService, "contacts", "result"};

}  // namespace

std::vector<ContactsDto> readLoadedContacts(std::string_view text) {
  auto stream = core::streams::newMemoryInputStream(text);
  json::JsonReader r(stream, json::decodeFlags(json::DecodeSetting::lenientKinds));
  std::string scratch;
  enterMember(r, "response", scratch);
  enterMember(r, "result", scratch);
  std::vector<ContactsDto> loaded;
  if (json::peekValueKind(r) == json::JsonValueKind::Array)
    json::readKeptList(r, loaded, kLoadedContacts, readContactsDto);
  return loaded;
}

}  // namespace services::contacts
