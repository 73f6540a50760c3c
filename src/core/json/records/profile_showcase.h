/*
 * Holds six kinds of showcase entry, the record that groups them in lists, and the task argument
 * that carries it. Two separate paths serve these types: the describeRecord and describeEnum
 * tables drive decoding of task arguments, while the toJsonNode and toProfileShowcase functions
 * handle the backend's tree. A new field has to be added to the struct, its table, the backend
 * reader and the backend writer. Each entry type repeats the visibility and order fields under the
 * same names, because the shared template code sets them by name.
 */
#pragma once

// The profile showcase preferences as the profile service's save task carries them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_args.h"

namespace core::json::records {

// Travels as its member's text in task arguments (the backend's own JSON uses the ordinal).
enum class ProfileShowcaseVisibility : std::uint8_t {
  // Ordinal 0; also what entries start with and what an unusable backend value becomes.
  ToNoOne,
  ToIDVerifiedContacts,
  ToContacts,
  // Ordinal 3, the upper bound tested in toProfileShowcaseVisibility. A further member needs that
  // bound raised and a text in the table below; inserting one earlier would shift the ordinals
  // exchanged with the backend.
  ToEveryone,
};

// Supplies the texts for task arguments; the ordinals play no part in this form.
constexpr auto describeEnum(EnumTag<ProfileShowcaseVisibility>) {
  using V = ProfileShowcaseVisibility;
  return enumTexts<V>("ProfileShowcaseVisibility",
                      {{V::ToNoOne, "ToNoOne"},
                       {V::ToIDVerifiedContacts, "ToIDVerifiedContacts"},
                       {V::ToContacts, "ToContacts"},
                       {V::ToEveryone, "ToEveryone"}});
}

// Identified by one text, as are the account and verified token entries.
struct ProfileShowcaseCommunityPreference {
  std::string communityId;
  // Starting at ToNoOne means an entry is not shown more widely until a visibility has been set.
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  // Carried as a plain number; the backend conversions keep the list's own sequence and do not
  // sort by it.
  std::int64_t order = 0;
};

// These keys match those of the backend's form, but visibility is a text here and a number there.
constexpr auto describeRecord(RecordTag<ProfileShowcaseCommunityPreference>) {
  using R = ProfileShowcaseCommunityPreference;
  return record<R>("ProfileShowcaseCommunityPreference:ObjectType",
                   field("communityId", &R::communityId),
                   field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

struct ProfileShowcaseAccountPreference {
  std::string address;
  // The backend reader overwrites this for each element, including one that is not an object,
  // which gives ToNoOne again.
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

constexpr auto describeRecord(RecordTag<ProfileShowcaseAccountPreference>) {
  using R = ProfileShowcaseAccountPreference;
  return record<R>("ProfileShowcaseAccountPreference:ObjectType", field("address", &R::address),
                   field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

// Needs three members to identify it: contract, chain and token.
struct ProfileShowcaseCollectiblePreference {
  std::string contractAddress;
  // Stays 0 when the backend's value is absent, not an integer or beyond the int64 range.
  std::int64_t chainId = 0;
  // Held as text. A numeric tokenId in the backend's tree reads as empty, because optText converts
  // strings and nothing else.
  std::string tokenId;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

constexpr auto describeRecord(RecordTag<ProfileShowcaseCollectiblePreference>) {
  using R = ProfileShowcaseCollectiblePreference;
  // Lists contractAddress first, while toJsonNode starts with chainId; the two orders are
  // independent.
  return record<R>("ProfileShowcaseCollectiblePreference:ObjectType",
                   field("contractAddress", &R::contractAddress), field("chainId", &R::chainId),
                   field("tokenId", &R::tokenId),
                   field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

// Known by its symbol alone, with no contract or chain, unlike the unverified kind.
struct ProfileShowcaseVerifiedTokenPreference {
  std::string symbol;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

constexpr auto describeRecord(RecordTag<ProfileShowcaseVerifiedTokenPreference>) {
  using R = ProfileShowcaseVerifiedTokenPreference;
  return record<R>("ProfileShowcaseVerifiedTokenPreference:ObjectType", field("symbol", &R::symbol),
                   field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

// Uses the contract and chain pair of a collectible, without a token id.
struct ProfileShowcaseUnverifiedTokenPreference {
  std::string contractAddress;
  std::int64_t chainId = 0;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

constexpr auto describeRecord(RecordTag<ProfileShowcaseUnverifiedTokenPreference>) {
  using R = ProfileShowcaseUnverifiedTokenPreference;
  return record<R>("ProfileShowcaseUnverifiedTokenPreference:ObjectType",
                   field("contractAddress", &R::contractAddress), field("chainId", &R::chainId),
                   field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

// Both texts are read with optText, so a link lacking either one is still kept, with that field
// empty.
struct ProfileShowcaseSocialLinkPreference {
  std::string url;
  std::string text;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

constexpr auto describeRecord(RecordTag<ProfileShowcaseSocialLinkPreference>) {
  using R = ProfileShowcaseSocialLinkPreference;
  // Here url precedes text; the backend's form writes text first.
  return record<R>("ProfileShowcaseSocialLinkPreference:ObjectType", field("url", &R::url),
                   field("text", &R::text), field("showcaseVisibility", &R::showcaseVisibility),
                   field("order", &R::order));
}

// Every list's entries may be none.
struct ProfileShowcasePreferencesDto {
  // Reading the backend's form creates an entry for each element, so none entries do not arise on
  // that path.
  std::vector<std::shared_ptr<ProfileShowcaseCommunityPreference>> communities;
  std::vector<std::shared_ptr<ProfileShowcaseAccountPreference>> accounts;
  std::vector<std::shared_ptr<ProfileShowcaseCollectiblePreference>> collectibles;
  std::vector<std::shared_ptr<ProfileShowcaseVerifiedTokenPreference>> verifiedTokens;
  std::vector<std::shared_ptr<ProfileShowcaseUnverifiedTokenPreference>> unverifiedTokens;
  // Like the other five, this list is required in the backend's form even when there is nothing in
  // it.
  std::vector<std::shared_ptr<ProfileShowcaseSocialLinkPreference>> socialLinks;
};

// The six keys are repeated in the backend reader and writer, so change all three together.
constexpr auto describeRecord(RecordTag<ProfileShowcasePreferencesDto>) {
  using R = ProfileShowcasePreferencesDto;
  return record<R>(
      "ProfileShowcasePreferencesDto:ObjectType", field("communities", &R::communities),
      field("accounts", &R::accounts), field("collectibles", &R::collectibles),
      field("verifiedTokens", &R::verifiedTokens), field("unverifiedTokens", &R::unverifiedTokens),
      field("socialLinks", &R::socialLinks));
}

// Adds the preferences to the members of its base.
struct SaveProfileShowcasePreferencesTaskArg : QObjectTaskArg {
  std::shared_ptr<ProfileShowcasePreferencesDto> preferences;  // none for null
};

constexpr auto describeRecord(RecordTag<SaveProfileShowcasePreferencesTaskArg>) {
  using R = SaveProfileShowcasePreferencesTaskArg;
  // The second template argument names the base record; the table itself lists just the added
  // member.
  return record<R, QObjectTaskArg>("SaveProfileShowcasePreferencesTaskArg:ObjectType",
                                   field("preferences", &R::preferences));
}

// Lenient; the text null gives none.
std::shared_ptr<SaveProfileShowcasePreferencesTaskArg> decodeSaveProfileShowcasePreferencesTaskArg(
    std::string_view text);

// ---- the backend's form: visibilities as their ordinals, members in the backend's order ----

// The entry's "showcaseVisibility" when it is a JSON integer 0..3; anything else `ToNoOne`.
ProfileShowcaseVisibility toProfileShowcaseVisibility(const JsonNode& entry);

// The load call's "result": an object whose six lists must all be present (null is an empty
// list). Elements are read leniently; one that is not an object is an entry of defaults.
// Fails, with no partial record, on anything else.
std::shared_ptr<ProfileShowcasePreferencesDto> toProfileShowcasePreferencesDto(
    const JsonNode& result);

// This overload and the five after it are selected by listNode from the element type, so a seventh
// entry type needs one too.
JsonNode toJsonNode(const ProfileShowcaseCommunityPreference& entry);
JsonNode toJsonNode(const ProfileShowcaseAccountPreference& entry);
JsonNode toJsonNode(const ProfileShowcaseCollectiblePreference& entry);
JsonNode toJsonNode(const ProfileShowcaseVerifiedTokenPreference& entry);
JsonNode toJsonNode(const ProfileShowcaseUnverifiedTokenPreference& entry);
JsonNode toJsonNode(const ProfileShowcaseSocialLinkPreference& entry);
// The save call's only parameter; an empty list is an empty array, a none entry is skipped.
JsonNode toJsonNode(const ProfileShowcasePreferencesDto& preferences);

}  // namespace core::json::records
