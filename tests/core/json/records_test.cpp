/*
 * Decodes short JSON texts into the application's records and checks the resulting fields,
 * defaults and failures. The failure helper turns the exception of a refused text into a string,
 * so a test can state the expected outcome in one comparison. Across the records the same
 * questions return: whether null is taken, what a missing member becomes, whether an unknown key
 * is dropped or refused under the chosen DecodeSetting, and how enum texts are matched. The
 * 256-bit integer behind sticker prices is tested both through its record and on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/json/records/backend.h"
#include "core/json/records/card_flows.h"
#include "core/json/records/market.h"
#include "core/json/records/profile_showcase.h"
#include "core/json/records/stickers.h"
#include "core/tasks/task_args.h"
#include "core/json/records/tokens.h"
#include "core/json/records/wallet.h"
#include "core/types/uint256.h"

namespace core::json::records {
namespace {

// Handlers are tried in order, so the two with more to tell come before JsonReadError, which
// yields just a kind such as "UnexpectedTokenError". An unknown key gives the field and then the
// record type. "no error" makes a text that was accepted by mistake show up as a mismatch.
template <class T>
std::string failure(std::string_view text, DecodeSetting setting = DecodeSetting::lenient) {
  try {
    decode<T>(text, setting);
  } catch (const UnexpectedValueError& e) {
    return e.what();
  } catch (const UnexpectedField& e) {
    return "UnexpectedField " + e.encounteredField + " " + e.deserializedType;
  } catch (const JsonReadError& e) {
    return e.kind();
  }
  return "no error";
}

// A list read back as "<chainId> <enabled> [<provider id>...]" per network, or the failure.
std::string readNetworks(std::string_view text) {
  // Another kind of exception is not caught here and fails the calling test. A comma follows each
  // provider id, including the last, so two providers read as "[1,8,]".
  try {
    std::string out;
    for (const auto& network : decodeNetworkDtos(text)) {
      if (!out.empty()) out += "; ";
      out += std::to_string(network.chainId) + (network.isEnabled ? " on [" : " off [");
      for (const auto& provider : network.rpcProviders) out += std::to_string(provider.id) + ",";
      out += "]";
    }
    return out;
  } catch (const UnexpectedValueError& e) {
    return e.what();
  }
}

TEST(NetworkDtoTest, ReadingAList) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The key is "enabled", so "isEnabled" counts as unknown and network 10 stays off. Faults in a
  // provider are treated unequally: a bad "type" or an element that is no object drops that
  // provider, while a bad "authType" fails the whole list, including networks already read. A
  // missing rpcProviders is an empty list, but null is refused.
  const Case cases[] = {
      {"[]", ""},
      {R"([{"chainId":1,"enabled":true},{"chainId":10,"isEnabled":true}])", "1 on []; 10 off []"},
      {R"([{"chainId":1,"unknown":{"a":[1]}}])", "1 off []"},
      // Unknown, oddly cased and missing types are dropped; the network stays.
      {R"([{"chainId":10,"rpcProviders":[{"id":1,"type":"user"},{"id":2,"type":"other"},
           {"id":3},{"id":4,"type":"User"},{"id":5,"type":"us_er"},{"id":6,"type":7},"x",
           {"id":8,"type":"embedded-direct"}]}])",
       "10 off [1,8,]"},
      {R"([{"chainId":1,"rpcProviders":null}])", "'[' expected"},
      {R"([{"chainId":1,"rpcProviders":{}}])", "'[' expected"},
      {R"([{"chainId":1},{"chainId":2,"rpcProviders":[{"type":"user","authType":"none"}]}])",
       "Invalid value for 'RpcProviderAuthType'"},
      {R"({"chainId":1})", "'[' expected"},
      {"null", "'[' expected"},
      {"[null]", "'{' expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readNetworks(c.text), c.expected);
  }

  const auto provider = decodeNetworkDto(R"({"rpcProviders":[{"id":1,"type":"user",
      "name":"mine","enabled":true,"authType":"basic-auth","enableRpsLimiter":true}]})")
                            .rpcProviders.at(0);
  EXPECT_EQ(provider.providerType, RpcProviderType::User);
  EXPECT_EQ(provider.authType, RpcProviderAuthType::BasicAuth);
  EXPECT_TRUE(provider.isEnabled);
  EXPECT_TRUE(provider.isRpsLimiterEnabled);
  // Read on its own, a provider with a bad type is an error; the dropping seen above belongs to
  // the list inside a network.
  EXPECT_EQ(failure<RpcProviderDto>(R"({"type":"User"})"), "Invalid value for 'RpcProviderType'");
  EXPECT_EQ(failure<RpcProviderDto>(R"({"type":2})"), "UnexpectedTokenError");
}

TEST(NetworkDtoTest, FromAReplyResult) {
  const auto reply = decodeRpcResponse(
      R"({"jsonrpc":"2.0","id":1,"result":[{"chainId":1,"shortName":"eth"},{"chainId":10}]})");
  // The reply keeps its result as a JSON tree, so the records are decoded from that tree and not
  // from text.
  const auto networks = decodeNode<std::vector<NetworkDto>>(reply.result, DecodeSetting::lenient);
  ASSERT_EQ(networks.size(), 2u);
  EXPECT_EQ(networks[0].shortName, "eth");
  EXPECT_EQ(networks[1].chainId, 10);
  // The tree is written without spaces and with its escapes restored, so text already in that form
  // comes back unchanged.
  EXPECT_EQ(compactText(JsonNode::parse(R"({"a\"b":[1,2.5,null,"\u0001"]})")),
            R"({"a\"b":[1,2.5,null,"\u0001"]})");
}

TEST(TokenDtoTest, FieldsAndCommunityData) {
  // The plus sign, the comment and the trailing comma are not standard JSON; they pass because
  // this decoder accepts the relaxed syntax. The unknown member x is dropped.
  const auto token = decodeTokenDto(
      R"({"custom":true,"decimals":+18,/* c */"communityData":{"image":"i","id":"c1","x":1},})");
  EXPECT_TRUE(token.customToken);
  EXPECT_EQ(token.decimals, 18);
  EXPECT_EQ(token.communityData.id, "c1");
  EXPECT_EQ(token.communityData.image, "i");
  EXPECT_EQ(token.communityData.color, "");
  EXPECT_EQ(decodeTokenDto(R"({"name":"n"})").communityData.name, "");
  // communityData is held by value, so it may be missing, which leaves its fields empty, but it
  // cannot be null.
  EXPECT_EQ(failure<TokenDto>(R"({"communityData":null})"), "'{' expected");
  EXPECT_EQ(failure<TokenDto>(R"({"decimals":1.5})"), "invalid integer value");
  // The strict setting reaches nested records, and the error names the inner type that lacks the
  // field.
  EXPECT_EQ(failure<TokenDto>(R"({"communityData":{"x":1}})", DecodeSetting::strictKeys),
            "UnexpectedField x CommunityDataDto");
  EXPECT_EQ(decodeTokenDtoList(R"([{"symbol":"A"},{"symbol":"B"}])")[1].symbol, "B");
  EXPECT_EQ(failure<std::vector<TokenDto>>("[null]"), "'{' expected");
}

TEST(QObjectTaskArgTest, BaseReadAlone) {
  // The text carries another type's name and two members this record does not have. They are
  // passed over, and the members it does know are still filled.
  const auto arg = decodeQObjectTaskArg(
      R"({"$type":"TimerTaskArg:ObjectType","timeoutInMilliseconds":1,"reason":"r","vptr":9,"slot":"s"})");
  ASSERT_NE(arg, nullptr);
  EXPECT_EQ(arg->vptr, 9u);
  EXPECT_EQ(arg->slot, "s");
  EXPECT_EQ(decodeQObjectTaskArg("null"), nullptr);
  EXPECT_EQ(failure<std::shared_ptr<QObjectTaskArg>>(R"({"vptr":-1})"), "UnexpectedTokenError");
  EXPECT_EQ(failure<std::shared_ptr<QObjectTaskArg>>(R"({"vptr":1.0})"), "invalid integer value");
}

TEST(TokenServiceRecordsTest, ListsVersionsAndKeys) {
  // A null element keeps its place in the list as a null pointer, so the code that walks the list
  // has to test for it. The version is held by value: a missing patch is 0, but a null version is
  // refused.
  const auto lists = decode<FetchAllTokenListsResponse>(
      R"({"allTokenLists":[null,{"name":"l","version":{"major":1,"minor":2},"tokens":[{"symbol":"T"}]}]})",
      DecodeSetting::lenient);
  ASSERT_EQ(lists.allTokenLists.size(), 2u);
  EXPECT_EQ(lists.allTokenLists[0], nullptr);
  EXPECT_EQ(lists.allTokenLists[1]->version.minor, 2);
  EXPECT_EQ(lists.allTokenLists[1]->version.patch, 0);
  EXPECT_EQ(lists.allTokenLists[1]->tokens.at(0).symbol, "T");
  EXPECT_EQ(failure<FetchAllTokenListsResponse>(R"({"allTokenLists":{}})"), "'[' expected");
  EXPECT_EQ(failure<FetchAllTokenListsResponse>(R"({"allTokenLists":[{"version":null}]})"),
            "'{' expected");
  EXPECT_EQ(failure<FetchAllTokenListsResponse>(R"({"allTokenLists":[{"timestamp":1}]})"),
            "string expected");

  // Keys are matched by exact case. The later "mktcap":9 is unknown and does not overwrite the 1.5
  // read from MKTCAP.
  const auto values = decode<TokenMarketValuesDto>(R"({"MKTCAP":1.5,"CHANGE24HOUR":-2,"mktcap":9})",
                                                   DecodeSetting::lenient);
  EXPECT_EQ(values.marketCap, 1.5);
  EXPECT_EQ(values.change24hour, -2.0);
  EXPECT_EQ(values.highDay, 0.0);

  const auto details = decode<TokenDetailsDto>(R"({"description":"lower","AssetWebsiteUrl":"u"})",
                                               DecodeSetting::lenient);
  EXPECT_EQ(details.description, "");
  EXPECT_EQ(details.assetWebsiteUrl, "u");

  // For this record, read through a shared_ptr, the type name in the error ends in ":ObjectType",
  // unlike the plain names of records held by value. The lenient setting drops the same extra
  // member.
  EXPECT_EQ(failure<std::shared_ptr<TokenPreferencesDto>>(R"({"key":"k","name":"n"})",
                                                          DecodeSetting::strictKeys),
            "UnexpectedField name TokenPreferencesDto:ObjectType");
  EXPECT_EQ(decode<std::shared_ptr<TokenPreferencesDto>>(R"({"key":"k","name":"n"})",
                                                         DecodeSetting::lenient)
                ->key,
            "k");
}

TEST(AccountDataTest, StrictList) {
  const auto list = decodeAccountDataList(R"([{"name":"a","path":"m/44"},{"emoji":"e"}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, "m/44");
  EXPECT_EQ(failure<std::vector<AccountData>>(R"([{"keyUid":"k"}])", DecodeSetting::strictKeys),
            "UnexpectedField keyUid AccountData");
}

TEST(StickerRecordsTest, PositionalMembersAndPacks) {
  // Members are taken by position and their names are ignored: the first value becomes packId and
  // the second becomes installed.
  const auto installed = decodeStickerPackInstalledResponse(R"({"one":"p7","two":true})");
  EXPECT_EQ(installed.packId, "p7");
  EXPECT_TRUE(installed.installed);
  // With the order swapped, true arrives where the packId string belongs, and correct names do not
  // help.
  EXPECT_EQ(failure<StickerPackInstalledResponse>(R"({"installed":true,"packId":"p"})",
                                                  DecodeSetting::strictKeys),
            "string expected");
  // Names matter again from the third member on, where strict decoding has no slot left to fill.
  EXPECT_EQ(failure<StickerPackInstalledResponse>(R"({"packId":"p","installed":true,"x":1})",
                                                  DecodeSetting::strictKeys),
            "UnexpectedField x StickerPackInstalledResponse");

  const auto empty = decodeStickerPacksResponse(R"({"packs":[],"error":"failed"})");
  EXPECT_TRUE(empty.packs.empty());
  EXPECT_EQ(empty.error, "failed");

  const auto packs = decodeStickerPacksResponse(
      R"({"packs":[{"id":"1","price":"0xDE_AD","status":"Unknown","stickers":[{"hash":"h"}]},{"id":"2"}],"error":""})");
  ASSERT_EQ(packs.packs.size(), 2u);
  // 0xDEAD is 13*4096 + 14*256 + 10*16 + 13 = 57005; the underscore between the digits is skipped.
  EXPECT_EQ(packs.packs[0].price, core::types::UInt256(57005));
  EXPECT_EQ(packs.packs[0].status, StickerPackStatus::Unknown);
  EXPECT_EQ(packs.packs[0].stickers.at(0).hash, "h");
  EXPECT_EQ(packs.packs[1].status, StickerPackStatus::Available);
  // Enum texts are matched by exact case, so "unknown" fails where "Unknown" passed. A pack
  // without a status is Available.
  EXPECT_EQ(failure<StickerPacksResponse>(R"({"packs":[{"status":"unknown"}]})",
                                          DecodeSetting::strictKeys),
            "Invalid value for 'StickerPackStatus'");
  EXPECT_EQ(failure<StickerPacksResponse>(R"({"packs":[{"stickers":[null]}]})",
                                          DecodeSetting::strictKeys),
            "'{' expected");
  EXPECT_EQ(failure<StickerPacksResponse>(R"({"packs":[{"stickers":[{"x":1}]}]})",
                                          DecodeSetting::strictKeys),
            "UnexpectedField x StickerDto");
  EXPECT_EQ(failure<StickerPacksResponse>(R"({"packs":[{"extra":1}]})", DecodeSetting::strictKeys),
            "UnexpectedField extra StickerPackDto");
}

TEST(StickerRecordsTest, PriceTexts) {
  struct Case {
    std::string price;
    std::string expected;  // the hexadecimal value, or the failure text
  };
  // Sixty-four hexadecimal digits of four bits fill all 256 bits, so this is the largest value.
  const std::string f64(64, 'f');
  // The lower-case 0x is required and at least one digit must follow it. Underscores and spaces
  // may stand between digits, but an underscore directly after the prefix is refused. The length
  // limit applies to the text with its prefix: 2 + 64 = 66 characters fit, and 65 digits make the
  // 67 named in the message.
  const std::vector<Case> cases = {
      {R"("0x0")", "0"},
      {R"("0xDE_AD")", "dead"},
      {R"("0xdead")", "dead"},
      {R"("0xDEAD")", "dead"},
      {R"("0xd e_a d")", "dead"},
      {"\"0x" + f64 + "\"", f64},
      {R"("0x")", "UInt256 value has invalid leading 0"},
      {R"("")", "UInt256 value has invalid leading 0"},
      {R"("1000")", "UInt256 value has invalid leading 0"},
      {R"("0X10")", "UInt256 value has invalid leading 0"},
      {"1000", "Expected string for UInt256, got=Number"},
      {"null", "Expected string for UInt256, got=Null"},
      {"\"0x" + std::string(65, '1') + "\"", "String value too long for UInt256: 67"},
      {R"("0xzz")", "[z] is not a hexadecimal character"},
      {R"("0x_1")", "[_] is not a hexadecimal character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    // The opening {"price": takes nine characters, so the value starts at column 10. Errors point
    // there even when the faulty character lies further inside the string.
    const std::string text = R"({"price":)" + c.price + "}";
    try {
      const auto pack = decode<StickerPackDto>(text, DecodeSetting::strictKeys);
      EXPECT_EQ(core::types::toHex(pack.price), c.expected);
    } catch (const UnexpectedValueError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
      EXPECT_EQ(e.line, 1);
      EXPECT_EQ(e.col, 10);
    }
  }
  EXPECT_EQ(core::types::toHex(core::types::UInt256::max()), f64);
}

TEST(UInt256Test, TextForms) {
  EXPECT_EQ(core::types::toDecimal(core::types::UInt256()), "0");
  EXPECT_EQ(core::types::toHex(core::types::UInt256()), "0");
  EXPECT_EQ(core::types::toDecimal(core::types::UInt256(1234567890123456789ull)),
            "1234567890123456789");
  EXPECT_EQ(core::types::toDecimal(core::types::UInt256::max()),
            "115792089237316195423570985008687907853269984665640564039457584007913129639935");
  EXPECT_EQ(core::types::parseDecimal(
                "115792089237316195423570985008687907853269984665640564039457584007913129639935"),
            core::types::UInt256::max());
  // 10^19 is above the signed 64-bit maximum, and its zeros must survive both directions.
  EXPECT_EQ(core::types::toDecimal(core::types::parseDecimal("10000000000000000000")),
            "10000000000000000000");
  // One above the maximum of 2^256 - 1 has to throw and not wrap round to zero.
  EXPECT_THROW(
      core::types::parseDecimal(
          "115792089237316195423570985008687907853269984665640564039457584007913129639936"),
      core::ValueError);
  // A 1 followed by sixteen hexadecimal zeros is 2^64, the first value that no longer fits in 64
  // bits.
  EXPECT_EQ(core::types::toHex(core::types::parseHexDigits("1_0000_0000_0000_0000")),
            "10000000000000000");
}

TEST(MarketRecordsTest, PagesAndPrices) {
  // The JSON keys differ from the field names: "cryptocurrencies" fills data and "id" fills key.
  // The members "totalCount" and "data" in the text are therefore unknown, which leaves the count
  // at 0 and the two entries in place.
  const auto page = decodeLeaderboardPage(
      R"({"page":-1,"cryptocurrencies":[null,{"id":"a","current_price":5}],
          "totalCount":3,"sortOrder":1,"data":[]})");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->page, -1);
  EXPECT_EQ(page->totalCount, 0);
  ASSERT_EQ(page->data.size(), 2u);
  EXPECT_EQ(page->data[0], nullptr);
  EXPECT_EQ(page->data[1]->key, "a");
  EXPECT_EQ(page->data[1]->currentPrice, 5.0);
  EXPECT_EQ(decodeLeaderboardPage("null"), nullptr);
  EXPECT_EQ(decodeLeaderboardPagePrices("null"), nullptr);
  EXPECT_EQ(decodeLeaderboardPage(R"({"cryptocurrencies":[{"current_price":1.5e3}]})")
                ->data[0]
                ->currentPrice,
            1500.0);
  using Page = std::shared_ptr<LeaderboardPage>;
  // Neither null nor a quoted number is converted for a float field. The integer count below
  // refuses 12.0 even though its fraction is zero.
  EXPECT_EQ(failure<Page>(R"({"cryptocurrencies":[{"market_cap":null}]})"), "number expected");
  EXPECT_EQ(failure<Page>(R"({"cryptocurrencies":[{"market_cap":"12"}]})"), "number expected");
  EXPECT_EQ(failure<Page>(R"({"all_cryptocurrency_count":12.0})"), "invalid integer value");
  EXPECT_EQ(failure<std::shared_ptr<LeaderboardPagePrices>>(R"({"prices":null})"), "'[' expected");
  const auto prices = decodeLeaderboardPagePrices(
      R"({"prices":[{"id":"x","current_price":2,"price_change_percentage_24h":-1.25}]})");
  EXPECT_EQ(prices->data.at(0)->price, 2.0);
  EXPECT_EQ(prices->data.at(0)->percentChange24h, -1.25);
}

TEST(ProfileShowcaseTest, SaveTaskArgument) {
  const auto arg = decodeSaveProfileShowcasePreferencesTaskArg(
      R"({"$type":"SaveProfileShowcasePreferencesTaskArg:ObjectType","preferences":{
          "$type":"ProfileShowcasePreferencesDto:ObjectType",
          "socialLinks":[null,{"$type":"ProfileShowcaseSocialLinkPreference:ObjectType",
            "url":"u","showcaseVisibility":"ToContacts","order":2}],
          "communities":[{"communityId":"c"}]},"vptr":3,"slot":"s"})");
  ASSERT_NE(arg, nullptr);
  EXPECT_EQ(arg->vptr, 3u);
  ASSERT_NE(arg->preferences, nullptr);
  ASSERT_EQ(arg->preferences->socialLinks.size(), 2u);
  EXPECT_EQ(arg->preferences->socialLinks[0], nullptr);
  EXPECT_EQ(arg->preferences->socialLinks[1]->showcaseVisibility,
            ProfileShowcaseVisibility::ToContacts);
  EXPECT_EQ(arg->preferences->communities.at(0)->showcaseVisibility,
            ProfileShowcaseVisibility::ToNoOne);

  // Null and a missing member both leave a null pointer, while an empty object gives a preferences
  // object with empty lists. A reader of the argument has to tell these two outcomes apart.
  EXPECT_EQ(decodeSaveProfileShowcasePreferencesTaskArg(R"({"preferences":null})")->preferences,
            nullptr);
  EXPECT_EQ(decodeSaveProfileShowcasePreferencesTaskArg(R"({"vptr":1})")->preferences, nullptr);
  EXPECT_TRUE(decodeSaveProfileShowcasePreferencesTaskArg(R"({"preferences":{}})")
                  ->preferences->accounts.empty());
  EXPECT_EQ(decodeSaveProfileShowcasePreferencesTaskArg("null"), nullptr);

  using Arg = std::shared_ptr<SaveProfileShowcasePreferencesTaskArg>;
  // The preferences pointer takes null, but the lists inside it do not, although a list may hold
  // null elements as shown above.
  EXPECT_EQ(failure<Arg>(R"({"preferences":{"socialLinks":null}})"), "'[' expected");
  EXPECT_EQ(failure<Arg>(R"({"preferences":[]})"), "'{' expected");
  // The text differs from ToEveryone in its first letter alone and is refused. A number in the
  // same place fails earlier, as the wrong kind of token.
  EXPECT_EQ(failure<Arg>(R"({"preferences":{"accounts":[{"showcaseVisibility":"toEveryone"}]}})"),
            "Invalid value for 'ProfileShowcaseVisibility'");
  EXPECT_EQ(failure<Arg>(R"({"preferences":{"accounts":[{"showcaseVisibility":3}]}})"),
            "UnexpectedTokenError");
  EXPECT_EQ(failure<Arg>(R"({"preferences":{"accounts":[5]}})"), "'{' expected");
}

TEST(EnumTextTest, OutOfRangeValueIsNamedAsInvalid) {
  EXPECT_EQ(enumText(ProfileShowcaseVisibility::ToEveryone), "ToEveryone");
  // No enumerator has the value 9, so the text shows the raw number with a note and nothing is
  // thrown.
  EXPECT_EQ(enumText(static_cast<ProfileShowcaseVisibility>(9)), "9 (invalid data!)");
  EXPECT_EQ(enumText(StickerPackStatus::Unknown), "Unknown");
}

}  // namespace
}  // namespace core::json::records
