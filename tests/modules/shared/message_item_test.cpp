/*
 * Checks how createMessageItem builds the item for a message: which source supplies its text,
 * sender, icon and time, and what becomes of its previews, album and pin. Tests fill a MessageDto,
 * pass it through itemOf, which fixes the remaining arguments, and compare fields of the result.
 * The content type steers the choice: Discord and bridged messages carry their own author and
 * text, and outside text is escaped because the item shows it as HTML. Two further tests pin the
 * JSON form and the class table of the transaction parameters.
 */
#include "modules/shared/message_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"

namespace {

using core::types::ContentType;
using modules::shared::message_item::createMessageItem;
using modules::shared::message_item::ItemPtr;
using modules::shared::message_item::TransactionParametersItem;
using services::chat::MessageDto;
using services::contacts::ContactDetails;

// The length decides whether a key is compressed: 4 + 128 = 132 characters qualify, while the same
// key cut to 131 comes back unchanged.
const std::string kFullKey = "0x04" + std::string(128, 'a');  // 132 characters

// Builds an item with a fixed sender, "Alice", so a test that sees another name knows it came from
// the message itself. The plain text is "raw" and the quoted HTML "<p>quoted</p>", which lets the
// tests tell passed-in text from text taken out of the message.
ItemPtr itemOf(const MessageDto& message, bool isCurrentUser = false,
               const std::string& rendered = "<p>rendered</p>",
               const ContactDetails& quotedAuthor = {}) {
  ContactDetails sender;
  sender.defaultDisplayName = "Alice";
  sender.icon = "alice.png";
  sender.dto.displayName = "Alice";
  return createMessageItem(message, "community", sender, isCurrentUser, rendered, "raw", {}, {}, {},
                           quotedAuthor, "<p>quoted</p>", "0xcontract", "42");
}

// A Discord message whose two times differ on purpose: the Discord time is the text "12", in
// seconds, and the message's own time is 7. One attachment is an image and the other a video, to
// show which kind reaches the item.
MessageDto discord() {
  MessageDto m;
  m.id = "d1";
  m.from = "poster";
  m.timestamp = 7;
  m.contentType = ContentType::DiscordMessage;
  m.discordMessage.edit().timestamp = "12";
  m.discordMessage.edit().content = "<b>hi</b>";
  m.discordMessage.edit().author = {"author-id", "Author", "", "https://avatar", ""};
  m.discordMessage.edit().attachments = {{"1", "", "", "file:///img", "image/png"},
                                         {"2", "", "", "file:///vid", "video/mp4"}};
  return m;
}

class MessageItemTest : public ::testing::Test {
 protected:
  void SetUp() override { shared_test::fake(); }
};

TEST_F(MessageItemTest, CompressedKeyOfTheSender) {
  struct Case {
    std::string senderId;
    std::string expected;  // "compressed" for a key the backend compressed
  } cases[] = {
      {kFullKey, "compressed"},
      {kFullKey.substr(0, 131), kFullKey.substr(0, 131)},
      {"", ""},
      {"not-a-key", "not-a-key"},
  };
  for (const auto& c : cases) {
    MessageDto m;
    m.from = c.senderId;
    const auto item = itemOf(m);
    // "compressed" is a marker in the table, not a literal result; for it the test looks at the
    // prefix alone and leaves the rest of the key open.
    if (c.expected == "compressed") {
      EXPECT_TRUE(item->compressedKey.starts_with("zQ3sh")) << item->compressedKey;
    } else {
      EXPECT_EQ(item->compressedKey, c.expected);
    }
  }
}

TEST_F(MessageItemTest, DiscordMessages) {
  // The empty rendered text makes the item fall back to the Discord content. Passing true for
  // isCurrentUser shows that the flag is overruled: a Discord message is never the user's own,
  // even when the user's key posted it.
  const auto plain = itemOf(discord(), true, "");
  EXPECT_EQ(plain->senderId, "author-id");
  EXPECT_EQ(plain->compressedKey, "poster");  // the key that posted it
  EXPECT_EQ(plain->senderDisplayName, "Author");
  EXPECT_EQ(plain->senderIcon, "https://avatar");  // no local copy of the avatar
  EXPECT_FALSE(plain->amISender);
  EXPECT_EQ(plain->messageText, "&lt;b&gt;hi&lt;/b&gt;");  // outside text, shown as HTML
  EXPECT_EQ(plain->unparsedText, "<b>hi</b>");
  EXPECT_EQ(plain->messageAttachments, std::vector<std::string>{"file:///img"});
  // Rendered text that is not empty wins over the Discord content, and it brings the plain text
  // passed beside it: "raw", not "<b>hi</b>".
  EXPECT_EQ(itemOf(discord(), true, "<p>kept</p>")->messageText, "<p>kept</p>");
  EXPECT_EQ(itemOf(discord(), true, "<p>kept</p>")->unparsedText, "raw");

  // Discord times are seconds in text and become milliseconds, so "12" gives 12 * 1000 = 12000. An
  // edit time that does not parse as a whole number falls back to the creation time, and a
  // creation time that fails falls back to the message's own 7.
  struct Case {
    std::string timestamp, edited;
    std::int64_t expected;
  } cases[] = {
      {"12", "", 12000},
      {"12", "15", 15000},  // the edit time wins
      {"x12", "", 7},       // not a number: the message's own time
      {"12", "1.5", 12000},
      {"", "", 7},
      {"9223372036854775807", "", 7},  // overflows in milliseconds
      {"-3", "", -3000},
  };
  for (const auto& c : cases) {
    MessageDto m = discord();
    m.discordMessage.edit().timestamp = c.timestamp;
    m.discordMessage.edit().timestampEdited = c.edited;
    EXPECT_EQ(itemOf(m)->timestamp, c.expected) << c.timestamp << " " << c.edited;
  }
  MessageDto local = discord();
  local.discordMessage.edit().author.localUrl = "file:///avatar";
  EXPECT_EQ(itemOf(local)->senderIcon, "file:///avatar");
  // The Discord fields are still filled in here; the content type alone decides, so as a plain
  // message it keeps the isCurrentUser it was given.
  MessageDto mine = discord();
  mine.contentType = ContentType::Message;
  EXPECT_TRUE(itemOf(mine, true)->amISender);
}

TEST_F(MessageItemTest, BridgedMessagesAndQuotedAuthors) {
  MessageDto bridged;
  bridged.contentType = ContentType::BridgeMessage;
  bridged.bridgeMessage.edit() = {"discord-bridge", "Bob", "bob.png", "", "<i>yo</i>", "", ""};
  // itemOf passes its default rendered text here, yet the bridged content is shown: unlike a
  // Discord message, a bridged one ignores the rendered text.
  const auto item = itemOf(bridged);
  EXPECT_EQ(item->messageText, "&lt;i&gt;yo&lt;/i&gt;");
  EXPECT_EQ(item->unparsedText, "<i>yo</i>");
  EXPECT_EQ(item->senderDisplayName, "Bob");
  EXPECT_EQ(item->senderIcon, "bob.png");
  EXPECT_EQ(item->bridgeName, "discord-bridge");

  // The contact details serve a quoted plain message only, and there the nickname "Caz" goes
  // before the display name "Carol". A quoted Discord message takes name and avatar from its own
  // author but keeps the texts passed in; a quoted bridged message supplies all four values
  // itself.
  ContactDetails quotedAuthor;
  quotedAuthor.dto.displayName = "Carol";
  quotedAuthor.dto.localNickname = "Caz";
  quotedAuthor.dto.image.thumbnail = "carol.png";
  struct Case {
    ContentType quotedType;
    std::string name, avatar, text, parsed;
  } cases[] = {
      {ContentType::Message, "Caz", "carol.png", "q-raw", "<p>quoted</p>"},
      {ContentType::DiscordMessage, "Dana", "https://dana", "q-raw", "<p>quoted</p>"},
      {ContentType::BridgeMessage, "Eve", "eve.png", "<u>e</u>", "&lt;u&gt;e&lt;/u&gt;"},
  };
  for (const auto& c : cases) {
    MessageDto reply;
    reply.quotedMessage.edit().contentType = c.quotedType;
    reply.quotedMessage.edit().text = "q-raw";
    reply.quotedMessage.edit().discordMessage.author = {"", "Dana", "", "https://dana", ""};
    reply.quotedMessage.edit().bridgeMessage = {"b", "Eve", "eve.png", "", "<u>e</u>", "", ""};
    const auto quoted = itemOf(reply, false, "<p>r</p>", quotedAuthor);
    SCOPED_TRACE(static_cast<int>(c.quotedType));
    EXPECT_EQ(quoted->quotedMessageAuthorDisplayName, c.name);
    EXPECT_EQ(quoted->quotedMessageAuthorAvatar, c.avatar);
    EXPECT_EQ(quoted->quotedMessageText, c.text);
    EXPECT_EQ(quoted->quotedMessageParsedText, c.parsed);
  }
}

// The bridge takes a text ended by NUL: a bridged text, and a quoted one, crosses whole, its NUL
// as U+FFFD, so the HTML form shows what follows it as the raw text keeps it.
TEST_F(MessageItemTest, BridgedTextsKeepWhatFollowsANul) {
  // The length is given because a string built from the bare literal would end at the NUL, after
  // three of the nine characters.
  const std::string content("a<b\0after", 9);
  // The literal is split because "a" and "f" are hex digits and would otherwise be read as part of
  // the last escape.
  const std::string shown = "a&lt;b\xEF\xBF\xBD" "after";
  MessageDto bridged;
  bridged.contentType = ContentType::BridgeMessage;
  bridged.bridgeMessage.edit() = {"b", "Bob", "", "", content, "", ""};
  const auto item = itemOf(bridged);
  EXPECT_EQ(item->messageText, shown);
  EXPECT_EQ(item->unparsedText, content);
  MessageDto reply;
  reply.quotedMessage.edit().contentType = ContentType::BridgeMessage;
  reply.quotedMessage.edit().bridgeMessage = {"b", "Eve", "", "", content, "", ""};
  const auto quoted = itemOf(reply);
  EXPECT_EQ(quoted->quotedMessageParsedText, shown);
  EXPECT_EQ(quoted->quotedMessageText, content);
}

// A sender chooses the links of a message: only web links become preview rows.
TEST_F(MessageItemTest, OnlyWebLinksBecomePreviewRows) {
  const std::pair<std::string, bool> urls[] = {
      {"https://x", true},
      {"http://example.org/a?b=c#d", true},
      {"HTTPS://Example.ORG", true},
      {"https://mirvok.app/c/abc#zQ3sh", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"", false},
      {"https://", false},
      {"http://[::1/x", false},
      {"https://exa mple.org", false},
      {"https://example.org/\nx", false},
      {std::string("https://a.org\0b", 15), false},
      {"ftp://example.org/f", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<b>x</b>", false},
      {"mirvok-app://u/abc", false},
      {"//example.org", false},
      {"example.org", false},
  };
  MessageDto m;
  m.id = "p1";
  for (const auto& [url, kept] : urls) {
    auto preview = std::make_shared<services::chat::LinkPreview>();
    preview->url = url;
    m.linkPreviews.push_back(preview);
  }
  const auto item = itemOf(m);
  std::vector<std::string> rows;
  for (const auto& row : item->linkPreviewModel->items()) rows.push_back(row->linkPreview->url);
  // The expected rows keep the order of the table, so the comparison also fails if the filter
  // reorders the links it lets through.
  std::vector<std::string> expected;
  for (const auto& [url, kept] : urls)
    if (kept) expected.push_back(url);
  EXPECT_EQ(rows, expected);
}

TEST_F(MessageItemTest, OwnedModelsAlbumsAndPins) {
  MessageDto m;
  m.id = "a1";
  m.image = "img";
  m.albumId = "album";
  m.pinnedBy = "me";
  auto preview = std::make_shared<services::chat::LinkPreview>();
  preview->url = "https://x";
  m.linkPreviews = {preview};
  m.paymentRequests = {services::chat::initPaymentRequest("r1", "1", "k", "S", "l"),
                       services::chat::initPaymentRequest("r2", "2", "k", "S", "l")};
  // pinned follows from pinnedBy being set, and the album lists start with the message's own image
  // and id because it has an albumId.
  const auto item = itemOf(m);
  EXPECT_TRUE(item->pinned);
  EXPECT_EQ(item->albumMessageImages, std::vector<std::string>{"img"});
  EXPECT_EQ(item->albumMessageIds, std::vector<std::string>{"a1"});
  ASSERT_EQ(item->linkPreviewModel->rowCount(), 1u);
  EXPECT_TRUE(item->linkPreviewModel->items()[0]->unfurled);
  EXPECT_EQ(item->linkPreviewModel->items()[0]->linkPreview, preview);  // shared, not copied
  ASSERT_EQ(item->paymentRequestModel->rowCount(), 2u);
  EXPECT_EQ(item->paymentRequestModel->items()[1].receiver, "r2");
  EXPECT_EQ(item->reactionsModel->rowCount(), 0u);
  EXPECT_EQ(item->transactionParameters->contract, "0xcontract");
  EXPECT_EQ(item->transactionParameters->value, "42");

  // The image stays set, which shows that it is the missing albumId that leaves both album lists
  // empty.
  m.albumId.clear();
  m.pinnedBy.clear();
  const auto single = itemOf(m);
  EXPECT_FALSE(single->pinned);
  EXPECT_TRUE(single->albumMessageImages.empty());
  EXPECT_TRUE(single->albumMessageIds.empty());
}

TEST_F(MessageItemTest, JsonForm) {
  MessageDto m;
  m.id = "0x1";
  m.chatId = "chat";
  m.from = "sender";
  // Clock and timestamp differ so that swapping them in the JSON would show.
  m.clock = 5;
  m.timestamp = 6;
  m.contentType = ContentType::Message;
  m.links = {"https://a"};
  const auto item = itemOf(m);
  // Comparing the dumped text pins the order of the keys as well as their values. The compressed
  // key, the row models and the transaction parameters are not part of this form.
  EXPECT_EQ(
      modules::shared::message_item::toJsonNode(*item).dump(),
      R"({"id":"0x1","communityId":"community","chatId":"chat","responseToMessageWithId":"",)"
      R"("senderId":"sender","senderDisplayName":"Alice","senderOptionalName":"",)"
      R"("senderUsesDefaultName":false,"amISender":false,"senderIsAdded":false,)"
      R"("senderIcon":"alice.png","seen":false,"outgoingStatus":"",)"
      R"("messageText":"<p>rendered</p>","unparsedText":"raw","messageImage":"",)"
      R"("messageContainsMentions":false,"sticker":"","stickerPack":0,"gapFrom":0,"gapTo":0,)"
      R"("timestamp":6,"clock":5,"contentType":1,"messageType":0,"contactRequestState":0,)"
      R"("pinned":false,"pinnedBy":"","editMode":false,"isEdited":false,"deleted":false,)"
      R"("deletedBy":"","links":["https://a"],"mentionedUsersPks":[],"senderEnsVerified":false,)"
      R"("resendError":"","mentioned":false,"quotedMessageFrom":"","quotedMessageText":"",)"
      R"("quotedMessageParsedText":"<p>quoted</p>","quotedMessageContentType":0,)"
      R"("quotedMessageDeleted":false,"quotedMessageAuthorDisplayName":"",)"
      R"("quotedMessageAuthorAvatar":"","quotedMessageAlbumMessageImages":[],)"
      R"("quotedMessageAlbumImagesCount":0,"albumId":"","albumMessageImages":[],)"
      R"("albumMessageIds":[],"albumImagesCount":0,"bridgeName":""})");
  EXPECT_EQ(modules::shared::message_item::toJsonNode(*item).size(), 51u);
}

TEST_F(MessageItemTest, TransactionParametersItemAnswersNoCall) {
  const auto table = shared_test::classTable(TransactionParametersItem::staticClassInfo());
  EXPECT_EQ(table.className, "TransactionParametersItem");
  EXPECT_TRUE(table.slots.empty());
  ASSERT_EQ(table.properties.size(), 8u);
  EXPECT_EQ(table.properties[6],
            "property commandState: int read commandState notify commandStateChanged");
  ASSERT_EQ(table.signals.size(), 8u);
  EXPECT_EQ(table.signals[0], "signal idChanged()");
  auto item = modules::shared::message_item::newTransactionParametersItem("i", "f", "a", "c", "v",
                                                                          "h", 3, "s");
  // Drops what creating the item may have recorded, so the last check sees the events of the call
  // alone.
  shared_test::clearEvents();
  EXPECT_TRUE(dispatch_test::callSlot(*item, "id").isNull());
  EXPECT_TRUE(shared_test::take(*item).empty());
}

}  // namespace
