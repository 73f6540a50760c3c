// Message records from the backend's JSON, over the recording fake bridge (link previews
// are QObjects).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bridge.h"
#include "core/error.h"
#include "services/chat/dto/link_preview.h"
#include "services/chat/dto/message.h"

namespace services::chat {
namespace {

// Feeds JSON texts through toMessageDto and checks the MessageDto that comes out, then checks
// mentionedUsersPks and containsContactMentions on such records. Wrong kinds mostly fall back to
// defaults, while a few lists and their elements throw a core::Error whose text is compared whole.
// Tables of cases carry most of the work: a row holds the JSON and either a check or the expected
// message. The link preview test and the mention test build their records directly, because there
// the order of the results matters.
class MessageDtoTest : public ::testing::Test {
 protected:
  // The fake bridge is reached through a function and so outlives a single test; clearing its
  // calls here keeps one test's recorded calls out of the next.
  void SetUp() override { chat_test::fake().clearCalls(); }
};

// A check is a function rather than a list of expected values, so a row compares just the fields
// its JSON is about and says nothing of the others.
struct Case {
  const char* json;
  std::function<void(const MessageDto&)> check;
};

TEST_F(MessageDtoTest, ReaderTable) {
  const Case cases[] = {
      {"\"m\"",
       [](const MessageDto& m) {
         // The input is a JSON string, not an object. It does not throw: it reads like an object
         // without keys, so the id is empty and the content type falls to Unknown.
         EXPECT_EQ(m.id, "");
         EXPECT_EQ(m.contentType, ContentType::Unknown);
         EXPECT_TRUE(m.linkPreviews.empty());
       }},
      {R"({"contentType":18})",
       [](const MessageDto& m) { EXPECT_EQ(m.contentType, ContentType::BridgeMessage); }},
      {R"({"contentType":-3})",
       [](const MessageDto& m) { EXPECT_EQ(m.contentType, ContentType::NewMessagesMarker); }},
      {R"({"contentType":19})",
       [](const MessageDto& m) { EXPECT_EQ(m.contentType, ContentType::Unknown); }},
      {R"({"contentType":-4})",
       [](const MessageDto& m) { EXPECT_EQ(m.contentType, ContentType::Unknown); }},
      {R"({"contentType":"1"})",
       [](const MessageDto& m) { EXPECT_EQ(m.contentType, ContentType::Unknown); }},
      // A deleted message without "deletedBy" was deleted by its sender.
      {R"({"deletedBy":"","from":"0xs","deleted":true})",
       [](const MessageDto& m) { EXPECT_EQ(m.deletedBy, "0xs"); }},
      {R"({"deleted":true,"from":"0xs"})",
       [](const MessageDto& m) { EXPECT_EQ(m.deletedBy, "0xs"); }},
      {R"({"deleted":true,"from":"0xs","deletedBy":"0xa"})",
       [](const MessageDto& m) { EXPECT_EQ(m.deletedBy, "0xa"); }},
      {R"({"from":"0xs"})", [](const MessageDto& m) { EXPECT_EQ(m.deletedBy, ""); }},
      // Links: non-strings as empty texts; null as no links.
      {R"({"links":["a",5]})",
       [](const MessageDto& m) {
         // The number 5 keeps its place as an empty text, so the list stays as long as the JSON
         // array. The quoted message's "albumImages" behaves differently and drops such elements.
         EXPECT_EQ(m.links, (std::vector<std::string>{"a", ""}));
       }},
      {R"({"links":null})", [](const MessageDto& m) { EXPECT_TRUE(m.links.empty()); }},
      {R"({"parsedText":{"type":"paragraph"},"timestamp":1.5})",
       [](const MessageDto& m) {
         // An object where the list of blocks belongs gives no blocks, whereas an object under
         // "links" throws. The timestamp 1.5 gives 0 and not 1: a fraction counts as the wrong
         // kind and is not cut down.
         EXPECT_TRUE(m.parsedText.empty());
         EXPECT_EQ(m.timestamp, 0);
       }},
      // Every member of its kind.
      {R"({"id":"0xm","communityId":"0x02","from":"0xs","alias":"Fox","seen":true,
          "outgoingStatus":"sent","rtl":true,"lineCount":3,"text":"hi","chatId":"c",
          "localChatId":"lc","clock":99,"replace":"0xr","responseTo":"0xq","ensName":"a.eth",
          "timestamp":1700,"contentType":1,"messageType":2,"contactRequestState":3,
          "image":"data:i","albumId":"al","albumImagesCount":4,"editedAt":5,"deletedForMe":true,
          "pinnedBy":"0xp","mentioned":true,"replied":true,
          "sticker":{"hash":"h","pack":7,"url":"https://s"},"gapParameters":{"from":1,"to":2},
          "commandParameters":{"id":"t","from":"0xf","address":"0xa","contract":"0xc",
            "value":"1","transactionHash":"0xh","commandState":3,"signature":"sig"},
          "bridgeMessage":{"bridgeName":"discord","userName":"u","userAvatar":"av",
            "userID":"1","content":"c","messageID":"2","parentMessageID":"3","userId":"x"},
          "discordMessage":{"id":"d","type":"Default","timestamp":"2020","timestampEdited":"2021",
            "content":"dc","author":{"id":"a","name":"n","nickname":"k","avatarUrl":"au",
            "localUrl":"lu"},"attachments":[{"id":"f","url":"https://f","fileName":"f.png",
            "localUrl":"lf","contentType":"image/png"},3]},
          "quotedMessage":{"from":"0xq","text":"q","contentType":7,"deleted":true,
            "albumImages":["a","",5,"b"],"albumImagesCount":2,"parsedText":[{"type":"paragraph"}],
            "bridgeMessage":{"bridgeName":"b"},"discordMessage":{"id":"qd"}}})",
       [](const MessageDto& m) {
         EXPECT_EQ(m.id, "0xm");
         EXPECT_EQ(m.communityId, "0x02");
         EXPECT_EQ(m.alias, "Fox");
         // The five flags share one expectation, so a failure here does not tell which of them is
         // false.
         EXPECT_TRUE(m.seen && m.rtl && m.deletedForMe && m.mentioned && m.replied);
         EXPECT_EQ(m.outgoingStatus, "sent");
         EXPECT_EQ(m.lineCount, 3);
         EXPECT_EQ(m.localChatId, "lc");
         EXPECT_EQ(m.clock, 99);
         EXPECT_EQ(m.replace, "0xr");
         EXPECT_EQ(m.responseTo, "0xq");
         EXPECT_EQ(m.ensName, "a.eth");
         EXPECT_EQ(m.timestamp, 1700);
         EXPECT_EQ(m.contentType, ContentType::Message);
         EXPECT_EQ(m.messageType, 2);
         EXPECT_EQ(m.contactRequestState, 3);
         EXPECT_EQ(m.image, "data:i");
         EXPECT_EQ(m.albumId, "al");
         EXPECT_EQ(m.albumImagesCount, 4);
         EXPECT_EQ(m.editedAt, 5);
         EXPECT_EQ(m.pinnedBy, "0xp");
         EXPECT_EQ(m.sticker.hash, "h");
         EXPECT_EQ(m.sticker.pack, 7);
         EXPECT_EQ(m.sticker.url, "https://s");
         EXPECT_EQ(m.gapParameters.from, 1);
         EXPECT_EQ(m.gapParameters.to, 2);
         // The key "from" of "commandParameters" ends up in fromAddress, beside the message's own
         // "from", which holds "0xs" in this JSON.
         EXPECT_EQ(m.transactionParameters->fromAddress, "0xf");
         EXPECT_EQ(m.transactionParameters->commandState, 3);
         EXPECT_EQ(m.transactionParameters->signature, "sig");
         // The JSON holds both "userID":"1" and "userId":"x". Getting "1" shows that the key with
         // the capital "ID" is the one read.
         EXPECT_EQ(m.bridgeMessage->userId, "1");
         EXPECT_EQ(m.bridgeMessage->messageId, "2");
         EXPECT_EQ(m.bridgeMessage->parentMessageId, "3");
         EXPECT_EQ(m.discordMessage->timestampEdited, "2021");
         EXPECT_EQ(m.discordMessage->author.localUrl, "lu");
         // The size must hold before the elements are indexed, hence ASSERT. The array is one
         // object and the number 3, and the number still counts, as an attachment with an empty
         // id.
         ASSERT_EQ(m.discordMessage->attachments.size(), 2u);
         EXPECT_EQ(m.discordMessage->attachments[0].fileUrl, "https://f");
         EXPECT_EQ(m.discordMessage->attachments[0].contentType, "image/png");
         EXPECT_EQ(m.discordMessage->attachments[1].id, "");
         EXPECT_EQ(m.quotedMessage->contentType, ContentType::Image);
         EXPECT_TRUE(m.quotedMessage->deleted);
         // From ["a","",5,"b"] both the empty text and the number are dropped, which leaves two
         // images in their old order.
         EXPECT_EQ(m.quotedMessage->albumImages, (std::vector<std::string>{"a", "b"}));
         EXPECT_EQ(m.quotedMessage->albumImagesCount, 2);
         EXPECT_EQ(m.quotedMessage->parsedText.at(0).type, "paragraph");
         // In a quoted message the bridge and Discord parts are plain members, reached with a dot;
         // in the message itself they are reached through an arrow.
         EXPECT_EQ(m.quotedMessage->bridgeMessage.bridgeName, "b");
         EXPECT_EQ(m.quotedMessage->discordMessage.id, "qd");
       }},
      // Payment requests: wrong kinds give defaults, a non-object element an empty request.
      {R"({"paymentRequests":[{"receiver":"0xr","chainId":"10"},5,
           {"receiver":"0xs","amount":"1.5","tokenKey":"k","symbol":"ETH","logoUri":"l",
            "chainId":10}]})",
       [](const MessageDto& m) {
         // The bare 5 between the two objects counts as a request, so the later object stays at
         // index 2.
         ASSERT_EQ(m.paymentRequests.size(), 3u);
         EXPECT_EQ(m.paymentRequests[0].receiver, "0xr");
         // The chain id came as the text "10" and is not converted, so it gives 0; the third
         // request has the number 10 and keeps it.
         EXPECT_EQ(m.paymentRequests[0].chainId, 0);
         EXPECT_EQ(m.paymentRequests[0].amount, "");
         EXPECT_EQ(m.paymentRequests[1].receiver, "");
         EXPECT_EQ(m.paymentRequests[2].symbol, "ETH");
         EXPECT_EQ(m.paymentRequests[2].chainId, 10);
       }},
      {R"({"paymentRequests":{"receiver":"0xr"}})",
       [](const MessageDto& m) { EXPECT_TRUE(m.paymentRequests.empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The converted message is a temporary that lives until the check returns, so a check must not
    // keep a reference to it. A throw from the conversion would end the test at this row and leave
    // the later rows unrun.
    c.check(toMessageDto(JsonNode::parse(c.json)));
  }
}

// Both texts hold the same data with the two keys swapped, and both must give a, b, app. The kind
// of list decides which previews lead, and inside a list the array's order stays.
TEST_F(MessageDtoTest, StandardPreviewsComeBeforeInAppOnes) {
  // The in-app list first in the JSON: the standard previews still lead.
  for (const char* json : {
           R"({"mirvokLinkPreviews":[{"url":"app","contact":{"publicKey":"0x04"}}],
               "linkPreviews":[{"url":"a","type":0,"hostname":"a.com"},
                               {"url":"b","type":1,"hostname":"b.com"}]})",
           R"({"linkPreviews":[{"url":"a","type":0,"hostname":"a.com"},
                               {"url":"b","type":1,"hostname":"b.com"}],
               "mirvokLinkPreviews":[{"url":"app","contact":{"publicKey":"0x04"}}]})",
       }) {
    SCOPED_TRACE(json);
    const MessageDto m = toMessageDto(JsonNode::parse(json));
    ASSERT_EQ(m.linkPreviews.size(), 3u);
    EXPECT_EQ(m.linkPreviews[0]->url, "a");
    EXPECT_EQ(m.linkPreviews[0]->previewType, PreviewType::StandardPreview);
    EXPECT_EQ(m.linkPreviews[1]->url, "b");
    EXPECT_EQ(m.linkPreviews[1]->standardPreview->linkType, StandardLinkPreviewType::Image);
    EXPECT_EQ(m.linkPreviews[2]->url, "app");
    EXPECT_EQ(m.linkPreviews[2]->previewType, PreviewType::MirvokContactPreview);
  }
  // An object and a number in place of the two lists give no previews and no failure. A real list
  // with a bad element is stricter and throws, as the failure table shows.
  const MessageDto none =
      toMessageDto(JsonNode::parse(R"({"linkPreviews":{},"mirvokLinkPreviews":7})"));
  EXPECT_TRUE(none.linkPreviews.empty());
}

TEST_F(MessageDtoTest, FailuresReachTheCaller) {
  // The whole text of the error is expected, so rewording a message in the reader breaks the
  // matching row.
  struct Failure {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"links":"a"})", "array expected for \"links\", got string"},
      {R"({"links":{}})", "array expected for \"links\", got object"},
      {R"({"linkPreviews":[{"url":"a"}]})", "key not found: type"},
      {R"({"linkPreviews":["a"]})", "object expected for a link preview, got string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      toMessageDto(JsonNode::parse(c.json));
      // Reached when nothing was thrown. It records a failure without throwing, so the loop goes
      // on to the next row.
      ADD_FAILURE() << "no failure";
    } catch (const core::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(MessageDtoTest, MentionsAmongTheChildrenOfTopLevelBlocks) {
  const MessageDto m = toMessageDto(JsonNode::parse(R"({"parsedText":[
      {"type":"paragraph","children":[{"type":"mention","literal":"A"},{"type":"","literal":"hi"},
        {"type":"mention","literal":"B"},{"type":"mention","literal":"A"}]},
      {"type":"mention","literal":"C"},
      {"type":"blockquote","children":[{"type":"emph","children":[
        {"type":"mention","literal":"D"}]}]}]})"));
  // The first block's children are A, a plain text, B and A, which gives A, B, A: order and
  // repeats are kept. C is itself a top-level block and D sits two levels down, so neither is
  // listed.
  EXPECT_EQ(mentionedUsersPks(m), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_TRUE(containsContactMentions(m));
  // D is still read into the record; it is the search for mentions that stops at the first level
  // of children.
  EXPECT_EQ(m.parsedText.at(2).children.at(0).children.at(0).literal, "D");

  const MessageDto topOnly = toMessageDto(
      JsonNode::parse(R"({"parsedText":[{"type":"mention","literal":"C","children":[]}]})"));
  // A mention that is a top-level block does not count, even as the sole block, so the list is
  // empty and the yes-or-no question answers false too.
  EXPECT_TRUE(mentionedUsersPks(topOnly).empty());
  EXPECT_FALSE(containsContactMentions(topOnly));
}

}  // namespace
}  // namespace services::chat
