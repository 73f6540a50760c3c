// The showcase preferences in the backend's form: the visibility reader, the record reader
// and the writers, against the backend's member orders.
#include <gtest/gtest.h>

#include "core/json/records/profile_showcase.h"

namespace core::json::records {
namespace {

using V = ProfileShowcaseVisibility;

TEST(ShowcaseRecords, OnlyAnIntegerFromZeroToThreeIsAVisibility) {
  struct Case {
    const char* entry;
    V expected;
  };
  // The integers 0 to 3 map to ToNoOne, ToIDVerifiedContacts, ToContacts and ToEveryone. Values
  // outside that range are not clamped, so 4 gives ToNoOne and not ToEveryone. 2.0 is refused
  // because JSON parsing makes it a floating-point number, and a bare 2 because the reader expects
  // an object with the member.
  const Case cases[] = {
      {R"({"showcaseVisibility":2})", V::ToContacts},
      {R"({"showcaseVisibility":3})", V::ToEveryone},
      {R"({"showcaseVisibility":4})", V::ToNoOne},
      {R"({"showcaseVisibility":-1})", V::ToNoOne},
      {R"({"showcaseVisibility":2.0})", V::ToNoOne},
      {R"({"showcaseVisibility":"ToContacts"})", V::ToNoOne},
      {R"({"showcaseVisibility":true})", V::ToNoOne},
      {R"({"showcaseVisibility":null})", V::ToNoOne},
      {R"({"order":1})", V::ToNoOne},
      {R"(2)", V::ToNoOne},
  };
  for (const auto& c : cases)
    EXPECT_EQ(toProfileShowcaseVisibility(JsonNode::parse(c.entry)), c.expected) << c.entry;
}

TEST(ShowcaseRecords, SixKeysSomeNullReadSixEmptyLists) {
  // A null list counts as an empty one, and a key the reader does not know, here "other", is
  // ignored.
  const auto read = toProfileShowcasePreferencesDto(JsonNode::parse(
      R"({"communities":null,"accounts":[],"collectibles":null,"verifiedTokens":[],
          "unverifiedTokens":null,"socialLinks":[],"other":5})"));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->communities.empty() && read->accounts.empty() && read->collectibles.empty() &&
              read->verifiedTokens.empty() && read->unverifiedTokens.empty() &&
              read->socialLinks.empty());
}

TEST(ShowcaseRecords, AMissingListOrAListOfAnotherKindFailsWhole) {
  // In order: a missing list, an object where a list belongs, and two documents that are not
  // objects. A missing list differs from a null one, which the test above accepts.
  const char* results[] = {
      R"({"communities":[],"accounts":[],"collectibles":[],"verifiedTokens":[],
          "unverifiedTokens":[]})",
      R"({"communities":[],"accounts":{},"collectibles":[],"verifiedTokens":[],
          "unverifiedTokens":[],"socialLinks":[]})",
      R"([])",
      R"(null)",
  };
  for (const char* result : results)
    EXPECT_ANY_THROW(toProfileShowcasePreferencesDto(JsonNode::parse(result))) << result;
  // The loop has already shown that this document throws; here the message must name the missing
  // list.
  try {
    toProfileShowcasePreferencesDto(JsonNode::parse(results[0]));
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("socialLinks"), std::string::npos) << error.what();
  }
}

TEST(ShowcaseRecords, ElementsAreReadLeniently) {
  const auto read = toProfileShowcasePreferencesDto(JsonNode::parse(
      R"({"communities":[{"communityId":7,"order":"2","showcaseVisibility":1}],
          "accounts":null,"collectibles":null,"verifiedTokens":null,"unverifiedTokens":null,
          "socialLinks":[{"url":"u","text":"t","order":3,"showcaseVisibility":3},5,[1]]})"));
  ASSERT_EQ(read->communities.size(), 1u);
  // A member of the wrong kind falls back to its default without affecting its neighbours: the
  // number 7 gives an empty id and the text "2" gives order 0, while visibility 1 is still read.
  EXPECT_EQ(read->communities[0]->communityId, "");
  EXPECT_EQ(read->communities[0]->order, 0);
  EXPECT_EQ(read->communities[0]->showcaseVisibility, V::ToIDVerifiedContacts);
  // The elements 5 and [1] are not skipped. They become default entries, so the list keeps its
  // length and positions.
  ASSERT_EQ(read->socialLinks.size(), 3u);
  EXPECT_EQ(read->socialLinks[0]->url, "u");
  EXPECT_EQ(read->socialLinks[0]->order, 3);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(read->socialLinks[i]->url, "");
    EXPECT_EQ(read->socialLinks[i]->text, "");
    EXPECT_EQ(read->socialLinks[i]->order, 0);
    EXPECT_EQ(read->socialLinks[i]->showcaseVisibility, V::ToNoOne);
  }
}

TEST(ShowcaseRecords, EntriesAreWrittenInTheBackendsMemberOrder) {
  // The initialisers follow the struct's order, with the address first, while the output starts
  // with chainId. The dumped text is compared because the order of members is the point here.
  ProfileShowcaseCollectiblePreference collectible{"A", 10, "7", V::ToEveryone, 2};
  EXPECT_EQ(
      toJsonNode(collectible).dump(),
      R"({"chainId":10,"tokenId":"7","contractAddress":"A","showcaseVisibility":3,"order":2})");
  // The struct takes the url before the text, and the writer puts them the other way round.
  ProfileShowcaseSocialLinkPreference link{"https://x", "X", V::ToContacts, 1};
  EXPECT_EQ(toJsonNode(link).dump(),
            R"({"text":"X","url":"https://x","showcaseVisibility":2,"order":1})");
  ProfileShowcaseUnverifiedTokenPreference token{"0xT", 137, V::ToNoOne, 4};
  EXPECT_EQ(toJsonNode(token).dump(),
            R"({"contractAddress":"0xT","chainId":137,"showcaseVisibility":0,"order":4})");
  // Empty lists are written as [] under all six keys, so even an empty record can be read back.
  EXPECT_EQ(toJsonNode(ProfileShowcasePreferencesDto{}).dump(),
            R"({"communities":[],"accounts":[],"collectibles":[],"verifiedTokens":[],)"
            R"("unverifiedTokens":[],"socialLinks":[]})");
}

TEST(ShowcaseRecords, WrittenAndReadBackIsTheSameRecord) {
  // Every list gets one entry, the order values run from 1 to 6, and all four visibilities occur,
  // so a list or member that was mixed up or dropped would change the result.
  ProfileShowcasePreferencesDto record;
  record.communities.push_back(std::make_shared<ProfileShowcaseCommunityPreference>(
      ProfileShowcaseCommunityPreference{"0xc", V::ToEveryone, 1}));
  record.accounts.push_back(std::make_shared<ProfileShowcaseAccountPreference>(
      ProfileShowcaseAccountPreference{"0xa", V::ToContacts, 2}));
  record.collectibles.push_back(std::make_shared<ProfileShowcaseCollectiblePreference>(
      ProfileShowcaseCollectiblePreference{"0xk", 10, "7", V::ToIDVerifiedContacts, 3}));
  record.verifiedTokens.push_back(std::make_shared<ProfileShowcaseVerifiedTokenPreference>(
      ProfileShowcaseVerifiedTokenPreference{"USDC", V::ToEveryone, 4}));
  record.unverifiedTokens.push_back(std::make_shared<ProfileShowcaseUnverifiedTokenPreference>(
      ProfileShowcaseUnverifiedTokenPreference{"0xt", 1, V::ToNoOne, 5}));
  record.socialLinks.push_back(std::make_shared<ProfileShowcaseSocialLinkPreference>(
      ProfileShowcaseSocialLinkPreference{"https://x", "X", V::ToContacts, 6}));
  const JsonNode written = toJsonNode(record);
  // The JSON forms are compared because the lists hold shared pointers, and comparing those would
  // compare addresses and not contents.
  EXPECT_EQ(toJsonNode(*toProfileShowcasePreferencesDto(written)), written);
  // The second round goes through text, as a real reply would, so the numbers are typed by the
  // parser and not by the writer.
  EXPECT_EQ(toJsonNode(*toProfileShowcasePreferencesDto(JsonNode::parse(written.dump()))), written);
}

}  // namespace
}  // namespace core::json::records
