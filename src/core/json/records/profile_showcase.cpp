/*
 * Converts showcase preferences between records and two JSON forms. Task arguments go through the
 * shared decode template; the backend's form is read and written by hand as a tree. Loading runs
 * readList for each of the six lists, which calls the readEntry overload of the entry type and
 * then fills the two fields that the types share. Saving mirrors this with listNode and the
 * toJsonNode overloads. Member names are spelled out on both sides, so a rename must be made in
 * both.
 */
#include "core/json/records/profile_showcase.h"

#include "core/json/reading.h"

namespace core::json::records {

std::shared_ptr<SaveProfileShowcasePreferencesTaskArg> decodeSaveProfileShowcasePreferencesTaskArg(
    std::string_view text) {
  return decode<std::shared_ptr<SaveProfileShowcasePreferencesTaskArg>>(text,
                                                                        DecodeSetting::lenient);
}

ProfileShowcaseVisibility toProfileShowcaseVisibility(const JsonNode& entry) {
  const JsonNode* value = member(entry, "showcaseVisibility");
  // Missing, textual and fractional-form values all end here: "2" and 2.0 both give ToNoOne, while
  // 2 gives ToContacts.
  if (value == nullptr || !isInteger(*value)) return ProfileShowcaseVisibility::ToNoOne;
  const auto ordinal = value->get<std::int64_t>();
  // The enum is 8 bits wide, so without this check the cast would wrap 259 to 3 and yield
  // ToEveryone.
  if (ordinal < 0 || ordinal > 3) return ProfileShowcaseVisibility::ToNoOne;
  return static_cast<ProfileShowcaseVisibility>(ordinal);
}

namespace {

// Each reader takes any element: a non-object reads as the defaults.
void readEntry(const JsonNode& e, ProfileShowcaseCommunityPreference& out) {
  out.communityId = optText(e, "communityId");
}
void readEntry(const JsonNode& e, ProfileShowcaseAccountPreference& out) {
  out.address = optText(e, "address");
}
void readEntry(const JsonNode& e, ProfileShowcaseCollectiblePreference& out) {
  out.contractAddress = optText(e, "contractAddress");
  out.chainId = optInt(e, "chainId");
  out.tokenId = optText(e, "tokenId");
}
void readEntry(const JsonNode& e, ProfileShowcaseVerifiedTokenPreference& out) {
  out.symbol = optText(e, "symbol");
}
void readEntry(const JsonNode& e, ProfileShowcaseUnverifiedTokenPreference& out) {
  out.contractAddress = optText(e, "contractAddress");
  out.chainId = optInt(e, "chainId");
}
void readEntry(const JsonNode& e, ProfileShowcaseSocialLinkPreference& out) {
  out.url = optText(e, "url");
  out.text = optText(e, "text");
}

// Appends one entry per element in array order; the "order" member is stored, not used for
// sorting. The readEntry overload is chosen by Entry, so a new entry type needs its own.
template <typename Entry>
void readList(const JsonNode& result, std::string_view key,
              std::vector<std::shared_ptr<Entry>>& out) {
  const JsonNode& list = required(result, key);
  // Must come before arrayOf, which throws on null.
  if (list.is_null()) return;
  for (const JsonNode& element : arrayOf(list, key)) {
    auto entry = std::make_shared<Entry>();
    // Fills just the fields particular to the type; the two shared ones follow below.
    readEntry(element, *entry);
    entry->showcaseVisibility = toProfileShowcaseVisibility(element);
    entry->order = optInt(element, "order");
    out.push_back(std::move(entry));
  }
}

// ToEveryone goes out as 3, which makes the order of the enumerators part of the backend's format.
JsonNode visibilityNode(ProfileShowcaseVisibility visibility) {
  return static_cast<std::int64_t>(visibility);
}

template <typename Entry>
JsonNode listNode(const std::vector<std::shared_ptr<Entry>>& entries) {
  // A default-constructed node is null, so an empty list would otherwise be written as null.
  JsonNode array = JsonNode::array();
  for (const auto& entry : entries)
    if (entry) array.push_back(toJsonNode(*entry));
  return array;
}

}  // namespace

std::shared_ptr<ProfileShowcasePreferencesDto> toProfileShowcasePreferencesDto(
    const JsonNode& result) {
  // Checked before the lists so that the failure names the whole record, not its first list.
  objectOf(result, "profile showcase preferences");
  auto preferences = std::make_shared<ProfileShowcasePreferencesDto>();
  // A throw from this or a later list discards the partly filled record with its local pointer.
  readList(result, "communities", preferences->communities);
  readList(result, "accounts", preferences->accounts);
  readList(result, "collectibles", preferences->collectibles);
  readList(result, "verifiedTokens", preferences->verifiedTokens);
  readList(result, "unverifiedTokens", preferences->unverifiedTokens);
  readList(result, "socialLinks", preferences->socialLinks);
  return preferences;
}

JsonNode toJsonNode(const ProfileShowcaseCommunityPreference& entry) {
  // The library builds an object from this list because each inner pair begins with a string; keep
  // that shape when adding members.
  return {{"communityId", entry.communityId},
          {"showcaseVisibility", visibilityNode(entry.showcaseVisibility)},
          {"order", entry.order}};
}

JsonNode toJsonNode(const ProfileShowcaseAccountPreference& entry) {
  return {{"address", entry.address},
          {"showcaseVisibility", visibilityNode(entry.showcaseVisibility)},
          {"order", entry.order}};
}

JsonNode toJsonNode(const ProfileShowcaseCollectiblePreference& entry) {
  // Starts with chainId, unlike the struct; the tree keeps insertion order, so these lines set the
  // order of the output.
  return {{"chainId", entry.chainId},
          {"tokenId", entry.tokenId},
          {"contractAddress", entry.contractAddress},
          {"showcaseVisibility", visibilityNode(entry.showcaseVisibility)},
          {"order", entry.order}};
}

JsonNode toJsonNode(const ProfileShowcaseVerifiedTokenPreference& entry) {
  return {{"symbol", entry.symbol},
          {"showcaseVisibility", visibilityNode(entry.showcaseVisibility)},
          {"order", entry.order}};
}

JsonNode toJsonNode(const ProfileShowcaseUnverifiedTokenPreference& entry) {
  return {{"contractAddress", entry.contractAddress},
          {"chainId", entry.chainId},
          {"showcaseVisibility", visibilityNode(entry.showcaseVisibility)},
          {"order", entry.order}};
}

JsonNode toJsonNode(const ProfileShowcaseSocialLinkPreference& entry) {
  return {{"text", entry.text},
          {"url", entry.url},
          {"showcaseVisibility", visibilityNode(entry.showcaseVisibility)},
          {"order", entry.order}};
}

// Writes the same six keys that toProfileShowcasePreferencesDto requires, so the result can be
// read back, less the none entries.
JsonNode toJsonNode(const ProfileShowcasePreferencesDto& preferences) {
  return {{"communities", listNode(preferences.communities)},
          {"accounts", listNode(preferences.accounts)},
          {"collectibles", listNode(preferences.collectibles)},
          {"verifiedTokens", listNode(preferences.verifiedTokens)},
          {"unverifiedTokens", listNode(preferences.unverifiedTokens)},
          {"socialLinks", listNode(preferences.socialLinks)}};
}

}  // namespace core::json::records
