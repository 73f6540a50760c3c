#pragma once

// What another user shows on their profile, as the backend gives it: communities,
// wallet accounts, collectibles, tokens and social links, each with its place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"

namespace services::contacts {

enum class ProfileShowcaseMembershipStatus : std::uint8_t {
  Unproven = 0,
  ProvenMember = 1,
  NotAMember = 2,
};

struct ProfileShowcaseCommunity {
  std::string communityId;
  std::int64_t order = 0;
  ProfileShowcaseMembershipStatus membershipStatus = ProfileShowcaseMembershipStatus::Unproven;
};

struct ProfileShowcaseAccount {
  std::string contactId;
  std::string address;
  std::string name;
  std::string colorId;  // text, not a number
  std::string emoji;
  std::int64_t order = 0;
};

struct ProfileShowcaseCollectible {
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::string tokenId;
  std::int64_t order = 0;
};

struct ProfileShowcaseVerifiedToken {
  std::string symbol;
  std::int64_t order = 0;
};

struct ProfileShowcaseUnverifiedToken {
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::int64_t order = 0;
};

struct ProfileShowcaseSocialLink {
  std::string text;
  std::string url;
  std::int64_t order = 0;
};

struct ProfileShowcaseDto {
  std::string contactId;
  std::vector<ProfileShowcaseCommunity> communities;
  std::vector<ProfileShowcaseAccount> accounts;
  std::vector<ProfileShowcaseCollectible> collectibles;
  std::vector<ProfileShowcaseVerifiedToken> verifiedTokens;
  std::vector<ProfileShowcaseUnverifiedToken> unverifiedTokens;
  std::vector<ProfileShowcaseSocialLink> socialLinks;
};

// Fails when the value is not an object, when one of the six lists is missing or
// when one is neither null nor an array. Entries of the wrong kind give defaults.
ProfileShowcaseDto toProfileShowcaseDto(const core::json::JsonNode& json);
// Never fails.
ProfileShowcaseAccount toProfileShowcaseAccount(const core::json::JsonNode& json);

// Drops the leading '0' characters but never the last character: "0012" -> "12", "000" -> "0".
std::string stripLeadingZeros(std::string_view text);

}  // namespace services::contacts
