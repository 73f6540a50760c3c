// Contact requests, blocking, nicknames and trust against the stand-in's call recorder: the
// exact params, the order of the effects on the bus, the failures and their log lines; the chat
// section's answers to requests.
#include <gtest/gtest.h>

#include <functional>

#include "backend/accounts.h"
#include "contacts_fixture.h"
#include "core/error.h"
#include "modules/main/chat_section/module.h"

namespace services::contacts::testing {
namespace {

using Strings = std::vector<std::string>;

// Sends contact requests, blocks, nicknames and trust marks through the service and compares the
// calls that went out with the events and records that came of the replies. A test scripts a reply
// or a failure, marks, runs one action and reads what was gathered since the mark. Many tests walk
// a table of cases on one service, so the records left by one row decide the events of the next,
// and the order of rows matters there. The last test goes through the chat section's module
// instead of calling the service itself.
class ContactRequests : public ContactsTest {
 protected:
  const std::string key = keyOf('a');

  // The one JSON-RPC call made since the last mark.
  std::pair<std::string, JsonNode> onlyCall() {
    // A wrong count is reported without stopping the test, so the empty pair stands in when
    // nothing was called and the comparison of method and params then fails in the ordinary way.
    auto made = rpcCalls();
    EXPECT_EQ(made.size(), 1u);
    return made.empty() ? std::pair<std::string, JsonNode>{} : made[0];
  }

  // Fills all the sections a reply can have, so that an event missing from an expected list shows
  // that the action ignores that section. With removed set, the contact's two flags swap: added
  // turns false and "Removed" true.
  JsonNode fullReply(bool removed = false) const {
    return {
        {"contacts", JsonNode::array({{{"id", key}, {"added", !removed}, {"Removed", removed}}})},
        {"messages", JsonNode::array({{{"id", "0xm"}, {"contentType", 11}}})},
        {"activityCenterNotifications", JsonNode::array({{{"id", "0xm"}, {"type", 5}}})}};
  }
};

TEST_F(ContactRequests, ExactParams) {
  const std::string compressed = backend::serializeCompressedPk(key).result;
  // Stops the test if the key was not compressed. An empty or malformed value would have the empty
  // id, as the "0x12" row shows, and the rows about the record's id would then fail for a
  // misleading reason.
  ASSERT_EQ(compressed.substr(0, 5), "zQ3sh");
  struct Case {
    const char* what;
    std::function<void(Service&)> run;
    std::string method;
    JsonNode params;
  } cases[] = {
      {"send", [&](Service& s) { s.sendContactRequest(key, "hi"); }, "tevuext_sendContactRequest",
       JsonNode::array({{{"id", key}, {"message", "hi"}}})},
      {"accept the latest", [&](Service& s) { s.acceptContactRequest(key, ""); },
       "tevuext_acceptLatestContactRequestForContact", JsonNode::array({{{"id", key}}})},
      {"accept by id", [&](Service& s) { s.acceptContactRequest(key, "0xr"); },
       "tevuext_acceptContactRequest", JsonNode::array({{{"id", "0xr"}, {"contactId", key}}})},
      {"a blank id is an id", [&](Service& s) { s.acceptContactRequest(key, " "); },
       "tevuext_acceptContactRequest", JsonNode::array({{{"id", " "}, {"contactId", key}}})},
      {"dismiss the latest", [&](Service& s) { s.dismissContactRequest(key, ""); },
       "tevuext_dismissLatestContactRequestForContact", JsonNode::array({{{"id", key}}})},
      {"decline by id", [&](Service& s) { s.dismissContactRequest(key, "0xr"); },
       "tevuext_declineContactRequest", JsonNode::array({{{"id", "0xr"}, {"contactId", key}}})},
      {"retract", [&](Service& s) { s.retractContactRequest(key); },
       "tevuext_retractContactRequest", JsonNode::array({{{"id", key}}})},
      {"latest request", [&](Service& s) { s.getLatestContactRequestForContact(key); },
       "tevuext_getLatestContactRequestForContact", JsonNode::array({key})},
      {"block sends the record's id", [&](Service& s) { s.blockContact(compressed); },
       "tevuext_blockContact", JsonNode::array({key})},
      {"unblock sends the record's id", [&](Service& s) { s.unblockContact(compressed); },
       "tevuext_unblockContact", JsonNode::array({key})},
      {"a malformed key has the empty id", [&](Service& s) { s.blockContact("0x12"); },
       "tevuext_blockContact", JsonNode::array({""})},
      {"nickname sends the record's id",
       [&](Service& s) { s.changeContactNickname(compressed, "N"); },
       "tevuext_setContactLocalNickname", JsonNode::array({{{"id", key}, {"nickname", "N"}}})},
      {"trusted", [&](Service& s) { s.markAsTrusted(key); }, "tevuext_markAsTrusted",
       JsonNode::array({key})},
      {"untrustworthy", [&](Service& s) { s.markAsUntrustworthy(key); },
       "tevuext_markAsUntrustworthy", JsonNode::array({key})},
      {"no mark", [&](Service& s) { s.removeTrustStatus(key); }, "tevuext_removeTrustStatus",
       JsonNode::array({key})},
  };
  // No reply is scripted, since only the outgoing call counts. Each action must make exactly one;
  // an added side call to the backend would fail its row.
  for (const auto& c : cases) {
    mark();
    c.run(*service);
    const auto [method, params] = onlyCall();
    EXPECT_EQ(method, c.method) << c.what;
    EXPECT_EQ(params, c.params) << c.what;
  }
}

TEST_F(ContactRequests, TheOrderOfTheEffects) {
  // Rows build on each other. The first finds no record of the key and gives "contactAdded"; the
  // next ones find it and give "contactUpdated" for the same reply. Moving a row, or adding one in
  // front, changes the expected events.
  struct Case {
    const char* what;
    std::string method;
    JsonNode result;
    std::function<void(Service&)> run;
    Strings events;
  } cases[] = {
      {"send",
       "tevuext_sendContactRequest",
       fullReply(),
       [&](Service& s) { s.sendContactRequest(key, "hi"); },
       {"contactAdded", "appendChatMessages", "parseRawActivityCenterNotifications"}},
      {"accept",
       "tevuext_acceptLatestContactRequestForContact",
       fullReply(),
       [&](Service& s) { s.acceptContactRequest(key, ""); },
       {"contactUpdated", "appendChatMessages", "parseRawActivityCenterNotifications"}},
      {"dismiss",
       "tevuext_declineContactRequest",
       fullReply(),
       [&](Service& s) { s.dismissContactRequest(key, "0xr"); },
       {"contactUpdated", "parseRawActivityCenterNotifications"}},
      {"block",
       "tevuext_blockContact",
       fullReply(),
       [&](Service& s) { s.blockContact(key); },
       {"contactUpdated", "contactBlocked"}},
      {"unblock",
       "tevuext_unblockContact",
       fullReply(),
       [&](Service& s) { s.unblockContact(key); },
       {"contactUpdated", "contactUnblocked"}},
      {"retract announces the messages first",
       "tevuext_retractContactRequest",
       fullReply(true),
       [&](Service& s) { s.retractContactRequest(key); },
       {"appendChatMessages", "contactRemoved", "parseRawActivityCenterNotifications"}},
      {"nickname applies no contacts",
       "tevuext_setContactLocalNickname",
       fullReply(),
       [&](Service& s) { s.changeContactNickname(key, "Nick"); },
       {"contactNicknameChanged"}},
      {"trusted applies no contacts",
       "tevuext_markAsTrusted",
       fullReply(),
       [&](Service& s) { s.markAsTrusted(key); },
       {"contactTrusted"}},
      {"untrustworthy",
       "tevuext_markAsUntrustworthy",
       fullReply(),
       [&](Service& s) { s.markAsUntrustworthy(key); },
       {"contactUntrustworthy"}},
  };
  // Each reply holds contacts, messages and notifications, yet the lists differ: dismissing drops
  // the messages, blocking drops messages and notifications, and a nickname or trust mark uses
  // none of the three and raises just its own event.
  for (const auto& c : cases) {
    scriptResult(c.method, c.result);
    mark();
    c.run(*service);
    EXPECT_EQ(eventNames(), c.events) << c.what;
  }
  // The nickname and the mark are stored although the contacts in those replies were not applied.
  // The last row wins: Untrustworthy has replaced the Trusted of the row before.
  const ContactsDto stored = service->getContactById(key);
  EXPECT_EQ(stored.localNickname, "Nick");
  EXPECT_EQ(stored.trustStatus, TrustStatus::Untrustworthy);

  // The messages go out as the backend gave them, under the key's chat; none when absent.
  scriptResult("tevuext_sendContactRequest", fullReply());
  mark();
  service->sendContactRequest(key, "again");
  // Index 1, because the event for the reply's contact comes first, as in the first row of the
  // table.
  auto messages = argsAt<ChatMessagesArgs>(1);
  EXPECT_EQ(messages->chatId, key);
  ASSERT_TRUE(messages->messages);
  EXPECT_EQ((*messages->messages)[0]["id"], "0xm");
  // An empty reply still raises the chat event, now with null messages, so handlers have to test
  // the pointer before reading. Without contacts and notifications in the reply, their events are
  // left out.
  scriptResult("tevuext_acceptContactRequest", JsonNode::object());
  mark();
  service->acceptContactRequest(key, "0xr");
  EXPECT_EQ(eventNames(), Strings{"appendChatMessages"});
  EXPECT_FALSE(argsAt<ChatMessagesArgs>(0)->messages);
}

TEST_F(ContactRequests, RemovingTheMarkEndsAtUnknownWhateverTheReplySays) {
  service->processReceivedContacts(
      JsonNode::array({{{"id", key}, {"added", true}, {"trustStatus", 1}}}));
  // The reply repeats the old mark. Its contacts are applied first, which gives "contactUpdated",
  // and the mark is cleared after that; in the reverse order the reply would bring the old mark
  // back.
  scriptResult(
      "tevuext_removeTrustStatus",
      {{"contacts", JsonNode::array({{{"id", key}, {"added", true}, {"trustStatus", 1}}})}});
  mark();
  service->removeTrustStatus(key);
  EXPECT_EQ(eventNames(), (Strings{"contactUpdated", "removedTrustStatus"}));
  EXPECT_EQ(argsAt<TrustArgs>(1)->trustStatus, TrustStatus::Unknown);
  EXPECT_EQ(argsAt<TrustArgs>(1)->publicKey, key);
  EXPECT_EQ(service->getContactById(key).trustStatus, TrustStatus::Unknown);
}

TEST_F(ContactRequests, TrustMarksOfAKeyTheTableLacksAreStillAnnounced) {
  // This key has no record, so there is nothing to store the mark in. The event alone carries the
  // new status to its listeners.
  const std::string unknown = keyOf('b');
  const std::tuple<std::function<void()>, const char*, TrustStatus> cases[] = {
      {[&] { service->markAsTrusted(unknown); }, "contactTrusted", TrustStatus::Trusted},
      {[&] { service->markAsUntrustworthy(unknown); }, "contactUntrustworthy",
       TrustStatus::Untrustworthy},
      {[&] { service->removeTrustStatus(unknown); }, "removedTrustStatus", TrustStatus::Unknown},
  };
  for (const auto& [run, event, status] : cases) {
    scriptResult("tevuext_markAsTrusted", JsonNode::object());
    scriptResult("tevuext_markAsUntrustworthy", JsonNode::object());
    scriptResult("tevuext_removeTrustStatus", JsonNode::object());
    mark();
    run();
    ASSERT_EQ(eventNames(), Strings{event});
    EXPECT_EQ(argsAt<TrustArgs>(0)->trustStatus, status) << event;
  }
  // Marking must not create a record, unlike sending a request to a new key.
  EXPECT_TRUE(service->getContacts().empty());
}

TEST_F(ContactRequests, FailuresAreLoggedWithTheirMessagesAndAnnounceNothing) {
  // Gives the contact a nickname to lose: the failed change to "New" is checked against "Old" at
  // the end.
  service->processReceivedContacts(
      JsonNode::array({{{"id", key}, {"added", true}, {"localNickname", "Old"}}}));
  struct Case {
    std::string method;
    std::function<void(Service&)> run;
    std::string message;
  } cases[] = {
      {"tevuext_sendContactRequest", [&](Service& s) { s.sendContactRequest(key, ""); },
       "an error occurred while sending the contact request"},
      {"tevuext_acceptLatestContactRequestForContact",
       [&](Service& s) { s.acceptContactRequest(key, ""); },
       "an error occurred while accepting the contact request"},
      {"tevuext_declineContactRequest", [&](Service& s) { s.dismissContactRequest(key, "r"); },
       "an error occurred while dismissing the contact request"},
      {"tevuext_getLatestContactRequestForContact",
       [&](Service& s) { EXPECT_EQ(s.getLatestContactRequestForContact(key).id, ""); },
       "an error occurred while getting incoming contact request"},
      {"tevuext_removeTrustStatus", [&](Service& s) { s.removeTrustStatus(key); },
       "error in removeTrustStatus request"},
      {"tevuext_blockContact", [&](Service& s) { s.blockContact(key); }, "error blocking contact "},
      {"tevuext_unblockContact", [&](Service& s) { s.unblockContact(key); },
       "error unblocking contact "},
      {"tevuext_retractContactRequest", [&](Service& s) { s.retractContactRequest(key); },
       "error removing contact "},
      {"tevuext_setContactLocalNickname", [&](Service& s) { s.changeContactNickname(key, "New"); },
       "error setting local name "},
      {"tevuext_markAsTrusted", [&](Service& s) { s.markAsTrusted(key); },
       "error marking as trusted "},
      {"tevuext_markAsUntrustworthy", [&](Service& s) { s.markAsUntrustworthy(key); },
       "error marking as untrustworthy "},
  };
  for (const auto& c : cases) {
    // Arms one failure for this row's method, so each row needs its own; the call right after uses
    // it up.
    failNext(c.method);
    // A mark leaves the log as it is, so it is emptied here for the count of one line to hold for
    // this row alone.
    clearConsole();
    mark();
    c.run(*service);
    EXPECT_EQ(eventNames(), Strings{}) << c.method;
    // The message, padded to its column, then the topic and the failure's text.
    std::string field = c.message;
    // Only short messages are padded. "error blocking contact " has 23 characters and gets 19
    // blanks, while "an error occurred while sending the contact request" has 51 and stays whole;
    // without the size test the resize would cut it to 42.
    if (field.size() < 42) field.resize(42, ' ');
    const auto lines = errorLines(field + " topics=\"contacts-service\"");
    ASSERT_EQ(lines.size(), 1u) << c.method;
    // The text of the failure begins with a line break, which the log writes as a backslash and an
    // "n", hence the doubled backslash here. The method name in it ties the line to the call that
    // failed.
    EXPECT_NE(lines[0].find("msg=\"\\nmirvok-core error [methodName:" + c.method),
              std::string::npos)
        << lines[0];
  }
  // The new nickname is stored only once the backend has accepted it, so a failed call leaves the
  // old one.
  EXPECT_EQ(service->getContactById(key).localNickname, "Old");
}

TEST_F(ContactRequests, TheLatestRequestIsTheFirstMessageOfTheReply) {
  scriptResult("tevuext_getLatestContactRequestForContact",
               {{"messages", JsonNode::array({{{"id", "0x1"}, {"text", "first"}},
                                              {{"id", "0x2"}, {"text", "second"}}})}});
  // Position in the list decides, not the id or any time: "0x1" comes first and is returned.
  EXPECT_EQ(service->getLatestContactRequestForContact(key).text, "first");
  clearConsole();
  // An empty list is a successful reply, yet it is logged as an error that names the key. The
  // caller gets a blank message, to be recognised by its empty id.
  scriptResult("tevuext_getLatestContactRequestForContact", {{"messages", JsonNode::array()}});
  EXPECT_EQ(service->getLatestContactRequestForContact(key).id, "");
  const auto lines = errorLines("can't find incoming contact request for");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("publicKey=" + key), std::string::npos) << lines[0];
}

TEST_F(ContactRequests, SendingToANewKeyLeavesItsGeneratedRecordWhateverTheOutcome) {
  // The call fails, but the record for the key is there afterwards, so its creation does not
  // depend on the backend's answer. A record in the table is therefore no proof that a request
  // went out.
  failNext("tevuext_sendContactRequest");
  service->sendContactRequest(keyOf('c'), "hi");
  EXPECT_EQ(service->getContacts().size(), 1u);
  EXPECT_EQ(service->getContacts()[0].id, keyOf('c'));
}

TEST_F(ContactRequests, TheChatSectionHandsItsAnswersToTheService) {
  declare(modules::main::chat_section::View::staticClassInfo());
  modules::main::ModuleInterface main;
  modules::main::SectionServices services;
  // The contacts service is the only one filled in; the two answers below have to work with the
  // others left as constructed.
  services.contactsService = service;
  modules::main::chat_section::Module module(main, "section", false, services);
  // Marked after the module is built, so that calls made while building it would not be counted
  // with the two below.
  mark();
  module.acceptContactRequest(key, "");
  module.dismissContactRequest(key, "0xr");
  const auto made = rpcCalls();
  // One call for each answer. The empty id picks the method for the latest request and "0xr" the
  // one that declines by id, just as when the service is called directly.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].first, "tevuext_acceptLatestContactRequestForContact");
  EXPECT_EQ(made[1].first, "tevuext_declineContactRequest");
  EXPECT_EQ(made[1].second, JsonNode::array({{{"id", "0xr"}, {"contactId", key}}}));

  // The base interface can be created, but its two methods throw, so a section that forgets to
  // override them fails loudly instead of dropping the user's answer.
  modules::main::chat_section::ModuleInterface abstract;
  EXPECT_THROW(abstract.acceptContactRequest(key, ""), core::ValueError);
  EXPECT_THROW(abstract.dismissContactRequest(key, ""), core::ValueError);
  // Released by hand while the main module and the services it was built with still exist.
  module.release();
}

}  // namespace
}  // namespace services::contacts::testing
