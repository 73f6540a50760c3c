// Contact records from the backend's JSON, the names shown for them and their details.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/contacts/dto/contacts.h"

namespace services::contacts {
namespace {

// One row of the reader table: the JSON text to read, and the expectations to run on the record
// made from it.
struct ReaderCase {
  const char* json;
  std::function<void(const ContactsDto&)> check;
};

TEST(ContactsDto, ReaderTable) {
  const ReaderCase cases[] = {
      // Not an object: the empty record, the emoji hash "[]".
      {"null",
       [](const ContactsDto& c) {
         // A JSON null gives a usable record instead of an error. Its emojiHash is still the text
         // of a valid, empty JSON array, unlike the other strings, which are empty.
         EXPECT_EQ(c.id, "");
         EXPECT_EQ(c.emojiHash, "[]");
         EXPECT_EQ(c.trustStatus, TrustStatus::Unknown);
         EXPECT_EQ(c.contactRequestState, ContactRequestState::None);
       }},
      {"42", [](const ContactsDto& c) { EXPECT_EQ(c.emojiHash, "[]"); }},
      {R"(["0x04"])", [](const ContactsDto& c) { EXPECT_EQ(c.id, ""); }},
      // Every member of its kind.
      {R"({"id":"0x04ab","ensVerified":true,"name":"ann.eth","displayName":"Ann","alias":"Bold Fox",
          "lastUpdated":17,"lastUpdatedLocally":-18,"localNickname":"A","bio":"hi",
          "contactRequestState":3,"trustStatus":2,"added":true,"blocked":true,"hasAddedUs":true,
          "Removed":true,"colorId":5,"compressedKey":"zQ3shX","emojiHash":["🐱", "🍀"],
          "images":{"thumbnail":{"localUrl":"https://t"},"large":{"localUrl":"https://l"}}})",
       [](const ContactsDto& c) {
         EXPECT_EQ(c.id, "0x04ab");
         EXPECT_EQ(c.name, "ann.eth");
         EXPECT_TRUE(c.ensVerified);
         EXPECT_EQ(c.displayName, "Ann");
         EXPECT_EQ(c.alias, "Bold Fox");
         EXPECT_EQ(c.lastUpdated, 17);
         // A negative time is kept as it is, so the field must stay signed.
         EXPECT_EQ(c.lastUpdatedLocally, -18);
         EXPECT_EQ(c.localNickname, "A");
         EXPECT_EQ(c.bio, "hi");
         // The enumerations arrive as numbers: contactRequestState 3 becomes Received and
         // trustStatus 2 becomes Untrustworthy.
         EXPECT_EQ(c.contactRequestState, ContactRequestState::Received);
         EXPECT_EQ(c.trustStatus, TrustStatus::Untrustworthy);
         EXPECT_TRUE(c.added && c.blocked && c.hasAddedUs && c.removed);
         EXPECT_EQ(c.colorId, 5);
         EXPECT_EQ(c.compressedPubKey, "zQ3shX");
         // The input has a space after the comma and the expected text has none: the array is
         // parsed and written out again in compact form, not cut from the source text.
         EXPECT_EQ(c.emojiHash, R"(["🐱","🍀"])");
         EXPECT_EQ(c.image.thumbnail, "https://t");
         EXPECT_EQ(c.image.large, "https://l");
       }},
      // The ENS name is kept only when verified, whatever the member order.
      {R"({"name":"ann.eth","ensVerified":false,"displayName":"Ann"})",
       [](const ContactsDto& c) {
         // Here the name comes before the flag that rejects it, so the reader can't settle the
         // name until it knows ensVerified. With the name emptied, the shown name falls through to
         // the display name.
         EXPECT_EQ(c.name, "");
         EXPECT_EQ(getContactDisplayName(c), "Ann");
       }},
      {R"({"name":"ann.eth","ensVerified":"true"})",
       [](const ContactsDto& c) { EXPECT_EQ(c.name, ""); }},
      // "Removed" with a capital R; "removed" is not read.
      {R"({"removed":true})", [](const ContactsDto& c) { EXPECT_FALSE(c.removed); }},
      {R"({"Removed":true})", [](const ContactsDto& c) { EXPECT_TRUE(c.removed); }},
      // Enumerations out of range or of another kind.
      {R"({"contactRequestState":7,"trustStatus":3})",
       [](const ContactsDto& c) {
         // Both numbers lie just outside or beyond the known values, and each field falls back to
         // its own default without affecting the other.
         EXPECT_EQ(c.contactRequestState, ContactRequestState::None);
         EXPECT_EQ(c.trustStatus, TrustStatus::Unknown);
       }},
      {R"({"contactRequestState":-1,"trustStatus":"1"})",
       [](const ContactsDto& c) {
         // A negative number is not wrapped or clamped to a valid state, and the text "1" is not
         // converted, although the number 1 would mean Trusted.
         EXPECT_EQ(c.contactRequestState, ContactRequestState::None);
         EXPECT_EQ(c.trustStatus, TrustStatus::Unknown);
       }},
      {R"({"contactRequestState":4,"trustStatus":1})",
       [](const ContactsDto& c) {
         // The accepted counterpart to the rejected rows above: 4 is still a valid request state,
         // so a range check that stopped at 3 would fail here.
         EXPECT_EQ(c.contactRequestState, ContactRequestState::Dismissed);
         EXPECT_EQ(c.trustStatus, TrustStatus::Trusted);
       }},
      // Emoji hashes other than arrays leave "[]".
      {R"({"emojiHash":[]})", [](const ContactsDto& c) { EXPECT_EQ(c.emojiHash, "[]"); }},
      {R"({"emojiHash":"[\"a\"]"})", [](const ContactsDto& c) { EXPECT_EQ(c.emojiHash, "[]"); }},
      // Wrong kinds: false, 0, empty.
      {R"({"added":1,"colorId":2.5,"lastUpdated":"3","id":7,
          "images":{"thumbnail":{"localUrl":5},"large":"https://l"}})",
       [](const ContactsDto& c) {
         // Nothing is coerced: 1 does not become true, 2.5 is not cut to 2, "3" is not parsed and
         // 7 is not turned into text. One bad member also leaves the others readable.
         EXPECT_FALSE(c.added);
         EXPECT_EQ(c.colorId, 0);
         EXPECT_EQ(c.lastUpdated, 0);
         EXPECT_EQ(c.id, "");
         EXPECT_EQ(c.image.thumbnail, "");
         // A bare string in place of the image object is not taken as the address; only a localUrl
         // inside an object counts.
         EXPECT_EQ(c.image.large, "");
       }},
      // The images' old "uri" form is not read.
      {R"({"images":{"thumbnail":{"uri":"https://t"}}})",
       [](const ContactsDto& c) { EXPECT_EQ(c.image.thumbnail, ""); }},
  };
  // The trace prints the row's JSON with a failed expectation, which is how a failure inside one
  // of the lambdas is matched to its row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    c.check(toContactsDto(JsonNode::parse(c.json)));
  }
}

// Two readers share this table: one takes an object keyed by image size, the other an array whose
// entries name their size in "type". Each is also given the other's form and must return empty
// images. In the list form a later valid entry replaces an earlier one, so "l2" wins over "l1",
// but an entry whose localUrl is a number leaves the earlier "t" in place. Types are matched with
// their case, so "Large" is ignored.
TEST(ContactImages, ObjectAndListForms) {
  struct Case {
    const char* json;
    // Chooses the reader for the row and does not describe the JSON: the last row sets it for an
    // object, to show that the list reader rejects that form.
    bool listForm;
    const char* thumbnail;
    const char* large;
  } cases[] = {
      {R"({"thumbnail":{"localUrl":"t"},"large":{"localUrl":"l"}})", false, "t", "l"},
      {R"({"thumbnail":{"localUrl":"t","uri":"u"}})", false, "t", ""},
      {R"({"thumbnail":"t","large":{"localUrl":null}})", false, "", ""},
      {R"([{"localUrl":"t"}])", false, "", ""},
      // Two "large" entries and then another type: the second large, no thumbnail.
      {R"([{"type":"large","localUrl":"l1"},{"type":"large","localUrl":"l2"},
           {"type":"banner","localUrl":"b"}])",
       true, "", "l2"},
      {R"([{"type":"thumbnail","localUrl":"t"},{"type":"thumbnail","localUrl":5},
           {"type":"Large","localUrl":"x"},"large",{"type":1},{"localUrl":"y"}])",
       true, "t", ""},
      {R"({"type":"large","localUrl":"l"})", true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const JsonNode json = JsonNode::parse(c.json);
    const ContactImages images = c.listForm ? toImagesFromList(json) : toContactImages(json);
    EXPECT_EQ(images.thumbnail, c.thumbnail);
    EXPECT_EQ(images.large, c.large);
  }
}

// The shown name is the first one available of nickname, verified ENS name, display name and
// alias. The optional name is filled only when a nickname hides another name, and is then the next
// in that order: with "Nick", no ENS name, "Ann" and "Fox" the contact shows as "Nick" with "Ann"
// beside it. Without a nickname it stays empty, even if lower names exist.
TEST(ContactNames, DisplayNameAndOptionalName) {
  struct Case {
    const char* nickname;
    const char* ensName;
    bool verified;
    const char* displayName;
    const char* alias;
    const char* shown;
    const char* optionalName;
  } cases[] = {
      {"Nick", "ann.eth", true, "Ann", "Fox", "Nick", "ann.eth"},
      {"Nick", "", false, "Ann", "Fox", "Nick", "Ann"},
      {"Nick", "", false, "", "Fox", "Nick", "Fox"},
      {"", "ann.eth", true, "Ann", "Fox", "ann.eth", ""},
      {"", "ann.eth", false, "Ann", "Fox", "Ann", ""},
      {"", "", false, "Ann", "Fox", "Ann", ""},
      {"", "", false, "", "Fox", "Fox", ""},
      {"", "", false, "", "", "", ""},
      {"Nick", "", false, "", "", "Nick", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.nickname) + "|" + c.ensName + "|" + c.displayName + "|" + c.alias);
    // The record is filled by hand and not through the JSON reader, so an unverified ENS name
    // survives in it. The row with "ann.eth" and false therefore shows that the naming code checks
    // ensVerified itself.
    ContactsDto contact;
    contact.localNickname = c.nickname;
    contact.name = c.ensName;
    contact.ensVerified = c.verified;
    contact.displayName = c.displayName;
    contact.alias = c.alias;
    // The two addresses differ so that a swap of thumbnail and large would be noticed.
    contact.image = ContactImages{"https://t", "https://l"};
    contact.colorId = 3;
    EXPECT_EQ(getContactDisplayName(contact), c.shown);
    const ContactNameAndImages names = getContactNameAndImages(contact);
    EXPECT_EQ(names.name, c.shown);
    EXPECT_EQ(names.optionalName, c.optionalName);
    EXPECT_EQ(names.thumbnail, "https://t");
    EXPECT_EQ(names.large, "https://l");

    // The details must agree with the two naming functions above, since they carry the same shown
    // and optional names. The icon is the thumbnail and not the large image, the second argument
    // comes back as isCurrentUser, and the source record stays reachable through dto.
    const ContactDetails details = toContactDetails(contact, true);
    EXPECT_EQ(details.defaultDisplayName, c.shown);
    EXPECT_EQ(details.optionalName, c.optionalName);
    EXPECT_EQ(details.icon, "https://t");
    EXPECT_TRUE(details.isCurrentUser);
    EXPECT_EQ(details.colorId, 3);
    EXPECT_EQ(details.dto.alias, c.alias);
  }
}

}  // namespace
}  // namespace services::contacts
