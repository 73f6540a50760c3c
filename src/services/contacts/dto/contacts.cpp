#include "services/contacts/dto/contacts.h"

#include "core/json/reading.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::contacts {

namespace json = core::json;
using core::json::member;

namespace {

void readLocalUrl(json::JsonReader& r, std::string& url) {
  url = json::readObjectText(r, "localUrl");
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

ContactsDto toContactsDto(const JsonNode& json) {
  auto contact = json::readLeniently<ContactsDto>(json);
  if (!contact.ensVerified) contact.name.clear();
  return contact;
}

ContactImages toContactImages(const JsonNode& json) {
  return json::readLeniently<ContactImages>(json);
}

ContactImages toImagesFromList(const JsonNode& json) {
  ContactImages images;
  if (!json.is_array()) return images;
  for (const JsonNode& element : json) {
    const JsonNode* type = member(element, "type");
    if (type == nullptr || !type->is_string()) continue;
    const std::string& kind = type->get_ref<const std::string&>();
    std::string* target = kind == "large"       ? &images.large
                          : kind == "thumbnail" ? &images.thumbnail
                                                : nullptr;
    if (target == nullptr) continue;
    if (const JsonNode* url = member(element, "localUrl"); url != nullptr && url->is_string())
      *target = url->get<std::string>();
  }
  return images;
}

namespace {

// The name without the nickname.
std::string ownName(const ContactsDto& contact) {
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
  return ContactNameAndImages{getContactDisplayName(contact),
                              contact.localNickname.empty() ? std::string() : ownName(contact),
                              contact.image.thumbnail, contact.image.large};
}

ContactDetails toContactDetails(const ContactsDto& contact, bool isCurrentUser) {
  ContactNameAndImages names = getContactNameAndImages(contact);
  return ContactDetails{std::move(names.name),
                        std::move(names.optionalName),
                        std::move(names.thumbnail),
                        isCurrentUser,
                        contact.colorId,
                        contact};
}

}  // namespace services::contacts
