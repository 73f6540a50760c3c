// The notifications screen over the stand-in and the recording fake bridge, with the real chat,
// contacts and community services: the list read once (chats first, then the joined or
// spectated communities), the chat and community events that add, rename and remove rows, a
// row kept when the settings service fails to save or delete, and the test notification.
#include <gtest/gtest.h>

#include <algorithm>

#include "dispatch/role_tables.h"
#include "global/global_events.h"
#include "global/global_singleton.h"
#include "libmirvok.h"
#include "modules/main/profile_section/notifications/module.h"
#include "modules/main/profile_section/notifications/view.h"
#include "screens_fixture.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/network/service.h"
#include "support/community_load_answer.h"

namespace profile_screens_test {
namespace {

namespace ps = modules::main::profile_section;
namespace sc = services::chat;
namespace sm = services::community;
using ps::notifications::Model;

// The one value serves as the contact's id and as the id of the one-to-one chat, which is how that
// chat's row can find the contact.
const std::string kBob = "0x04" + std::string(128, 'b');

// Name, icon and colour are built from the id, so a test can tell a value taken from the chat from
// one taken elsewhere. Bob's chat, for example, is called "chat " plus his id here, yet its row is
// expected to read "Bob".
sc::ChatDto chat(const std::string& id, sc::ChatType type, const std::string& communityId = "") {
  sc::ChatDto record;
  record.id = id;
  record.name = "chat " + id;
  record.icon = "icon " + id;
  record.color = "#" + id;
  record.chatType = type;
  record.active = true;
  record.joined = 1700000000;
  record.communityId = communityId;
  return record;
}

// Membership follows joined, so a spectated community is not a member one. A record with both
// flags false stands for a community the node knows but the list must skip.
JsonNode communityRecord(const std::string& id, bool joined, bool spectated) {
  return {{"id", id},
          {"name", "Community " + id},
          {"joined", joined},
          {"spectated", spectated},
          {"isMember", joined},
          {"color", "#abcdef"},
          {"images", {{"thumbnail", {{"uri", "thumb " + id}}}}}};
}

// Runs the notifications module over real chat, contacts and community services that share one
// bus. A test seeds the services, calls build(), and then drives the screen by slot calls or by
// events sent on the bus. What the module did is read back from the model's rows, the recorded
// bridge calls and the requests made to the backend.
class NotificationsScreen : public ScreenTest<ps::notifications::Module> {
 protected:
  static void SetUpTestSuite() {
    ScreensTest::SetUpTestSuite();
    declare(ps::notifications::View::staticClassInfo());
    declare(Model::staticClassInfo());
    declare(sc::Service::staticClassInfo());
    declare(sm::Service::staticClassInfo());
    declare(services::contacts::Service::staticClassInfo());
    declare(global::GlobalEvents::staticClassInfo());
  }
  // The module has to be made after a test has seeded its services, so build() loads it instead.
  bool loads() const override { return false; }
  void SetUp() override {
    // The base goes first because the bus, the pool, the settings service and the bundle used
    // below come from it. The services then follow their dependencies: contacts need networks,
    // chats need contacts, and communities need chats.
    ScreenTest::SetUp();
    networks = services::network::newService(bus, settingsService);
    contacts = services::contacts::newService(bus, pool, networks, settingsService);
    chats = sc::newService(bus, pool, contacts);
    communities = sm::newService(bus, pool, chats, nullptr, nullptr);
    // The bundle is filled before build() hands it to the module.
    bundle.chatService = chats;
    bundle.contactsService = contacts;
    bundle.communityService = communities;
    services::contacts::ContactsDto bob;
    bob.id = kBob;
    bob.displayName = "Bob";
    contacts->saveContact(bob);
  }
  void TearDown() override {
    // Released in the reverse order of their making, so no service is released before one built on
    // it, and all before the base takes its own parts down.
    communities->release();
    chats->release();
    contacts->release();
    ScreenTest::TearDown();
  }
  // The module made over the services as they stand now, and loaded.
  void build() {
    module = std::make_unique<ps::notifications::Module>(section, bundle);
    module->load();
    // Forgets the requests and bridge calls made while loading, so that a test's checks count only
    // what it caused itself.
    mark();
    fake().clearCalls();
  }
  void seedCommunities(const JsonNode& records) {
    // Hands the service a finished load answer directly, so the communities are in place when this
    // returns, with no task to wait for.
    communities->asyncCommunitiesDataLoaded(test_support::communitiesLoadAnswer(records));
  }
  Model& model() { return module->view().model(); }
  Lines ids() {
    Lines out;
    for (const auto& row : model().items()) out.push_back(row.id);
    return out;
  }
  // The list's announcements since the last call, each as "reset", "insert 3 3", "remove 1 1"
  // or "dataChanged" (which row and roles a change names the model's own test shows).
  Lines modelLines() {
    Lines out;
    // Calls from all objects land in one record, so the model's own are picked out by its handle,
    // the first argument.
    const void* handle = model().vptr();
    for (const auto& call : fake().calls()) {
      // The type is checked before the value is read, since std::get throws when the variant holds
      // another type.
      if (call.args.empty() || !std::holds_alternative<const void*>(call.args[0]) ||
          std::get<const void*>(call.args[0]) != handle)
        continue;
      // Arguments 2 and 3 are the first and last row. They are read only for an insert or a
      // remove, because the other calls need not carry them.
      const auto rows = [&] {
        return std::to_string(std::get<std::int64_t>(call.args[2])) + " " +
               std::to_string(std::get<std::int64_t>(call.args[3]));
      };
      if (call.name == "dos_qabstractitemmodel_beginResetModel") out.push_back("reset");
      if (call.name == "dos_qabstractitemmodel_beginInsertRows") out.push_back("insert " + rows());
      if (call.name == "dos_qabstractitemmodel_beginRemoveRows") out.push_back("remove " + rows());
      if (call.name == "dos_qabstractitemmodel_dataChanged") out.push_back("dataChanged");
    }
    // This empties the whole record, not just the model's calls, so signals of other objects must
    // be read before modelLines() is called.
    fake().clearCalls();
    return out;
  }
  // The pointer is taken by value, so the caller keeps its own and can send the same arguments
  // twice.
  template <class Args>
  void send(const auto& event, std::shared_ptr<Args> args) {
    backend::emit(*bus, event, std::move(args));
  }
  // An empty error stands for success; a text makes the event report a failure.
  std::shared_ptr<sm::CommunityArgs> communityArgs(const std::string& id,
                                                   const std::string& error = "") {
    auto args = std::make_shared<sm::CommunityArgs>();
    args->community.id = id;
    args->community.name = "Community " + id;
    args->error = error;
    return args;
  }

  std::shared_ptr<services::network::Service> networks;
  std::shared_ptr<services::contacts::Service> contacts;
  std::shared_ptr<sc::Service> chats;
  std::shared_ptr<sm::Service> communities;
};

TEST_F(NotificationsScreen, ChatsComeFirstThenJoinedOrSpectatedCommunities) {
  chats->updateOrAddChat(chat("g", sc::ChatType::PrivateGroupChat));
  chats->updateOrAddChat(chat(kBob, sc::ChatType::OneToOne));
  chats->updateOrAddChat(chat("pub", sc::ChatType::Public));
  seedCommunities(JsonNode::array({communityRecord("0xjoined", true, false),
                                   communityRecord("0xleft", false, false),
                                   communityRecord("0xspectated", false, true)}));
  build();
  EXPECT_EQ(section.loaded, Lines{"notifications"});
  EXPECT_TRUE(model().items().empty());
  call("loadExemptions");
  EXPECT_TRUE(module->view().exemptionsLoaded());
  // The whole list arrives as one reset, with no insert for each row.
  EXPECT_EQ(modelLines(), Lines{"reset"});
  Lines expected;
  // The expected chat order is asked of the service, so the test does not depend on how it sorts
  // them.
  for (const auto& c : chats->getActivePersonalChats()) expected.push_back(c.id);
  expected.insert(expected.end(), {"0xjoined", "0xspectated"});
  EXPECT_EQ(ids(), expected);
  // Four reads of stored exemptions for each row.
  const auto calls = methods();
  // Two chats and two communities make four rows, so 16 reads are expected. The public chat and
  // "0xleft" must cost none.
  EXPECT_EQ(std::count_if(
                calls.begin(), calls.end(),
                [](const std::string& m) { return m.starts_with("settings_notificationsGetEx"); }),
            static_cast<std::ptrdiff_t>(4 * expected.size()));

  const auto& rows = model().items();
  const auto bob = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.id == kBob; });
  ASSERT_NE(bob, rows.end());
  EXPECT_EQ(bob->name, "Bob");
  EXPECT_EQ(bob->image, contacts->getContactDetails(kBob).icon);
  EXPECT_EQ(bob->itemType, ps::notifications::ExemptionItemType::OneToOneChat);
  // Index 2 is the first community, since just two of the three chats are personal.
  EXPECT_EQ(rows[2].name, "Community 0xjoined");
  EXPECT_EQ(rows[2].image, "thumb 0xjoined");
  // The community record carries no join time, which the row shows as 0.
  EXPECT_EQ(rows[2].joinedTimestamp, 0);
  EXPECT_FALSE(rows[2].customized());

  // A second call reads nothing and touches nothing.
  mark();
  call("loadExemptions");
  EXPECT_TRUE(methods().empty());
  EXPECT_TRUE(modelLines().empty());
}

TEST_F(NotificationsScreen, NothingToListLeavesTheModelAlone) {
  build();
  // An empty result still counts as loaded, but no reset is announced.
  call("loadExemptions");
  EXPECT_TRUE(module->view().exemptionsLoaded());
  EXPECT_TRUE(modelLines().empty());
  EXPECT_TRUE(model().items().empty());
}

TEST_F(NotificationsScreen, ChatEventsAddOnlyPersonalChatsOnce) {
  chats->updateOrAddChat(chat(kBob, sc::ChatType::OneToOne));
  build();
  call("loadExemptions");
  // Drops the reset of the first load, so the insert below stands alone.
  modelLines();
  auto update = std::make_shared<sc::ChatUpdateArgs>();
  update->chats = {chat("pub", sc::ChatType::Public),
                   chat("chan", sc::ChatType::CommunityChat, "0xc"),
                   chat("g", sc::ChatType::PrivateGroupChat), chat(kBob, sc::ChatType::OneToOne)};
  // Of the four chats only "g" is new and personal: it goes in after Bob at row 1, hence "insert 1
  // 1". The second sending finds it listed and adds nothing.
  send(sc::chatUpdate, update);
  send(sc::chatUpdate, update);
  EXPECT_EQ(ids(), (Lines{kBob, "g"}));
  EXPECT_EQ(modelLines(), Lines{"insert 1 1"});
  EXPECT_EQ(model().items()[1].itemType, ps::notifications::ExemptionItemType::GroupChat);

  // A chat named by id is looked up; one the chat service lacks is not added.
  chats->updateOrAddChat(chat("g2", sc::ChatType::PrivateGroupChat));
  auto opened = std::make_shared<sc::OneToOneChatArgs>();
  opened->chatId = "unknown";
  send(sc::switchToOrCreateOneToOneChat, opened);
  EXPECT_EQ(ids(), (Lines{kBob, "g", "g2"}));

  auto renamed = std::make_shared<sc::ChatRenameArgs>();
  renamed->id = "g";
  renamed->newName = "Renamed";
  send(sc::chatRenamed, renamed);
  EXPECT_EQ(model().items()[1].name, "Renamed");
}

TEST_F(NotificationsScreen, CommunityEventsAddEditAndRemove) {
  seedCommunities(JsonNode::array({communityRecord("0xa", true, false)}));
  build();
  call("loadExemptions");
  modelLines();
  // The first event carries an error and the second names a community already listed, so neither
  // may add a row.
  send(sm::communityJoined, communityArgs("0xb", "could not join"));
  send(sm::communityJoined, communityArgs("0xa"));
  EXPECT_EQ(ids(), Lines{"0xa"});
  send(sm::communityCreated, communityArgs("0xb"));
  send(sm::communityImported, communityArgs("0xc"));
  EXPECT_EQ(ids(), (Lines{"0xa", "0xb", "0xc"}));
  modelLines();

  // Of three communities one is listed; an unlisted one is not added.
  auto updated = std::make_shared<sm::CommunitiesArgs>();
  for (const char* id : {"0xx", "0xb", "0xy"})
    updated->communities.push_back(communityArgs(id)->community);
  // Entry 1 is "0xb". Its name stays as it was, so the new colour is the change to look for in the
  // row.
  updated->communities[1].color = "#fff";
  send(sm::communityUpdated, updated);
  EXPECT_EQ(modelLines(), Lines{"dataChanged"});
  EXPECT_EQ(model().items()[1].color, "#fff");
  EXPECT_EQ(ids(), (Lines{"0xa", "0xb", "0xc"}));

  auto left = std::make_shared<sm::CommunityIdArgs>();
  left->communityId = "0xb";
  send(sm::communityLeft, left);
  EXPECT_EQ(ids(), (Lines{"0xa", "0xc"}));
  // Leaving also deletes the stored exemptions under the community's id, besides taking the row
  // away.
  EXPECT_EQ(paramsOf("settings_deleteExemptions").back(), JsonNode::array({"0xb"}));
}

TEST_F(NotificationsScreen, AFailedDeleteOrSaveKeepsTheRow) {
  chats->updateOrAddChat(chat("g", sc::ChatType::PrivateGroupChat));
  build();
  call("loadExemptions");
  modelLines();
  // The scripted error is used up by one call, so each failure below needs its own.
  standin_script_error("settings_deleteExemptions", -32000, "database is locked");
  auto left = std::make_shared<sc::ChatArgs>();
  left->chatId = "g";
  send(sc::channelLeft, left);
  EXPECT_EQ(ids(), Lines{"g"});

  standin_script_error("settings_notificationsSetExemptions", -32000, "database is locked");
  call("saveExemptions", {std::string("g"), true, std::string("SendAlerts"),
                          std::string("SendAlerts"), std::string("TurnOff")});
  // The mute flag was passed as true, but the row keeps false and no change is announced, because
  // the row follows only a successful save.
  EXPECT_TRUE(modelLines().empty());
  EXPECT_FALSE(model().items()[0].muteAllMessages);

  // The same arguments again, now with no error waiting: the row changes once, and the mute alone
  // differs from the defaults enough to count as customized.
  call("saveExemptions", {std::string("g"), true, std::string("SendAlerts"),
                          std::string("SendAlerts"), std::string("TurnOff")});
  EXPECT_EQ(modelLines(), Lines{"dataChanged"});
  EXPECT_TRUE(model().items()[0].customized());
  // An id no row carries is still saved.
  call("saveExemptions", {std::string("none"), false, std::string("TurnOff"),
                          std::string("SendAlerts"), std::string("TurnOff")});
  EXPECT_EQ(paramsOf("settings_notificationsSetExemptions").back().at(0), "none");
}

TEST_F(NotificationsScreen, ATestNotificationWithAnEmptyTitle) {
  build();
  // The signal is expected from the application-wide events object, not from the screen's view, so
  // its handle is the one to filter by.
  const void* events = global::globalEventsInstance()->vptr();
  call("sendTestNotification", {std::string(""), std::string("m")});
  EXPECT_EQ(signalsOf(events), Lines{"showTestNotification(\"\", \"m\")"});
}

TEST_F(NotificationsScreen, ReleasedItHearsNoEvent) {
  build();
  // The bus and the services are still alive after this, so the event can be sent, and no backend
  // request may follow from it.
  module->release();
  send(sm::communityJoined, communityArgs("0xa"));
  EXPECT_TRUE(methods().empty());
}

}  // namespace
}  // namespace profile_screens_test
