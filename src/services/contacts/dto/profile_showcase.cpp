/*
 * Turns the backend's JSON for a profile showcase into plain records. The entry types have field
 * tables that pair JSON names with struct members, and the lenient reader fills entries from them.
 * toProfileShowcaseDto puts a strict frame around that: an outer value or a list of the wrong
 * shape throws, while a wrong kind inside an entry gives a default. No state is kept between
 * calls.
 */
#include "services/contacts/dto/profile_showcase.h"

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::contacts {

namespace json = core::json;
using json::field;
using json::JsonNode;

constexpr auto describeRecord(json::RecordTag<ProfileShowcaseCommunity>) {
  using R = ProfileShowcaseCommunity;
  using S = ProfileShowcaseMembershipStatus;
  // The status is bounded by Unproven and NotAMember, 0 to 2, and falls back to Unproven, so an
  // enumerator added after NotAMember needs this line changed too.
  return json::record<R>(
      "ProfileShowcaseCommunity", field("communityId", &R::communityId), field("order", &R::order),
      field("membershipStatus", &R::membershipStatus,
            json::readEnumOrFallback<S, S::Unproven, S::NotAMember, S::Unproven>));
}

constexpr auto describeRecord(json::RecordTag<ProfileShowcaseAccount>) {
  using R = ProfileShowcaseAccount;
  return json::record<R>("ProfileShowcaseAccount", field("contactId", &R::contactId),
                         field("address", &R::address), field("name", &R::name),
                         field("colorId", &R::colorId), field("emoji", &R::emoji),
                         field("order", &R::order));
}

constexpr auto describeRecord(json::RecordTag<ProfileShowcaseCollectible>) {
  using R = ProfileShowcaseCollectible;
  // tokenId is read as text because token ids can be 256 bits wide, more than the std::int64_t
  // used for chainId and order can hold.
  return json::record<R>(
      "ProfileShowcaseCollectible", field("contractAddress", &R::contractAddress),
      field("chainId", &R::chainId), field("tokenId", &R::tokenId), field("order", &R::order));
}

constexpr auto describeRecord(json::RecordTag<ProfileShowcaseVerifiedToken>) {
  using R = ProfileShowcaseVerifiedToken;
  return json::record<R>("ProfileShowcaseVerifiedToken", field("symbol", &R::symbol),
                         field("order", &R::order));
}

constexpr auto describeRecord(json::RecordTag<ProfileShowcaseUnverifiedToken>) {
  using R = ProfileShowcaseUnverifiedToken;
  return json::record<R>("ProfileShowcaseUnverifiedToken",
                         field("contractAddress", &R::contractAddress),
                         field("chainId", &R::chainId), field("order", &R::order));
}

constexpr auto describeRecord(json::RecordTag<ProfileShowcaseSocialLink>) {
  using R = ProfileShowcaseSocialLink;
  return json::record<R>("ProfileShowcaseSocialLink", field("text", &R::text),
                         field("url", &R::url), field("order", &R::order));
}

namespace {

// A list member: required; null gives no entries; anything but an array fails.
template <class Entry>
void readList(const JsonNode& json, const char* key, std::vector<Entry>& list) {
  const auto found = json.find(key);
  if (found == json.end()) throw core::KeyError(std::string("key not found: ") + key);
  // Has to stand before the array check, which would throw on null. The list stays as the caller
  // passed it, empty for a fresh showcase.
  if (found->is_null()) return;
  if (!found->is_array())
    throw core::ValueError(std::string("array expected for \"") + key + "\", got " +
                           found->type_name());
  // Replaces the whole list and does not append to it.
  list = json::readLeniently<std::vector<Entry>>(*found);
}

}  // namespace

ProfileShowcaseDto toProfileShowcaseDto(const JsonNode& json) {
  // Checked first so that the error names the kind of the outer value and not the first list's
  // key.
  if (!json.is_object())
    throw core::ValueError(std::string("object expected for a profile showcase, got ") +
                           json.type_name());
  ProfileShowcaseDto showcase;
  // Unlike the lists, the contact id is optional: when it is missing or no string, it stays empty
  // and the read goes on.
  if (const auto id = json.find("contactId"); id != json.end() && id->is_string())
    showcase.contactId = id->get<std::string>();
  // The first bad list ends the read, and the partly filled showcase is dropped with it. When
  // several are bad, this order decides which one the error names.
  readList(json, "communities", showcase.communities);
  readList(json, "accounts", showcase.accounts);
  readList(json, "collectibles", showcase.collectibles);
  readList(json, "verifiedTokens", showcase.verifiedTokens);
  readList(json, "unverifiedTokens", showcase.unverifiedTokens);
  readList(json, "socialLinks", showcase.socialLinks);
  return showcase;
}

ProfileShowcaseAccount toProfileShowcaseAccount(const JsonNode& json) {
  return json::readLeniently<ProfileShowcaseAccount>(json);
}

std::string stripLeadingZeros(std::string_view text) {
  // The bound start + 1 < size keeps the last character and also covers the empty text, where 1 <
  // 0 fails at once. Pass bare digits: "0x0a" would lose its first zero and come out as "x0a".
  std::size_t start = 0;
  while (start + 1 < text.size() && text[start] == '0') ++start;
  return std::string(text.substr(start));
}

}  // namespace services::contacts
