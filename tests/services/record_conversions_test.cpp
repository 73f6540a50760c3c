// Program records as JSON trees: member order, ordinals, decimal and address texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/activity/activity_filter.h"
#include "backend/collectibles/collectible_records.h"
#include "core/json/conversions.h"
#include "global/shared_types.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/wallet_account/dto/wallet_account_params.h"

namespace {

using backend::activity::activityFilterToJson;
using backend::activity::ActivityToken;
using backend::activity::addressToHex;
using backend::collectibles::collectibleUniqueIdToJson;
using core::json::JsonNode;
using core::json::optionStringToJson;
using global::imageCropToJson;
using services::chat::permissionCheckResultToJson;
using services::chat::sortByPosition;
using services::community_tokens::collectibleOwnersToJson;
using services::wallet_account::walletAccountParamsToJson;

// The dumped text is compared whole, so the order of members is checked as well as their values.
// An untouched filter writes its empty lists as [] and does not leave them out.
TEST(ConversionsTest, ActivityFilterAndTokens) {
  backend::activity::ActivityFilter filter;
  EXPECT_EQ(activityFilterToJson(filter).dump(),
            R"({"period":{"startTimestamp":0,"endTimestamp":0},"types":[],"statuses":[],)"
            R"("counterpartyAddresses":[],"assets":[],"collectibles":[],"filterOutAssets":false,)"
            R"("filterOutCollectibles":false})");

  filter.period = {5, -6};
  filter.types = {backend::activity::ActivityType::Swap};
  filter.statuses = {backend::activity::ActivityStatus::Finalized};
  filter.counterpartyAddresses = {"0xc"};
  // Without an address and a token id the two members are left out of the JSON, not written as
  // null; `full` carries both for contrast.
  ActivityToken bare{core::types::TokenType::ERC1155, 10, std::nullopt, std::nullopt};
  ActivityToken full{core::types::TokenType::ENS, 1, backend::activity::Address{}, "0x1f"};
  // Twenty bytes of 0xAB give 40 hex digits, 42 characters with the "0x".
  full.address->fill(0xAB);
  filter.assets = {bare, full};
  filter.filterOutCollectibles = true;
  const std::string address = "0x" + std::string(40, 'a');
  const JsonNode json = activityFilterToJson(filter);
  // Enums are written as their ordinals, so reordering an enum would change the JSON. Both texts
  // are [3], since Swap and Finalized each stand at 3 in their own enum.
  EXPECT_EQ(json["types"].dump(), "[3]");
  EXPECT_EQ(json["statuses"].dump(), "[3]");
  EXPECT_EQ(json["assets"].dump(),
            R"([{"tokenType":3,"chainId":10},{"tokenType":5,"chainId":1,"address":")" +
                addressToHex(*full.address) + R"(","tokenId":"0x1f"}])");
  // Built by repetition and not through the function under test. It also fixes the digits as lower
  // case, although the bytes were given as 0xAB.
  EXPECT_EQ(
      addressToHex(*full.address), "0x" + [] {
        std::string s;
        for (int i = 0; i < 20; ++i) s += "ab";
        return s;
      }());
  EXPECT_EQ(addressToHex(*full.address).size(), 42u);
  EXPECT_EQ(json["filterOutCollectibles"], true);
}

// Token ids and balances are 256 bits wide and are written as decimal text, because many JSON
// readers hold numbers as doubles and would lose digits.
TEST(ConversionsTest, CollectiblesAsDecimalTexts) {
  backend::collectibles::CollectibleUniqueID id;
  id.contractID = {137, "0xabc"};
  // The largest value, 2^256 - 1, has 78 digits, so a carry lost between limbs would show in the
  // text.
  id.tokenID = core::types::UInt256::max();
  EXPECT_EQ(collectibleUniqueIdToJson({id}).dump(),
            R"([{"contractID":{"chainID":137,"address":"0xabc"},"tokenID":")"
            "115792089237316195423570985008687907853269984665640564039457584007913129639935"
            R"("}])");

  services::community_tokens::CommunityCollectibleOwner owner{"0x04", "Ann", "img", nullptr};
  // A holder without its owner record is written with null there, not refused.
  EXPECT_EQ(collectibleOwnersToJson({owner}).dump(),
            R"([{"contactId":"0x04","name":"Ann","imageSource":"img","collectibleOwner":null}])");
  core::types::UInt256 high;
  // The limbs run from low to high, 64 bits each, so bit 63 of limb 3 is bit 3 * 64 + 63 = 255. A
  // conversion that took the top bit for a sign would fail here.
  high.limbs[3] = std::uint64_t{1} << 63;  // 2^255
  // The token id is left at zero, which must come out as "0" and not as an empty text.
  owner.collectibleOwner = std::make_shared<backend::collectibles::CollectibleOwner>(
      backend::collectibles::CollectibleOwner{"0xAD", {{core::types::UInt256{}, high}}});
  EXPECT_EQ(collectibleOwnersToJson({owner})[0]["collectibleOwner"].dump(),
            R"({"ownerAddress":"0xAD","tokenBalances":[{"tokenId":"0","balance":")"
            "57896044618658097711785492504343953926634992332820282019728792003956564819968"
            R"("}]})");
}

// Covers the two ways in which a value can be missing: a null pointer and an empty optional both
// become JSON null.
TEST(ConversionsTest, SmallRecordsAndOptionalValues) {
  EXPECT_TRUE(imageCropToJson(nullptr).is_null());
  auto crop = std::make_shared<global::ImageCrop>(global::ImageCrop{"/p.png", 1, 2, 3, 4});
  EXPECT_EQ(imageCropToJson(crop).dump(),
            R"({"imagePath":"/p.png","x":1,"y":2,"width":3,"height":4})");
  EXPECT_TRUE(optionStringToJson(std::nullopt).is_null());
  // An empty text is a value of its own and stays "", distinct from the null of a missing one.
  EXPECT_EQ(optionStringToJson(std::string()).dump(), R"("")");
  EXPECT_EQ(walletAccountParamsToJson({"n", "m/44", "e", "c"}).dump(),
            R"({"name":"n","path":"m/44","emoji":"e","colorId":"c"})");

  services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto result;
  result.satisfied = true;
  // Indexing creates the entry "p1" in the map. The criteria keep their order in the JSON, since
  // they are told apart by position alone.
  result.permissions["p1"].criteria = {true, false};
  EXPECT_EQ(permissionCheckResultToJson(result).dump(),
            R"({"satisfied":true,"permissions":{"p1":{"criteria":[true,false]}}})");
}

// "b" and "d" share position 1, and "b" must stay ahead because it came first. A sort that isn't
// stable may swap them, so that chats of equal position would change places for no reason.
TEST(ConversionsTest, SortByPositionIsStable) {
  std::vector<services::chat::ChatDto> chats;
  for (const auto& [id, position] :
       {std::pair{"a", 3}, std::pair{"b", 1}, std::pair{"c", 2}, std::pair{"d", 1}}) {
    // The reference is used within this round alone, since the next emplace_back may move the
    // elements.
    services::chat::ChatDto& chat = chats.emplace_back();
    chat.id = id;
    chat.position = position;
  }
  sortByPosition(chats);
  std::vector<std::string> ids;
  for (const auto& chat : chats) ids.push_back(chat.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "d", "c", "a"}));
  std::vector<services::chat::ChatDto> none;
  // An empty list must pass through without touching an element.
  sortByPosition(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
