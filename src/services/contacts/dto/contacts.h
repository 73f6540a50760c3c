#pragma once

// A contact as the backend knows them: keys, names, images and the relation to
// the logged-in user; and the details the contacts service keeps per contact.
// Plain values, copied when stored or handed out.

#include <cstdint>
#include <string>

#include "core/json/json_node.h"
#include "core/types/shared_enums.h"

namespace core::json {
struct JsonReader;
}

namespace services::contacts {

using core::json::JsonNode;

enum class ContactRequestState : std::uint8_t {
  None = 0,
  Mutual = 1,
  Sent = 2,
  Received = 3,
  Dismissed = 4,
};

using core::types::TrustStatus;

// Local URLs of a contact's images, empty when there is none.
struct ContactImages {
  std::string thumbnail;
  std::string large;
};

struct ContactsDto {
  std::string id;    // uncompressed chat key ("0x" and 130 hexadecimal digits)
  std::string name;  // the ENS name, kept only when verified
  bool ensVerified = false;
  std::string displayName;
  std::string alias;
  std::int64_t lastUpdated = 0;
  std::int64_t lastUpdatedLocally = 0;
  std::string localNickname;
  std::string bio;
  ContactImages image;
  bool added = false;
  bool blocked = false;
  bool hasAddedUs = false;
  bool removed = false;
  TrustStatus trustStatus = TrustStatus::Unknown;
  ContactRequestState contactRequestState = ContactRequestState::None;
  std::int64_t colorId = 0;
  std::string compressedPubKey;
  std::string emojiHash = "[]";  // compact JSON text of the key's emoji list
};

struct ContactDetails {
  std::string defaultDisplayName;
  std::string optionalName;  // the contact's own name when a nickname hides it
  std::string icon;
  bool isCurrentUser = false;
  std::int64_t colorId = 0;
  ContactsDto dto;
};

// A value that is not an object gives the empty record; wrong kinds give defaults.
ContactsDto toContactsDto(const JsonNode& json);
// {"thumbnail": {"localUrl": ...}, "large": {"localUrl": ...}}.
ContactImages toContactImages(const JsonNode& json);
// [{"type": "thumbnail" | "large", "localUrl": ...}, ...]: a later entry of a type wins.
ContactImages toImagesFromList(const JsonNode& json);
// The same list read in place, for the records that hold one.
void readImagesFromList(core::json::JsonReader& r, ContactImages& images);

// The nickname, else the verified ENS name, else the display name, else the alias.
std::string getContactDisplayName(const ContactsDto& contact);

struct ContactNameAndImages {
  std::string name;
  std::string optionalName;
  std::string thumbnail;
  std::string large;
};
ContactNameAndImages getContactNameAndImages(const ContactsDto& contact);

ContactDetails toContactDetails(ContactsDto contact, bool isCurrentUser);

}  // namespace services::contacts
