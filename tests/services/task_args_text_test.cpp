// Exact texts of task arguments and the decoding cases their tasks rely on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/reader_errors.h"
#include "core/json/records/backend.h"
#include "core/json/writer.h"
#include "core/streams/outputs.h"
#include "core/json/records/task_writers.h"
#include "core/tasks/timer_task.h"
#include "services/activity_center/task_args.h"
#include "services/chat/task_args.h"
#include "services/community/dto/token_criteria.h"
#include "services/community/task_args.h"
#include "services/community_tokens/task_args.h"
#include "services/connector/task_args.h"
#include "services/message/task_args.h"
#include "services/profile/task_args.h"
#include "services/quenlet_v2/task_args.h"
#include "services/saved_address/task_args.h"
#include "services/wallet_account/task_args.h"

namespace services {
namespace {

namespace json = core::json;
namespace records = core::json::records;
using activity_center::ActivityCenterGroup;
using activity_center::ActivityCenterReadType;

// Pins the exact bytes of a timer argument. The expected text is spelled out in full, so a change
// in member order, number format or escaping fails here.
TEST(TaskArgTextTest, TimerTextAndTextEscapes) {
  core::tasks::TimerTaskArg timer;
  timer.timeoutInMilliseconds = -7;
  timer.reason = "q\"b\\n\n\x0f\x1f\xC3\xA9";
  timer.slot = "onTimeout";
  EXPECT_EQ(
      core::tasks::encodeTimerTaskArg(timer),
      "{\"$type\":\"TimerTaskArg:ObjectType\",\"timeoutInMilliseconds\":-7,"
      "\"reason\":\"q\\\"b\\\\n\\n\\u000f\\u001f\xC3\xA9\",\"vptr\":0,\"slot\":\"onTimeout\"}");
  // An empty pointer becomes the bare text null, not an object of default members; the next check
  // holds a service's own encoder to the same rule.
  EXPECT_EQ(core::tasks::encodeTimerTaskArg(std::shared_ptr<core::tasks::TimerTaskArg>{}), "null");
  EXPECT_EQ(message::encodeAsyncFetchChatMessagesTaskArg(
                std::shared_ptr<message::AsyncFetchChatMessagesTaskArg>{}),
            "null");
}

TEST(TaskArgTextTest, EnumerationsTravelAsTheirNames) {
  activity_center::AsyncActivityNotificationLoadTaskArg load;
  load.limit = 20;
  load.group = ActivityCenterGroup::Mentions;
  load.readType = ActivityCenterReadType::Unread;
  // The largest unsigned 64-bit value, 2^64 - 1. It comes out digit for digit only if the writer
  // never goes through a signed integer or a double.
  load.vptr = 18446744073709551615ull;
  EXPECT_EQ(activity_center::encodeAsyncActivityNotificationLoadTaskArg(load),
            "{\"$type\":\"AsyncActivityNotificationLoadTaskArg:ObjectType\",\"cursor\":\"\","
            "\"limit\":20,\"group\":\"Mentions\",\"readType\":\"Unread\","
            "\"vptr\":18446744073709551615,\"slot\":\"\"}");

  // A value outside the members is written, not hidden.
  load.group = static_cast<ActivityCenterGroup>(42);
  // Value-initialising gives 0, which names no member of this enumeration, so the writer falls
  // back to the number and a marker, just as it does for 42 above.
  load.readType = ActivityCenterReadType{};
  const std::string text = activity_center::encodeAsyncActivityNotificationLoadTaskArg(load);
  // One search spans both members, so it also proves that readType follows group directly.
  EXPECT_NE(text.find("\"group\":\"42 (invalid data!)\",\"readType\":\"0 (invalid data!)\""),
            std::string::npos)
      << text;

  community::AsyncCollectCommunityMetricsTaskArg metrics;
  metrics.metricsType = community::CommunityMetricsType::Members;
  // This field is a JSON value rather than a string: the array must appear in the text as it is,
  // without quotes or escapes around it.
  metrics.intervals = json::JsonNode::parse(R"([{"from":1,"to":2}])");
  EXPECT_EQ(community::encodeAsyncCollectCommunityMetricsTaskArg(metrics),
            "{\"$type\":\"AsyncCollectCommunityMetricsTaskArg:ObjectType\",\"communityId\":\"\","
            "\"metricsType\":\"Members\",\"intervals\":[{\"from\":1,\"to\":2}],\"vptr\":0,"
            "\"slot\":\"\"}");
}

TEST(TaskArgTextTest, ShowcasePreferencesNestTheirTypesAndNoneEntries) {
  profile::SaveProfileShowcasePreferencesTaskArg save;
  save.slot = "s";
  // A missing nested record still has its key written, with null as the value, so the set of keys
  // does not depend on the content.
  EXPECT_EQ(profile::encodeSaveProfileShowcasePreferencesTaskArg(save),
            "{\"$type\":\"SaveProfileShowcasePreferencesTaskArg:ObjectType\","
            "\"preferences\":null,\"vptr\":0,\"slot\":\"s\"}");
  // Null must come back as an empty pointer, not as a default-made preferences record, or a task
  // could not tell "none given" from "all lists empty".
  EXPECT_EQ(profile::decodeSaveProfileShowcasePreferencesTaskArg(
                profile::encodeSaveProfileShowcasePreferencesTaskArg(save))
                ->preferences,
            nullptr);

  save.preferences = std::make_shared<records::ProfileShowcasePreferencesDto>();
  auto link = std::make_shared<records::ProfileShowcaseSocialLinkPreference>();
  link->url = "u";
  link->showcaseVisibility = records::ProfileShowcaseVisibility::ToContacts;
  link->order = 2;
  // The empty entry comes first on purpose: if the writer or reader dropped it, link would move to
  // index 0 and the size check below would fail.
  save.preferences->socialLinks = {nullptr, link};
  const std::string text = profile::encodeSaveProfileShowcasePreferencesTaskArg(save);
  // The nested records carry their own $type, and untouched lists are written as []. The vptr and
  // slot members belong to the outer argument alone and follow the closed preferences object.
  EXPECT_EQ(text,
            "{\"$type\":\"SaveProfileShowcasePreferencesTaskArg:ObjectType\",\"preferences\":{"
            "\"$type\":\"ProfileShowcasePreferencesDto:ObjectType\",\"communities\":[],"
            "\"accounts\":[],\"collectibles\":[],\"verifiedTokens\":[],\"unverifiedTokens\":[],"
            "\"socialLinks\":[null,{\"$type\":\"ProfileShowcaseSocialLinkPreference:ObjectType\","
            "\"url\":\"u\",\"text\":\"\",\"showcaseVisibility\":\"ToContacts\",\"order\":2}]},"
            "\"vptr\":0,\"slot\":\"s\"}");
  const auto back = profile::decodeSaveProfileShowcasePreferencesTaskArg(text);
  // The checks below dereference both pointers, so the test has to stop here if either is empty;
  // the size check guards the indexing in the same way.
  ASSERT_TRUE(back && back->preferences);
  ASSERT_EQ(back->preferences->socialLinks.size(), 2u);
  EXPECT_EQ(back->preferences->socialLinks[0], nullptr);
  EXPECT_EQ(back->preferences->socialLinks[1]->showcaseVisibility,
            records::ProfileShowcaseVisibility::ToContacts);

  // The visibility is read by its name only.
  EXPECT_THROW(profile::decodeSaveProfileShowcasePreferencesTaskArg(
                   R"({"preferences":{"accounts":[{"showcaseVisibility":2}]}})"),
               json::UnexpectedTokenError);
}

TEST(TaskArgTextTest, JsonValueFieldsKeepNullApartFromAbsent) {
  chat::AsyncSendMessageTaskArg send;
  send.standardLinkPreviews = json::JsonNode::array();
  send.mirvokLinkPreviews = json::JsonNode::array();
  send.paymentRequests = json::JsonNode::array();
  const std::string text = chat::encodeAsyncSendMessageTaskArg(send);
  // The fragment runs on to the vptr key, so it fixes the order of the three fields and shows that
  // nothing is written between them and the closing members.
  EXPECT_NE(text.find("\"standardLinkPreviews\":[],\"mirvokLinkPreviews\":[],"
                      "\"paymentRequests\":[],\"vptr\""),
            std::string::npos)
      << text;

  // A field that holds no value is written as null, and null reads back as a JSON null.
  send.paymentRequests.reset();
  // The round trip is not exact for such a field: it starts without a value, travels as null and
  // comes back holding a JSON null. Only a key left out of the text, as in the {} case below,
  // leaves the field without a value.
  const auto back = chat::decodeAsyncSendMessageTaskArg(chat::encodeAsyncSendMessageTaskArg(send));
  ASSERT_TRUE(back->paymentRequests.has_value());
  EXPECT_TRUE(back->paymentRequests->is_null());
  EXPECT_FALSE(chat::decodeAsyncSendMessageTaskArg("{}")->paymentRequests.has_value());

  connector::ConnectorCallRPCTaskArg call;
  call.requestId = 7;
  // The message travels as a nested object. Writing it as a string would escape its quotes and
  // change what the receiver parses.
  call.message = json::JsonNode::parse(R"({"method":"eth_chainId"})");
  EXPECT_EQ(connector::encodeConnectorCallRPCTaskArg(call),
            "{\"$type\":\"ConnectorCallRPCTaskArg:ObjectType\",\"requestId\":7,"
            "\"message\":{\"method\":\"eth_chainId\"},\"vptr\":0,\"slot\":\"\"}");
}

TEST(TaskArgTextTest, TasksReadOtherRecordsTexts) {
  saved_address::SavedAddressTaskArg fetch;
  fetch.chainId = 1;
  fetch.name = "n";
  fetch.isTestAddress = true;
  fetch.vptr = 9;
  fetch.slot = "onSavedAddressesFetched";
  const std::string text = saved_address::encodeSavedAddressTaskArg(fetch);
  EXPECT_EQ(text,
            "{\"$type\":\"SavedAddressTaskArg:ObjectType\",\"name\":\"n\",\"address\":\"\","
            "\"colorId\":\"\",\"ens\":\"\",\"isTestAddress\":true,\"chainId\":1,\"vptr\":9,"
            "\"slot\":\"onSavedAddressesFetched\"}");
  // The text names SavedAddressTaskArg as its $type, yet it is decoded as SavedAddressesTaskArg.
  // Members are matched by key and the type name is not compared, so chainId, vptr and slot must
  // keep the same spelling in both records.
  const auto base = saved_address::decodeSavedAddressesTaskArg(text);
  EXPECT_EQ(base->chainId, 1);
  EXPECT_EQ(base->vptr, 9u);
  EXPECT_EQ(base->slot, "onSavedAddressesFetched");

  community::AsyncGetRevealedAccountsArg revealed;
  revealed.communityId = "c";
  revealed.slot = "onAsyncReevaluateCommunityMembersPermissionsCompleted";
  // The same reliance between two community records: communityId and slot written by one have to
  // be found by the other.
  const auto reevaluate = community::decodeAsyncReevaluateCommunityMembersPermissionsArg(
      community::encodeAsyncGetRevealedAccountsArg(revealed));
  EXPECT_EQ(reevaluate->communityId, "c");
  EXPECT_EQ(reevaluate->slot, revealed.slot);

  community_tokens::FetchAssetOwnersArg assets;
  assets.chainId = 10;
  assets.contractAddress = "0xc";
  assets.communityId = "k";
  // Asset owners and collectible owners share chainId, contractAddress and communityId; renaming
  // one of these keys on one side only would leave the other side with a default value.
  const auto collectibles = community_tokens::decodeFetchCollectibleOwnersArg(
      community_tokens::encodeFetchAssetOwnersArg(assets));
  EXPECT_EQ(collectibles->chainId, 10);
  EXPECT_EQ(collectibles->contractAddress, "0xc");
  EXPECT_EQ(collectibles->communityId, "k");

  // Members in memory order, a trailing comma and a comment read the same.
  const auto derived = wallet_account::decodeFetchDerivedAddressesTaskArg(
      R"({"vptr":1,"slot":"x",/* c */"paths":["m/0"],"password":"p","derivedFrom":"0xa",})");
  // The keys here come in another order than the writer uses, which shows that the reader looks
  // each one up instead of expecting a sequence.
  EXPECT_EQ(derived->paths, std::vector<std::string>{"m/0"});
  EXPECT_EQ(derived->password, "p");
  EXPECT_EQ(derived->derivedFrom, "0xa");

  // "$type" of any kind is skipped, the later of two equal keys wins, a leading plus is
  // taken, keys differing in case are other keys, and nothing after '}' is read.
  const auto read = message::decodeAsyncFetchChatMessagesTaskArg(
      R"({"$type":1,"chatId":"a","ChatId":"x","chatId":"b","limit":+5} trailing ][)");
  // Of the three similar keys, chatId is "a" first and "b" last, while ChatId sets nothing, so "b"
  // remains. The absent vptr and slot keep their defaults of 0 and empty text.
  EXPECT_EQ(read->chatId, "b");
  EXPECT_EQ(read->limit, 5);
  EXPECT_EQ(read->vptr, 0u);
  EXPECT_TRUE(read->slot.empty());
  const auto marked =
      message::decodeAsyncMarkCertainMessagesReadTaskArg(R"({"chatId":"c","messageIds":["m"]})");
  // The member is spelled messagesIds, so the messageIds key in the text matches nothing. An
  // unknown key is skipped without an error and the list stays empty.
  EXPECT_TRUE(marked->messagesIds.empty());
}

TEST(TaskArgTextTest, DecodingFailuresNameTheProblemNotTheText) {
  struct Case {
    const char* text;
    const char* message;  // empty: only the kind is checked
  };
  // Each text carries a secret the failure must not repeat.
  const std::vector<Case> cases = {
      {R"({"cursor":"hunter2","group":"mentions"})", "Invalid value for 'ActivityCenterGroup'"},
      {R"({"cursor":"hunter2","readType":"hunter2"})",
       "Invalid value for 'ActivityCenterReadType'"},
      {R"({"cursor":"hunter2","limit":20.0})", "invalid integer value"},
      {R"({"cursor":"hunter2","limit":"20"})", "number expected"},
      {R"({"cursor":"hunter2",,"limit":1})", "json value expected, got comma"},
      {R"({"cursor":"hunter2" "limit":1})", "',' expected"},
      {R"({"cursor":"hunter2")", "'}' expected"},
      {R"(["hunter2"])", "'{' expected"},
      {"nul", "invalid null value"},
  };
  // Every text goes through the same decoder, so the differences in the message come from the text
  // alone. Names are matched with their case ("mentions" is refused), and 20.0 is refused for an
  // integer although its value is whole.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      activity_center::decodeAsyncActivityNotificationLoadTaskArg(c.text);
      // Reached only when the decoder did not throw; without it a text wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "decoded";
    } catch (const json::JsonReadError& e) {
      // The message may name the type or the token expected, but must not quote the input, since a
      // text can hold a password or other private data that would end up in a log.
      EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A negative vptr is refused instead of wrapping round to 2^64 - 1, which the next check shows
  // to be a valid value of its own.
  EXPECT_THROW(message::decodeAsyncFetchChatMessagesTaskArg(R"({"vptr":-1})"),
               json::UnexpectedTokenError);
  EXPECT_EQ(message::decodeAsyncFetchChatMessagesTaskArg(R"({"vptr":18446744073709551615})")->vptr,
            18446744073709551615ull);
  EXPECT_THROW(quenlet_v2::decodeAsyncRequestArg(R"({"action":"verifyPin","requestId":"1"})"),
               json::UnexpectedValueError);
}

TEST(TaskArgTextTest, RpcResponseAndTokenCriteriaWriters) {
  records::RpcResponse response;
  response.jsonrpc = "2.0";
  response.result = json::JsonNode::parse(R"({"a":[1]})");
  response.id = 3;
  // Runs one writer on a fresh memory stream and returns the collected text, so no output carries
  // over between checks. The flag decides whether records are written with their $type.
  auto write = [](bool annotations, auto&& body) {
    auto stream = core::streams::newMemoryOutputStream();
    json::JsonWriter w(stream, annotations, false);
    body(w);
    return core::streams::getOutput(stream);
  };
  // With annotations off no $type appears, and the error that was never set is still written, as
  // null.
  EXPECT_EQ(write(false, [&](json::JsonWriter& w) { core::json::records::writeRpcResponse(w, response); }),
            R"({"jsonrpc":"2.0","result":{"a":[1]},"id":3,"error":null})");
  response.error = std::make_shared<records::RpcError>(records::RpcError{-32000, "m"});
  // With annotations on, the response and its error each get a $type. The result does not, because
  // it is a plain JSON value and not a record.
  EXPECT_EQ(write(true, [&](json::JsonWriter& w) { core::json::records::writeRpcResponse(w, response); }),
            R"({"$type":"RpcResponse[json.JsonNode]","jsonrpc":"2.0","result":{"a":[1]},"id":3,)"
            R"("error":{"$type":"RpcError:ObjectType","code":-32000,"message":"m"}})");

  community::TokenCriteriaDto criterion;
  // The chain ids are integers here but become the strings "1" and "10", as JSON allows only
  // strings for object keys.
  criterion.contractAddresses = {{1, "0x1"}, {10, "0xa"}};
  criterion.type = core::types::TokenType::ERC721;
  criterion.tokenIds = {"7"};
  // The token type is written as its number, 2 for ERC721, unlike the enumerations in the task
  // arguments above, which travel as names.
  EXPECT_EQ(
      write(false, [&](json::JsonWriter& w) { community::writeTokenCriteriaDtos(w, {criterion}); }),
      R"([{"contract_addresses":{"1":"0x1","10":"0xa"},"type":2,"symbol":"","name":"",)"
      R"("amount":"","decimals":0,"tokenIds":["7"],"ens_pattern":"","amountInWei":""}])");
  // Annotations mark records, not lists, so an empty list is just [].
  EXPECT_EQ(write(true, [&](json::JsonWriter& w) { community::writeTokenCriteriaDtos(w, {}); }),
            "[]");

  // The member s stays ahead of n, so the value keeps the order it was parsed in and is not sorted
  // by key.
  EXPECT_EQ(core::json::records::encodeJsonNode(json::JsonNode::parse(R"({"s":"x","n":null})")),
            R"({"s":"x","n":null})");
}

}  // namespace
}  // namespace services
