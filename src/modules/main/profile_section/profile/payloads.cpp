#include "modules/main/profile_section/profile/payloads.h"

#include <string>

#include "core/error.h"
#include "core/json/reading.h"
#include "core/json/records/profile_showcase.h"

namespace modules::main::profile_section::profile {

using core::json::JsonNode;
using core::json::optInt;
using core::json::optText;
using core::json::records::toProfileShowcaseVisibility;

namespace {

// The array under `key`, or null when there is none to read. A member of another kind is no
// empty list: saved as one, it would wipe the stored showcase.
const JsonNode* listUnder(const JsonNode& node, std::string_view key) {
  const JsonNode* list = core::json::member(node, key);
  if (list == nullptr || list->is_null()) return nullptr;
  if (!list->is_array())
    throw core::ValueError("array expected for \"" + std::string(key) + "\", got " +
                           list->type_name());
  return list;
}

// The text member that names element `index` of the list under `list` (its showcase key, or a
// social link's url). An element that is no object, or whose name is missing or no text, cannot
// be saved: a blank entry in its place would replace a stored one.
std::string nameOf(const JsonNode& element, std::string_view list, std::size_t index,
                   std::string_view name) {
  const JsonNode* value = element.is_object() ? core::json::member(element, name) : nullptr;
  if (value == nullptr || !value->is_string())
    throw core::ValueError("element " + std::to_string(index) + " of \"" + std::string(list) +
                           "\" has no text \"" + std::string(name) + "\"");
  return value->get<std::string>();
}

std::optional<JsonNode> objectText(std::string_view text) {
  auto parsed = core::json::parseSignalText(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

}  // namespace

std::vector<ShowcasePreferencesGenericItem> readShowcasePreferenceItems(const JsonNode& node,
                                                                        std::string_view key) {
  std::vector<ShowcasePreferencesGenericItem> items;
  const JsonNode* list = listUnder(node, key);
  if (list == nullptr) return items;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const JsonNode& element = (*list)[i];
    items.push_back({nameOf(element, key, i, "showcaseKey"), toProfileShowcaseVisibility(element),
                     optInt(element, "showcasePosition")});
  }
  return items;
}

std::vector<ShowcaseSocialLinkInput> readShowcaseSocialLinks(const JsonNode& node) {
  std::vector<ShowcaseSocialLinkInput> links;
  const JsonNode* list = listUnder(node, "socialLinks");
  if (list == nullptr) return links;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const JsonNode& element = (*list)[i];
    links.push_back({nameOf(element, "socialLinks", i, "url"), optText(element, "text"),
                     toProfileShowcaseVisibility(element), optInt(element, "showcasePosition")});
  }
  return links;
}

ProfileIdentityChanges readProfileIdentityChanges(std::string_view text) {
  ProfileIdentityChanges changes;
  const auto payload = objectText(text);
  if (!payload) return changes;
  auto given = [&](std::string_view key) -> const JsonNode* {
    const JsonNode* value = core::json::member(*payload, key);
    return value != nullptr && !value->is_null() ? value : nullptr;
  };
  if (const JsonNode* name = given("displayName")) changes.displayName = core::json::textOf(*name);
  if (const JsonNode* bio = given("bio")) changes.bio = core::json::textOf(*bio);
  if (const JsonNode* image = given("image")) {
    changes.image =
        IdentityImageChange{optText(*image, "source"), optInt(*image, "aX"), optInt(*image, "aY"),
                            optInt(*image, "bX"), optInt(*image, "bY")};
  }
  return changes;
}

std::optional<ShowcasePreferencesInput> readShowcasePreferencesInput(std::string_view text) {
  const auto payload = objectText(text);
  if (!payload) return std::nullopt;
  ShowcasePreferencesInput input;
  input.communities = readShowcasePreferenceItems(*payload, "communities");
  input.accounts = readShowcasePreferenceItems(*payload, "accounts");
  input.collectibles = readShowcasePreferenceItems(*payload, "collectibles");
  input.assets = readShowcasePreferenceItems(*payload, "assets");
  input.socialLinks = readShowcaseSocialLinks(*payload);
  return input;
}

}  // namespace modules::main::profile_section::profile
