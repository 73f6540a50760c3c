#pragma once

// What QML hands the profile screen to save, read from its JSON text. What cannot be read is
// left out (see each reader), except a showcase list of another kind, or an element of one that
// is no object or has no text key (a social link's url), which refuse the payload.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "modules/main/profile_section/profile/models.h"

namespace modules::main::profile_section::profile {

struct IdentityImageChange {
  std::string source;  // empty or blank: remove the picture
  std::int64_t aX = 0;
  std::int64_t aY = 0;
  std::int64_t bX = 0;
  std::int64_t bY = 0;
};

// Each field given when its member is present and not null.
struct ProfileIdentityChanges {
  std::optional<std::string> displayName;
  std::optional<std::string> bio;
  std::optional<IdentityImageChange> image;
};

struct ShowcasePreferencesInput {
  std::vector<ShowcasePreferencesGenericItem> communities;
  std::vector<ShowcasePreferencesGenericItem> accounts;
  std::vector<ShowcasePreferencesGenericItem> collectibles;
  std::vector<ShowcasePreferencesGenericItem> assets;
  std::vector<ShowcaseSocialLinkInput> socialLinks;
};

// The rows under `key`; a node that is not an object, or a member that is missing or null, gives
// none. A member of another kind, or an element that is no object or whose "showcaseKey" ("url"
// for a social link) is missing or no text, raises core::ValueError: an empty list or a blank
// entry saved in its place would wipe what is stored.
std::vector<ShowcasePreferencesGenericItem> readShowcasePreferenceItems(
    const core::json::JsonNode& node, std::string_view key);
std::vector<ShowcaseSocialLinkInput> readShowcaseSocialLinks(const core::json::JsonNode& node);

// A text that is not a JSON object gives nothing.
ProfileIdentityChanges readProfileIdentityChanges(std::string_view text);
// nullopt when the text is not a JSON object: nothing is to be saved then. Raises
// core::ValueError when one of the five lists is of another kind.
std::optional<ShowcasePreferencesInput> readShowcasePreferencesInput(std::string_view text);

}  // namespace modules::main::profile_section::profile
