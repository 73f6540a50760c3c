/*
 * Checks how wallet activity JSON is read into records and how the filter is written back. An
 * entry is read in two steps, first into a raw record with optional fields, then into the final
 * one, and the tests pin which step rejects what. Pages, session updates and the recipients and
 * collectibles answers have their own parsers, each with its own tolerance for absent or wrongly
 * typed members. Failures are compared by exact message, while tolerated oddities are looked for
 * in the console log.
 */
#include "backend/activity/activity_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/logging/log_fixture.h"
#include "support/failure_of.h"

namespace backend::activity {
namespace {

using test_support::failureOf;

// The least entry the conversion takes; `extra` adds members (text after a comma).
JsonNode entry(const std::string& extra = "") {
  // The extra members go last, so one that repeats a key replaces the default: with
  // "activityType":12 added, the entry reads 12 and not 0.
  return JsonNode::parse(R"({"payloadType":2,"key":"k","activityType":0,"activityStatus":2,)"
                         R"("timestamp":100)" +
                         (extra.empty() ? "" : "," + extra) + "}");
}

class ActivityRecordsTest : public logtest::LogTest {};

TEST_F(ActivityRecordsTest, TheIncludeAllFilterIsWrittenInMemberOrder) {
  // Compared as text, so member order counts, and an unrestricted filter must still write its
  // empty lists as [] and its period as zeros.
  EXPECT_EQ(activityFilterToJson(getIncludeAllActivityFilter()).dump(),
            R"({"period":{"startTimestamp":0,"endTimestamp":0},"types":[],"statuses":[],)"
            R"("counterpartyAddresses":[],"assets":[],"collectibles":[],)"
            R"("filterOutAssets":false,"filterOutCollectibles":false})");
}

TEST_F(ActivityRecordsTest, ReadingAnEntry) {
  struct Case {
    std::string json;
    std::string failure;  // empty: the read and conversion succeed and `check` runs
    // Left null in the rows that expect a failure, where it is not called.
    std::function<void(const ActivityEntryDto&)> check;
  };
  const std::string address = R"("0x00000000000000000000000000000000000000aB")";
  const Case cases[] = {
      {entry().dump(), "",
       [](const ActivityEntryDto& e) {
         EXPECT_EQ(e.payloadType, PayloadType::SimpleTransaction);
         EXPECT_EQ(e.key, "k");
         EXPECT_EQ(e.id, 0);
         EXPECT_EQ(e.timestamp, 100);
         EXPECT_EQ(e.activityStatus, ActivityStatus::Complete);
         EXPECT_TRUE(e.amountOut.isZero());
         EXPECT_TRUE(e.amountIn.isZero());
         // Members missing from the JSON stay unset; amounts, by contrast, read as zero.
         EXPECT_FALSE(e.transaction || e.tokenOut || e.tokenIn || e.symbolOut || e.sender ||
                      e.recipient || e.chainIdOut || e.transferType || e.communityId);
         EXPECT_FALSE(e.isNew);
       }},
      {entry(R"("id":null,"symbolOut":null,"sender":null)").dump(), "",
       [](const ActivityEntryDto& e) {
         // An explicit null is treated differently by field: id becomes 0, symbolOut is set but
         // empty, and sender stays unset. For tokenOut the next row expects null to fail, although
         // leaving the member out is accepted.
         EXPECT_EQ(e.id, 0);
         ASSERT_TRUE(e.symbolOut);
         EXPECT_EQ(*e.symbolOut, "");
         EXPECT_FALSE(e.sender);
       }},
      {entry(R"("tokenOut":null)").dump(), "token is not an object but JNull", nullptr},
      {entry(R"("amountOut":"0x1f","amountIn":"")").dump(), "",
       [](const ActivityEntryDto& e) {
         // Amounts are hexadecimal text: 0x1f is 1 * 16 + 15 = 31. An empty string reads as zero,
         // while a character outside the hexadecimal digits fails.
         EXPECT_EQ(e.amountOut, UInt256(31));
         EXPECT_TRUE(e.amountIn.isZero());
       }},
      {entry(R"("amountOut":"0xg")").dump(), "[g] is not a hexadecimal character", nullptr},
      {entry(R"("tokenIn":{"tokenType":1,"chainId":1,"address":"0xabcd"})").dump(),
       "hex string too short", nullptr},
      {entry(R"("sender":5)").dump(), "sender should be a string", nullptr},
      {entry(R"("recipient":)" + address).dump(), "",
       [](const ActivityEntryDto& e) {
         ASSERT_TRUE(e.recipient);
         // The address is parsed into bytes and written back in lower case, so the "aB" of the
         // input returns as "ab".
         EXPECT_EQ(addressToHex(*e.recipient), "0x00000000000000000000000000000000000000ab");
       }},
      {entry(R"("transaction":{"chainId":1,"hash":null,"address":"0xAb"})").dump(), "",
       [](const ActivityEntryDto& e) {
         ASSERT_TRUE(e.transaction);
         EXPECT_EQ(e.transaction->chainId, 1);
         // A null hash reads as empty text, but the following rows show that a missing hash fails,
         // and that a chainId given as a string is not converted.
         EXPECT_EQ(e.transaction->hash, "");
         // Kept as plain text, so unlike the recipient it retains its letter case and may be
         // short.
         EXPECT_EQ(e.transaction->address, "0xAb");
       }},
      {entry(R"("transaction":{"chainId":1,"address":"0xAb"})").dump(), "key not found: .hash",
       nullptr},
      {entry(R"("transaction":{"chainId":"1","hash":"","address":""})").dump(),
       "Incorrect JSON kind. Wanted '{JInt}' in '.chainId' but got 'JString'.", nullptr},
      {entry(R"("activityType":12)").dump(), "",
       [](const ActivityEntryDto& e) { EXPECT_EQ(static_cast<int>(e.activityType), 12); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    ActivityEntryDto read;
    // Both steps run inside one capture, so the expected message may come from the raw read or
    // from the conversion.
    const std::string failure = failureOf(
        [&] { read = toActivityEntryDto(toRawActivityEntryDto(JsonNode::parse(c.json))); });
    if (!c.failure.empty()) {
      EXPECT_EQ(failure, c.failure);
      // Nothing was assigned to the record, so there is nothing more to check.
      continue;
    }
    // failureOf returns this text when nothing was thrown. An ASSERT stops the test here so that
    // check does not run on a record that was never filled.
    ASSERT_EQ(failure, "no error");
    c.check(read);
  }
}

TEST_F(ActivityRecordsTest, AnEntryWithoutTimestampReadsRawButFailsConversion) {
  JsonNode node = entry();
  node.erase("timestamp");
  const auto raw = toRawActivityEntryDto(node);
  // The raw read leaves the field unset without complaint; only the conversion insists on a value.
  // A caller that stops at the raw record must test the optional itself.
  EXPECT_FALSE(raw.timestamp);
  EXPECT_EQ(failureOf([&] { toActivityEntryDto(raw); }), "Can't obtain a value from a `none`");
}

TEST_F(ActivityRecordsTest, ReadingAPage) {
  struct Case {
    std::string json;
    std::string failure;
    std::size_t activities = 0;
    bool hasMore = false;
    std::string log;  // a text the console must hold
  };
  // A null activities member gives an empty page, and a number does too but is logged. A missing
  // offset fails. The errorCode rows refuse 0, 4 and the string "1"; the message shows the value
  // as JSON, so the string keeps its quotes.
  const Case cases[] = {
      {R"({"activities":null,"offset":0,"errorCode":1})", "", 0, false, ""},
      {R"({"activities":[)" + entry().dump() + R"(],"offset":0,"hasMore":true,"errorCode":1})", "",
       1, true, ""},
      {R"({"activities":5,"offset":0,"errorCode":1})", "", 0, false,
       "Invalid activities field in FilterResponse; kind: "},
      {R"({"activities":[],"errorCode":1})", "key not found: offset", 0, false, ""},
      {R"({"offset":0,"errorCode":0})", "errorCode out of range: 0", 0, false, ""},
      {R"({"offset":0,"errorCode":4})", "errorCode out of range: 4", 0, false, ""},
      {R"({"offset":0,"errorCode":"1"})", "errorCode out of range: \"1\"", 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    FilterResponse page;
    const std::string failure =
        failureOf([&] { page = parseFilterResponse(JsonNode::parse(c.json)); });
    if (!c.failure.empty()) {
      EXPECT_EQ(failure, c.failure);
      continue;
    }
    ASSERT_EQ(failure, "no error");
    EXPECT_EQ(page.activities.size(), c.activities);
    EXPECT_EQ(page.hasMore, c.hasMore);
    if (!c.log.empty()) {
      const std::string console = consoleText();
      EXPECT_NE(console.find(c.log), std::string::npos) << console;
      // Only the row with activities 5 expects a log text, and the logged kind is that of the
      // number.
      EXPECT_NE(console.find("JInt"), std::string::npos) << console;
    }
  }
}

TEST_F(ActivityRecordsTest, ReadingASessionUpdate) {
  // The first new item has an entry but no position, the second is empty. Neither fails: a missing
  // position reads as -1 and a missing entry gives a default one with an empty key, without the
  // demands made on an entry that is present.
  const auto update = parseSessionUpdate(
      JsonNode::parse(R"({"new":[{"entry":)" + entry().dump() + R"(},{}],"removed":[{}]})"));
  EXPECT_FALSE(update.hasNewOnTop);
  ASSERT_EQ(update.newEntries.size(), 2u);
  EXPECT_EQ(update.newEntries[0].pos, -1);
  EXPECT_EQ(update.newEntries[0].entry.key, "k");
  EXPECT_EQ(update.newEntries[1].entry.key, "");
  ASSERT_EQ(update.removed.size(), 1u);
  EXPECT_EQ(update.removed[0].chainId, 0);
  EXPECT_EQ(update.removed[0].hash, "");

  // An object where an array is expected gives an empty list and a log line instead of an
  // exception.
  EXPECT_TRUE(parseSessionUpdate(JsonNode::parse(R"({"removed":{}})")).removed.empty());
  const std::string console = consoleText();
  EXPECT_NE(console.find("Expected array, got: "), std::string::npos) << console;
  EXPECT_NE(console.find("JObject"), std::string::npos) << console;
}

TEST_F(ActivityRecordsTest, OnlyACollectiblesAnswerRequiresHasMore) {
  EXPECT_FALSE(
      parseRecipientsResponse(JsonNode::parse(R"({"addresses":["a"],"offset":0,"errorCode":1})"))
          .hasMore);
  // The same omission that reads as false in a recipients answer is a failure in a collectibles
  // answer.
  EXPECT_EQ(failureOf([] {
              parseActivityCollectiblesResponse(
                  JsonNode::parse(R"({"collectibles":[],"offset":0,"errorCode":1})"));
            }),
            "key not found: hasMore");
  const auto answer = parseActivityCollectiblesResponse(JsonNode::parse(
      R"({"collectibles":[{"id":{"contractID":{"chainID":1,"address":"0xabc"},"tokenID":"42"},)"
      R"("name":"","image_url":"u"}],"hasMore":false,"offset":0,"errorCode":1})"));
  ASSERT_EQ(answer.collectibles.size(), 1u);
  // The token id is decimal text, "42" being forty-two, unlike the hexadecimal amounts of an
  // entry.
  EXPECT_EQ(answer.collectibles[0].tokenId, UInt256(42));
  EXPECT_EQ(answer.collectibles[0].imageUrl, "u");
}

}  // namespace
}  // namespace backend::activity
