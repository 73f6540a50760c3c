// The personal section's load and its active chat over the chat, contacts and message services
// and the recording fake bridge: the chat kept for the section, the contact requests, the queue
// of loaded chat views, clearing the active chat and switching from one chat to another.
#include <gtest/gtest.h>

#include <algorithm>

#include "global/local_account_sensitive_settings.h"
#include "global/settings_file.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "section_fixture.h"

namespace modules::main::chat_section {
namespace {

using services::chat::testing::chatJson;
using services::chat::testing::fake;
using services::chat::testing::JsonNode;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;

// Stands in for the section's parent. Loads and active-chat changes are ignored; a request to
// switch a loader off is recorded and sent back down, so a test sees both the request and its
// effect on the row.
class MainDouble : public testing::SectionParent {
 public:
  void chatSectionDidLoad() override {}
  void communitySectionDidLoad() override {}
  void onActiveChatChange(std::string_view, std::string_view) override {}
  // The request is recorded before the id test, so one naming another section would still show up
  // in `deactivated` without reaching this section. `section` is dereferenced here and must be set
  // before the first call.
  void onDeactivateChatLoader(std::string_view sectionId, std::string_view chatId) override {
    deactivated.push_back(std::string(sectionId) + " " + std::string(chatId));
    if (sectionId == section->getMySectionId()) section->onDeactivateChatLoader(chatId);
  }
  Strings deactivated;
  // Not owned. loadSection points it at the new module each time, since the fixture's unique_ptr
  // destroys the one before.
  chat_section::ModuleInterface* section = nullptr;
};

// A test stores its chats first and builds the section afterwards, because the load reads the
// chats and the kept chat id at that moment. What is stored later reaches the section only through
// its own methods.
class PersonalSection : public testing::SectionTest {
 protected:
  void SetUp() override {
    SectionTest::SetUp();
    ASSERT_TRUE(global::localAccountSensitiveSettingsInstance()->openFile(ownKey));
    // An id left under `ownKey` would choose the active chat at the next load. Removing it gives
    // each test the same start, and it has to follow openFile because the helper dereferences the
    // settings.
    saveLastChat("");
    // keys[0] to keys[5] are six distinct ids, one more than the queue of loaded chats keeps.
    for (char digit : std::string("abcdef")) keys.push_back(keyOf(digit));
  }
  void TearDown() override {
    // The section works over services of the base fixture, so it is released and destroyed before
    // that fixture is torn down. It is null when a test stopped before building one.
    if (section) section->release();
    section.reset();
    SectionTest::TearDown();
  }

  // Every key a one-to-one chat.
  void storeOneToOneChats(const Strings& ids) {
    std::vector<JsonNode> chats;
    for (const auto& id : ids) chats.push_back(chatJson(id, 1));
    storeChats(chats);
  }
  void loadSection() {
    // The new module is built before the assignment destroys the old one, so a test that loads
    // twice has to release the old section before it comes here.
    section = std::make_unique<Module>(main, ownKey, false, sectionServices());
    // Set before the load, so that a callback made during it already finds the new section.
    main.section = section.get();
    section->load(true);
  }
  static global::SettingsFile& file() {
    return *global::localAccountSensitiveSettingsInstance()->settings();
  }
  // Empty forgets it.
  void saveLastChat(const std::string& chatId) {
    // The open group is state of the shared settings object. Each beginGroup needs its endGroup,
    // or the next reader would look up its key inside this group.
    file().beginGroup(global::kLastSectionChatGroup);
    if (chatId.empty()) {
      file().remove(ownKey);
    } else {
      file().setValue(ownKey, dispatch::QVariant(chatId));
    }
    file().endGroup();
  }
  // The fallback is returned when no value is stored, so "none" tells a removed entry from one
  // stored as an empty string.
  std::string lastChat(const std::string& fallback = "none") {
    file().beginGroup(global::kLastSectionChatGroup);
    std::string value = file().text(ownKey, fallback);
    file().endGroup();
    return value;
  }
  chat_content::Module& content(const std::string& id) {
    // The id must be one the section holds a screen for, because the result of find is
    // dereferenced unchecked. The cast to a reference throws std::bad_cast if the module is of
    // another type.
    return dynamic_cast<chat_content::Module&>(*section->chatContentModules().find(id));
  }
  // Signals a bridge object emitted since the last mark.
  static Strings signalsOf(const void* vptr) {
    Strings names;
    // The first argument of a recorded emit is the object and the second the signal name.
    // Filtering by pointer keeps signals of other objects out, and the names stay in the order of
    // emission.
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == vptr)
        names.push_back(std::get<std::string>(call.args[1]));
    return names;
  }

  MainDouble main;
  Strings keys;
  std::unique_ptr<Module> section;
};

TEST_F(PersonalSection, TheChatKeptForTheSectionChoosesTheActiveOne) {
  struct Case {
    const char* name;
    std::string saved;
    std::string active;
  };
  storeOneToOneChats({keyOf('a'), keyOf('b'), keyOf('c')});
  Strings held;
  // The expected ids are read back from the chat service, since the order it gives need not be the
  // order in which they were stored.
  for (const auto& chat : chatService->getActivePersonalChats()) held.push_back(chat.id);
  ASSERT_EQ(held.size(), 3u);
  // Keeping the last of three chats tells a restored id from the default, which is the first. The
  // id of '9' is not among a, b and c: the section then has no active chat and does not fall back
  // to the first.
  const std::vector<Case> cases = {{"none kept", "", held.front()},
                                   {"kept, not first", held.back(), held.back()},
                                   {"kept, gone", keyOf('9'), ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (section) section->release();
    // Written anew for each case and before the load, which is when the kept id is looked up.
    saveLastChat(c.saved);
    loadSection();
    EXPECT_EQ(section->controller().activeItemId, c.active);
    EXPECT_EQ(section->view().model().getCount(), 3);
  }
}

TEST_F(PersonalSection, WithoutChatsTheListIsResetAndTheRequestsAreStillFilled) {
  // Requests: only the one from a contact who is neither added, removed, dismissed nor
  // blocked; never the user's own key.
  const auto request = [](const std::string& id) {
    return JsonNode{{"id", id}, {"displayName", "R"}, {"hasAddedUs", true}};
  };
  JsonNode contacts = JsonNode::array({request(keyOf('1'))});
  // Each of these contacts has added the user just like the first one and differs by a single
  // flag, so that flag alone is what keeps it out.
  for (const auto& [key, flag] : std::vector<std::pair<char, const char*>>{
           {'2', "added"}, {'3', "Removed"}, {'4', "blocked"}}) {
    JsonNode contact = request(keyOf(key));
    contact[flag] = true;
    contacts.push_back(contact);
  }
  JsonNode dismissed = request(keyOf('5'));
  dismissed["contactRequestState"] = 4;
  contacts.push_back(dismissed);
  contacts.push_back(request(ownKey));
  service->processReceivedContacts(contacts);
  storeChats({});
  // Marked after the storing, so that the signals counted below come from the load alone.
  mark();
  loadSection();
  const auto& model = section->view().model();
  EXPECT_EQ(model.getCount(), 0);
  const Strings modelSignals = signalsOf(model.vptr());
  // The count is 0 before and after, yet one signal is due: an empty list is still set on the
  // model, and exactly once.
  EXPECT_EQ(std::count(modelSignals.begin(), modelSignals.end(), "countChanged"), 1);
  EXPECT_EQ(section->controller().activeItemId, "");
  EXPECT_TRUE(section->view().getChatsLoaded());
  const auto& requests = section->view().contactRequestsModel().items();
  // Six contacts went in, the ids of 1 to 5 and the user's own key, and one request is left. The
  // assertion is fatal because the next lines index the first item.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->pubKey, keyOf('1'));
  EXPECT_TRUE(requests[0]->isContactRequestReceived);
  EXPECT_FALSE(requests[0]->isContact);
}

TEST_F(PersonalSection, SixDistinctChatsSwitchTheFirstOnesLoaderOff) {
  storeOneToOneChats(keys);
  loadSection();
  section->onActiveSectionChange(ownKey);
  // In the order the chat service gives them, the first active now.
  Strings held;
  for (const auto& chat : chatService->getActivePersonalChats()) held.push_back(chat.id);
  ASSERT_EQ(held.size(), 6u);
  // The same row object is looked at before and after the switches, so the changes have to be made
  // in place.
  const auto row = section->view().model().getItemById(held[0]);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->loaderActive);
  // The same chat again keeps the queue as it is.
  section->setActiveItem(held[0]);
  // A reference into the global instance, so the later checks see its current content. A size of 1
  // also means that nothing from an earlier test is left in it.
  const auto& kept = global::loaderDeactivatorInstance()->keepInMemory;
  EXPECT_EQ(kept.size(), 1u);
  // Items 1 to 4 join item 0 and bring the queue to five, which is still within its limit, so no
  // loader is switched off yet.
  for (std::size_t i = 1; i < 5; ++i) section->setActiveItem(held[i]);
  EXPECT_TRUE(main.deactivated.empty());
  // The sixth chat pushes out the oldest, held[0]. The request goes up to the parent double, which
  // hands it back to the section, and there the row's loaderActive turns false.
  section->setActiveItem(held[5]);
  EXPECT_EQ(main.deactivated, Strings{ownKey + " " + held[0]});
  EXPECT_FALSE(row->loaderActive);
  EXPECT_FALSE(row->active);
  EXPECT_EQ(kept.size(), 5u);
  // The newest pair of section and chat stands at the front, so the one dropped is taken from the
  // back.
  EXPECT_EQ(kept.front(), std::make_pair(ownKey, held[5]));
  EXPECT_EQ(lastChat(), held[5]);
}

TEST_F(PersonalSection, ClearingTheActiveChatForgetsTheSectionsLastChat) {
  storeOneToOneChats({keys[0]});
  loadSection();
  section->onActiveSectionChange(ownKey);
  // Shows that the id was really kept; without this the "none" below could pass with nothing ever
  // written.
  ASSERT_EQ(lastChat(), keys[0]);
  mark();
  section->setActiveItem("");
  EXPECT_EQ(section->view().activeItem().getId(), "");
  EXPECT_EQ(signalsOf(section->view().activeItem().vptr()), Strings{"idChanged"});
  // The fallback comes back, so the entry was removed and not overwritten with an empty id.
  EXPECT_EQ(lastChat(), "none");
  // An id no row has changes nothing but is logged.
  section->setActiveItem(keys[4]);
  EXPECT_EQ(logLines("chat-view unexisting item id: ").size(), 1u);
  EXPECT_EQ(section->view().activeItem().getId(), "");
  EXPECT_EQ(lastChat(), "none");
}

TEST_F(PersonalSection, SwitchingChatsTurnsTheOtherInactiveAndDropsItsMarkerOnlyWhenAllIsRead) {
  JsonNode unread = chatJson(keys[1], 1);
  // Only keys[1] has unread messages. That is the one difference that decides below whether a
  // marker survives.
  unread["unviewedMessagesCount"] = 2;
  storeChats({chatJson(keys[0], 1), unread, chatJson(keys[2], 1)});
  loadSection();
  section->onActiveSectionChange(ownKey);
  // Both switches come before the markers are set, because leaving a chat that is read through
  // would already drop its marker. Afterwards keys[2] is the active one.
  section->setActiveItem(keys[1]);
  section->setActiveItem(keys[2]);
  // Each list found its first unseen message: the marker stands.
  for (const auto& id : {keys[0], keys[1], keys[2]})
    content(id).messagesModule().onFirstUnseenMessageLoaded("0xm1");

  // From c to a: c turns inactive once, read through: its marker goes.
  mark();
  section->setActiveItem(keys[0]);
  const auto& c = content(keys[2]);
  // Comparing the whole list proves that the details object emitted this one signal and nothing
  // else.
  EXPECT_EQ(signalsOf(const_cast<chat_content::Module&>(c).view().chatDetails().vptr()),
            Strings{"activeChanged"});
  EXPECT_TRUE(
      const_cast<chat_content::Module&>(c).messagesModule().model().firstUnseenMessageId.empty());
  EXPECT_TRUE(content(keys[0]).view().chatDetails().getActive());
  // From a to b: a's marker goes, b keeps it while its messages stay unread.
  mark();
  section->setActiveItem(keys[1]);
  EXPECT_TRUE(content(keys[0]).messagesModule().model().firstUnseenMessageId.empty());
  EXPECT_FALSE(content(keys[0]).view().chatDetails().getActive());
  EXPECT_TRUE(content(keys[1]).view().chatDetails().getActive());
  section->setActiveItem(keys[0]);
  // keys[1] is left with its count of 2 unviewed messages, so its marker is still there, unlike
  // those of the two chats before it.
  EXPECT_FALSE(content(keys[1]).messagesModule().model().firstUnseenMessageId.empty());
}

TEST_F(PersonalSection, AChatScreenThatIsNotHeldIsLoggedAndEmpty) {
  storeOneToOneChats({keys[0]});
  loadSection();
  EXPECT_TRUE(section->getChatContentModule(keys[3]).isNull());
  EXPECT_EQ(logLines("getChatContentModule: unexisting chat key").size(), 1u);
  // The held chat is the counter-check: a method that returned null for any id would fail here.
  EXPECT_FALSE(section->getChatContentModule(keys[0]).isNull());
}

// Name and icon are made up to differ from stored ones, so a refresh that copied them would be
// noticed. An empty community id makes it a personal chat.
services::chat::ChatDto chatOf(const std::string& id, int type,
                               const std::string& communityId = "") {
  services::chat::ChatDto chat;
  chat.id = id;
  chat.name = "new " + id;
  chat.icon = "icon.png";
  chat.chatType = static_cast<services::chat::ChatType>(type);
  chat.communityId = communityId;
  return chat;
}

TEST_F(PersonalSection, AddedChatsKeepToTheirSectionAndTheFirstBecomesActive) {
  storeChats({});
  loadSection();
  section->onActiveSectionChange(ownKey);
  // A community's channel is not the personal section's.
  EXPECT_EQ(section->addOrUpdateChat(chatOf("0xc1", 6, "0xc"), true, true, false), nullptr);
  EXPECT_EQ(section->view().model().getCount(), 0);
  EXPECT_TRUE((section->chatContentModules().size() == 0u));
  // The section's first chat screen becomes the active one although not asked.
  ASSERT_NE(section->addOrUpdateChat(chatOf(keys[0], 1), false, true, false), nullptr);
  EXPECT_EQ(section->controller().activeItemId, keys[0]);
  // The second chat gets its row, but the active place is already taken and stays with keys[0].
  ASSERT_NE(section->addOrUpdateChat(chatOf(keys[1], 3), false, true, false), nullptr);
  EXPECT_EQ(section->controller().activeItemId, keys[0]);
  EXPECT_EQ(section->view().model().getCount(), 2);
}

TEST_F(PersonalSection, ARefreshedOneToOneRowKeepsItsNameAndIcon) {
  storeOneToOneChats({keys[0]});
  loadSection();
  const auto row = section->view().model().getItemById(keys[0]);
  ASSERT_NE(row, nullptr);
  // Name and icon are copied because the refresh changes the same row object; a reference would be
  // compared with itself.
  const std::string name = row->name;
  const std::string icon = row->icon;
  auto chat = chatOf(keys[0], 1);
  // The muted flag is the change that must arrive, which proves that the refresh reached the row.
  chat.muted = true;
  section->addOrUpdateChat(chat, false, true, false);
  EXPECT_EQ(row->name, name);
  EXPECT_EQ(row->icon, icon);
  EXPECT_TRUE(row->muted);
  EXPECT_EQ(section->view().model().getCount(), 1);
}

TEST_F(PersonalSection, BeforeTheLoadAnAddedChatOnlyChangesTheUnreadState) {
  // Built by hand, since loadSection would also load it.
  section = std::make_unique<Module>(main, ownKey, false, sectionServices());
  main.section = section.get();
  EXPECT_EQ(section->addOrUpdateChat(chatOf(keys[0], 1), true, true, false), nullptr);
  EXPECT_TRUE((section->chatContentModules().size() == 0u));
  EXPECT_EQ(section->view().model().getCount(), 0);
  EXPECT_EQ(section->controller().activeItemId, "");
}

TEST_F(PersonalSection, LeavingTheActiveChatOpensTheFirstOne) {
  storeOneToOneChats({keys[0], keys[1]});
  loadSection();
  section->onActiveSectionChange(ownKey);
  // Both ids are copied out of their rows, because the second row is removed before they are
  // compared.
  const std::string first = section->view().model().items().front()->id;
  const std::string second = section->view().model().items().back()->id;
  section->setActiveItem(second);
  // An id the section holds no screen for changes nothing.
  section->onCommunityChannelDeletedOrChatLeft(keys[5]);
  EXPECT_EQ(section->view().model().getCount(), 2);
  EXPECT_EQ(section->controller().activeItemId, second);

  section->onCommunityChannelDeletedOrChatLeft(second);
  EXPECT_EQ(section->view().model().getCount(), 1);
  EXPECT_FALSE(section->communityContainsChat(second));
  EXPECT_EQ(section->controller().activeItemId, first);
  EXPECT_EQ(section->view().activeItem().getId(), first);
}

}  // namespace
}  // namespace modules::main::chat_section
