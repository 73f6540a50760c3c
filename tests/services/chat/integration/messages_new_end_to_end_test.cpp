// A full "messages.new" in the running client: the stand-in backend emits it from its own
// thread, the signals manager decodes it on the UI thread (making the link-preview objects
// through the real bridge) and a bus listener receives the full records there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "backend/signals/message_signal.h"
#include "libmirvok.h"
#include "services/chat/dto/link_preview.h"
#include "support/client_fixture.h"

namespace {

using namespace services;

// Several values here differ from what the records should hold, so the checks below show a
// conversion rather than a copy. The chat id is the short "general", members is an object keyed by
// public key, emojiHash is an array, and the community preview claims "encrypted":true.
constexpr const char* kSignal = R"({"type":"messages.new","event":{
  "contacts":[{"id":"0x04aa","ensVerified":true,"name":"ann.eth","displayName":"Ann",
    "alias":"Bold Fox","localNickname":"","bio":"hello","contactRequestState":1,"trustStatus":1,
    "added":true,"hasAddedUs":true,"Removed":false,"colorId":3,"compressedKey":"zQ3shA",
    "emojiHash":["🐱","🍀"],"lastUpdated":10,"lastUpdatedLocally":11,
    "images":{"thumbnail":{"localUrl":"https://img/t"},"large":{"localUrl":"https://img/l"}}}],
  "chats":[{"id":"general","name":"general","communityId":"0x02","chatType":6,"active":true,
    "unviewedMessagesCount":2,"canPost":false,"categoryID":"cat1","position":4,
    "permissions":{"access":1,"ens_only":false},"tokenGated":true,
    "members":{"0x04aa":{"role":4,"joined":true}},"lastMessage":{"id":"0xm0","text":"before"}}],
  "messages":[{"id":"0xm1","chatId":"0x02general","from":"0x04aa","alias":"Bold Fox",
    "text":"see https://example.org and the app","contentType":1,"clock":100,"timestamp":1700,
    "links":["https://example.org","https://mirvok.app/u#zQ3shA"],
    "parsedText":[{"type":"paragraph","children":[{"type":"mention","literal":"0x04aa"}]}],
    "quotedMessage":{"from":"0x04bb","text":"q","albumImages":["a"]},
    "paymentRequests":[{"receiver":"0xr","amount":"1","tokenKey":"k","symbol":"ETH","chainId":1}],
    "mirvokLinkPreviews":[
      {"url":"https://mirvok.app/u#zQ3shA","contact":{"publicKey":"0x04aa","displayName":"Ann",
        "description":"hello","emojiHash":"[a]","icon":{"dataUri":"data:image/png;base64,AA=="}}},
      {"url":"https://mirvok.app/c#0x02","community":{"communityId":"0x02","displayName":"C",
        "membersCount":5,"encrypted":true,"icon":{"url":"https://img/c"}}},
      {"url":"https://mirvok.app/cc#0x02/general","channel":{"channelUuid":"general",
        "emoji":"🐱","displayName":"general"}}],
    "linkPreviews":[{"url":"https://example.org","type":0,"hostname":"example.org",
      "title":"Example","description":"d","thumbnail":{"width":10,"height":20,"url":"https://t"}}]}],
  "activityCenterNotifications":[{"id":"0xn","chatId":"0x04aa","type":1,"read":false,
    "lastMessage":{"id":"0xm1","text":"hi"},
    "tokenData":{"chainId":1,"collectibleId":null,"symbol":"ETH"}}]}})";

class MessagesNewEndToEnd : public test_support::ClientTest {};

// Control leaves this thread at the emit and comes back through the event bus while the test pumps
// events. What follows compares the received record with kSignal part by part: contacts, chats,
// messages with their previews, then notifications.
TEST_F(MessagesNewEndToEnd, ABusListenerOnTheUiThreadGetsTheFullRecords) {
  startClient();
  // The handler stores its shared pointer here, which keeps the whole record alive after the event
  // has been delivered.
  std::shared_ptr<backend::signals::MessageSignal> received;
  // Zero is no thread's id, so the comparison below cannot pass by accident if the handler never
  // ran.
  pid_t listenerThread = 0;
  const backend::Uuid id = backend::newUuid();
  backend::Lifetime lifetime;  // the handler dies with this test's locals
  // The handler captures received and listenerThread by reference. Locals are destroyed in reverse
  // order, so lifetime goes before both of them, even when a failed ASSERT leaves the test early.
  foundation().events->on("signal:messages.new", id, lifetime, [&](const backend::ArgsPtr& args) {
    received = backend::argsAs<backend::signals::MessageSignal>(args);
    listenerThread = gettid();
  });
  // The signal starts on the backend's thread, so received may still be empty when this call
  // returns.
  standin_emit_signal(kSignal);
  // Delivery needs the UI thread, which is the one running this test, so it has to process events
  // instead of just blocking. ASSERT is used because all later checks dereference received.
  ASSERT_TRUE(pumpUntil([&] { return received != nullptr; }));
  // After this a further messages.new can no longer replace the record while it is being checked.
  foundation().events->disconnect(id);
  EXPECT_EQ(listenerThread, uiThread());
  EXPECT_NE(logText().find("messageID=0xm1"), std::string::npos);

  ASSERT_EQ(received->contacts.size(), 1u);
  const auto& contact = received->contacts[0];
  EXPECT_EQ(contact.name, "ann.eth");
  // The JSON has contactRequestState 1 with added and hasAddedUs both true, and the record must
  // say Mutual.
  EXPECT_EQ(contact.contactRequestState, contacts::ContactRequestState::Mutual);
  EXPECT_EQ(contact.trustStatus, contacts::TrustStatus::Trusted);
  EXPECT_EQ(contact.compressedPubKey, "zQ3shA");
  // The JSON array is kept as its compact text in a string, not as a list.
  EXPECT_EQ(contact.emojiHash, R"(["🐱","🍀"])");
  EXPECT_EQ(contact.image.large, "https://img/l");
  // The verified ENS name wins over the display name "Ann"; the local nickname is empty and so
  // does not count.
  EXPECT_EQ(contacts::getContactDisplayName(contact), "ann.eth");

  ASSERT_EQ(received->chats.size(), 1u);
  const auto& chat = received->chats[0];
  // The community id is put in front of the short chat id: "0x02" and "general" give
  // "0x02general", the form that the message's chatId already has.
  EXPECT_EQ(chat.id, "0x02general");
  EXPECT_EQ(chat.chatType, chat::ChatType::CommunityChat);
  EXPECT_FALSE(chat.canPost);
  // canView is absent from the JSON and must default to true, while canPost is given as false.
  EXPECT_TRUE(chat.canView);
  EXPECT_EQ(chat.categoryId, "cat1");
  EXPECT_EQ(chat.position, 4);
  EXPECT_EQ(chat.permissions.access, 1);
  // The members object becomes a sequence, so the first member is reached by index; role 4 reads
  // as Admin.
  EXPECT_EQ(chat.members.at(0).role, chat::MemberRole::Admin);
  EXPECT_EQ(chat.lastMessage.text, "before");

  ASSERT_EQ(received->messages.size(), 1u);
  const auto& message = received->messages[0];
  EXPECT_EQ(message.from, "0x04aa");
  EXPECT_EQ(message.contentType, chat::ContentType::Message);
  EXPECT_EQ(message.links.size(), 2u);
  // The mention is found in the parsedText tree, one level down in a paragraph's children. The
  // plain text of this message contains no mention.
  EXPECT_EQ(chat::mentionedUsersPks(message), (std::vector<std::string>{"0x04aa"}));
  EXPECT_EQ(message.quotedMessage->albumImages, (std::vector<std::string>{"a"}));
  EXPECT_EQ(message.paymentRequests.at(0).chainId, 1);
  // One entry of linkPreviews and three of mirvokLinkPreviews end up in a single list, 1 + 3 = 4.
  // The standard one comes first although the JSON lists it last.
  ASSERT_EQ(message.linkPreviews.size(), 4u);
  const auto& standard = *message.linkPreviews[0];
  EXPECT_EQ(standard.previewType, chat::PreviewType::StandardPreview);
  ASSERT_TRUE(standard.standardPreview);
  EXPECT_NE(standard.standardPreview->vptr(), nullptr);  // a Qt object of the real bridge
  EXPECT_EQ(standard.standardPreview->hostname, "example.org");
  EXPECT_EQ(standard.standardPreview->thumbnail->height, 20);
  EXPECT_NE(standard.standardPreview->thumbnail->vptr(), nullptr);
  // Indexes 1 to 3 follow the order of mirvokLinkPreviews: contact, community, channel.
  const auto& contactPreview = *message.linkPreviews[1]->mirvokContactPreview;
  EXPECT_EQ(contactPreview.displayName, "Ann");
  EXPECT_EQ(contactPreview.icon->dataUri, "data:image/png;base64,AA==");
  const auto& community = *message.linkPreviews[2]->mirvokCommunityPreview;
  EXPECT_EQ(community.membersCount, 5);
  // The payload says true, but the reader does not take this flag from JSON.
  EXPECT_FALSE(community.encrypted);
  EXPECT_EQ(community.icon->url, "https://img/c");
  const auto& channel = *message.linkPreviews[3]->mirvokCommunityChannelPreview;
  EXPECT_EQ(channel.emoji, "🐱");
  // The channel's JSON names no community, yet the object must exist and have its own Qt object,
  // so that users can follow the pointer.
  ASSERT_TRUE(channel.community);
  EXPECT_NE(channel.community->vptr(), nullptr);
  const auto split = chat::splitLinkPreviews(message.linkPreviews);
  EXPECT_EQ(split.standard.size(), 1u);
  EXPECT_EQ(split.inApp.size(), 3u);

  ASSERT_EQ(received->activityCenterNotifications.size(), 1u);
  const auto& notification = *received->activityCenterNotifications[0];
  EXPECT_EQ(notification.notificationType, chat::ActivityCenterNotificationType::NewOneToOne);
  // The notification's message comes from the "lastMessage" member; the payload has no "message"
  // member there.
  EXPECT_EQ(notification.message.id, "0xm1");
  EXPECT_EQ(notification.tokenData.symbol, "ETH");
  // A JSON null must read as no value, not as an empty id.
  EXPECT_FALSE(notification.tokenData.collectibleId);

  // The preview objects go with the record, on the UI thread, while the bridge lives.
  received.reset();
}

}  // namespace
