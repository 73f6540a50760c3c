// The backend's contact and status signals reaching the contacts service's handlers on the bus,
// and the online status of a key.
#include <gtest/gtest.h>

#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "contacts_fixture.h"
#include "global/global_singleton.h"
#include "services/settings/service.h"

namespace services::contacts::testing {
namespace {

using Strings = std::vector<std::string>;

class ContactSignals : public ContactsTest {
 protected:
  void SetUp() override {
    ContactsTest::SetUp();
    service->init();
    deliverTaskResults();
    mark();
  }

  void messagesNew(const JsonNode& event) {
    bus->emit("signal:messages.new", backend::signals::MessageSignal::fromEvent(
                                         {{"type", "messages.new"}, {"event", event}}));
  }

  static JsonNode contact(const std::string& id, bool added, bool hasAddedUs,
                          const std::string& displayName = "Bob") {
    return {{"id", id}, {"displayName", displayName}, {"added", added}, {"hasAddedUs", hasAddedUs}};
  }

  // The notifications GlobalEvents raised since the last mark: title, message, section id.
  static std::vector<Strings> acceptedNotifications() {
    std::vector<Strings> out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      if (std::get<const void*>(call.args[0]) != global::globalEventsInstance()->vptr()) continue;
      if (std::get<std::string>(call.args[1]) != "showAcceptedContactRequest") continue;
      out.push_back({std::get<std::string>(call.args[4]), std::get<std::string>(call.args[5]),
                     std::get<std::string>(call.args[6])});
    }
    return out;
  }

  const std::string bob = keyOf('b');
};

TEST_F(ContactSignals, AnAcceptedRequestRaisesTheNotification) {
  service->processReceivedContacts(JsonNode::array({contact(bob, true, false)}));
  global::globalEventsInstance();
  mark();
  messagesNew({{"contacts", JsonNode::array({contact(bob, true, true)})}});
  EXPECT_EQ(acceptedNotifications(),
            (std::vector<Strings>{
                {"Contact request accepted", "Bob accepted your contact request", bob}}));
  EXPECT_EQ(eventNames(), Strings{"contactUpdated"});
  EXPECT_TRUE(service->getContactById(bob).hasAddedUs);

  // An empty display name gives a message that starts with the blank.
  const std::string ann = keyOf('a');
  service->processReceivedContacts(JsonNode::array({contact(ann, true, false, "")}));
  mark();
  messagesNew({{"contacts", JsonNode::array({contact(ann, true, true, "")})}});
  EXPECT_EQ(acceptedNotifications().at(0).at(1), " accepted your contact request");
}

TEST_F(ContactSignals, TheyRemovedUsThenTheUpdate) {
  service->processReceivedContacts(JsonNode::array({contact(bob, true, true)}));
  mark();
  messagesNew({{"contacts", JsonNode::array({contact(bob, true, false, "Robert")})}});
  ASSERT_EQ(eventNames(), (Strings{"contactRemoved", "contactUpdated"}));
  const auto removed = argsAt<ContactRemovedArgs>(0);
  EXPECT_EQ(removed->contactId, bob);
  EXPECT_EQ(removed->displayName, "Robert");
  EXPECT_TRUE(removed->theyRemovedUs);
  EXPECT_TRUE(acceptedNotifications().empty());
}

TEST_F(ContactSignals, AContactNotAddedBeforeIsOnlyUpdated) {
  for (const auto& flags :
       {std::pair{true, true}, std::pair{false, true}, std::pair{true, false}}) {
    const std::string key = keyOf(flags.first ? (flags.second ? 'c' : 'd') : 'e');
    mark();
    messagesNew({{"contacts", JsonNode::array({contact(key, flags.first, flags.second)})}});
    EXPECT_EQ(eventNames(), Strings{"contactUpdated"}) << key;
    EXPECT_TRUE(acceptedNotifications().empty());
    EXPECT_EQ(service->getContactById(key).displayName, "Bob");
  }
}

// A contact without a valid key as its id would be stored under a key no lookup finds (or under
// the empty one): from a signal and from a reply alike it is refused with a WARN, and the
// others of the list still apply.
TEST_F(ContactSignals, AContactWithoutAValidIdIsRefused) {
  const char* ids[] = {"", "0x04a", "zQ3shNotUncompressed", "bob"};
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    const std::string good = keyOf('e');
    for (const bool fromSignal : {true, false}) {
      mark();
      clearConsole();
      const JsonNode list = JsonNode::array({contact(id, true, false), contact(good, true, false)});
      if (fromSignal) {
        messagesNew({{"contacts", list}});
      } else {
        service->processReceivedContacts(list);
      }
      EXPECT_EQ(eventNames().size(), 1u);  // the good one's
      EXPECT_EQ(argsAt<ContactArgs>(0)->contactId, good);
      EXPECT_EQ(linesAt("WRN", "contact without a valid id left out").size(), 1u);
      EXPECT_FALSE(service->getContactDetails(id).dto.added);
    }
  }
  EXPECT_EQ(service->getContacts().size(), 1u);
}

TEST_F(ContactSignals, ShowcasesFirstThenStatusesThenContacts) {
  messagesNew({{"updatedProfileShowcaseContactIDs", JsonNode::array({bob, keyOf('a')})},
               {"statusUpdates", JsonNode::array({{{"publicKey", bob}, {"statusType", 1}}})},
               {"contacts", JsonNode::array({contact(bob, false, false)})}});
  EXPECT_EQ(eventNames(), (Strings{"contactProfileShowcaseUpdated", "contactProfileShowcaseUpdated",
                                   "contactsStatusUpdated", "contactUpdated"}));
  EXPECT_EQ(argsAt<ProfileShowcaseContactIdArgs>(1)->contactId, keyOf('a'));
}

TEST_F(ContactSignals, StatusUpdatesAreStoredAsTheyComeAndAnnouncedWhole) {
  const std::string fresh = keyOf('f');
  messagesNew(
      {{"statusUpdates", JsonNode::array({{{"publicKey", fresh}, {"statusType", 1}, {"clock", 5}},
                                          {{"publicKey", fresh}, {"statusType", 2}, {"clock", 3}},
                                          {{"publicKey", ownKey}, {"statusType", 4}}})}});
  ASSERT_EQ(eventNames(), Strings{"contactsStatusUpdated"});
  EXPECT_EQ(argsAt<ContactsStatusUpdatedArgs>(0)->statusUpdates.size(), 3u);
  // The last one stays, clock or not; the new key got its record.
  EXPECT_EQ(service->getContactStatus(fresh).statusType, chat::StatusType::DoNotDisturb);
  EXPECT_EQ(service->getContactStatus(fresh).clock, 3u);
  EXPECT_FALSE(service->getContactById(fresh).alias.empty());
  // The own status is the settings' one.
  settingsService->settings.currentUserStatus.statusType = core::types::PresenceType::Inactive;
  settingsService->settings.currentUserStatus.text = "away";
  const auto own = service->getContactStatus(ownKey);
  EXPECT_EQ(own.publicKey, ownKey);
  EXPECT_EQ(own.statusType, core::types::PresenceType::Inactive);
  EXPECT_EQ(own.text, "away");
  // A key never seen: the blank status, not stored.
  const auto blank = service->getContactStatus(keyOf('9'));
  EXPECT_EQ(blank.publicKey, keyOf('9'));
  EXPECT_EQ(blank.statusType, chat::StatusType::Unknown);
  EXPECT_EQ(service->getContacts().size(), 1u);
}

TEST_F(ContactSignals, AStoredRecordKeepsTheKindOfItsKeysLatestStatus) {
  // Records and statuses arrive in any order; the kind kept beside a record is always the one
  // the status table gives for its key.
  auto status = [](const std::string& key, int type) {
    return JsonNode::array({{{"publicKey", key}, {"statusType", type}}});
  };
  auto expectKind = [&](const std::string& key, chat::StatusType kind) {
    SCOPED_TRACE(key);
    MemberIdentityView who;
    who.id = key;
    const StoredContact* stored = service->ensureContactCached(who);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(service->contactStatusType(*stored), kind);
    EXPECT_EQ(service->contactStatusType(key), kind);
  };
  // The record first, then its status, then the record again.
  messagesNew({{"contacts", JsonNode::array({contact(bob, true, true)})}});
  expectKind(bob, chat::StatusType::Unknown);
  messagesNew({{"statusUpdates", status(bob, 3)}});
  expectKind(bob, chat::StatusType::AlwaysOnline);
  messagesNew({{"contacts", JsonNode::array({contact(bob, true, true, "Robert")})}});
  expectKind(bob, chat::StatusType::AlwaysOnline);
  // A status first: the key gets its record with that kind, kept when the contact arrives.
  const std::string fresh = keyOf('f');
  messagesNew({{"statusUpdates", status(fresh, 2)}});
  expectKind(fresh, chat::StatusType::DoNotDisturb);
  messagesNew({{"contacts", JsonNode::array({contact(fresh, true, false)})}});
  expectKind(fresh, chat::StatusType::DoNotDisturb);
  // A later status replaces the kind.
  messagesNew({{"statusUpdates", status(fresh, 1)}});
  expectKind(fresh, chat::StatusType::Automatic);
  // The user's own stored record shows the settings' status.
  messagesNew({{"contacts", JsonNode::array({contact(ownKey, false, false)})}});
  settingsService->settings.currentUserStatus.statusType = core::types::PresenceType::Inactive;
  expectKind(ownKey, chat::StatusType::Inactive);
}

TEST_F(ContactSignals, TimedOutStatuses) {
  auto signal = backend::signals::StatusUpdatesTimedoutSignal::fromEvent(
      {{"type", "status.updates.timedout"},
       {"event", JsonNode::array({{{"publicKey", bob}, {"statusType", 3}}})}});
  bus->emit("signal:status.updates.timedout", signal);
  EXPECT_EQ(eventNames(), Strings{"contactsStatusUpdated"});
  EXPECT_EQ(service->getContactStatus(bob).statusType, chat::StatusType::AlwaysOnline);
  mark();
  bus->emit("signal:status.updates.timedout",
            backend::signals::StatusUpdatesTimedoutSignal::fromEvent(
                {{"type", "status.updates.timedout"}, {"event", JsonNode::array()}}));
  EXPECT_EQ(eventNames(), Strings{});
}

}  // namespace
}  // namespace services::contacts::testing
