// Opening a chat's screen (the header filled in one step, the handlers it registers) and the
// header following the chat's other party and the chat's own events.
#include <gtest/gtest.h>

#include <algorithm>

#include "../section_fixture.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/chat_content/chat_details.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "services/chat/event_args.h"
#include "services/contacts/event_args.h"

namespace modules::main::chat_section::chat_content {
namespace {

using core::json::JsonNode;
using core::types::TrustStatus;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using services::testing::fake;

// Counts the reports because opening a chat must reach the section exactly once, whatever the
// number of parts that load.
class SectionDouble : public chat_section::ModuleInterface {
 public:
  void chatContentDidLoad() override { ++reports; }
  int reports = 0;
};

ItemPtr listRow(const std::string& id, std::int64_t type, const std::string& name) {
  // The values differ from both the defaults and the seeded contact, so each header field reveals
  // its source: 3 notifications, position 7, muted, blocked, highlighted, reactions not allowed
  // and an encryption key missing.
  auto row =
      chat_section::initItem(id, name, false, "row-icon", "#abc", "e", "about", type,
                             chat_section::MemberRole::None, 0, "", true, 3, true, true, false, 7,
                             "", -1, 0, true, true, chat_section::OnlineStatus::Inactive, false,
                             false, true, true, true, false, true, false, true);
  return row;
}

// There is no set-up here: a test calls build and then open, and seeds the partner before both
// when the contact matters. Keeping the two steps apart lets a test look at the screen between
// construction and loading.
class Opening : public chat_section::testing::SectionTest {
 protected:
  // The module may be null, since one test builds and drops its own in a loop. It may also have
  // been released already, so release has to bear a second call.
  void TearDown() override {
    if (module) module->release();
    module.reset();
    SectionTest::TearDown();
  }

  void build(const std::string& id, int chatType, const JsonNode& members = JsonNode()) {
    JsonNode chat = chatJson(id, chatType);
    // A null node means that the caller does not care, and the members chatJson provides are kept.
    if (!members.is_null()) chat["members"] = members;
    storeChats({chat});
    module = std::make_unique<Module>(section, "section", chatService->getChatById(id), false,
                                      sectionServices());
  }
  void open(const std::string& id, std::int64_t type) {
    // Cleared before loading and not after, so that the signals of the opening itself are what a
    // test sees.
    fake().clearCalls();
    module->load(*listRow(id, type, "Row name"));
  }
  Strings signalsOf(const dispatch::QObjectBase& object) {
    Strings out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == object.vptr())
        out.push_back(std::get<std::string>(call.args[1]));
    return out;
  }
  // The partner: a mutual contact with a nickname, a thumbnail and a trust mark.
  void seedPartner(const std::string& key, int trustStatus) {
    // The nickname, display name and thumbnail all differ from the list row, which lets the tests
    // tell which source won. The contact is mutual because both added flags are set.
    seed({{"contacts",
           JsonNode::array({{{"id", key},
                             {"displayName", "Bob"},
                             {"localNickname", "Bobby"},
                             {"added", true},
                             {"hasAddedUs", true},
                             {"trustStatus", trustStatus},
                             {"images", {{"thumbnail", {{"localUrl", "bob.png"}}}}}}})}});
    // The services read the contacts when they load, so this must follow the seeding.
    initAndLoad();
  }

  SectionDouble section;
  std::unique_ptr<Module> module;
};

TEST_F(Opening, AOneToOneHeaderComesFromTheContactInOneAnnouncement) {
  const std::string partner = keyOf('a');
  seedPartner(partner, 2);
  build(partner, 1);
  // Construction registers no handlers and fills in no header; both happen on load.
  EXPECT_EQ(module->controller().subscriptionCount(), 0u);
  const ChatDetails& details = module->view().chatDetails();
  EXPECT_EQ(details.getId(), "");
  EXPECT_FALSE(details.getIsUntrustworthy());

  open(partner, 1);
  // The details are filled without a signal per field, and the view then announces them once as a
  // whole. A setter that emits during the opening would break this.
  EXPECT_EQ(signalsOf(details), Strings{});
  EXPECT_EQ(signalsOf(module->view()), Strings{"chatDetailsChanged"});
  EXPECT_EQ(section.reports, 1);
  EXPECT_TRUE(module->isLoaded());
  // Four more than the 20 a group registers; the difference is the handlers for contact relations.
  EXPECT_EQ(module->controller().subscriptionCount(), 24u);

  EXPECT_EQ(details.getId(), partner);
  EXPECT_EQ(details.getType(), 1);
  // The nickname wins over both the display name "Bob" and the row's "Row name".
  EXPECT_EQ(details.getName(), "Bobby");
  EXPECT_EQ(details.getIcon(), "bob.png");
  EXPECT_EQ(details.getTrustStatus(), 2);
  // Follows from the seeded trust status of 2; it is derived and not a value of the list row.
  EXPECT_TRUE(details.getIsUntrustworthy());
  EXPECT_TRUE(details.getIsContact());
  EXPECT_FALSE(details.getIsUsersListAvailable());
  // The rest from the list row.
  EXPECT_EQ(details.getColor(), "#abc");
  EXPECT_EQ(details.getPosition(), 7);
  EXPECT_TRUE(details.getBlocked());
  EXPECT_EQ(details.getNotificationCount(), 3);
  EXPECT_TRUE(details.getHighlight());
  EXPECT_FALSE(details.isActive());
  EXPECT_FALSE(details.getCanPostReactions());
  EXPECT_TRUE(details.getMissingEncryptionKey());
}

TEST_F(Opening, AGroupKeepsItsRowsHeaderAndHearsNoContactRelations) {
  build("0xgroup", 3);
  open("0xgroup", 3);
  const ChatDetails& details = module->view().chatDetails();
  // The four contact relation handlers of a one-to-one chat are missing here.
  EXPECT_EQ(module->controller().subscriptionCount(), 20u);
  EXPECT_EQ(details.getName(), "Row name");
  EXPECT_EQ(details.getIcon(), "row-icon");
  EXPECT_TRUE(details.getIsUsersListAvailable());
  EXPECT_EQ(details.getTrustStatus(), 0);
  EXPECT_EQ(section.reports, 1);
  // A group does not follow "contactBlocked"; the release drops every handler.
  fake().clearCalls();
  auto args = std::make_shared<services::contacts::ContactArgs>();
  // Uses the group's own id as the contact's, so an id comparison would let the event through. The
  // silence therefore proves that there is no handler at all.
  args->contactId = "0xgroup";
  bus->emit(services::contacts::contactBlocked, args);
  EXPECT_EQ(signalsOf(details), Strings{});
  module->release();
  // The tear-down that follows releases the module once more, with no handlers left to drop.
  EXPECT_EQ(module->controller().subscriptionCount(), 0u);
}

TEST_F(Opening, ThePartnersContactUpdateMovesTheWholeHeader) {
  const std::string partner = keyOf('a');
  seedPartner(partner, 1);
  build(partner, 1);
  open(partner, 1);
  fake().clearCalls();

  auto contact = service->getContactById(partner);
  // With the nickname empty the name falls back to the display name, so "Bobby" becomes "Bob".
  contact.localNickname = "";
  contact.trustStatus = TrustStatus::Untrustworthy;
  // The list row said blocked; the contact is not, and no longer mutual.
  contact.blocked = false;
  // The contact still has both added flags, but being removed is enough to end the mutual
  // relation.
  contact.removed = true;
  contact.image.thumbnail = "new.png";
  // Stores the contact without moving the header; the event emitted below does that, as the
  // signals expected after it show.
  service->updateContact(contact);
  fake().clearCalls();
  auto args = std::make_shared<services::contacts::ContactArgs>();
  args->contactId = partner;
  bus->emit(services::contacts::contactUpdated, args);

  const ChatDetails& details = module->view().chatDetails();
  EXPECT_EQ(details.getName(), "Bob");
  EXPECT_EQ(details.getIcon(), "new.png");
  EXPECT_TRUE(details.getIsUntrustworthy());
  EXPECT_FALSE(details.getBlocked());
  EXPECT_FALSE(details.getIsContact());
  // One update moves six values. The trust status started at 1, so going to untrustworthy changes
  // both the status and the flag derived from it.
  EXPECT_EQ(signalsOf(details),
            (Strings{"nameChanged", "iconChanged", "trustStatusChanged", "isUntrustworthyChanged",
                     "blockedChanged", "isMutualContactChanged"}));

  // Another contact's update leaves the header alone.
  fake().clearCalls();
  args->contactId = keyOf('b');
  bus->emit(services::contacts::contactUpdated, args);
  EXPECT_EQ(signalsOf(details), Strings{});
}

TEST_F(Opening, ChatEventsOfThisChatOnly) {
  build("0xgroup", 3);
  open("0xgroup", 3);
  const ChatDetails& details = module->view().chatDetails();
  fake().clearCalls();
  auto rename = std::make_shared<services::chat::ChatRenameArgs>();
  // Both events first name another chat. They reach this screen over the shared bus and have to be
  // dropped by comparing ids.
  rename->id = "0xother";
  rename->newName = "Other";
  bus->emit(services::chat::chatRenamed, rename);
  auto unmuted = std::make_shared<services::chat::ChatArgs>();
  unmuted->chatId = "0xother";
  bus->emit(services::chat::chatUnmuted, unmuted);
  EXPECT_EQ(signalsOf(details), Strings{});

  // The same argument objects are sent again with only the id changed, so the id alone makes the
  // difference.
  rename->id = "0xgroup";
  bus->emit(services::chat::chatRenamed, rename);
  unmuted->chatId = "0xgroup";
  bus->emit(services::chat::chatUnmuted, unmuted);
  auto group = std::make_shared<services::chat::ChatUpdateDetailsArgs>();
  group->id = "0xgroup";
  // Repeats the name the rename has just set. An unchanged value is not announced, which is why
  // nameChanged appears once below, ahead of the icon and the colour.
  group->newName = "Other";
  group->newColor = "#000";
  group->newImage = "g.png";
  bus->emit(services::chat::groupChatDetailsUpdated, group);
  EXPECT_EQ(details.getName(), "Other");
  EXPECT_FALSE(details.getMuted());
  EXPECT_EQ(signalsOf(details),
            (Strings{"nameChanged", "mutedChanged", "iconChanged", "colorChanged"}));
}

TEST_F(Opening, AmIChatAdminInAGroupFollowsTheUsersOwnMemberRow) {
  const std::string me = global::userProfileInstance()->pubKey;
  struct Case {
    const char* name;
    int role;
    bool listed;
    bool admin;
  };
  // Roles 1, 4 and 5 count as admin, 2 and 3 do not. In the last case the user is not listed at
  // all, so the role of 1 is never stored and the answer is false.
  const std::vector<Case> cases = {
      {"owner", 1, true, true},        {"manages users", 2, true, false},
      {"moderates", 3, true, false},   {"admin", 4, true, true},
      {"token master", 5, true, true}, {"left the group", 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Another member is an owner in every case. If that row were read instead of the user's, the
    // cases expecting false would fail.
    JsonNode members = {{keyOf('b'), {{"joined", true}, {"role", 1}}}};
    if (c.listed) members[me] = {{"joined", true}, {"role", c.role}};
    build("0xgroup", 3, members);
    // Asked without opening the chat, so the answer rests on the stored members and not on the
    // loaded member list.
    EXPECT_EQ(module->amIChatAdmin(), c.admin);
    module->release();
    module.reset();
  }
}

TEST_F(Opening, TheQmlFacesInTheirOrder) {
  build("0xgroup", 3);
  const auto details = fake().metaObjectOf(module->view().chatDetails().vptr());
  ASSERT_TRUE(details);
  // A new signal or slot on the details changes these totals and has to be entered here on
  // purpose.
  EXPECT_EQ(details->signals.size(), 21u);
  EXPECT_EQ(details->slots.size(), 25u);
  Strings properties;
  for (const auto& p : details->properties) properties.push_back(p.name);
  // Compares the whole list in order, so renaming, moving or dropping a property that QML reads
  // fails here.
  EXPECT_EQ(properties, (Strings{"id",
                                 "type",
                                 "belongsToCommunity",
                                 "isUsersListAvailable",
                                 "name",
                                 "icon",
                                 "color",
                                 "emoji",
                                 "description",
                                 "hasUnreadMessages",
                                 "notificationCount",
                                 "highlight",
                                 "muted",
                                 "position",
                                 "isContact",
                                 "isUntrustworthy",
                                 "trustStatus",
                                 "active",
                                 "blocked",
                                 "canPost",
                                 "canView",
                                 "canPostReactions",
                                 "hideIfPermissionsNotMet",
                                 "missingEncryptionKey",
                                 "requiresPermissions"}));
  const auto view = fake().metaObjectOf(module->view().vptr());
  ASSERT_TRUE(view);
  Strings slots;
  for (const auto& s : view->slots) slots.push_back(s.name);
  EXPECT_EQ(slots, (Strings{"getInputAreaModule", "getMessagesModule", "getUsersModule",
                            "getPinnedMessagesModel", "unpinMessage", "getMyChatId", "muteChat",
                            "unmuteChat", "unblockChat", "markAllMessagesRead", "markMessageRead",
                            "clearChatHistory", "leaveChat", "getChatDetails", "amIChatAdmin"}));
  // The same variants on every read; unblocking answers an empty text.
  EXPECT_EQ(&module->view().getChatDetails(), &module->view().getChatDetails());
  EXPECT_EQ(module->view().unblockChat(), "");
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content
