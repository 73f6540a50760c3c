// The small records of the messaging signals and the sticker records of the backend's JSON.
#include "services/chat/dto/signal_records.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "core/types/uint256.h"
#include "services/chat/dto/stickers.h"
#include "support/console_capture.h"

namespace services::chat {
namespace {

using core::json::JsonNode;

// Checks the readers for pins, reactions, removals, bookmarks, status updates, stickers and
// sticker packs. The small records are lenient: a value of the wrong kind gives the field's
// default and does not throw. A sticker pack is stricter: it must be an object with a readable
// price and an array of stickers, and its errors come in a fixed order. A pack status without a
// known meaning is let through with a warning, which the test reads from the captured console.
TEST(SignalRecords, PinsReactionsRemovalsAndBookmarks) {
  const auto pin = toPinnedMessageUpdateDto(JsonNode::parse(
      R"({"chat_id":"c","message_id":"m","localChatId":"lc","from":"0xp","identicon":"i",
          "alias":"Fox","clock":5,"pinned":true,"contentType":14})"));
  EXPECT_EQ(pin.chatId, "c");
  EXPECT_EQ(pin.messageId, "m");
  EXPECT_EQ(pin.localChatId, "lc");
  // The pin's author comes under "from" and its icon under "identicon", so the field names are no
  // guide to the JSON keys.
  EXPECT_EQ(pin.pinnedBy, "0xp");
  EXPECT_EQ(pin.icon, "i");
  EXPECT_EQ(pin.alias, "Fox");
  EXPECT_EQ(pin.clock, 5);
  EXPECT_TRUE(pin.pinned);
  EXPECT_EQ(pin.contentType, 14);
  // The camel-case keys are not the pin's.
  const auto camel = toPinnedMessageUpdateDto(
      JsonNode::parse(R"({"chatId":"c","messageId":"m","pinnedBy":"0xp"})"));
  EXPECT_EQ(camel.chatId, "");
  EXPECT_EQ(camel.messageId, "");
  EXPECT_EQ(camel.pinnedBy, "");

  const auto reaction = toReactionDto(JsonNode::parse(
      R"({"id":"r","clock":"7","chatId":"c","localChatId":"lc","from":"0xf","messageId":"m",
          "emoji":"👍"})"));
  EXPECT_EQ(reaction.id, "r");
  // The clock came as the text "7", which is not converted and gives 0.
  EXPECT_EQ(reaction.clock, 0);
  EXPECT_EQ(reaction.localChatId, "lc");
  EXPECT_EQ(reaction.from, "0xf");
  EXPECT_EQ(reaction.emoji, "👍");

  const auto removed =
      toRemovedMessageDto(JsonNode::parse(R"({"chatId":"c","messageId":"m","deletedBy":5})"));
  EXPECT_EQ(removed.messageId, "m");
  EXPECT_EQ(removed.deletedBy, "");

  const auto bookmark = toBookmarkDto(JsonNode::parse(
      R"({"name":"n","url":"https://u","imageUrl":"i","removed":1,"deletedAt":9})"));
  EXPECT_EQ(bookmark.url, "https://u");
  EXPECT_EQ(bookmark.imageUrl, "i");
  // The number 1 is not taken for true: a flag needs a JSON boolean.
  EXPECT_FALSE(bookmark.removed);
  EXPECT_EQ(bookmark.deletedAt, 9);
  // An array gives an empty bookmark here, while the same input makes the sticker pack reader
  // throw.
  EXPECT_EQ(toBookmarkDto(JsonNode::parse("[]")).name, "");
}

TEST(SignalRecords, StatusUpdates) {
  struct Case {
    const char* json;
    StatusType type;
    std::uint64_t clock;
  } cases[] = {
      {R"({"publicKey":"0xk","statusType":3,"clock":17,"text":"t"})", StatusType::AlwaysOnline, 17},
      {R"({"statusType":7})", StatusType::Unknown, 0},
      {R"({"statusType":-1})", StatusType::Unknown, 0},
      {R"({"statusType":"2","clock":-1})", StatusType::Unknown, 18446744073709551615u},
      {R"({"statusType":4,"clock":18446744073709551615})", StatusType::Inactive,
       18446744073709551615u},
      {"null", StatusType::Unknown, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto status = toStatusUpdateDto(JsonNode::parse(c.json));
    EXPECT_EQ(status.statusType, c.type);
    // The clock is an unsigned 64-bit number. The largest value passes through whole, and -1 wraps
    // round to that same 18446744073709551615.
    EXPECT_EQ(status.clock, c.clock);
  }
  EXPECT_EQ(toStatusUpdateDto(JsonNode::parse(cases[0].json)).text, "t");
}

TEST(StickerRecords, BackendForm) {
  const auto sticker = toStickerDto(JsonNode::parse(R"({"hash":"h","packID":"p","packId":"x"})"));
  EXPECT_EQ(sticker.hash, "h");
  // Both "packID" and "packId" are present, and the first, with the capital "ID", wins.
  EXPECT_EQ(sticker.packId, "p");
  // The suffix is added without a look at the URL, so a sticker without one ends up with the bare
  // suffix. Code that tests for an empty URL will not find it empty.
  EXPECT_EQ(sticker.url, "&download=true");
  EXPECT_EQ(toStickerDto(JsonNode::parse(R"({"url":"https://s?a=1"})")).url,
            "https://s?a=1&download=true");

  // The capture has to exist before the pack is read, since reading it is what logs the warning.
  test_support::ConsoleCapture console(core::logging::LogLevel::WARN);
  const auto pack = toStickerPackDto(JsonNode::parse(
      R"({"id":"1","name":"Cats","author":"A","price":"123456789012345678901234567890",
          "preview":"https://p","thumbnail":"https://t","status":4,"txHash":"0xh",
          "stickers":[{"hash":"h1","packID":"1","url":"https://1"},5]})"));
  // The highest known status is 3, so 4 becomes Unknown and leaves one warning that quotes the
  // value.
  EXPECT_EQ(pack.status, StickerPackStatus::Unknown);
  EXPECT_EQ(core::types::toDecimal(pack.price), "123456789012345678901234567890");
  EXPECT_EQ(pack.preview, "https://p&download=true");
  EXPECT_EQ(pack.thumbnail, "https://t&download=true");
  // The JSON has a "txHash", yet the field stays empty: this reader does not take it over.
  EXPECT_EQ(pack.txHash, "");
  // The 5 in the list counts as an empty sticker, so the pack keeps two entries and the second has
  // just the suffix for a URL.
  ASSERT_EQ(pack.stickers.size(), 2u);
  EXPECT_EQ(pack.stickers[0].url, "https://1&download=true");
  EXPECT_EQ(pack.stickers[1].url, "&download=true");
  const auto lines = console.lines();
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // line begins with the level.
  EXPECT_EQ(lines[0].rfind("WRN ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("Unknown stickerpack status"), std::string::npos);
  EXPECT_NE(lines[0].find(" value=4"), std::string::npos) << lines[0];

  const auto available = toStickerPackDto(JsonNode::parse(R"({"price":"","stickers":[]})"));
  // A missing status means Available and logs nothing, and an empty price is zero; a missing price
  // would throw.
  EXPECT_EQ(available.status, StickerPackStatus::Available);
  EXPECT_TRUE(available.price.isZero());
  EXPECT_EQ(available.preview, "&download=true");
  EXPECT_EQ(toStickerPackStatus(-1), StickerPackStatus::Unknown);
  EXPECT_EQ(toStickerPackStatus(3), StickerPackStatus::Purchased);
  EXPECT_EQ(console.lines().size(), 1u);  // -1 is a member, not a warning
}

TEST(StickerRecords, PackFailures) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"[]", "object expected for a sticker pack, got array"},
      {R"({"stickers":[]})", "key not found: price"},
      {R"({"price":"1"})", "key not found: stickers"},
      {R"({"price":"1","stickers":{}})", "array expected for \"stickers\", got object"},
      {R"({"price":"0x10","stickers":[]})", nullptr},
      {R"({"price":"12a","stickers":[]})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      toStickerPackDto(JsonNode::parse(c.json));
      ADD_FAILURE() << "no failure";
    } catch (const core::Error& e) {
      // A null message marks a row where the price is no decimal number: there it is enough that a
      // core::Error comes, and its wording is left open.
      if (c.message != nullptr) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

// A pack with more than one fault names the first of them in the order price, stickers.
TEST(StickerRecords, APackWithTwoFaultsNamesTheFirst) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"stickers":{}})", "key not found: price"},
      {R"({"stickers":5,"id":"1"})", "key not found: price"},
      {R"({"stickers":"x","price":"1"})", "array expected for \"stickers\", got string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // In each row "stickers" comes first in the JSON and is of the wrong kind. The first two
      // rows still name the price, because it is looked at first; in the third the price is good,
      // so the stickers are named.
      toStickerPackDto(JsonNode::parse(c.json));
      ADD_FAILURE() << "no failure";
    } catch (const core::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace services::chat
