// Profile showcases from the backend's JSON, and the leading-zero rule of hexadecimal amounts.
#include "services/contacts/dto/profile_showcase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"

namespace services::contacts {
namespace {

using core::json::JsonNode;

// The six lists, each null unless replaced.
std::string showcase(const std::string& replaced = "") {
  // The showcase is written as text so that a caller can pass any JSON for a list, including
  // values of the wrong type.
  std::string text = R"({"contactId":"0x04c")";
  for (const char* key : {"communities", "accounts", "collectibles", "verifiedTokens",
                          "unverifiedTokens", "socialLinks"}) {
    // The search includes the quotes because unverifiedTokens contains verifiedTokens. Without
    // them, replacing the first would also drop the null for the second, and the reader would fail
    // on a missing list.
    if (replaced.find(std::string("\"") + key + "\"") == std::string::npos)
      text += std::string(",\"") + key + "\":null";
  }
  // The comma is added only when something follows it, since a trailing comma would make the text
  // invalid JSON.
  if (!replaced.empty()) text += "," + replaced;
  return text + "}";
}

TEST(ProfileShowcaseDto, ReaderTable) {
  struct Case {
    std::string json;
    std::function<void(const ProfileShowcaseDto&)> check;  // null: the read fails
  } cases[] = {
      {showcase(),
       [](const ProfileShowcaseDto& s) {
         EXPECT_EQ(s.contactId, "0x04c");
         // A list that is null reads as empty. This differs from a list that is absent, which
         // makes the read fail.
         EXPECT_TRUE(s.communities.empty() && s.accounts.empty() && s.collectibles.empty() &&
                     s.verifiedTokens.empty() && s.unverifiedTokens.empty() &&
                     s.socialLinks.empty());
       }},
      {showcase(R"("communities":[{"communityId":"0x02","order":1,"membershipStatus":2},
                    {"membershipStatus":5},{"membershipStatus":-1},"c",7,
                    {"membershipStatus":1,"order":"3"}])"),
       [](const ProfileShowcaseDto& s) {
         // All six entries are kept, including "c" and 7, which are no objects. A bad entry
         // becomes a default record, so the positions still match the JSON.
         ASSERT_EQ(s.communities.size(), 6u);
         EXPECT_EQ(s.communities[0].communityId, "0x02");
         EXPECT_EQ(s.communities[0].order, 1);
         EXPECT_EQ(s.communities[0].membershipStatus, ProfileShowcaseMembershipStatus::NotAMember);
         // Entries 1 and 2 have statuses outside the known values, 5 and -1, and entries 3 and 4
         // have none. All four fall back to Unproven.
         for (int i : {1, 2, 3, 4}) {
           EXPECT_EQ(s.communities[i].membershipStatus, ProfileShowcaseMembershipStatus::Unproven);
           EXPECT_EQ(s.communities[i].communityId, "");
         }
         EXPECT_EQ(s.communities[5].membershipStatus,
                   ProfileShowcaseMembershipStatus::ProvenMember);
         // The order "3" is text and is not converted, so it reads as 0.
         EXPECT_EQ(s.communities[5].order, 0);
       }},
      {showcase(R"("accounts":[{"contactId":"0x04c","address":"0xa","name":"Main","colorId":3,
                  "emoji":"🐱","order":2}],
                  "collectibles":[{"contractAddress":"0xc","chainId":10,"tokenId":"123","order":1}],
                  "verifiedTokens":[{"symbol":"ETH","order":4}],
                  "unverifiedTokens":[{"contractAddress":"0xu","chainId":"1","order":5}],
                  "socialLinks":[{"text":"x","url":"https://x","order":6}])"),
       [](const ProfileShowcaseDto& s) {
         ASSERT_EQ(s.accounts.size(), 1u);
         EXPECT_EQ(s.accounts[0].address, "0xa");
         EXPECT_EQ(s.accounts[0].colorId, "");  // a number where text belongs
         EXPECT_EQ(s.accounts[0].emoji, "🐱");
         EXPECT_EQ(s.accounts[0].order, 2);
         EXPECT_EQ(s.collectibles.at(0).chainId, 10);
         EXPECT_EQ(s.collectibles.at(0).tokenId, "123");
         EXPECT_EQ(s.verifiedTokens.at(0).symbol, "ETH");
         // The chain id "1" is text here and gives 0, while the collectible's numeric 10 is kept.
         EXPECT_EQ(s.unverifiedTokens.at(0).chainId, 0);
         EXPECT_EQ(s.unverifiedTokens.at(0).order, 5);
         EXPECT_EQ(s.socialLinks.at(0).url, "https://x");
         EXPECT_EQ(s.socialLinks.at(0).order, 6);
       }},
      // A missing list fails the whole read, even with the other five present.
      {R"({"contactId":"c","communities":[],"accounts":[],"collectibles":[],
           "verifiedTokens":[],"unverifiedTokens":[]})",
       nullptr},
      {showcase(R"("socialLinks":{})"), nullptr},
      {showcase(R"("accounts":"none")"), nullptr},
      {"[]", nullptr},
      {"null", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Parsing happens outside the expectation, so a mistake in a case's JSON is not taken for the
    // reader's failure.
    const JsonNode json = JsonNode::parse(c.json);
    if (c.check) {
      c.check(toProfileShowcaseDto(json));
    } else {
      EXPECT_THROW(toProfileShowcaseDto(json), core::Error);
    }
  }
  try {
    // Null communities are accepted, and accounts is the first list found missing. The message
    // therefore depends on the order in which the lists are read. The absent contactId is not what
    // gets reported.
    toProfileShowcaseDto(JsonNode::parse(R"({"communities":null})"));
    ADD_FAILURE() << "no failure";
  } catch (const core::KeyError& e) {
    EXPECT_STREQ(e.what(), "key not found: accounts");
  }
}

// A value that is no object gives an empty account. Inside an object, text for order and null for
// name give 0 and the empty string, and the valid address survives.
TEST(ProfileShowcaseAccount, ReadAloneNeverFails) {
  EXPECT_EQ(toProfileShowcaseAccount(JsonNode::parse("5")).address, "");
  const auto account =
      toProfileShowcaseAccount(JsonNode::parse(R"({"address":"0xa","order":"1","name":null})"));
  EXPECT_EQ(account.address, "0xa");
  EXPECT_EQ(account.order, 0);
  EXPECT_EQ(account.name, "");
}

// Zeros are dropped from the front while more than one character remains, so "000" ends as "0".
// Nothing else is skipped: " 0" stops at the space, and "0x0" loses its first zero and becomes
// "x0", so a hex prefix has to be removed beforehand.
TEST(StripLeadingZeros, KeepsTheLastCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},       {"0", "0"},   {"000", "0"},  {"0012", "12"},
      {"00a0", "a0"}, {" 0", " 0"}, {"0x0", "x0"}, {"10", "10"},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(stripLeadingZeros(text), stripped) << text;
}

}  // namespace
}  // namespace services::contacts
