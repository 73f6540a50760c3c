// The chat content screen becoming its section's active chat: the first unseen message asked
// for (and scrolled to, the first time), the message list's loading state, the chat details'
// active flag announced once.
#include "modules/main/chat_section/chat_content/module.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../section_fixture.h"
#include "core/error.h"
#include "modules/main/chat_section/chat_content/chat_details.h"
#include "modules/main/chat_section/chat_content/messages/view.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "services/contacts/event_args.h"

namespace modules::main::chat_section::chat_content {
namespace {

using core::json::JsonNode;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using services::testing::fake;

// A chat list row of the chat with these header values.
chat_section::ItemPtr rowOf(const std::string& id, std::int64_t type, const std::string& name) {
  // The icon is derived from the name, so a row named "Team" carries "icon-Team" and a test can
  // tell that the row's icon was taken. The row is muted, not blocked and not active, which is why
  // applying it to a fresh header reports the muted flag.
  return chat_section::initItem(id, name, false, "icon-" + name, "#fff", "", "about", type,
                                chat_section::MemberRole::None, 0, "", false, 0, true, false, false,
                                0, "", -1, 0, false, true, chat_section::OnlineStatus::Inactive,
                                false, false, true, true, true, true, true, false, false);
}

// The chat section the screen reports to.
class SectionDouble : public chat_section::ModuleInterface {
 public:
  // Counts instead of setting a flag, so that a repeated report shows up as a wrong number.
  void chatContentDidLoad() override { ++reports; }
  int reports = 0;
};

// Holds a one-to-one chat with two unviewed messages and a screen that is built but not loaded.
// Tests that need a filled header call load themselves; the others start from empty chat details
// and an empty message list.
class ChatContent : public chat_section::testing::SectionTest {
 protected:
  // The base set-up has to run first, because storing the chat and building the module both use
  // its services.
  void SetUp() override {
    SectionTest::SetUp();
    chatId = keyOf('a');
    JsonNode chat = chatJson(chatId, 1);
    // The count decides whether becoming active asks for the first unseen message: with 2 it asks,
    // and with 0, as one test below sets it, it does not.
    chat["unviewedMessagesCount"] = 2;
    storeChats({chat});
    module = makeModule();
    // Forgets what construction recorded, so that signal comparisons in a test start from an empty
    // list.
    fake().clearCalls();
  }
  // The module is released and destroyed while the base fixture's bus and services still exist.
  // The null check covers a set-up that ended before the module was made.
  void TearDown() override {
    if (module) module->release();
    module.reset();
    SectionTest::TearDown();
  }

  // The chat is looked up on each call, so a test that stores changed chat values first gets a
  // screen built from those. The caller has to release the module it receives.
  std::unique_ptr<Module> makeModule() {
    return std::make_unique<Module>(section, "section", chatService->getChatById(chatId), false,
                                    sectionServices());
  }

  // The signals emitted on an object since the fake last forgot its calls.
  Strings signalsOf(const dispatch::QObjectBase& object) {
    // Argument 0 of a recorded emit is the emitting object and argument 1 the signal name. Order
    // and repeats are kept, so comparing the whole list also checks the sequence and catches a
    // signal sent twice.
    Strings out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == object.vptr())
        out.push_back(std::get<std::string>(call.args[1]));
    return out;
  }
  // Finds requests by the slot that is to receive their answer; zero means that no answer for the
  // first unseen message is waiting in the queue.
  std::size_t unseenRequests() {
    std::size_t count = 0;
    for (const auto& signal : fake().queuedSignals())
      if (signal.slot == "onGetFirstUnseenMessageIdFor") ++count;
    return count;
  }

  // Declared before the module so that it is destroyed after it, since the module reports to this
  // object.
  SectionDouble section;
  std::string chatId;
  std::unique_ptr<Module> module;
};

TEST_F(ChatContent, BecomingActiveTwiceAnnouncesTheFlagOnce) {
  module->load(*rowOf(chatId, 1, ""));
  // Loading emits signals of its own; dropping them leaves only those of the two activations in
  // the lists compared below.
  fake().clearCalls();
  const ChatDetails& details = module->view().chatDetails();
  EXPECT_EQ(details.getId(), chatId);
  EXPECT_EQ(details.getType(), 1);
  EXPECT_FALSE(details.getActive());

  module->onMadeActive();
  // The state is held by reference, so the checks below read what the activation left in it. No
  // unseen message is known yet, hence both the fetch and the wish to scroll.
  const auto& state = module->messagesModule().firstUnseenMessageState();
  EXPECT_TRUE(state.fetching);
  EXPECT_TRUE(state.scrollToWhenFetched);
  EXPECT_TRUE(details.getActive());
  EXPECT_TRUE(module->messagesModule().view().isLoading());
  // The first request is still unanswered here. The active flag is already true and stays silent,
  // while the loading state is announced again: one activeChanged against two loadingChanged.
  module->onMadeActive();
  EXPECT_EQ(signalsOf(details), Strings{"activeChanged"});
  EXPECT_EQ(signalsOf(module->messagesModule().view()),
            (Strings{"loadingChanged", "loadingChanged"}));
  // Both requests are delivered before the backend calls are compared; a second activation does
  // not merge with a pending request, so the same chat id is asked for twice.
  deliverResults(2);
  EXPECT_EQ(paramsOf("tevuext_firstUnseenMessageID"),
            (std::vector<JsonNode>{JsonNode::array({chatId}), JsonNode::array({chatId})}));
}

TEST_F(ChatContent, OnceTheFirstUnseenMessageIsKnown) {
  auto& messages = module->messagesModule();
  // An empty batch followed by a known marker puts the list in the state of a chat that was opened
  // before, where becoming active must no longer ask for a scroll.
  messages.newMessagesLoaded({}, {});
  messages.onFirstUnseenMessageLoaded("0xm1");
  // Unviewed messages: the marker is found again, without scrolling; the list loads meanwhile.
  module->onMadeActive();
  EXPECT_TRUE(messages.firstUnseenMessageState().fetching);
  EXPECT_FALSE(messages.firstUnseenMessageState().scrollToWhenFetched);
  EXPECT_TRUE(messages.view().isLoading());
  deliverResults(1);

  // Nothing unviewed: nothing asked, the list is not loading.
  services::chat::ChatDto read = chatService->getChatById(chatId);
  // This changes a copy; the service holds the zero only after updateOrAddChat puts the copy back.
  read.unviewedMessagesCount = 0;
  chatService->updateOrAddChat(read);
  // Sets the marker again after the delivered answer, so that this half starts from a known first
  // unseen message just as the first half did.
  messages.onFirstUnseenMessageLoaded("0xm1");
  // The backend calls of the first half stay recorded, so only those after this mark may be
  // counted.
  mark();
  module->onMadeActive();
  EXPECT_EQ(unseenRequests(), 0u);
  EXPECT_FALSE(messages.view().isLoading());
  EXPECT_EQ(callsSinceMark("tevuext_firstUnseenMessageID"), 0u);
}

TEST_F(ChatContent, ReportsOnceTheComposerTheListAndTheMembersHaveLoaded) {
  // The member list is not loaded: the composer's and the list's reports report nothing.
  module->inputAreaModule().load();
  // The reports are made by hand to control their order. Each one rechecks all the parts, and
  // nothing reaches the section while the member list is missing.
  module->inputAreaDidLoad();
  module->messagesModule().load();
  module->messagesDidLoad();
  EXPECT_FALSE(module->isLoaded());
  EXPECT_EQ(section.reports, 0);
  module->usersModule().load();
  // Loading the member list completes the set, and the next report from any part, here a repeated
  // one from the list, is what notices it.
  module->messagesDidLoad();
  EXPECT_TRUE(module->isLoaded());
  // Further reports after completion must not reach the section again, so the count stays at 1.
  module->viewDidLoad();
  module->inputAreaDidLoad();
  EXPECT_EQ(section.reports, 1);

  // The whole load reports once, at its end.
  auto other = makeModule();
  // This screen shares the section double with the fixture's, so its single report takes the count
  // from 1 to 2.
  other->load(*rowOf(chatId, 1, ""));
  EXPECT_TRUE(other->isLoaded());
  EXPECT_EQ(section.reports, 2);
  // Tear-down releases only the fixture's own module, so this one is released here.
  other->release();
}

TEST_F(ChatContent, TheViewHandsOutTheViewsOfItsSubmodules) {
  module->load(*rowOf(chatId, 1, ""));
  const void* view = module->view().vptr();
  // Pairs each slot name with the object it must return. Comparing pointers proves that the view
  // hands out the submodule's own view and not another object of the same kind.
  const std::pair<const char*, const void*> faces[] = {
      {"getInputAreaModule", module->inputAreaModule().view().vptr()},
      {"getMessagesModule", module->messagesModule().view().vptr()},
      {"getUsersModule", module->usersModule().view().vptr()},
  };
  for (const auto& [slot, submoduleView] : faces) {
    // The slot is called by name through the fake, the way QML reaches it, which also checks that
    // it is registered under that name.
    EXPECT_EQ(fake().callSlot(view, slot), test_support::FakeValue(submoduleView)) << slot;
  }
}

TEST_F(ChatContent, ScrollingGoesToTheMessageListAndAnEmptyIdDoesNothing) {
  module->scrollToMessage("");
  EXPECT_EQ(module->messagesModule().controller().searchedMessageId, "");
  module->scrollToMessage("0xm1");
  EXPECT_EQ(module->messagesModule().controller().searchedMessageId, "0xm1");
  // The first empty id could not show the difference, because the field was empty anyway. Here an
  // empty id must leave the earlier search in place instead of clearing it.
  module->scrollToMessage("");
  EXPECT_EQ(module->messagesModule().controller().searchedMessageId, "0xm1");
}

TEST_F(ChatContent, TheMutualContactFlagFollowsTheOtherParty) {
  // A key the contacts service does not know: not a contact.
  module->load(*rowOf(chatId, 1, ""));
  const ChatDetails& details = module->view().chatDetails();
  EXPECT_FALSE(details.getIsContact());
  module->onMutualContactChanged();
  EXPECT_FALSE(details.getIsContact());
  EXPECT_EQ(signalsOf(details), Strings{});
  // The first screen must stop listening before the second is built for the same chat; otherwise
  // both would react to the contact events below.
  module->release();

  // Both directions are set, added and hasAddedUs, which is what makes the contact mutual.
  seed({{"contacts", JsonNode::array({{{"id", chatId}, {"added", true}, {"hasAddedUs", true}}})}});
  initAndLoad();
  module = makeModule();
  module->load(*rowOf(chatId, 1, ""));
  fake().clearCalls();
  EXPECT_TRUE(module->view().chatDetails().getIsContact());
  // A change that leaves the contact mutual says nothing; blocking flips the flag once.
  bus->emit(services::contacts::contactUpdated, [&] {
    auto args = std::make_shared<services::contacts::ContactArgs>();
    args->contactId = chatId;
    return args;
  }());
  // Blocking goes through the contacts service rather than a hand-made event, so this also covers
  // the service telling the screen about it.
  service->blockContact(chatId);
  EXPECT_FALSE(module->view().chatDetails().getIsContact());
  // Another contact's change, then a repeated check: nothing more.
  auto other = std::make_shared<services::contacts::ContactArgs>();
  // The event type is one the screen follows, but the key belongs to someone else, so it must be
  // passed over.
  other->contactId = keyOf('b');
  bus->emit(services::contacts::contactBlocked, other);
  module->onMutualContactChanged();
  // Blocking also moves the header (icon, blocked flag); the mutual flag flipped once.
  const Strings emitted = signalsOf(module->view().chatDetails());
  // Counts one signal by name because blocking announces other header changes too, and a
  // comparison of the whole list would tie this test to them.
  EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "isMutualContactChanged"), 1);
  EXPECT_TRUE(module->view().chatDetails().getBlocked());
}

TEST_F(ChatContent, AChatUpdateMovesTheHeaderButAOneToOneChatKeepsItsContactsName) {
  const ChatDetails& details = module->view().chatDetails();
  // The row says "renamed", yet for type 1 the name and icon belong to the contact, so both stay
  // empty as they were while the remaining fields are taken over.
  module->onChatUpdated(*rowOf(chatId, 1, "renamed"));
  EXPECT_EQ(details.getName(), "");
  EXPECT_EQ(details.getIcon(), "");
  EXPECT_EQ(details.getDescription(), "about");
  EXPECT_TRUE(details.getMuted());
  // The list follows the order in which the fields are set; nameChanged and iconChanged are absent
  // because those two are not touched.
  EXPECT_EQ(signalsOf(details),
            (Strings{"descriptionChanged", "colorChanged", "mutedChanged", "canPostChanged",
                     "canViewChanged", "canPostReactionsChanged", "requiresPermissionsChanged"}));
  // The same row again says nothing but still puts one fetch-more row and one identifier
  // row back.
  fake().clearCalls();
  module->onChatUpdated(*rowOf(chatId, 1, "renamed"));
  EXPECT_EQ(signalsOf(details), Strings{});
  const auto& rows = module->messagesModule().view().model().items();
  // Two updates have run by now, so a size of 2 shows that the special rows are replaced and do
  // not pile up.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->id, "fetch-more_messages-message-id");
  EXPECT_EQ(rows[1]->id, "chat-identifier-message-id");
  // A group takes the row's name and icon.
  module->onChatUpdated(*rowOf(chatId, 3, "Team"));
  EXPECT_EQ(details.getName(), "Team");
  EXPECT_EQ(details.getIcon(), "icon-Team");
}

TEST_F(ChatContent, NothingLeftUnreadClearsTheHighlight) {
  ChatDetails& details = module->view().chatDetails();
  // The highlight is set directly because the notification update takes no such value; it can only
  // leave the highlight alone or clear it.
  details.setHighlight(true);
  module->onNotificationsUpdated(true, 2);
  EXPECT_TRUE(details.getHighlight());
  EXPECT_TRUE(details.getHasUnreadMessages());
  EXPECT_EQ(details.getNotificationCount(), 2);
  fake().clearCalls();
  // With nothing unread and a count of 0 the highlight goes as well, and it is announced after the
  // two values that caused it.
  module->onNotificationsUpdated(false, 0);
  EXPECT_FALSE(details.getHighlight());
  EXPECT_EQ(signalsOf(details),
            (Strings{"hasUnreadMessagesChanged", "notificationCountChanged", "highlightChanged"}));
}

TEST_F(ChatContent, AChannelWithItsWholeHistoryHasNoFetchMoreRow) {
  struct Case {
    const char* name;
    int chatType;
    std::int64_t firstMessageTimestamp;
    std::int64_t syncedFrom;
    std::size_t rows;
  };
  // The history counts as whole when the first message is not older than the synced start: 10
  // against 5 drops the row, 3 against 5 keeps it. A timestamp of 1 drops it although 1 is below
  // 5, and 0 keeps it although 0 equals the synced start. A one-to-one chat keeps the row even at
  // 1.
  const std::vector<Case> cases = {
      {"channel, first message at 1", 6, 1, 5, 0},
      {"channel, first message reached", 6, 10, 5, 0},
      {"channel, older than what was synced", 6, 3, 5, 1},
      {"channel, first message unknown", 6, 0, 0, 1},
      {"one-to-one, first message at 1", 1, 1, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonNode chat = chatJson(chatId, c.chatType);
    chat["firstMessageTimestamp"] = c.firstMessageTimestamp;
    chat["syncedFrom"] = c.syncedFrom;
    storeChats({chat});
    auto tested = makeModule();
    auto& messages = tested->messagesModule();
    // Called twice on purpose: where the row belongs, the second call must still leave one row and
    // not two.
    messages.updateChatFetchMoreMessages();
    messages.updateChatFetchMoreMessages();
    EXPECT_EQ(messages.view().model().items().size(), c.rows);
    tested->release();
  }
}

TEST_F(ChatContent, UnpinningTakesTheMessageOutOfThePinnedOnes) {
  auto& pinned = module->view().pinnedMessagesModel();
  services::chat::MessageDto record;
  record.id = "0xm1";
  record.clock = 5;
  // Puts the item straight into the model, with no pin event, so only the removal is under test.
  pinned.insertItems({shared::message_item::createMessageItem(record, "", {}, false, "", "", {}, {},
                                                              {}, {}, "", "", "")});
  ASSERT_EQ(pinned.getCount(), 1);
  // An id that is not in the model must be ignored, and the count shows that no other row is taken
  // in its place.
  module->onUnpinMessage("0xunknown");
  EXPECT_EQ(pinned.getCount(), 1);
  module->onUnpinMessage("0xm1");
  EXPECT_EQ(pinned.getCount(), 0);
}

TEST_F(ChatContent, TheQmlFacesAndAModuleWithoutTheOperation) {
  const auto details = fake().metaObjectOf(module->view().chatDetails().vptr());
  ASSERT_TRUE(details);
  EXPECT_EQ(details->className, "ChatDetails");
  const auto active = std::find_if(details->properties.begin(), details->properties.end(),
                                   [](const auto& p) { return p.name == "active"; });
  // Asserts rather than expects, because the next check dereferences the iterator.
  ASSERT_NE(active, details->properties.end());
  EXPECT_EQ(active->notifySignal, "activeChanged");
  const auto view = fake().metaObjectOf(module->messagesModule().view().vptr());
  ASSERT_TRUE(view);
  const auto loading = std::find_if(view->properties.begin(), view->properties.end(),
                                    [](const auto& p) { return p.name == "loading"; });
  ASSERT_NE(loading, view->properties.end());
  EXPECT_EQ(loading->readSlot, "isLoading");
  EXPECT_EQ(loading->notifySignal, "loadingChanged");

  ModuleInterface bare;
  try {
    // The bare interface can be created, and an operation that nobody overrides throws when called
    // instead of failing to compile. The catch block is used so that the message can be checked
    // too.
    bare.onMadeActive();
    ADD_FAILURE() << "no failure";
  } catch (const core::ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available");
  }
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content
