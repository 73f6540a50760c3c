/*
 * Reads contacts and their images from JSON and works out the names to show for them. Field tables
 * map the JSON keys to members, the stream readers apply the rules a table cannot express, and the
 * functions taking a JSON node run the same tables and readers. The display side builds in steps:
 * toContactDetails uses getContactNameAndImages, which picks between the nickname and the
 * contact's own name.
 */
#include "services/contacts/dto/contacts.h"

#include <optional>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "services/contacts/dto/contact_readers.h"

namespace services::contacts {

namespace json = core::json;

namespace {

// In a contact's "images" each size is an object, and only its "localUrl" is kept.
void readLocalUrl(json::JsonReader& r, std::string& url) {
  url = json::readObjectText(r, "localUrl");
}

// One entry of an image list: {"type": "large" or "thumbnail", "localUrl"}.
struct ImageEntry {
  std::optional<std::string> type;
  std::optional<std::string> localUrl;
};

constexpr auto describeRecord(json::RecordTag<ImageEntry>) {
  using R = ImageEntry;
  using json::field;
  return json::record<R>("ImageEntry", field("type", &R::type, json::readTextIfString),
                         field("localUrl", &R::localUrl, json::readTextIfString));
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<ContactImages>) {
  using R = ContactImages;
  using json::field;
  return json::record<R>("ContactImages", field("thumbnail", &R::thumbnail, readLocalUrl),
                         field("large", &R::large, readLocalUrl));
}

constexpr auto describeRecord(json::RecordTag<ContactsDto>) {
  using R = ContactsDto;
  using json::field;
  using S = ContactRequestState;
  using T = TrustStatus;
  // Some keys differ from their members: "images" fills `image` and "compressedKey" fills
  // `compressedPubKey`.
  return json::record<R>(
      "ContactsDto", field("id", &R::id), field("ensVerified", &R::ensVerified),
      field("name", &R::name), field("displayName", &R::displayName), field("alias", &R::alias),
      field("lastUpdated", &R::lastUpdated), field("lastUpdatedLocally", &R::lastUpdatedLocally),
      field("localNickname", &R::localNickname), field("bio", &R::bio),
      field("contactRequestState", &R::contactRequestState,
            json::readEnumOrFallback<S, S::None, S::Dismissed, S::None>),
      field("trustStatus", &R::trustStatus,
            json::readEnumOrFallback<T, T::Unknown, T::Untrustworthy, T::Unknown>),
      field("images", &R::image), field("added", &R::added), field("blocked", &R::blocked),
      field("hasAddedUs", &R::hasAddedUs),
      // Spelt with a capital R by the backend; "removed" is not read.
      field("Removed", &R::removed), field("colorId", &R::colorId),
      field("compressedKey", &R::compressedPubKey),
      field("emojiHash", &R::emojiHash, json::readArrayText));
}

void readContactsDto(json::JsonReader& r, ContactsDto& contact) {
  json::readValue(r, contact);
  // Must come after the whole record is read, since "ensVerified" may follow "name" in the text. A
  // record with the name "alice.eth" and "ensVerified" false ends with an empty name.
  if (!contact.ensVerified) contact.name.clear();
}

ContactsDto toContactsDto(const JsonNode& json) {
  // Names the reader explicitly so that an unverified name is cleared on this path too.
  return json::readLeniently<ContactsDto>(json, readContactsDto);
}

void readContactImages(json::JsonReader& r, ContactImages& images) {
  json::readValue(r, images);
}

ContactImages toContactImages(const JsonNode& json) {
  return json::readLeniently<ContactImages>(json);
}

void readImagesFromList(json::JsonReader& r, ContactImages& images) {
  // Clears what the target held, so a size missing from the list ends up empty instead of keeping
  // an old URL.
  images = {};
  std::vector<ImageEntry> entries;
  json::readValue(r, entries);
  for (auto& entry : entries) {
    if (!entry.type) continue;
    // Entries of other types are ignored. If a type occurs twice, the later entry with a URL wins.
    std::string* target = *entry.type == "large"       ? &images.large
                          : *entry.type == "thumbnail" ? &images.thumbnail
                                                       : nullptr;
    if (target != nullptr && entry.localUrl) *target = std::move(*entry.localUrl);
  }
}

ContactImages toImagesFromList(const JsonNode& json) {
  return json::decodeNode<ContactImages>(json, json::DecodeSetting::lenientKinds,
                                         readImagesFromList);
}

namespace {

// The name without the nickname.
std::string ownName(const ContactsDto& contact) {
  // Tests the flag again, so a record not filled by readContactsDto cannot show an unverified name
  // either. The order is verified name, display name, then alias, which is returned even if empty.
  if (!contact.name.empty() && contact.ensVerified) return contact.name;
  if (!contact.displayName.empty()) return contact.displayName;
  return contact.alias;
}

}  // namespace

std::string getContactDisplayName(const ContactsDto& contact) {
  if (!contact.localNickname.empty()) return contact.localNickname;
  return ownName(contact);
}

ContactNameAndImages getContactNameAndImages(const ContactsDto& contact) {
  // The second name is filled only when a nickname hides it. Nickname "Al" with display name
  // "Alice" gives "Al" and "Alice"; without the nickname it gives "Alice" and an empty string.
  return ContactNameAndImages{getContactDisplayName(contact),
                              contact.localNickname.empty() ? std::string() : ownName(contact),
                              contact.image.thumbnail, contact.image.large};
}

ContactDetails toContactDetails(ContactsDto contact, bool isCurrentUser) {
  // Taken before `contact` is moved from. The braces below evaluate left to right, so `colorId` is
  // read before the move, which must stay last.
  ContactNameAndImages names = getContactNameAndImages(contact);
  return ContactDetails{std::move(names.name),
                        std::move(names.optionalName),
                        std::move(names.thumbnail),
                        isCurrentUser,
                        contact.colorId,
                        std::move(contact)};
}

}  // namespace services::contacts
