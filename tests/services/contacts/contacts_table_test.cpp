// The contact table over the stand-in: the initial load, lookups and generated records, the
// user's own record, and the contacts of replies announced as added, updated or removed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "contacts_fixture.h"
#include "core/tasks/read_ahead.h"
#include "global/user_profile.h"
#include "global/visual_identity.h"
#include "libmirvok.h"
#include "services/contacts/loaded_contacts.h"

namespace services::contacts::testing {
namespace {

using Strings = std::vector<std::string>;

// Builds a record under the backend's own member names, where "Removed" is capitalised and the
// others are not. Colour 7, the key zQ3shStored and the emoji x are fixed values that later tests
// look for to tell a stored identity from a generated one. With no display name the alias is
// "Alias " with its trailing space, so it still counts as filled.
JsonNode contactJson(const std::string& id, bool added, bool removed,
                     const std::string& displayName = "") {
  return {{"id", id},
          {"displayName", displayName},
          {"alias", "Alias " + displayName},
          {"added", added},
          {"Removed", removed},
          {"colorId", 7},
          {"compressedKey", "zQ3shStored"},
          {"emojiHash", JsonNode::array({"x"})}};
}

using ContactsTable = ContactsTest;

// The list has to be seeded before the load starts. The own key sits between two others on
// purpose: getContacts must skip it, while getContactDetails must still find it.
TEST_F(ContactsTable, InitLoadsTheListOnceAndNeverListsTheOwnKey) {
  seed({{"contacts", JsonNode::array({contactJson(keyOf('a'), true, false, "Ann"),
                                      contactJson(ownKey, true, false, "Me"),
                                      contactJson(keyOf('b'), false, false, "Ben")})}});
  initAndLoad();
  EXPECT_EQ(eventNames(), Strings{"contactsLoaded"});
  Strings ids;
  for (const auto& contact : service->getContacts()) ids.push_back(contact.id);
  // Sorting keeps this check independent of the order in which the table returns its contacts.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (Strings{keyOf('a'), keyOf('b')}));
  for (char digit : {'a', 'b'}) {
    const auto status = service->getContactStatus(keyOf(digit));
    EXPECT_EQ(status.publicKey, keyOf(digit));
    EXPECT_EQ(status.statusType, chat::StatusType::Unknown);
    EXPECT_EQ(status.clock, 0u);
    EXPECT_EQ(status.text, "");
  }
  // The backend's record of the own key is stored like any other, and wins.
  const ContactDetails own = service->getContactDetails(ownKey);
  EXPECT_TRUE(own.isCurrentUser);
  // "Alias Me" is what contactJson makes from "Me". An answer built from the profile would carry
  // "Own Alias" instead, so the alias shows which source was used.
  EXPECT_EQ(own.dto.alias, "Alias Me");

  // Both signals have their handler, and the profile's changes reach the bus queued.
  EXPECT_EQ(bus->handlerCount("signal:messages.new"), 1u);
  EXPECT_EQ(bus->handlerCount("signal:status.updates.timedout"), 1u);
  const auto connections = fake().callsTo("dos_qobject_connect_static");
  // In each recorded connect call, argument 1 is the signal, 3 the slot and 4 the connection type.
  // The leading 2 and 1 in the names are the codes that Qt's SIGNAL and SLOT macros put before a
  // signature.
  ASSERT_EQ(connections.size(), 2u);
  EXPECT_EQ(std::get<std::string>(connections[0].args[1]), "2nameChanged()");
  EXPECT_EQ(std::get<std::string>(connections[0].args[3]), "1onLoggedInUserNameChange()");
  EXPECT_EQ(std::get<std::string>(connections[1].args[3]), "1onLoggedInUserImageChange()");
  EXPECT_EQ(std::get<int64_t>(connections[1].args[4]), 2);  // queued
  mark();
  // The slots are called directly here, without the queue, so the events must come out in the
  // order of the calls: image first, then name.
  fake().callSlot(service->vptr(), "onLoggedInUserImageChange");
  fake().callSlot(service->vptr(), "onLoggedInUserNameChange");
  EXPECT_EQ(eventNames(), (Strings{"loggedInUserImageChanged", "loggedInUserNameChanged"}));

  // Released, the service no longer listens.
  service->release();
  EXPECT_EQ(bus->handlerCount("signal:messages.new"), 0u);
}

// The slot names are compared as one ordered list, so renaming, adding or moving a slot in the
// service means changing this list too.
TEST_F(ContactsTable, TheSevenSlotsInOrder) {
  const auto meta = fake().metaObjectOf(service->vptr());
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  Strings slots;
  for (const auto& slot : meta->slots) slots.push_back(slot.name);
  EXPECT_EQ(slots, (Strings{"fetchContactsDone", "onLoggedInUserNameChange",
                            "onLoggedInUserImageChange", "ensResolved", "asyncContactInfoLoaded",
                            "asyncProfileShowcaseForContactLoaded",
                            "onProfileShowcaseAccountsByAddressFetched"}));
  EXPECT_TRUE(meta->signals.empty());
  EXPECT_TRUE(meta->properties.empty());
}

// The failure is armed before initAndLoad because the load runs inside that call. A failed load
// must not announce contactsLoaded, even with an empty table.
TEST_F(ContactsTable, AFailedLoadIsLoggedAndAnnouncesNothing) {
  failNext("tevuext_contacts");
  initAndLoad();
  EXPECT_EQ(eventNames(), Strings{});
  const auto lines = errorLines("error fetching contacts");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("msg="), std::string::npos);
}

// The backend's list reaches the table read once, by the contact reader: a contact with a
// repeated member keeps the later value instead of costing the whole list, and one that is no
// record is left out with its warning while the others load.
TEST_F(ContactsTable, TheRepliedListIsReadByTheContactReader) {
  // The reply is put together as text because a JsonNode object cannot hold two members of the
  // same name. Its result has three entries: Ann, a record whose displayName is first "Old" and
  // then "Ben", and the bare number 7.
  const std::string reply = R"({"jsonrpc":"2.0","id":1,"result":[)" +
                            contactJson(keyOf('a'), true, false, "Ann").dump() + R"(,{"id":")" +
                            keyOf('b') + R"(","displayName":"Old","displayName":"Ben"},7]})";
  standin_script_reply("tevuext_contacts", reply.c_str());
  initAndLoad();
  EXPECT_EQ(eventNames(), Strings{"contactsLoaded"});
  EXPECT_TRUE(errorLines("error fetching contacts").empty());
  EXPECT_EQ(service->getContactById(keyOf('a')).displayName, "Ann");
  EXPECT_EQ(service->getContactById(keyOf('a')).emojiHash, R"(["x"])");
  EXPECT_EQ(service->getContactById(keyOf('b')).displayName, "Ben");
  // Only the 7 is left out, which gives exactly one warning. The repeated displayName gives none.
  EXPECT_EQ(linesAt("WRN", "contact without a valid id left out").size(), 1u);
}

// The load task reads its reply on the worker; the slot takes those records and reads the text
// only when nothing was kept for it. The task's reading and the text disagree here on purpose.
TEST_F(ContactsTable, TheSlotTakesWhatTheTaskReadAndElseReadsTheText) {
  // Wraps a one-contact list in the shape the slot expects, with the list under response and then
  // result. The letter chooses the key, so the contact that turns up later tells which reply was
  // read.
  const auto reply = [](char who) {
    return JsonNode{
        {"response", {{"result", JsonNode::array({contactJson(keyOf(who), true, false, "X")})}}}};
  };
  // The task argument names its receiver by object pointer and slot name, which is how the queued
  // result finds its way back to fetchContactsDone.
  core::tasks::QObjectTaskArg arg;
  arg.vptr = reinterpret_cast<std::uintptr_t>(service->vptr());
  arg.slot = "fetchContactsDone";
  // The text passed on holds contact a, while the reader ignores its input and returns contact b.
  core::tasks::finishReadAhead(arg, reply('a'), [&reply](std::string_view) {
    return contacts::readLoadedContacts(reply('b').dump());
  });
  // The signal is examined while still queued. The payload is copied because the same text is
  // handed to the slot a second time below.
  ASSERT_EQ(fake().queuedSignals().size(), 1u);
  const std::string sent = fake().queuedSignals()[0].payload;
  EXPECT_TRUE(sent.starts_with("{\"readAhead\":")) << sent;
  const auto ids = [this] {
    Strings out;
    for (const auto& contact : service->getContacts()) out.push_back(contact.id);
    return out;
  };
  fake().deliverSignals();
  // Only b is listed, so the slot used the records kept by the task and did not read the text.
  EXPECT_EQ(ids(), Strings{keyOf('b')});
  // The same text again: its records were taken, so the slot reads the text.
  service->fetchContactsDone(sent);
  // Now a has joined b, which shows that a later load adds to the table and does not replace it.
  // The ids are not sorted here, so the order a, b is checked as well.
  EXPECT_EQ(ids(), (Strings{keyOf('a'), keyOf('b')}));
}

// A lookup of a valid key nobody has announced creates a record, stores it and fills in its alias,
// colour, emoji hash and compressed key. The record is not an added contact.
TEST_F(ContactsTable, AnUnseenValidKeyGetsOneGeneratedRecord) {
  const std::string key = keyOf('c');
  const ContactDetails details = service->getContactDetails(key);
  EXPECT_EQ(details.dto.id, key);
  EXPECT_FALSE(details.dto.alias.empty());
  EXPECT_EQ(details.defaultDisplayName, details.dto.alias);
  EXPECT_EQ(details.dto.compressedPubKey.substr(0, 5), "zQ3sh");
  // The emoji hash is kept as JSON text, not as a list, so it begins with a bracket and a quote.
  EXPECT_EQ(details.dto.emojiHash.substr(0, 2), "[\"");
  EXPECT_EQ(details.dto.emojiHash.find(", "), std::string::npos);  // compact
  // The backend's own identity of the key.
  EXPECT_EQ(details.dto.alias, backend::takeLibraryText(GenerateAlias(key.c_str())));
  EXPECT_EQ(details.dto.colorId, global::colorIdOf(key));
  EXPECT_EQ(details.dto.emojiHash, backend::compactJson(JsonNode(global::emojiHashOf(key))));
  EXPECT_EQ(details.colorId, details.dto.colorId);
  EXPECT_FALSE(details.isCurrentUser);
  EXPECT_FALSE(details.dto.added);
  EXPECT_EQ(service->getContactStatus(key).publicKey, key);

  // The second lookup, and one by the compressed key, ask the backend nothing new.
  mark();
  const ContactDetails again = service->getContactDetails(key);
  EXPECT_EQ(again.dto.alias, details.dto.alias);
  // These four library functions supply the generated identity. A count of zero for each shows
  // that the second lookup was answered from the stored record.
  for (const char* name :
       {"GenerateAlias", "ColorID", "EmojiHash", "MultiformatSerializePublicKey"})
    EXPECT_EQ(callsSinceMark(name), 0u) << name;
  // The compressed key leads back to the record stored under the full key, so no second record is
  // generated for it.
  EXPECT_EQ(service->getContactById(details.dto.compressedPubKey).id, key);
  EXPECT_EQ(callsSinceMark("GenerateAlias"), 0u);
}

// An uncompressed key is 0x04 followed by 128 hex digits. The cases miss this by lacking 0x, by
// having 127 digits, or by having two characters too many. The one with the underscore has 60 + 1
// + 67 = 128 characters after the prefix and still gets the length message.
TEST_F(ContactsTable, MalformedIdsGiveTheEmptyDetails) {
  struct Case {
    std::string id;
    const char* debugLine;
  } cases[] = {
      {"", nullptr},
      {"04" + std::string(128, 'a'), "id is not in a hex format"},
      {"0x04" + std::string(127, 'a'), "id doesn't have expected length"},
      {"0x04" + std::string(60, 'a') + "_" + std::string(67, 'a'),
       "id doesn't have expected length"},
      {keyOf('a') + "zz", "id doesn't have expected length"},
      {"zQ3sh" + std::string(44, 'a'), nullptr},  // compressed, but nobody's
  };
  for (const auto& c : cases) {
    // Clearing the console for each case lets the count of one apply to that id alone, since
    // several cases share the same message.
    clearConsole();
    const ContactDetails details = service->getContactDetails(c.id);
    EXPECT_EQ(details.dto.id, "") << c.id;
    EXPECT_EQ(details.dto.emojiHash, "") << c.id;
    if (c.debugLine != nullptr) {
      EXPECT_EQ(consoleLinesWith(c.debugLine).size(), 1u) << c.id;
    }
  }
  // A refused id must leave nothing behind in the table.
  EXPECT_TRUE(service->getContacts().empty());
}

// Nothing is loaded in this test, so the own record has to come from the user profile. It counts
// as added and trusted without the backend saying so.
TEST_F(ContactsTable, TheOwnKeyIsAnsweredFromTheProfileAndNotStored) {
  const ContactDetails own = service->getContactDetails(ownKey);
  EXPECT_TRUE(own.isCurrentUser);
  EXPECT_TRUE(own.dto.added);
  EXPECT_EQ(own.dto.trustStatus, TrustStatus::Trusted);
  EXPECT_EQ(own.dto.displayName, "Me");
  EXPECT_EQ(own.dto.alias, "Own Alias");
  EXPECT_EQ(own.dto.bio, "my bio");
  EXPECT_EQ(own.icon, "https://img/me-small");
  EXPECT_EQ(own.dto.compressedPubKey.substr(0, 5), "zQ3sh");
  EXPECT_FALSE(own.dto.ensVerified);
  EXPECT_TRUE(service->getContacts().empty());
  // Not stored: asked again, it is built again from the profile.
  global::userProfileInstance()->setPreferredName("me.eth");
  // Setting a preferred name changes three things at once: it becomes the record's name, marks it
  // as verified, and takes the place of "Me" as the default display name.
  const ContactDetails named = service->getContactDetails(ownKey);
  EXPECT_EQ(named.dto.name, "me.eth");
  EXPECT_TRUE(named.dto.ensVerified);
  EXPECT_EQ(named.defaultDisplayName, "me.eth");
}

// The event depends first on what was stored. If the stored record was not a current contact, the
// result is contactAdded, even for removed to removed. If it was, the received record decides
// between contactUpdated and contactRemoved.
TEST_F(ContactsTable, ReceivedContactsAreAddedUpdatedOrRemoved) {
  struct Case {
    const char* what;
    std::optional<JsonNode> stored;
    JsonNode received;
    const char* event;
  } cases[] = {
      {"new", std::nullopt, contactJson(keyOf('1'), true, false), "contactAdded"},
      {"current to current", contactJson(keyOf('2'), true, false),
       contactJson(keyOf('2'), true, false), "contactUpdated"},
      {"current to removed", contactJson(keyOf('3'), true, false, "Old"),
       contactJson(keyOf('3'), false, true, "Gone"), "contactRemoved"},
      {"removed to removed", contactJson(keyOf('4'), false, true),
       contactJson(keyOf('4'), false, true), "contactAdded"},
      {"generated to added", std::nullopt, contactJson(keyOf('5'), true, false), "contactAdded"},
  };
  // The lookup puts key 5 in the table before its case runs. That record has added false, so
  // receiving the key as added must still be announced as new.
  service->getContactDetails(keyOf('5'));  // a generated record, never added
  for (const auto& c : cases) {
    // The stored state is set up through the service itself, and mark comes afterwards so that
    // events from this preparation are not counted.
    if (c.stored) service->processReceivedContacts(JsonNode::array({*c.stored}));
    mark();
    service->parseContactsResponse({{"contacts", JsonNode::array({c.received})}});
    ASSERT_EQ(eventNames(), Strings{c.event}) << c.what;
    if (std::string_view(c.event) == "contactRemoved") {
      const auto removed = argsAt<ContactRemovedArgs>(0);
      // The key is written out because only the case with key 3 ends in contactRemoved. Another
      // removal case would need this line to follow the received id.
      EXPECT_EQ(removed->contactId, keyOf('3'));
      // The name comes from the received record, not from the stored one, which was "Old".
      EXPECT_EQ(removed->displayName, "Gone");
      EXPECT_FALSE(removed->theyRemovedUs);
    } else {
      const auto args = argsAt<ContactArgs>(0);
      EXPECT_EQ(args->contactId, c.received["id"]);
      EXPECT_FALSE(args->fromBackup);
    }
  }
  // A reply without contacts changes nothing.
  mark();
  // Two shapes are covered: an object that lacks the contacts member, and an array, which has no
  // members at all.
  service->parseContactsResponse({{"messages", JsonNode::array()}});
  service->parseContactsResponse(JsonNode::array());
  EXPECT_EQ(eventNames(), Strings{});
}

TEST_F(ContactsTable, AReceivedRecordKeepsTheStoredVisualIdentity) {
  service->processReceivedContacts(JsonNode::array({contactJson(keyOf('6'), true, false)}));
  // This record has no alias, colour or compressed key, and its emoji list is empty. An empty list
  // must count as missing, or it would wipe the stored emoji hash.
  JsonNode bare = {{"id", keyOf('6')}, {"displayName", "New"}, {"emojiHash", JsonNode::array()}};
  service->processReceivedContacts(JsonNode::array({bare}));
  const ContactsDto merged = service->getContactById(keyOf('6'));
  EXPECT_EQ(merged.displayName, "New");
  EXPECT_EQ(merged.alias, "Alias ");
  EXPECT_EQ(merged.colorId, 7);
  EXPECT_EQ(merged.compressedPubKey, "zQ3shStored");
  EXPECT_EQ(merged.emojiHash, R"(["x"])");
}

TEST_F(ContactsTable, MembersAreCachedOnceAndCompleted) {
  const std::string known = keyOf('7');
  // The stored record has an alias but no colour, compressed key or emoji hash, leaving gaps for
  // the member entry to fill.
  service->processReceivedContacts(
      JsonNode::array({{{"id", known}, {"alias", "Known"}, {"added", true}}}));
  // The four members stand for an empty id, the own key, a contact already in the table and a key
  // not seen before.
  std::vector<MemberIdentity> members = {
      {"", "Nobody", 1, "", ""},
      {ownKey, "Me", 2, "", ""},
      {known, "Other", 3, "zQ3shMember", R"(["m"])"},
      {keyOf('8'), "", 0, "", "[]"},
  };
  mark();
  service->ensureContactsCached(members);
  const ContactsDto completed = service->getContactById(known);
  EXPECT_EQ(completed.alias, "Known");  // not empty, kept
  EXPECT_EQ(completed.colorId, 3);
  EXPECT_EQ(completed.compressedPubKey, "zQ3shMember");
  EXPECT_EQ(completed.emojiHash, R"(["m"])");
  const ContactsDto generated = service->getContactById(keyOf('8'));
  EXPECT_FALSE(generated.alias.empty());
  // The member's colour 0 is what the record ends up with, while the empty alias and compressed
  // key are filled by generation.
  EXPECT_EQ(generated.colorId, 0);
  EXPECT_EQ(generated.compressedPubKey.substr(0, 5), "zQ3sh");
  EXPECT_EQ(service->getContacts().size(), 2u);  // neither the own key nor the empty id
  // Caching members is silent: neither the completed nor the new record is announced.
  EXPECT_EQ(eventNames(), Strings{});
}

TEST_F(ContactsTable, TheAliasOfTheEmptyKeyIsLoggedAndEmpty) {
  EXPECT_EQ(service->getContactAlias(""), "");
  // The error line is counted before the next call, which shows that a valid key gives the
  // library's alias unchanged.
  EXPECT_EQ(errorLines("cannot generate an alias from the empty public key").size(), 1u);
  EXPECT_EQ(service->getContactAlias(keyOf('9')),
            backend::takeLibraryText(GenerateAlias(keyOf('9').c_str())));
}

}  // namespace
}  // namespace services::contacts::testing
