#pragma once

#include <cstdint>
#include <string>

#include "backend/signals/reading.h"

// The least of the contacts service's records that the backend signals need; the contacts
// service grows them to their full form.
namespace services::contacts {

// The state of the contact request between the user and another person; the user records of
// the screens reuse it.
enum class ContactRequestState : std::uint8_t {
  None = 0,
  Mutual = 1,
  Sent = 2,
  Received = 3,
  Dismissed = 4,
};

struct ContactImages {
  std::string thumbnail;
  std::string large;
};

struct ContactsDto {
  std::string id;
  std::string displayName;
};

inline void toContactsDto(const core::json::JsonNode& json, ContactsDto& out) {
  using namespace backend::signals;
  out.id = optText(json, "id");
  out.displayName = optText(json, "displayName");
}

// "identityImages": {"thumbnail": {"uri": ...}, "large": {"uri": ...}}.
inline void toContactImages(const core::json::JsonNode& json, ContactImages& out) {
  using namespace backend::signals;
  if (const auto* image = member(json, "thumbnail")) out.thumbnail = optText(*image, "uri");
  if (const auto* image = member(json, "large")) out.large = optText(*image, "uri");
}

// A list of {"type": "thumbnail" | "large", "uri": ...}.
inline void toImagesFromList(const core::json::JsonNode& json, ContactImages& out) {
  using namespace backend::signals;
  for (const auto& image : arrayOf(json, "images")) {
    std::string type = optText(image, "type");
    if (type == "thumbnail") out.thumbnail = optText(image, "uri");
    if (type == "large") out.large = optText(image, "uri");
  }
}

}  // namespace services::contacts
