// The link-preview objects as QML and the send path see them, over the recording fake
// bridge: their classes, change signals, readers, operations, lifetime and JSON forms.
#include "services/chat/dto/link_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/class_list.h"
#include "bridge.h"
#include "core/logging/log.h"
#include "global/visual_identity.h"
#include "services/chat/contact_link_preview_info.h"
#include "services/chat/dto/payment_request.h"
#include "services/chat/link_preview_json.h"

namespace services::chat {
namespace {

using chat_test::fake;
using chat_test::signalsOn;
using core::json::JsonNode;

// The fake bridge is shared by the tests, so each one starts with an empty call record, and the
// counts below refer to that test alone.
class LinkPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake().clearCalls();
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  }
  // This runs after the test body's locals are gone, so a bridge error raised while the last
  // preview objects are deleted also fails the test.
  void TearDown() override { EXPECT_EQ(fake().errors(), std::vector<std::string>{}); }
};

// Turns a property name into the tail of its getter, "width" into "Width" for "getWidth". The cast
// to unsigned char is needed because toupper is undefined for negative values. The name must not
// be empty, since substr(1) would throw.
std::string capitalized(const std::string& name) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))) + name.substr(1);
}

// Compares what each class registered with the bridge against a table written out by hand. Order
// counts as well as content, so adding, removing or moving a property in one of these classes
// means changing its row here.
TEST_F(LinkPreviewTest, ClassesAreReadOnlyPropertiesInTableOrder) {
  struct Property {
    std::string name;
    int metaType;  // Bool 1, Int 2, QString 10
  };
  // The object in each row stays alive through the loop, because its meta object is looked up by
  // its live handle. Nested objects such as icon, banner, thumbnail and community are not in the
  // property lists, and the size checks below would fail if one were registered as a property.
  struct Class {
    std::shared_ptr<dispatch::QObjectBase> object;
    const char* name;
    std::vector<Property> properties;
  } classes[] = {
      {newLinkPreviewThumbnail(),
       "LinkPreviewThumbnail",
       {{"width", 4}, {"height", 4}, {"url", 10}, {"dataUri", 10}}},
      {newMirvokContactLinkPreview(),
       "MirvokContactLinkPreview",
       {{"publicKey", 10}, {"displayName", 10}, {"description", 10}, {"emojiHash", 10}}},
      {toMirvokCommunityLinkPreview(JsonNode()),
       "MirvokCommunityLinkPreview",
       {{"communityId", 10},
        {"displayName", 10},
        {"description", 10},
        {"membersCount", 4},
        {"activeMembersCount", 4},
        {"color", 10},
        {"encrypted", 1},
        {"joined", 1}}},
      {toMirvokCommunityChannelLinkPreview(JsonNode()),
       "MirvokCommunityChannelLinkPreview",
       {{"channelUuid", 10},
        {"emoji", 10},
        {"displayName", 10},
        {"description", 10},
        {"color", 10}}},
      {newStandardLinkPreview(),
       "StandardLinkPreview",
       {{"hostname", 10}, {"title", 10}, {"description", 10}, {"linkType", 4}}},
  };
  const auto program = app::programClasses();
  for (const auto& c : classes) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.object->vptr(), nullptr);
    EXPECT_TRUE(c.object->owner());
    // The program's list is searched by address, so it must hold the very class info that the
    // object reports, not an equal copy.
    EXPECT_NE(std::find(program.begin(), program.end(), &c.object->classInfo()), program.end());
    const auto found = fake().metaObjectOf(c.object->vptr());
    ASSERT_TRUE(found.has_value());
    const auto& meta = *found;
    EXPECT_EQ(meta.className, c.name);
    EXPECT_EQ(meta.superClass, fake().qobjectMetaObject());
    // These sizes are asserted because the loop uses one index for all three lists. They also fix
    // the rule of exactly one change signal and one getter slot for each property.
    ASSERT_EQ(meta.properties.size(), c.properties.size());
    ASSERT_EQ(meta.signals.size(), c.properties.size());
    ASSERT_EQ(meta.slots.size(), c.properties.size());
    for (std::size_t i = 0; i < c.properties.size(); ++i) {
      const auto& p = c.properties[i];
      EXPECT_EQ(meta.properties[i].name, p.name);
      EXPECT_EQ(meta.properties[i].metaType, p.metaType);
      // The names follow from the property: "width" must be read by "getWidth" and announced by
      // "widthChanged".
      EXPECT_EQ(meta.properties[i].readSlot, "get" + capitalized(p.name));
      // An empty write slot makes the property read-only for QML.
      EXPECT_EQ(meta.properties[i].writeSlot, "");
      EXPECT_EQ(meta.properties[i].notifySignal, p.name + "Changed");
      EXPECT_EQ(meta.signals[i].name, p.name + "Changed");
      EXPECT_TRUE(meta.signals[i].parameters.empty());
      EXPECT_EQ(meta.slots[i].name, "get" + capitalized(p.name));
      EXPECT_EQ(meta.slots[i].returnMetaType, p.metaType);
      EXPECT_TRUE(meta.slots[i].parameters.empty());
    }
  }
  // A getter slot answers the field.
  auto thumbnail = newLinkPreviewThumbnail();
  update(*thumbnail, 3, 4, "u", "data:x");
  // The fake holds the integer answer as 64 bits, hence the typed literal instead of a plain 4.
  EXPECT_EQ(fake().callSlot(thumbnail->vptr(), "getHeight"), test_support::FakeValue(int64_t{4}));
  EXPECT_EQ(fake().callSlot(thumbnail->vptr(), "getDataUri"),
            test_support::FakeValue(std::string("data:x")));
}

TEST_F(LinkPreviewTest, UpdateEmitsOnlyWhatChanged) {
  auto thumbnail = newLinkPreviewThumbnail();
  EXPECT_TRUE(signalsOn(thumbnail->vptr()).empty());  // a new object signals nothing
  update(*thumbnail, 1, 2, "u", "d");
  // All four values differ from the new object's zeros and empty strings, so all four signals
  // come, in the order of the properties.
  EXPECT_EQ(
      signalsOn(thumbnail->vptr()),
      (std::vector<std::string>{"widthChanged", "heightChanged", "urlChanged", "dataUriChanged"}));
  // Without clearing, the four signals of the first update would still be on record and the next
  // check would fail.
  fake().clearCalls();
  update(*thumbnail, 1, 2, "u", "d");
  EXPECT_TRUE(signalsOn(thumbnail->vptr()).empty());
  // Only the last argument differs from the stored values, so one signal is expected, not a full
  // set.
  update(*thumbnail, 1, 2, "u", "d2");
  EXPECT_EQ(signalsOn(thumbnail->vptr()), (std::vector<std::string>{"dataUriChanged"}));
  EXPECT_EQ(thumbnail->dataUri, "d2");
}

// Ownership is by shared pointer: the Qt object lives until the last reference goes, and a preview
// takes its own thumbnail with it.
TEST_F(LinkPreviewTest, TheLastReferenceDeletesTheQtObjectOnce) {
  auto thumbnail = newLinkPreviewThumbnail();
  // The raw handles are saved first because the objects cannot be asked for them after the reset.
  // From then on they serve only as keys for the fake's lookup and are not dereferenced here.
  const void* handle = thumbnail->vptr();
  auto preview = newStandardLinkPreview();
  const void* previewHandle = preview->vptr();
  const void* previewThumbnail = preview->thumbnail->vptr();
  // With a second reference held, resetting the first must leave the Qt object alive.
  auto holder = preview;
  preview.reset();
  EXPECT_TRUE(fake().isLiveObject(previewHandle));
  holder.reset();
  EXPECT_FALSE(fake().isLiveObject(previewHandle));
  EXPECT_FALSE(fake().isLiveObject(previewThumbnail));
  thumbnail.reset();
  EXPECT_FALSE(fake().isLiveObject(handle));
  // One delete each for the preview, the thumbnail inside it and the separate thumbnail makes
  // three; a double delete would show as a fourth.
  EXPECT_EQ(fake().countOf("dos_qobject_delete"), 3u);

  // The reader's temporary thumbnail never reaches the bridge.
  fake().clearCalls();
  auto values = toLinkPreviewThumbnail(JsonNode::parse(R"({"width":10,"height":"20","url":"u"})"));
  EXPECT_EQ(values->vptr(), nullptr);
  EXPECT_EQ(values->width, 10);
  // The height was sent as the string "20". A value of the wrong type reads as 0 and is not
  // converted.
  EXPECT_EQ(values->height, 0);
  EXPECT_EQ(values->url, "u");
  values.reset();
  EXPECT_EQ(fake().countOf("dos_qobject_create"), 0u);
  EXPECT_EQ(fake().countOf("dos_qobject_delete"), 0u);
}

// The second argument of toLinkPreview chooses the reader: true reads the fields as a standard
// preview, false looks for a contact, community or channel member.
TEST_F(LinkPreviewTest, ReadingPreviews) {
  const auto standard =
      toLinkPreview(JsonNode::parse(R"({"url":"https://x/a.png","type":1,"hostname":"x","title":"t",
          "description":"d","thumbnail":{"width":10,"height":20,"url":"https://x/t.png"}})"),
                    true);
  EXPECT_EQ(standard->url, "https://x/a.png");
  EXPECT_EQ(standard->previewType, PreviewType::StandardPreview);
  ASSERT_TRUE(standard->standardPreview);
  // The link's address is stored on the outer LinkPreview only. The inner object's own url stays
  // empty, so code that needs the address must take it from the wrapper.
  EXPECT_EQ(standard->standardPreview->url, "");
  EXPECT_EQ(standard->standardPreview->hostname, "x");
  EXPECT_EQ(standard->standardPreview->title, "t");
  EXPECT_EQ(standard->standardPreview->linkType, StandardLinkPreviewType::Image);
  const auto& thumbnail = *standard->standardPreview->thumbnail;
  // Unlike the reader's bare values, the thumbnail inside a finished preview has a Qt object of
  // its own.
  EXPECT_NE(thumbnail.vptr(), nullptr);
  EXPECT_EQ(thumbnail.width, 10);
  EXPECT_EQ(thumbnail.height, 20);
  EXPECT_EQ(thumbnail.url, "https://x/t.png");
  EXPECT_EQ(thumbnail.dataUri, "");
  // Numbers outside the enum, a number sent as a string and null all fall back to Link instead of
  // failing or being cast to an unknown value.
  for (const char* type : {"7", "-1", "\"1\"", "null"}) {
    const auto link = toLinkPreview(JsonNode::parse(std::string(R"({"type":)") + type + "}"), true);
    EXPECT_EQ(link->standardPreview->linkType, StandardLinkPreviewType::Link) << type;
  }

  // The member's name decides the type, tried in the order contact, community, channel. With both
  // channel and community present the result is a community preview. A contact of 5 still counts
  // as a contact, because presence matters and not the value's type. JSON that is no object gives
  // NoPreview with an empty url.
  struct InApp {
    const char* json;
    PreviewType type;
    const char* url;
  } inApp[] = {
      {R"({"url":"u","contact":{"publicKey":"0x04"},"community":{"communityId":"0x02"}})",
       PreviewType::MirvokContactPreview, "u"},
      {R"({"url":"u","channel":{},"community":{"communityId":"0x02"}})",
       PreviewType::MirvokCommunityPreview, "u"},
      {R"({"url":"u","channel":{"channelUuid":"c"}})", PreviewType::MirvokCommunityChannelPreview,
       "u"},
      {R"({"url":"u","other":{}})", PreviewType::NoPreview, "u"},
      {R"("u")", PreviewType::NoPreview, ""},
      {R"({"url":"u","contact":5})", PreviewType::MirvokContactPreview, "u"},
  };
  for (const auto& c : inApp) {
    SCOPED_TRACE(c.json);
    const auto preview = toLinkPreview(JsonNode::parse(c.json), false);
    EXPECT_EQ(preview->previewType, c.type);
    EXPECT_EQ(preview->url, c.url);
    EXPECT_EQ(preview->standardPreview, nullptr);
  }
  const auto contact =
      toLinkPreview(JsonNode::parse(
                        R"({"contact":{"publicKey":"0x04","displayName":"Ann","description":"bio",
          "emojiHash":"[a]","icon":{"dataUri":"data:i"}}})"),
                    false);
  ASSERT_TRUE(contact->mirvokContactPreview);
  EXPECT_EQ(contact->mirvokContactPreview->displayName, "Ann");
  EXPECT_EQ(contact->mirvokContactPreview->emojiHash, "[a]");
  EXPECT_EQ(contact->mirvokContactPreview->icon->dataUri, "data:i");
  // Even from the malformed contact 5 the object comes out complete, with an icon that has its Qt
  // object.
  EXPECT_EQ(toLinkPreview(JsonNode::parse(R"({"contact":5})"), false)
                    ->mirvokContactPreview->icon->vptr() != nullptr,
            true);

  // A community read from JSON is never encrypted nor joined.
  const auto community =
      toLinkPreview(JsonNode::parse(
                        R"({"community":{"communityId":"0x02","displayName":"C","description":"d",
          "membersCount":5,"activeMembersCount":"2","color":"#f00","encrypted":true,
          "joined":true,"icon":{"url":"i"},"banner":{"width":3}}})"),
                    false);
  const auto& c = *community->mirvokCommunityPreview;
  EXPECT_EQ(c.communityId, "0x02");
  EXPECT_EQ(c.membersCount, 5);
  // Sent as the string "2", so it reads as 0, by the same rule as the thumbnail's height.
  EXPECT_EQ(c.activeMembersCount, 0);
  EXPECT_EQ(c.color, "#f00");
  EXPECT_FALSE(c.encrypted);
  EXPECT_FALSE(c.joined);
  EXPECT_EQ(c.icon->url, "i");
  EXPECT_EQ(c.banner->width, 3);

  // A channel always has a community preview, empty when its JSON had none.
  const auto channel = toLinkPreview(
      JsonNode::parse(R"({"channel":{"channelUuid":"c","emoji":"🐱","color":"#0f0"}})"), false);
  const auto& ch = *channel->mirvokCommunityChannelPreview;
  EXPECT_EQ(ch.emoji, "🐱");
  ASSERT_TRUE(ch.community);
  EXPECT_NE(ch.community->vptr(), nullptr);
  EXPECT_EQ(ch.community->communityId, "");
  const auto withCommunity = toLinkPreview(
      JsonNode::parse(R"({"channel":{"channelUuid":"c","community":{"communityId":"0x02"}}})"),
      false);
  // The community is read from inside the channel member, not from a sibling of it.
  EXPECT_EQ(withCommunity->mirvokCommunityChannelPreview->community->communityId, "0x02");
}

// Emptiness is judged by one identifying field for each kind shown here, and splitting goes by
// preview type.
TEST_F(LinkPreviewTest, EmptyAndSplit) {
  auto read = [](const char* json, bool standard) {
    return toLinkPreview(JsonNode::parse(json), standard);
  };
  EXPECT_TRUE(empty(*read(R"({"url":"u"})", false)));
  // A title alone leaves a standard preview empty; the hostname in the next check is what fills
  // it.
  EXPECT_TRUE(empty(*read(R"({"type":0,"title":"t"})", true)));
  EXPECT_FALSE(empty(*read(R"({"type":0,"hostname":"h"})", true)));
  EXPECT_TRUE(empty(*read(R"({"contact":{}})", false)));
  EXPECT_FALSE(empty(*read(R"({"contact":{"publicKey":"0x04"}})", false)));
  EXPECT_TRUE(empty(*read(R"({"community":{}})", false)));
  EXPECT_FALSE(empty(*read(R"({"channel":{"channelUuid":"c"}})", false)));
  // The type promises a community but the pointer is null. empty() must answer true here and not
  // follow the pointer.
  LinkPreview noObject;
  noObject.previewType = PreviewType::MirvokCommunityPreview;
  EXPECT_TRUE(empty(noObject));

  // Three previews go in and two come out, as the one with NoPreview is dropped. The other two are
  // kept although both count as empty, one lacking a hostname and the other a public key, so a
  // caller that wants no empty previews has to filter them itself.
  const auto split = splitLinkPreviews({read(R"({"url":"https://a","type":0})", true),
                                        read(R"({"url":"https://none"})", false),
                                        read(R"({"url":"app","contact":{}})", false)});
  ASSERT_EQ(split.standard.size(), 1u);
  EXPECT_EQ(split.standard[0]->url, "https://a");
  ASSERT_EQ(split.inApp.size(), 1u);
  EXPECT_EQ(split.inApp[0]->url, "app");
  // Only the pointer that matches the preview's type is set; the writer later leaves out the null
  // ones.
  EXPECT_TRUE(split.inApp[0]->contact);
  EXPECT_FALSE(split.inApp[0]->community);
  EXPECT_FALSE(split.inApp[0]->channel);
}

// Contact details go into a preview only when their id equals its public key. The return value
// tells whether they matched, not whether anything changed.
TEST_F(LinkPreviewTest, SetContactInfo) {
  // A full chat key is "0x04" followed by 128 hex digits, 132 characters in all. Only a key of
  // this form gets an emoji hash.
  const std::string key = "0x04" + std::string(128, 'a');
  auto preview = newMirvokContactLinkPreview();
  preview->publicKey = key;
  preview->emojiHash = "stale";
  update(*preview->icon, 5, 6, "", "data:old");

  contacts::ContactsDto other;
  other.id = "0x04" + std::string(128, 'b');
  // The icon update above emitted signals, which must go before the check that a foreign contact
  // causes none.
  fake().clearCalls();
  EXPECT_FALSE(setContactInfo(*preview, contacts::toContactDetails(other, false)));
  // This looks at the signals of all objects, so it covers the icon as well as the preview.
  EXPECT_TRUE(fake().callsTo("dos_qobject_signal_emit").empty());
  EXPECT_EQ(preview->emojiHash, "stale");

  contacts::ContactsDto contact;
  contact.id = key;
  contact.displayName = "Ann";
  contact.bio = "bio";
  contact.image.thumbnail = "https://t";
  EXPECT_TRUE(setContactInfo(*preview, contacts::toContactDetails(contact, false)));
  EXPECT_EQ(signalsOn(preview->vptr()),
            (std::vector<std::string>{"displayNameChanged", "descriptionChanged"}));
  EXPECT_EQ(
      signalsOn(preview->icon->vptr()),
      (std::vector<std::string>{"widthChanged", "heightChanged", "urlChanged", "dataUriChanged"}));
  EXPECT_EQ(preview->displayName, "Ann");
  EXPECT_EQ(preview->description, "bio");
  EXPECT_EQ(preview->icon->url, "https://t");
  EXPECT_EQ(preview->icon->dataUri, "");
  // The hash is computed from the key and is not taken from the contact, which sets none here. It
  // is the text of a JSON array, hence the leading bracket.
  EXPECT_EQ(preview->emojiHash, global::emojiHashText(key));
  EXPECT_EQ(preview->emojiHash.front(), '[');

  // Unchanged name and bio signal nothing; the emoji hash is written without a signal.
  fake().clearCalls();
  // Made stale again to show that each matching call writes the hash anew, even when name and bio
  // are the same.
  preview->emojiHash = "stale";
  EXPECT_TRUE(setContactInfo(*preview, contacts::toContactDetails(contact, false)));
  EXPECT_TRUE(signalsOn(preview->vptr()).empty());
  EXPECT_EQ(preview->emojiHash, global::emojiHashText(key));

  // A key that is no chat key has no emoji hash.
  auto odd = newMirvokContactLinkPreview();
  odd->publicKey = "0x1234";
  contact.id = "0x1234";
  odd->emojiHash = "stale";
  // Both ids are "0x1234", so the contact matches and the call returns true, yet the stale hash
  // must be cleared and not kept.
  EXPECT_TRUE(setContactInfo(*odd, contacts::toContactDetails(contact, false)));
  EXPECT_EQ(odd->emojiHash, "");
}

// The JSON is compared as text or as a list of keys, so the order in which the writers add members
// is part of what is tested.
TEST_F(LinkPreviewTest, WritersMemberOrder) {
  // Collects the keys in the order in which the node stores them; the values are not needed.
  auto keys = [](const JsonNode& node) {
    std::vector<std::string> out;
    for (const auto& [key, value] : node.items()) out.push_back(key);
    return out;
  };
  using Keys = std::vector<std::string>;
  // An empty list must be written as an empty array, not as null.
  EXPECT_EQ(linkPreviewToJson({}).dump(), "[]");
  EXPECT_EQ(mirvokLinkPreviewToJson({}).dump(), "[]");
  EXPECT_EQ(paymentRequestToJson({}).dump(), "[]");

  auto standard = newStandardLinkPreview();
  standard->url = "https://x";
  standard->linkType = StandardLinkPreviewType::Image;
  update(*standard->thumbnail, 2, 3, "t", "data:");
  // linkType is written under the name "type" as its number, 1 for Image. The adjacent raw strings
  // join into one literal, so the split adds nothing to the expected text.
  EXPECT_EQ(linkPreviewToJson({standard}).dump(),
            R"([{"url":"https://x","type":1,"hostname":"","title":"","description":"",)"
            R"("thumbnail":{"width":2,"height":3,"url":"t","dataUri":"data:"}}])");

  auto onlyUrl = std::make_shared<MirvokLinkPreview>();
  onlyUrl->url = "u";
  // Null contact, community and channel pointers are left out entirely rather than written as null
  // members.
  EXPECT_EQ(mirvokLinkPreviewToJson({onlyUrl}).dump(), R"([{"url":"u"}])");

  auto all = std::make_shared<MirvokLinkPreview>();
  all->url = "u";
  // The three objects are assigned in the reverse of the expected order, so the keys check below
  // proves that the writer alone fixes the order.
  all->channel = toMirvokCommunityChannelLinkPreview(JsonNode::parse(R"({"channelUuid":"c"})"));
  all->community = toMirvokCommunityLinkPreview(JsonNode::parse(R"({"membersCount":4})"));
  all->contact = newMirvokContactLinkPreview();
  // The element is taken into a value of its own because the array it comes from is a temporary
  // that ends with this statement.
  const JsonNode written = mirvokLinkPreviewToJson({all})[0];
  EXPECT_EQ(keys(written), (Keys{"url", "contact", "community", "channel"}));
  EXPECT_EQ(written["contact"].dump(),
            R"({"publicKey":"","displayName":"","description":"",)"
            R"("icon":{"width":0,"height":0,"url":"","dataUri":""},"emojiHash":""})");
  EXPECT_EQ(written["community"].dump(),
            R"({"communityId":"","displayName":"","description":"","membersCount":4,)"
            R"("activeMembersCount":0,"color":"","icon":{"width":0,"height":0,"url":"",)"
            R"("dataUri":""},"banner":{"width":0,"height":0,"url":"","dataUri":""},)"
            R"("encrypted":false,"joined":false})");
  EXPECT_EQ(keys(written["channel"]),
            (Keys{"channelUuid", "emoji", "displayName", "description", "color", "community"}));
  // The channel writes its own nested community, the empty one its reader made, and not the
  // sibling in all->community with its 4 members. Mixing up the two would show here as a different
  // membersCount.
  EXPECT_EQ(written["channel"]["community"],
            written["community"].is_object() ? toJsonNode(*all->channel->community) : JsonNode());

  // The helper takes no chain id and leaves it at 0, so a caller that needs one sets it
  // afterwards.
  const PaymentRequest payment = initPaymentRequest("0xr", "1.5", "k", "ETH", "logo");
  EXPECT_EQ(payment.chainId, 0);
  PaymentRequest onChain = payment;
  onChain.chainId = 10;
  // The chain id is set to 10 but does not appear in the written JSON. The amount stays a string,
  // so "1.5" goes out exactly as given.
  EXPECT_EQ(
      paymentRequestToJson({onChain}).dump(),
      R"([{"receiver":"0xr","amount":"1.5","tokenKey":"k","symbol":"ETH","logoUri":"logo"}])");
}

}  // namespace
}  // namespace services::chat
