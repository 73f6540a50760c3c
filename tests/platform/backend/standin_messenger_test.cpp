// The stand-in's messenger: short chat keys, the per-profile store of contacts, requests, chats,
// messages and notifications, simulated peers and their signals, ENS names, user links, contact
// info and showcases.
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "standin_fixture.h"

namespace standin_test {
namespace {

// Asks the library each time, so it follows whichever profile is logged in. A reply without the
// text makes get throw, which fails the test.
std::string ownKey() {
  return call("settings_getSettings")["result"]["public-key"].get<std::string>();
}

// Names the profile's folder in the store and is needed to log in again, so a test that resets the
// library has to read it beforehand.
std::string keyUid() {
  return call("settings_getSettings")["result"]["key-uid"].get<std::string>();
}

// Needs a logged-in profile, since without one standin_peer_create returns null. The same name
// gives the same key again.
std::string peer(const char* name) {
  return take(standin_peer_create(name));
}

// Throws when the file is missing or is not whole JSON, so a test fails here instead of comparing
// an empty value.
Json readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// The base fixture has already taken the login's signals, so what a test receives comes from its
// own steps.
class StandinMessenger : public StandinProfileTest {
 protected:
  // Goes through keyUid, so it works while a profile is logged in; keep the path in a variable if
  // it is needed across a reset.
  std::filesystem::path store() { return dataFolder / "messenger" / keyUid(); }

  // The one "messages.new" the library sent since last asked.
  Json messagesNew() {
    // Exactly one signal is expected, so a test must collect the signal of each peer action before
    // it causes the next.
    auto received = signals();
    EXPECT_EQ(received.size(), 1u);
    // With nothing received, an empty object lets the caller's lookups yield null and fail their
    // own checks, where received[0] would read past the end.
    if (received.empty()) return Json::object();
    EXPECT_EQ(received[0]["type"], "messages.new");
    return received[0]["event"];
  }
};

TEST_F(StandinMessenger, ChatKeysHaveAShortFormAndComeBackFromIt) {
  const std::string key = "0x04" + std::string(128, 'a');
  const std::string shortKey =
      take(MultiformatSerializePublicKey(("0xe701" + key.substr(2)).c_str(), "z"));
  EXPECT_EQ(shortKey.substr(0, 5), "zQ3sh");
  // 48 base58 characters after the z hold about 35 bytes, while e701 and the full key take 67. The
  // short form therefore cannot carry the whole key, and the way back depends on what the library
  // has remembered.
  EXPECT_EQ(shortKey.size(), 49u);
  EXPECT_EQ(take(MultiformatDeserializePublicKey(shortKey.c_str(), "f")), "fe701" + key.substr(2));

  // Across a restart of the library the data folder's registry still knows it.
  standin_reset();
  // Without an argument this opens the test's own folder again, the one in which the key was
  // shortened.
  initialize();
  EXPECT_EQ(take(MultiformatDeserializePublicKey(shortKey.c_str(), "f")), "fe701" + key.substr(2));
  // Other texts (a compressed community key, say) keep the plain base58 form both ways.
  const std::string community =
      take(MultiformatSerializePublicKey(("0xe70102" + std::string(64, 'b')).c_str(), "z"));
  // e701 and a compressed key are 35 bytes, which fit into the text itself, so nothing has to be
  // remembered for the way back.
  EXPECT_EQ(community.substr(0, 5), "zQ3sh");
  EXPECT_EQ(take(MultiformatDeserializePublicKey(community.c_str(), "f")),
            "fe70102" + std::string(64, 'b'));
}

TEST_F(StandinMessenger, NeedsALogin) {
  // The profile still exists in the folder, but no LoginAccount follows the restart, so nobody is
  // logged in.
  standin_reset();
  initialize();
  EXPECT_EQ(call("tevuext_contacts")["error"]["message"], "no account is logged in");
  // Without a login, an export that returns text gives null and one that returns a flag gives 0.
  EXPECT_EQ(standin_peer_create("Bob"), nullptr);
  EXPECT_EQ(standin_seed_messenger("{}"), 0);
}

TEST_F(StandinMessenger, ARequestSentAndAcceptedByThePeer) {
  const std::string bob = peer("Bob");
  EXPECT_EQ(bob, peer("Bob"));
  EXPECT_EQ(bob.size(), 132u);
  // Creating a peer does not make it a contact; the request below does.
  EXPECT_EQ(call("tevuext_contacts")["result"], Json::array());

  // The outermost braces are the parameter array and the next pair its single object, so the call
  // receives one object with id and message.
  Json sent = call("tevuext_sendContactRequest", {{{"id", bob}, {"message", "hi Bob"}}})["result"];
  ASSERT_EQ(sent["contacts"].size(), 1u);
  const Json& contact = sent["contacts"][0];
  EXPECT_EQ(contact["id"], bob);
  EXPECT_EQ(contact["displayName"], "Bob");
  EXPECT_EQ(contact["added"], true);
  EXPECT_EQ(contact["hasAddedUs"], false);
  // The contact's state is 2 while the own request waits, 1 once both sides have agreed, 3 for a
  // request received and 4 for one declined, as this test and the next show.
  EXPECT_EQ(contact["contactRequestState"], 2);
  EXPECT_EQ(contact["compressedKey"].get<std::string>().substr(0, 5), "zQ3sh");
  EXPECT_EQ(contact["emojiHash"].size(), 14u);
  EXPECT_FALSE(contact["alias"].get<std::string>().empty());
  ASSERT_EQ(sent["messages"].size(), 1u);
  EXPECT_EQ(sent["messages"][0]["contentType"], 11);
  EXPECT_EQ(sent["messages"][0]["chatId"], bob);
  EXPECT_EQ(sent["messages"][0]["from"], ownKey());
  // A one-to-one chat has the peer's key as its id, which is why the message's chatId is that key
  // too.
  EXPECT_EQ(sent["chats"][0]["id"], bob);
  EXPECT_EQ(sent["chats"][0]["chatType"], 1);
  EXPECT_FALSE(sent.contains("activityCenterNotifications"));

  EXPECT_EQ(standin_peer_accept_contact_request(bob.c_str()), 1);
  // The single signal also shows that sending the request raised none: its changes came back in
  // the reply alone.
  Json event = messagesNew();
  EXPECT_EQ(event["contacts"][0]["hasAddedUs"], true);
  EXPECT_EQ(event["contacts"][0]["contactRequestState"], 1);
  // The message counts its state on a scale of its own: accepted is 2 here, while the contact
  // stands at 1.
  EXPECT_EQ(event["messages"][0]["contactRequestState"], 2);

  EXPECT_EQ(standin_peer_remove_contact(bob.c_str()), 1);
  event = messagesNew();
  EXPECT_EQ(event["contacts"][0]["hasAddedUs"], false);
  // Back from 1 to 2, the state before the peer accepted: the own side of the contact still
  // stands.
  EXPECT_EQ(event["contacts"][0]["contactRequestState"], 2);
  // Nobody asked Carol, so Carol cannot accept.
  EXPECT_EQ(standin_peer_accept_contact_request(peer("Carol").c_str()), 0);
  // A well-formed key for which no peer was created is refused in the same way.
  EXPECT_EQ(standin_peer_accept_contact_request(("0x04" + std::string(128, 'e')).c_str()), 0);
}

TEST_F(StandinMessenger, ARequestReceivedThenAcceptedOrDeclined) {
  const std::string carol = peer("Carol");
  EXPECT_EQ(standin_peer_send_contact_request(carol.c_str(), "hello"), 1);
  Json event = messagesNew();
  EXPECT_EQ(event["contacts"][0]["hasAddedUs"], true);
  EXPECT_EQ(event["contacts"][0]["contactRequestState"], 3);
  const Json request = event["messages"][0];
  EXPECT_EQ(request["contentType"], 11);
  EXPECT_EQ(request["from"], carol);
  EXPECT_EQ(request["text"], "hello");
  ASSERT_EQ(event["activityCenterNotifications"].size(), 1u);
  EXPECT_EQ(event["activityCenterNotifications"][0]["type"], 5);
  // The notification carries the id of the request's message, which is how the two are matched.
  EXPECT_EQ(event["activityCenterNotifications"][0]["id"], request["id"]);

  EXPECT_EQ(
      call("tevuext_getLatestContactRequestForContact", {carol})["result"]["messages"][0]["id"],
      request["id"]);
  // An id that does not match is refused although Carol has a request waiting, and that request
  // stays open for the call below to accept.
  EXPECT_EQ(call("tevuext_acceptContactRequest",
                 {{{"id", "0xnope"}, {"contactId", carol}}})["error"]["message"],
            "contact request not found");
  Json accepted = call("tevuext_acceptLatestContactRequestForContact", {{{"id", carol}}})["result"];
  EXPECT_EQ(accepted["contacts"][0]["contactRequestState"], 1);
  EXPECT_EQ(accepted["messages"][0]["contactRequestState"], 2);
  EXPECT_EQ(accepted["activityCenterNotifications"][0]["accepted"], true);
  // An accepted request no longer counts as the latest one; asking for it gives an empty list and
  // no error.
  EXPECT_EQ(call("tevuext_getLatestContactRequestForContact", {carol})["result"]["messages"],
            Json::array());

  const std::string dave = peer("Dave");
  standin_peer_send_contact_request(dave.c_str(), "hey");
  // Takes the signal as well as the id the decline needs.
  const std::string id = messagesNew()["messages"][0]["id"];
  Json declined =
      call("tevuext_declineContactRequest", {{{"id", id}, {"contactId", dave}}})["result"];
  EXPECT_EQ(declined["contacts"][0]["contactRequestState"], 4);
  EXPECT_EQ(declined["activityCenterNotifications"][0]["dismissed"], true);
  // The decline settled Dave's request, so there is none left to dismiss. Unlike the lookup above,
  // acting on a missing request is an error.
  EXPECT_EQ(
      call("tevuext_dismissLatestContactRequestForContact", {{{"id", dave}}})["error"]["message"],
      "contact request not found");
}

TEST_F(StandinMessenger, RetractBlockNicknameAndTrust) {
  const std::string bob = peer("Bob");
  call("tevuext_sendContactRequest", {{{"id", bob}, {"message", ""}}});
  Json retracted = call("tevuext_retractContactRequest", {{{"id", bob}}})["result"];
  // The member is spelled with a capital R, and JSON names are case-sensitive.
  EXPECT_EQ(retracted["contacts"][0]["Removed"], true);
  EXPECT_EQ(retracted["contacts"][0]["added"], false);
  EXPECT_EQ(retracted["messages"][0]["contentType"], 17);

  // Neither a peer nor a contact has this key; blocking it creates the record that the unblocking
  // then finds.
  const std::string stranger = "0x04" + std::string(128, 'c');
  Json blocked = call("tevuext_blockContact", {stranger})["result"];
  EXPECT_EQ(blocked["contacts"][0]["blocked"], true);
  EXPECT_EQ(call("tevuext_unblockContact", {stranger})["result"]["contacts"][0]["blocked"], false);
  EXPECT_EQ(call("tevuext_setContactLocalNickname",
                 {{{"id", bob}, {"nickname", "B"}}})["result"]["contacts"][0]["localNickname"],
            "B");
  const std::pair<const char*, int> marks[] = {{"tevuext_markAsTrusted", 1},
                                               {"tevuext_markAsUntrustworthy", 2},
                                               {"tevuext_removeTrustStatus", 0}};
  for (const auto& [method, status] : marks)
    EXPECT_EQ(call(method, {bob})["result"]["contacts"][0]["trustStatus"], status) << method;
  // A key of the wrong length is refused as a bad parameter (-32602), before any contact is looked
  // up.
  EXPECT_EQ(call("tevuext_blockContact", {"0x04abc"})["error"]["code"], -32602);
  // The stranger's key with its last digit changed: well-formed and one digit away from a stored
  // contact, yet not found, so the whole key counts.
  EXPECT_EQ(call("tevuext_retractContactRequest",
                 {{{"id", stranger.substr(0, 131) + "d"}}})["error"]["message"],
            "contact not found");
  EXPECT_EQ(
      call("tevuext_sendContactRequest", {{{"id", ownKey()}, {"message", ""}}})["error"]["message"],
      "cannot send a contact request to yourself");
}

// Each call sees a store file as it is now, whoever wrote it in between: rewritten in its place
// with the same size and its times put back, replaced, emptied of records, removed, damaged.
TEST_F(StandinMessenger, EachCallSeesTheStoreFileAsItIsNow) {
  const auto path = store() / "contacts.json";
  const std::string ann = "0x04" + std::string(128, 'a');
  // Builds the file's text with one record. Names of equal length, such as Ann and Bob, give files
  // of equal size.
  const auto contacts = [&](const char* name) {
    return Json::array({{{"id", ann}, {"displayName", name}}}).dump();
  };
  const auto write = [&](const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next call reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  };
  // Nothing has been stored for this profile yet, so the folder may not exist.
  std::filesystem::create_directories(path.parent_path());
  write(contacts("Ann"));
  // Makes the library read the file once, so that anything it keeps in memory says Ann when the
  // cases begin.
  ASSERT_EQ(call("tevuext_contacts")["result"][0]["displayName"], "Ann");

  // The cases run in order, each changing the file that the one before it left.
  struct Case {
    const char* what;
    std::function<void()> change;
    Json expected;  // what the next call answers
  } cases[] = {
      {"the same size, in place, times kept",
       [&] {
         struct stat before {};
         ASSERT_EQ(::stat(path.c_str(), &before), 0);
         write(contacts("Bob"));
         // Access and modification times go back to the nanosecond, and the file is the same inode
         // with the same size. A check of size and modification time alone would still answer Ann.
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       Json::array({{{"id", ann}, {"displayName", "Bob"}}})},
      {"back to the first bytes", [&] { write(contacts("Ann")); },
       Json::array({{{"id", ann}, {"displayName", "Ann"}}})},
      {"longer", [&] { write(contacts("Annabel")); },
       Json::array({{{"id", ann}, {"displayName", "Annabel"}}})},
      {"no records", [&] { write("[]"); }, Json::array()},
      {"removed", [&] { std::filesystem::remove(path); }, Json::array()},
      {"damaged", [&] { write(contacts("Ann").substr(0, 10)); }, Json::array()},
      {"written again", [&] { write(contacts("Cy")); },
       Json::array({{{"id", ann}, {"displayName", "Cy"}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Keeps what is written to stderr out of the test's output. Each capture must be ended by
    // GetCapturedStderr before the next begins, as googletest allows one at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(call("tevuext_contacts")["result"], c.expected);
    // Asked twice because the first call may leave the file's new content in memory; the second
    // has to answer the same, also for a removed or damaged file.
    EXPECT_EQ(call("tevuext_contacts")["result"], c.expected);
    testing::internal::GetCapturedStderr();
  }
}

// A change a call stores is seen by the next call; a call that fails stores nothing, and the
// next call reads the file as it was.
TEST_F(StandinMessenger, AChangeIsSeenOnlyOnceStored) {
  const std::string bob = peer("Bob");
  // Reads the empty list first, so that an answer kept from before the change would show up below.
  ASSERT_EQ(call("tevuext_contacts")["result"], Json::array());
  call("tevuext_sendContactRequest", {{{"id", bob}, {"message", "hi"}}});
  const Json stored = call("tevuext_contacts")["result"];
  ASSERT_EQ(stored.size(), 1u);
  // The reply and the file must agree in full, not just in the number of contacts.
  EXPECT_EQ(stored, readFile(store() / "contacts.json"));
  EXPECT_FALSE(call("tevuext_blockContact", {"0x04abc"})["error"].is_null());
  EXPECT_EQ(call("tevuext_contacts")["result"], stored);
  call("tevuext_blockContact", {bob});
  EXPECT_EQ(call("tevuext_contacts")["result"][0]["blocked"], true);
  EXPECT_EQ(call("tevuext_contacts")["result"], readFile(store() / "contacts.json"));
}

TEST_F(StandinMessenger, TheStoreIsPrivateWholeAndSurvivesARestart) {
  const std::string bob = peer("Bob");
  call("tevuext_sendContactRequest", {{{"id", bob}, {"message", "hi"}}});
  // Fetched while logged in and kept, along with the uid below, because neither can be asked for
  // after the reset.
  const auto folder = store();
  for (const char* name : {"contacts.json", "chats.json", "peers.json"}) {
    struct stat info {};
    ASSERT_EQ(::stat((folder / name).c_str(), &info), 0) << name;
    // The mask drops the file type bits; 0600 lets the owner read and write and gives nobody else
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
  // A chat's messages lie in a file named after the SHA-256 of the chat's id, here Bob's key.
  const Json messages = readFile(folder / "messages" / (sha256Hex(bob) + ".json"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["text"], "hi");

  const std::string uid = keyUid();
  standin_reset();
  initialize();
  take(LoginAccount(
      Json{{"password", "0xpw"}, {"keyUid", uid}, {"kdfIterations", 256000}}.dump().c_str()));
  // Waits until the login has been reported from the library's thread; the contacts are asked for
  // after that.
  signals();
  Json contacts = call("tevuext_contacts")["result"];
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0]["id"], bob);
  // The contact's short key still resolves after the restart.
  const std::string shortKey = contacts[0]["compressedKey"];
  EXPECT_EQ(take(MultiformatDeserializePublicKey(shortKey.c_str(), "f")), "fe701" + bob.substr(2));
}

TEST_F(StandinMessenger, SeedingAndTheBoundsOfTheLists) {
  Json seeded = {{"contacts", Json::array({{{"id", "0xa"}, {"displayName", "A"}},
                                           {{"id", "0xb"}, {"displayName", "B"}}})},
                 {"notifications", Json::array()}};
  // Five more than the list keeps, to show which end is cut.
  for (int i = 0; i < 1005; ++i)
    seeded["notifications"].push_back({{"id", "n" + std::to_string(i)}, {"type", 5}});
  ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  seeded["contacts"] = Json::array({{{"id", "0xb"}, {"displayName", "B2"}}});
  // A list missing from the seed is left as it is, so the notifications of the first seed are
  // still there below.
  seeded.erase("notifications");
  ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  // Seeding merges by id: 0xb is replaced in its place, and 0xa, which the second seed does not
  // name, stays.
  EXPECT_EQ(call("tevuext_contacts")["result"],
            (Json::array(
                {{{"id", "0xa"}, {"displayName", "A"}}, {{"id", "0xb"}, {"displayName", "B2"}}})));
  const Json notifications = readFile(store() / "notifications.json");
  ASSERT_EQ(notifications.size(), 1000u);
  // 1005 less 1000 leaves five too many, so n0 to n4 went and n5 is now the first.
  EXPECT_EQ(notifications[0]["id"], "n5");
  EXPECT_EQ(standin_seed_messenger("not json"), 0);
}

TEST_F(StandinMessenger, EnsNamesUserLinksAndContactInfo) {
  const std::string bob = peer("Bob");
  standin_set_ens_name("bob.mirvok.eth", bob.c_str(), "0xB0B");
  EXPECT_EQ(call("ens_publicKeyOf", {1, "bob.mirvok.eth"})["result"], bob);
  // The name is found whatever its case, and the address comes back in the case it was given.
  EXPECT_EQ(call("ens_addressOf", {1, "BOB.mirvok.eth"})["result"], "0xB0B");
  // An unknown name is no error but an empty text; the first parameter given as text in the next
  // call is one.
  EXPECT_EQ(call("ens_publicKeyOf", {1, "nobody.mirvok.eth"})["result"], "");
  EXPECT_EQ(call("ens_addressOf", {"1", "bob.mirvok.eth"})["error"]["code"], -32602);

  const std::string shortKey =
      take(MultiformatSerializePublicKey(("0xe701" + bob.substr(2)).c_str(), "z"));
  EXPECT_EQ(call("sharedurls_shareUserURLWithChatKey", {bob})["result"],
            "https://mirvok.app/u#" + shortKey);
  EXPECT_EQ(call("sharedurls_shareUserURLWithENS", {bob})["result"],
            "https://mirvok.app/u#bob.mirvok.eth");
  const std::string withData = call("sharedurls_shareUserURLWithData", {bob})["result"];
  // 21 characters reach up to and including "/u/". The part after it is not compared, and the last
  // check covers the "#" and the short key at the end.
  EXPECT_EQ(withData.substr(0, 21), "https://mirvok.app/u/");
  EXPECT_EQ(withData.substr(withData.size() - shortKey.size() - 1), "#" + shortKey);
  const std::string carol = peer("Carol");
  // Here a missing name is an error, since no link can be built without it.
  EXPECT_EQ(call("sharedurls_shareUserURLWithENS", {carol})["error"]["message"],
            "no ENS name for the key");
  EXPECT_EQ(call("sharedurls_shareUserURLWithChatKey", {"0x04"})["error"]["code"], -32602);

  // A peer's profile, with its ENS name, without making it a contact.
  Json info = call("tevuext_requestContactInfoFromMailserver", {bob})["result"];
  EXPECT_EQ(info["id"], bob);
  EXPECT_EQ(info["displayName"], "Bob");
  EXPECT_EQ(info["name"], "bob.mirvok.eth");
  EXPECT_EQ(info["ensVerified"], true);
  EXPECT_EQ(call("tevuext_contacts")["result"], Json::array());
  const std::string unknown = "0x04" + std::string(128, 'f');
  // -32000 is for a well-formed key that no peer has, as against -32602 for a malformed one.
  EXPECT_EQ(call("tevuext_requestContactInfoFromMailserver", {unknown})["error"]["code"], -32000);
}

TEST_F(StandinMessenger, ShowcasesAndPeerStatuses) {
  const std::string bob = peer("Bob");
  Json showcase = {{"contactId", bob},
                   {"accounts", Json::array({{{"address", "0xAbC"}, {"name", "main"}}})}};
  ASSERT_EQ(standin_set_showcase(bob.c_str(), showcase.dump().c_str()), 1);
  EXPECT_EQ(call("tevuext_getProfileShowcaseForContact", {bob, true})["result"], showcase);
  // A key without a showcase, even a malformed one, gives a null result and no error.
  EXPECT_EQ(call("tevuext_getProfileShowcaseForContact", {"0x04", false})["result"], nullptr);
  // Stored as 0xAbC and asked for as 0xabc: the case of an address does not matter. With no match
  // the result is null, not an empty list.
  EXPECT_EQ(call("tevuext_getProfileShowcaseAccountsByAddress", {"0xabc"})["result"],
            showcase["accounts"]);
  EXPECT_EQ(call("tevuext_getProfileShowcaseAccountsByAddress", {"0xdef"})["result"], nullptr);

  ASSERT_EQ(standin_peer_update_showcase(bob.c_str(), R"({"contactId":"x"})"), 1);
  // One signal in all, so standin_set_showcase above raised none; the update is what tells the
  // client.
  EXPECT_EQ(messagesNew()["updatedProfileShowcaseContactIDs"], Json::array({bob}));
  // The showcase is stored as given: its contactId stays "x" although it is filed under Bob's key.
  EXPECT_EQ(call("tevuext_getProfileShowcaseForContact", {bob, false})["result"]["contactId"], "x");

  ASSERT_EQ(standin_peer_set_status(bob.c_str(), 1, 0), 1);
  Json update = messagesNew()["statusUpdates"][0];
  EXPECT_EQ(update["publicKey"], bob);
  EXPECT_EQ(update["statusType"], 1);
  ASSERT_EQ(standin_peer_set_status(bob.c_str(), 2, 1), 1);
  // With 1 as the last argument the status arrives as a signal of another type, whose event is the
  // bare list, so messagesNew cannot be used here.
  auto timedOut = signals();
  ASSERT_EQ(timedOut.size(), 1u);
  EXPECT_EQ(timedOut[0]["type"], "status.updates.timedout");
  EXPECT_EQ(timedOut[0]["event"][0]["statusType"], 2);
  EXPECT_EQ(standin_peer_set_status("0x04", 1, 0), 0);
}

}  // namespace
}  // namespace standin_test
