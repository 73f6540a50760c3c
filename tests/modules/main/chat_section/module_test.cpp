// The personal chats section over the chat service: its chats' screens collected in order and
// loaded, the section's one report once they all have, and opening a chat at a message.
#include "modules/main/chat_section/module.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "libmirvok.h"
#include "modules/main/chat_section/chat_content/chat_details.h"
#include "modules/main/chat_section/chat_content/messages/view.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "modules/main/chat_section/view.h"
#include "section_fixture.h"
#include "services/community/service.h"
#include "services/contacts/event_args.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section {
namespace {

using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;

// The main module the section reports to; it writes what it hears.
class MainDouble : public testing::SectionParent {
 public:
  void chatSectionDidLoad() override { log.push_back("chatSectionDidLoad"); }
  void communitySectionDidLoad() override { log.push_back("communitySectionDidLoad"); }
  void onActiveChatChange(std::string_view sectionId, std::string_view chatId) override {
    log.push_back("active " + std::string(sectionId) + " " + std::string(chatId));
  }
  void onDeactivateChatLoader(std::string_view sectionId, std::string_view chatId) override {
    log.push_back("deactivate " + std::string(sectionId) + " " + std::string(chatId));
  }
  // Holds calls in the order they arrive. A test that compares the entire list clears it first, so
  // that reports from the set-up steps don't count.
  Strings log;
};

// SetUp builds the section over four stored chats, two of which belong to it, but does not load
// it. Each test calls load itself and can check the state before and after.
class ChatSection : public testing::SectionTest {
 protected:
  void SetUp() override {
    SectionTest::SetUp();
    first = keyOf('a');
    second = keyOf('b');
    // A community channel and an inactive chat are not the personal section's.
    storeChats({chatJson(first, 1), chatJson("0xcommunity-general", 6, true, "0xcommunity"),
                chatJson(keyOf('c'), 1, false), chatJson(second, 1)});
    // The section's id is the user's own key, and false makes it the personal section. The
    // community tests pass a community id and true instead.
    section = std::make_unique<Module>(main, ownKey, false, sectionServices());
  }
  void TearDown() override {
    // The check is needed because a test may already have dropped its section. The release comes
    // before the base TearDown because the section works over the services that the base fixture
    // owns.
    if (section) section->release();
    section.reset();
    SectionTest::TearDown();
  }

  // Keeps the order of the section's own collection, so comparing the result also checks the
  // chats' order.
  Strings chatIds() {
    Strings ids;
    for (const auto& [id, content] : section->chatContentModules()) ids.push_back(id);
    return ids;
  }
  // The id must be of a chat the section holds, as the result of find is dereferenced unchecked.
  // The cast reaches members of the concrete module, such as isLoaded and messagesModule.
  chat_content::Module& content(const std::string& id) {
    return dynamic_cast<chat_content::Module&>(*section->chatContentModules().find(id));
  }

  MainDouble main;
  std::string first;
  std::string second;
  std::unique_ptr<Module> section;
};

// Follows two chats through lazy loading: load creates their modules, making the section current
// opens the first, and selecting the second completes the section. Only then may the report to
// main arrive.
TEST_F(ChatSection, ItsChatsLoadAtTheirFirstOpeningAndTheSectionReportsOnce) {
  Strings personal;
  for (const auto& chat : chatService->getActivePersonalChats()) personal.push_back(chat.id);
  // An assertion that stops the test, since front() and back() below need a filled list. Four
  // chats are stored; the community channel and the inactive one drop out, leaving two.
  ASSERT_EQ(personal.size(), 2u);
  section->load(true);
  // In the chat service's order, none loaded yet.
  EXPECT_EQ(chatIds(), personal);
  EXPECT_FALSE(content(first).isLoaded());
  EXPECT_FALSE(content(second).isLoaded());
  EXPECT_FALSE(section->isLoaded());
  // The view's flag is already true while isLoaded() is still false: it does not wait for the
  // chats' own screens.
  EXPECT_TRUE(section->view().getChatsLoaded());
  // Without a chat kept for the section, its first chat is the active one; outside the current
  // section it is only remembered.
  EXPECT_EQ(section->controller().activeItemId, personal.front());
  EXPECT_TRUE(main.log.empty());

  section->onActiveSectionChange(ownKey);
  EXPECT_TRUE(content(personal.front()).isLoaded());
  EXPECT_FALSE(section->isLoaded());
  section->setActiveItem(personal.back());
  EXPECT_TRUE(section->isLoaded());
  // Counts this one entry instead of comparing the list, because opening chats also writes
  // "active" lines to the log.
  EXPECT_EQ(std::count(main.log.begin(), main.log.end(), "chatSectionDidLoad"), 1);
  // A late report of a chat changes nothing.
  section->chatContentDidLoad();
  EXPECT_EQ(std::count(main.log.begin(), main.log.end(), "chatSectionDidLoad"), 1);
}

TEST_F(ChatSection, OpeningAChatAtAMessage) {
  section->load(true);
  section->onActiveSectionChange(ownKey);
  deliverResults(3);  // the active chat's first page, its pinned page and its first unseen one
  main.log.clear();
  const std::string active = section->controller().activeItemId;
  // Which of the two chats comes first is the chat service's choice, so the test works out the
  // inactive one instead of assuming it.
  const std::string other = active == first ? second : first;
  // A chat the section does not hold: no active chat change, no scrolling.
  section->openCommunityChatAndScrollToMessage(keyOf('d'), "0xm1");
  EXPECT_EQ(section->controller().activeItemId, active);
  EXPECT_TRUE(main.log.empty());
  EXPECT_EQ(content(active).messagesModule().controller().searchedMessageId, "");

  section->openCommunityChatAndScrollToMessage(other, "0xm1");
  EXPECT_EQ(section->controller().activeItemId, other);
  // Its first opening loads the other chat, the section's last.
  EXPECT_EQ(main.log, (Strings{"chatSectionDidLoad", "active " + ownKey + " " + other}));
  // No results are delivered after the opening, so this shows that the search was handed to the
  // right chat's list, not that the message was found.
  EXPECT_EQ(content(other).messagesModule().controller().searchedMessageId, "0xm1");
  EXPECT_EQ(content(active).messagesModule().controller().searchedMessageId, "");
}

TEST_F(ChatSection, ACommunityWithoutChatsReportsAtItsViewsLoad) {
  // Without the community's record (no community service here) no channel is the section's.
  section->release();
  // A copy, so the services stay usable when the assignment below destroys the old module.
  SectionServices services = section->controller().services();
  section = std::make_unique<Module>(main, "0xcommunity", true, services);
  section->load(true);
  EXPECT_TRUE(chatIds().empty());
  EXPECT_TRUE(section->isLoaded());
  EXPECT_EQ(main.log, (Strings{"communitySectionDidLoad"}));
}

// Takes the same setActiveItem call through three states: section not current, section current
// with the chat already loaded, and an empty id.
TEST_F(ChatSection, TheActiveItemAsksForMessagesOnlyInTheCurrentSection) {
  section->load(true);
  main.log.clear();
  mark();
  // Not the current section: only remembered.
  section->setActiveItem(second);
  EXPECT_EQ(section->controller().activeItemId, second);
  EXPECT_TRUE(main.log.empty());
  EXPECT_TRUE(eventNames().empty());

  section->onActiveSectionChange(ownKey);
  deliverResults(3);  // the chat's first page, its pinned page and its first unseen message
  main.log.clear();
  mark();
  // Loaded before: an empty answer at once, and the item is shown.
  section->setActiveItem(second);
  ASSERT_EQ(eventNames(), Strings{"messagesLoaded"});
  EXPECT_TRUE(argsAt<services::message::MessagesLoadedArgs>(0)->messages.empty());
  EXPECT_EQ(main.log, Strings{"active " + ownKey + " " + second});

  // No item: nothing asked, nothing reported.
  main.log.clear();
  mark();
  section->setActiveItem("");
  EXPECT_TRUE(eventNames().empty());
  EXPECT_TRUE(main.log.empty());

  // A messages list pins in its own chat only.
  mark();
  // The active item is empty at this point, so the chat id in the request must come from the
  // list's own module and not from the section's selection.
  content(second).messagesModule().pinUnpinMessage("0xm1", true);
  const auto sent = paramsOf("tevuext_sendPinMessage");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0]["chat_id"], second);
}

TEST_F(ChatSection, TheActiveChatIsTheChatListsRow) {
  section->load(true);
  std::vector<ItemPtr> rows;
  for (const auto& id : {first, second})
    rows.push_back(initItem(id, "n", false, "", "", "", "", 1, MemberRole::None, 0, "", false, 0,
                            false, false, false, 0, "", -1, 0, false, true, OnlineStatus::Inactive,
                            false, false, false, true, true, true, true, false, false));
  // The test keeps the pointers it puts into the model, so it can read the flags the section sets
  // straight from the rows. Index 0 is the first chat and index 1 the second.
  section->view().model().setItems(rows);
  section->onActiveSectionChange(ownKey);
  section->setActiveItem(second);
  EXPECT_EQ(section->view().activeItem().item(), rows[1]);
  EXPECT_TRUE(rows[1]->active);
  EXPECT_TRUE(rows[1]->loaderActive);
  EXPECT_FALSE(rows[0]->active);
  // The main module drops the chat's view: its row's loader goes.
  section->onDeactivateChatLoader(second);
  EXPECT_FALSE(rows[1]->loaderActive);
  section->setActiveItem("");
  EXPECT_EQ(section->view().activeItem().getId(), "");
}

TEST_F(ChatSection, EveryContactRequestIsAnsweredInRowOrder) {
  auto& requests = section->view().contactRequestsModel();
  // The second key goes in first, so an answer in key order or chat order would fail the checks
  // below.
  for (const auto& key : {second, first}) {
    auto item = std::make_shared<shared::UserItem>();
    item->pubKey = key;
    requests.addItem(item);
  }
  // The rows are not added again between the passes. The dismissing pass still expects two
  // requests, so accepting alone must not remove the rows.
  for (const char* slot : {"acceptAllContactRequests", "dismissAllContactRequests"}) {
    mark();
    services::chat::testing::fake().callSlot(section->view().vptr(), slot, {});
    const auto accepted = paramsOf("tevuext_acceptLatestContactRequestForContact");
    const auto dismissed = paramsOf("tevuext_dismissLatestContactRequestForContact");
    const auto& answered = std::string(slot).starts_with("accept") ? accepted : dismissed;
    ASSERT_EQ(answered.size(), 2u) << slot;
    // Searches the request's text for the key, so the check does not depend on where in the
    // parameters the key stands.
    EXPECT_NE(answered[0].dump().find(second), std::string::npos);
    EXPECT_NE(answered[1].dump().find(first), std::string::npos);
  }
}

}  // namespace
}  // namespace modules::main::chat_section

namespace modules::main::chat_section {
namespace {

// Two channels are called "dup", at positions 3 and 1, so "b" wins. "Dup" at position 0 would win
// if case were ignored. An unknown name leaves the active item as it was.
TEST_F(ChatSection, SwitchingToAChannelByNameTakesTheLowerPosition) {
  declare(services::community::Service::staticClassInfo());
  const nlohmann::ordered_json community = {
      {"id", "0xcommunity"},
      {"name", "C"},
      {"joined", true},
      {"isMember", true},
      {"chats",
       {{"a", {{"id", "a"}, {"name", "dup"}, {"position", 3}}},
        {"b", {{"id", "b"}, {"name", "dup"}, {"position", 1}}},
        {"c", {{"id", "c"}, {"name", "Dup"}, {"position", 0}}}}}};
  const nlohmann::ordered_json seeded = {{"communities", {community}}};
  ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  auto communities =
      services::community::newService(bus, pool, chatService, nullptr, messageService);
  communities->init();
  // The seeded community has to reach the service before the section is built over it.
  deliverTaskResults();
  section->release();
  SectionServices services = section->controller().services();
  services.communityService = communities;
  section = std::make_unique<Module>(main, "0xcommunity", true, services);
  section->switchToChannel("dup");
  EXPECT_EQ(section->controller().activeItemId, "0xcommunityb");
  section->switchToChannel("none");
  EXPECT_EQ(section->controller().activeItemId, "0xcommunityb");
  section->release();
  // The section goes before the community service it uses; TearDown then finds no section and
  // skips its release.
  section.reset();
  communities->release();
}

}  // namespace
}  // namespace modules::main::chat_section

namespace modules::main::chat_section {
namespace {

using services::chat::testing::fake;

class PersonalContacts : public ChatSection {
 protected:
  void SetUp() override {
    ChatSection::SetUp();
    // Set before load, so that anything asking main for the active section gets the personal one.
    main.activeSectionId = ownKey;
    section->load(true);
  }
  // A contact with a pending request row.
  void request(const std::string& key, bool hasAddedUs, bool added) {
    services::contacts::ContactsDto contact;
    contact.id = key;
    contact.hasAddedUs = hasAddedUs;
    contact.added = added;
    service->saveContact(contact);
    auto item = std::make_shared<shared::UserItem>();
    item->pubKey = key;
    section->view().contactRequestsModel().addItem(item);
  }
  void added(const std::string& key, bool fromBackup) {
    auto args = std::make_shared<services::contacts::ContactArgs>();
    args->contactId = key;
    args->fromBackup = fromBackup;
    bus->emit(services::contacts::contactAdded, args);
  }
};

// The request row goes in all three cases, but a chat is created only in the last. The first
// contact is mutual too, yet coming from a backup is enough to keep its chat from opening.
TEST_F(PersonalContacts, AnAddedContactLosesItsRequestAndOnlyAMutualOneOpensItsChat) {
  const struct {
    const char* name;
    bool fromBackup;
    bool mutual;
    bool opens;
  } cases[] = {{"from a backup", true, true, false},
               {"not mutual", false, false, false},
               {"mutual", false, true, true}};
  char digit = 'd';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the keys for 'd', 'e' and 'f', none of which has a stored chat, so a chat found
    // afterwards was made by this case.
    const std::string key = keyOf(digit++);
    request(key, true, c.mutual);
    mark();
    added(key, c.fromBackup);
    EXPECT_FALSE(section->view().contactRequestsModel().hasUser(key));
    EXPECT_EQ(paramsOf("chat_createOneToOneChat").size(), c.opens ? 1u : 0u);
    EXPECT_EQ(section->communityContainsChat(key), c.opens);
  }
}

TEST_F(PersonalContacts, BlockingTakesTheRequestMarksTheRowBlockedThenRemovesTheChat) {
  request(first, true, false);
  // Identifies the chat list among the recorded calls, as the contact requests model loses a row
  // during the same event.
  const void* chats = section->view().model().vptr();
  fake().clearCalls();
  auto args = std::make_shared<services::contacts::ContactArgs>();
  args->contactId = first;
  bus->emit(services::contacts::contactBlocked, args);
  EXPECT_FALSE(section->view().contactRequestsModel().hasUser(first));
  EXPECT_EQ(section->view().model().getItemById(first), nullptr);
  EXPECT_FALSE(section->communityContainsChat(first));
  // The row's blocked flag is announced before the row goes.
  Strings onChats;
  // The variant's type is checked before std::get, which throws if the first argument is not a
  // pointer.
  for (const auto& call : fake().calls())
    if (!call.args.empty() && std::holds_alternative<const void*>(call.args[0]) &&
        std::get<const void*>(call.args[0]) == chats &&
        (call.name == "dos_qabstractitemmodel_dataChanged" ||
         call.name == "dos_qabstractitemmodel_beginRemoveRows"))
      onChats.push_back(call.name);
  EXPECT_EQ(onChats, (Strings{"dos_qabstractitemmodel_dataChanged",
                              "dos_qabstractitemmodel_beginRemoveRows"}));
}

// Both chats must appear once in the list and once among the content modules: two rows become
// four, and a chat added twice would exceed that.
TEST_F(PersonalContacts, AChatMadeFromTheSectionLeavesOneRow) {
  const int rows = section->view().model().getCount();
  section->createOneToOneChat(keyOf('d'), "");
  // The members are passed as the text of a JSON array, here with one key. The new group's id is
  // not known in advance, so only the counts cover it.
  section->createGroupChat("", "G", "[\"" + keyOf('e') + "\"]");
  EXPECT_EQ(section->view().model().getCount(), rows + 2);
  EXPECT_NE(section->view().model().getItemById(keyOf('d')), nullptr);
  EXPECT_EQ(section->chatContentModules().size(), static_cast<std::size_t>(rows + 2));
}

}  // namespace
}  // namespace modules::main::chat_section
