// The message list of one chat: its pages and marker rows, the loading flag, the search that
// pages a message in, and the operations on single messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "../section_fixture.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section::chat_content::messages {
namespace {

using core::json::JsonNode;
using services::chat::ContentType;
using services::chat::MessageDto;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::messageJson;
using services::chat::testing::Strings;
using services::testing::fake;

using chat_section::testing::message;

// Fixture for one Module on the chat keyOf('a'), which Search and Operations build upon. Tests
// open a chat, then either call the module's callbacks directly, as a service event would, or let
// deliverResults() hand over backend answers one by one. Results are read from the model's rows,
// from the signals the view emitted and from the parameters of backend calls. Rows run from newest
// to oldest, with the marker rows at the end.
class Messages : public chat_section::testing::SectionTest {
 protected:
  void SetUp() override {
    SectionTest::SetUp();
    chatId = keyOf('a');
  }
  // The null check covers a test that stops before open(). The module is released and destroyed
  // before the base fixture takes down the services it uses.
  void TearDown() override {
    if (module) module->release();
    module.reset();
    SectionTest::TearDown();
  }
  // Call it once per test, after any seed() and initAndLoad(), since it does not release an
  // earlier module. Recorded calls are cleared after load(), so viewSignals() leaves out what
  // loading itself emitted.
  void open(const JsonNode& chat) {
    storeChats({chat});
    module = std::make_unique<Module>("section", chat["id"].get<std::string>(), false,
                                      sectionServices());
    module->load();
    fake().clearCalls();
  }
  Strings ids() const {
    Strings out;
    for (const auto& item : module->model().items()) out.push_back(item->id);
    return out;
  }
  // Names of the signals in the order they were emitted since the last clearCalls(). Other objects
  // emit through the same function, so calls are filtered by the view's own pointer.
  Strings viewSignals() {
    Strings out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == module->view().vptr())
        out.push_back(std::get<std::string>(call.args[1]));
    return out;
  }
  // The limit is the third parameter of the page request. One entry per request, in the order they
  // were made, so an empty result means that no page was asked for.
  std::vector<std::int64_t> pageLimits() {
    std::vector<std::int64_t> limits;
    for (const auto& params : paramsOf("tevuext_chatMessages")) limits.push_back(params[2]);
    return limits;
  }

  std::string chatId;
  std::unique_ptr<Module> module;
};

TEST_F(Messages, APageEndsWithTheOldestMessageTheFetchMoreRowAndTheIdentifier) {
  // Gives the chat's contact a name, which the identifier row is expected to show further down.
  seed({{"contacts", JsonNode::array({{{"id", chatId}, {"displayName", "Bob"}}})}});
  initAndLoad();
  open(chatJson(chatId, 1));
  // Pins the number of event subscriptions after load(). Adding or dropping a handler in the
  // controller means changing this number.
  EXPECT_EQ(module->controller().subscriptionCount(), 34u);
  // A chat without messages already has both marker rows, fetch-more before the identifier.
  EXPECT_EQ(ids(), (Strings{"fetch-more_messages-message-id", "chat-identifier-message-id"}));

  auto edited = message("0xm2", chatId, 20, chatId);
  edited.editedAt = 21;
  // With 40 this would be the top row if it were shown. It is left out because deletedForMe is
  // set.
  auto hidden = message("0xm4", chatId, 40, chatId);
  hidden.deletedForMe = true;
  module->newMessagesLoaded(
      {message("0xm3", chatId, 30, chatId), edited, message("0xm1", chatId, 10, chatId), hidden},
      {});
  EXPECT_EQ(ids(), (Strings{"0xm3", "0xm2", "0xm1", "fetch-more_messages-message-id",
                            "chat-identifier-message-id"}));
  EXPECT_TRUE(module->model().getItemWithMessageId("0xm2")->isEdited);
  // The last row is the chat identifier, not a message, and it takes its name from the seeded
  // contact.
  EXPECT_EQ(module->model().items().back()->senderDisplayName, "Bob");

  // The same message again, as a new message: still one row.
  module->messagesAdded({message("0xm3", chatId, 30, chatId)});
  EXPECT_EQ(ids().size(), 5u);
  // A cleared history keeps the identifier row alone.
  module->onHistoryCleared();
  EXPECT_EQ(ids(), Strings{"chat-identifier-message-id"});
}

TEST_F(Messages, AnAlbumOfThreeIsOneRowWithThreeIds) {
  open(chatJson(chatId, 1));
  std::vector<MessageDto> page;
  for (int i = 1; i <= 3; ++i) {
    // The times are 9, 8 and 7, so the page runs from newest to oldest like the other pages here.
    auto image = message("0xi" + std::to_string(i), chatId, 10 - i, chatId);
    image.contentType = ContentType::Image;
    image.albumId = "album";
    image.image = "img" + std::to_string(i);
    page.push_back(image);
  }
  module->newMessagesLoaded(page, {});
  // The row goes by the id of the album's first image in the page, 0xi1. The other two ids exist
  // only inside albumMessageIds.
  const auto album = module->model().getItemWithMessageId("0xi1");
  ASSERT_TRUE(album);
  // Ids and images are both kept in page order, so the same position in the two lists means the
  // same picture.
  EXPECT_EQ(album->albumMessageIds, (Strings{"0xi1", "0xi2", "0xi3"}));
  EXPECT_EQ(album->albumMessageImages, (Strings{"img1", "img2", "img3"}));
  EXPECT_EQ(ids(),
            (Strings{"0xi1", "fetch-more_messages-message-id", "chat-identifier-message-id"}));
}

TEST_F(Messages, AChannelWithItsFirstMessageAtOneHasNoFetchMoreRow) {
  JsonNode channel = chatJson(chatId, 6);
  // A first message at 1 is treated apart: syncedFrom 5 is later than 1, which for other channel
  // times, such as 100 against 50, would keep the fetch-more row.
  channel["firstMessageTimestamp"] = 1;
  channel["syncedFrom"] = 5;
  open(channel);
  module->newMessagesLoaded({message("0xm1", chatId, 10)}, {});
  EXPECT_EQ(ids(), (Strings{"0xm1", "chat-identifier-message-id"}));
}

TEST_F(Messages, LoadingUntilTheFirstUnseenMessageIsIn) {
  open(chatJson(chatId, 1));
  // The page alone does not end loading. The flag stays true until the first unseen message has
  // been reported as well, and asking for a new evaluation in between does not change that.
  module->newMessagesLoaded({message("0xm1", chatId, 10)}, {});
  EXPECT_TRUE(module->view().isLoading());
  module->reevaluateViewLoadingState();
  EXPECT_TRUE(module->view().isLoading());
  module->onFirstUnseenMessageLoaded("0xm1");
  EXPECT_FALSE(module->view().isLoading());
  // Every evaluation is announced, changed or not.
  const Strings emitted = viewSignals();
  // One signal each from the page, the explicit evaluation and the first unseen message, although
  // the flag was true after both of the first two.
  EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "loadingChanged"), 3);
}

TEST_F(Messages, ReplacingRemovesOnlyTheSendersOwnMessage) {
  open(chatJson(chatId, 1));
  module->newMessagesLoaded({message("0xm1", chatId, 10, chatId)}, {});
  // The sender is keyOf('b') while 0xm1 is from chatId, so the replace field is ignored and the
  // old row stays. Otherwise anybody in a chat could remove other people's messages by naming
  // their ids.
  auto foreign = message("0xm2", chatId, 20, keyOf('b'));
  foreign.replace = "0xm1";
  module->messagesAdded({foreign});
  EXPECT_NE(module->model().findIndexOfMessage("0xm1"), -1);
  auto own = message("0xm3", chatId, 30, chatId);
  own.replace = "0xm1";
  module->messagesAdded({own});
  EXPECT_EQ(module->model().findIndexOfMessage("0xm1"), -1);
}

// The replaced message lives on under its new record: a reply to it keeps its quote.
TEST_F(Messages, ARepliesQuoteOutlivesTheReplacementOfTheMessageItQuotes) {
  open(chatJson(chatId, 1));
  // The reply carries its own copy of the quoted sender and text, which the checks below expect to
  // find unchanged.
  auto reply = message("0xm2", chatId, 20, keyOf('b'));
  reply.responseTo = "0xm1";
  reply.quotedMessage.edit().from = chatId;
  reply.quotedMessage.edit().text = "the first words";
  module->newMessagesLoaded({message("0xm1", chatId, 10, chatId), reply}, {});
  auto replacement = message("0xm3", chatId, 30, chatId);
  replacement.replace = "0xm1";
  module->messagesAdded({replacement});
  // Makes sure that the replacement really took the quoted row away, so the quote checked next
  // cannot be read from it.
  ASSERT_EQ(module->model().findIndexOfMessage("0xm1"), -1);
  const auto quoting = module->model().getItemWithMessageId("0xm2");
  ASSERT_TRUE(quoting);
  // Taking a row out because of a replacement must not pass for a deletion, which would mark the
  // quotes of that message as deleted.
  EXPECT_FALSE(quoting->quotedMessageDeleted);
  EXPECT_EQ(quoting->quotedMessageText, "the first words");
  EXPECT_EQ(quoting->quotedMessageFrom, chatId);
}

// Adds seeded backend data, so a search runs through the message service. scrollToMessage first
// fetches the message by id, then pages are loaded until it is in the list. Each deliverResults(1)
// lets one answer through, which lets a test look at the search between its steps.
class Search : public Messages {
 protected:
  // A chat of 100 messages in the backend, its first page of 20 in the list.
  void SetUp() override {
    Messages::SetUp();
    JsonNode messages = JsonNode::array();
    // Number and time are the same, so 0xm100 is the newest and the first page of 20 holds 0xm81
    // to 0xm100.
    for (int i = 1; i <= 100; ++i)
      messages.push_back(messageJson("0xm" + std::to_string(i), chatId, chatId, "hi", i));
    seed({{"chats", JsonNode::array({chatJson(chatId, 1)})}, {"messages", messages}});
    initAndLoad();
    open(chatJson(chatId, 1));
    messageService->loadInitialMessagesForChat(chatId);
    deliverResults(2);  // the page, then its pinned messages
    // Keeps the first page's request out of the counts: the tests expect pageLimits() to hold only
    // the pages that a search asked for.
    mark();
    fake().clearCalls();
  }
};

TEST_F(Search, ALoadedMessageIsStillFetchedThenScrolledTo) {
  // 0xm90 lies within the first page, so what follows is the path of a search that needs no
  // further pages.
  ASSERT_NE(module->model().findIndexOfMessage("0xm90"), -1);
  module->scrollToMessage("0xm90");
  EXPECT_TRUE(module->view().getMessageSearchOngoing());
  // A second search while one runs does nothing.
  module->scrollToMessage("0xm89");
  // One answer is enough to finish, because the second scrollToMessage sent no request of its own.
  // The parameter count on the next line confirms it.
  deliverResults(1);
  EXPECT_EQ(paramsOf("tevuext_messageByMessageID").size(), 1u);
  EXPECT_FALSE(module->view().getMessageSearchOngoing());
  EXPECT_EQ(module->controller().loadingMessagesPerPageFactor, 1);
  const Strings emitted = viewSignals();
  EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "scrollToMessage"), 1);
  EXPECT_TRUE(pageLimits().empty());
}

TEST_F(Search, AnOldMessageIsPagedInWithGrowingPages) {
  module->scrollToMessage("0xm1");
  deliverResults(1);  // the message by id: 40 asked
  deliverResults(1);  // 41 to 80 in: 60 asked, of which the service takes 40
  deliverResults(1);  // 1 to 40 in: found
  // The size asked for grows by 20 each time, from 40 to 60, but the service caps the second at
  // 40. Together with the first page that is 20 + 40 + 40 = 100 messages, so 0xm1 arrives as the
  // very last one.
  EXPECT_EQ(pageLimits(), (std::vector<std::int64_t>{40, 40}));
  EXPECT_NE(module->model().findIndexOfMessage("0xm1"), -1);
  EXPECT_FALSE(module->view().getMessageSearchOngoing());
  // The growth belongs to a single search. Resetting the factor lets the next one begin with small
  // pages again.
  EXPECT_EQ(module->controller().loadingMessagesPerPageFactor, 1);
}

TEST_F(Search, AMessageOlderThanTheHistoryEndsTheSearchWithAWarning) {
  // No seeded message has this id, so the fetch by id fails and the search ends there without
  // loading pages.
  module->scrollToMessage("0xunknown");
  deliverResults(1);
  EXPECT_EQ(logLines("attempted to scroll to a not fetched message").size(), 1u);
  EXPECT_FALSE(module->view().getMessageSearchOngoing());
  // An answer to another request changes nothing.
  auto stale = std::make_shared<services::message::GetMessageResult>();
  // A fresh uuid matches no request of the controller, and answers are told apart by request id.
  // 0xm1 is a stored message that is not in the list, so it differs from a message already shown.
  stale->requestId = backend::newUuid();
  stale->messageId = "0xm1";
  bus->emit(services::message::getMessageFinished, stale);
  EXPECT_FALSE(module->view().getMessageSearchOngoing());
}

TEST_F(Search, PagingStopsWhenNothingOlderIsLeft) {
  // Set directly to skip the fetch by id, which would end the search for an unknown message before
  // any paging, as in the test above.
  module->controller().searchedMessageId = "0xnowhere";
  module->messagesAdded({});  // goes on with the search: 40 asked
  // Pages come until the service has nothing older.
  for (int page = 0; page < 4 && !module->controller().searchedMessageId.empty(); ++page)
    deliverResults(1);
  // After the first page 80 messages remain, and two pages of 40 use them up. The attempt after
  // that cannot start, which is logged once and ends the search with its id and factor reset. The
  // loop's limit of four only keeps the test finite if the search should fail to stop.
  EXPECT_EQ(logLines("failed to start loading more messages").size(), 1u);
  EXPECT_EQ(module->controller().loadingMessagesPerPageFactor, 1);
  EXPECT_TRUE(module->controller().searchedMessageId.empty());
}

// Starts with three messages from the chat's contact in rows 0 to 2 (0xm3, 0xm2, 0xm1), followed
// by the marker rows. None is from `me`, so tests add their own messages where the sender matters.
class Operations : public Messages {
 protected:
  void SetUp() override {
    Messages::SetUp();
    open(chatJson(chatId, 1));
    module->newMessagesLoaded(
        {message("0xm3", chatId, 30, chatId), message("0xm2", chatId, 20, chatId),
         message("0xm1", chatId, 10, chatId)},
        {});
    me = global::userProfileInstance()->pubKey;
    fake().clearCalls();
  }
  // One inner list per emoji, holding the ids of its reactions. An empty outer list means that the
  // message has no emoji row left. The message must be in the list.
  std::vector<services::chat::testing::Strings> reactionIds(const std::string& messageId) {
    std::vector<Strings> out;
    for (const auto& row :
         module->model().getItemWithMessageId(messageId)->reactionsModel->items()) {
      Strings ids;
      for (const auto& entry : row.reactions) ids.push_back(entry.reactionId);
      out.push_back(ids);
    }
    return out;
  }
  std::string me;
};

TEST_F(Operations, TheBackendsIdReplacesTheLocalOne) {
  module->toggleReaction("0xm1", "+1");
  auto rows = reactionIds("0xm1");
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 1u);
  // The reaction is shown at once under a locally made id, before the backend has answered.
  EXPECT_NE(rows[0][0], "r1");
  // Message and emoji find the waiting entry, whose id is then exchanged for r1. Adding a second
  // entry instead would count the user's reaction twice.
  module->onReactionAdded("0xm1", "+1", "r1");
  EXPECT_EQ(reactionIds("0xm1"), (std::vector<Strings>{{"r1"}}));
  // The same id again adds nothing.
  module->onReactionAdded("0xm1", "+1", "r1");
  EXPECT_EQ(reactionIds("0xm1"), (std::vector<Strings>{{"r1"}}));
}

TEST_F(Operations, ARemovalBeforeTheBackendsAnswerWaitsForItsId) {
  module->toggleReaction("0xm1", "+1");
  // The second toggle takes the reaction back while only the local id is known. The row disappears
  // at once, but the backend cannot be asked to retract an id it never gave out.
  module->toggleReaction("0xm1", "+1");
  EXPECT_TRUE(reactionIds("0xm1").empty());
  module->onReactionAdded("0xm1", "+1", "r1");
  // The late answer must not bring the reaction back. It only supplies the id that the pending
  // removal was waiting for.
  EXPECT_TRUE(reactionIds("0xm1").empty());
  deliverResults(2);
  const auto removals = paramsOf("tevuext_sendEmojiReactionRetraction");
  ASSERT_EQ(removals.size(), 1u);
  // The retraction names the backend's id, not the local one, and is sent only once.
  EXPECT_EQ(removals[0][0], "r1");
}

TEST_F(Operations, AFailedAddRemovesAndAFailedRemovalReAdds) {
  module->toggleReaction("0xm1", "+1");
  fake().clearCalls();
  // The flag true means that adding failed. No backend id exists, hence the empty string, and the
  // entry shown in advance is taken away again.
  module->onReactionActionFailed("0xm1", "+1", "", true, "refused");
  EXPECT_TRUE(reactionIds("0xm1").empty());
  const Strings emitted = viewSignals();
  EXPECT_EQ(std::count(emitted.begin(), emitted.end(), "reactionActionFailed"), 1);
  // With false it is the removal that failed, so the reaction is still in the backend and returns
  // to the list under its id r9.
  module->onReactionActionFailed("0xm1", "+1", "r9", false, "refused");
  EXPECT_EQ(reactionIds("0xm1"), (std::vector<Strings>{{"r9"}}));
}

// A receipt can come before the send's answer brings the message: the state waits for the row.
TEST_F(Operations, DeliveryStatesThatComeBeforeTheirMessageWaitForIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> early;  // (how, status) before the message
    std::string carried;                                     // the message's own state
    std::string shown;
  };
  // The state that is further along wins, whether it was held or came with the message. A held
  // "sent" lifts "sending", "delivered" beats "sent", and a "sent" that comes after "delivered"
  // does not lower it.
  const std::vector<Case> cases = {
      {"delivered, then the message as sent", {{"delivered", ""}}, "sent", "delivered"},
      {"sent, then the message as sending", {{"sent", ""}}, "sending", "sent"},
      {"expired", {{"expired", ""}}, "sending", "expired"},
      {"delivered, then a late sent", {{"delivered", ""}, {"sent", ""}}, "sending", "delivered"},
      {"sent, then delivered", {{"sent", ""}, {"delivered", ""}}, "sending", "delivered"},
      {"nothing early", {}, "sent", "sent"},
  };
  int n = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new id for each case (0xs11, 0xs12 and so on) keeps the state held for one case from
    // reaching the next.
    const std::string id = "0xs" + std::to_string(++n);
    for (const auto& [how, ignored] : c.early) {
      if (how == "delivered") module->onMessageDelivered(id);
      if (how == "sent") module->onEnvelopeSent({id});
      if (how == "expired") module->onEnvelopeExpired({id});
    }
    auto mine = message(id, chatId, 100 + n, me);
    mine.outgoingStatus = c.carried;
    // This call adds the row, and the held state has to be applied as part of it, since no later
    // event would repeat it.
    module->onSendingMessageSuccess(mine);
    ASSERT_TRUE(module->model().getItemWithMessageId(id));
    EXPECT_EQ(module->model().getItemWithMessageId(id)->outgoingStatus, c.shown);
  }
  // Held for a page too, and given only once.
  module->onMessageDelivered("0xpaged");
  auto paged = message("0xpaged", chatId, 1, me);
  paged.outgoingStatus = "sent";
  module->newMessagesLoaded({paged}, {});
  EXPECT_EQ(module->model().getItemWithMessageId("0xpaged")->outgoingStatus, "delivered");
}

// The loop runs up to and including kLimit, so it holds one state more than fits. Just 0xheld0 is
// pushed out and keeps the "sent" it arrived with, while the last id still turns to "delivered".
TEST_F(Operations, HeldDeliveryStatesAreBoundedTheOldestForgottenFirst) {
  // The envelope events name no chat: every chat's list holds the ids it may get later.
  for (std::size_t i = 0; i <= EarlyStatuses::kLimit; ++i)
    module->onMessageDelivered("0xheld" + std::to_string(i));
  // The oldest is forgotten first.
  auto oldest = message("0xheld0", chatId, 200, me);
  oldest.outgoingStatus = "sent";
  auto newest = message("0xheld" + std::to_string(EarlyStatuses::kLimit), chatId, 201, me);
  newest.outgoingStatus = "sent";
  module->messagesAdded({oldest, newest});
  EXPECT_EQ(module->model().getItemWithMessageId("0xheld0")->outgoingStatus, "sent");
  EXPECT_EQ(module->model().getItemWithMessageId(newest.id)->outgoingStatus, "delivered");
  // A row that is there takes its state at once and holds none.
  module->onMessageDelivered("0xm1");
  EXPECT_EQ(module->model().getItemWithMessageId("0xm1")->outgoingStatus, "delivered");
}

TEST_F(Operations, ReadMarksAreAnnouncedInRuns) {
  // Already read before the recording begins, so marking 0xm2 again below changes nothing and must
  // not be announced.
  module->markMessagesAsRead({"0xm2"});
  auto extra = message("0xm0", chatId, 5, chatId);
  module->messagesAdded({extra});  // rows: m3, m2, m1, m0, markers
  fake().clearCalls();
  std::vector<std::pair<int, int>> runs;
  // Other models report changes through the same call, so the handler compares the pointer to pick
  // out this list.
  const void* list = module->model().vptr();
  fake().onCall("dos_qabstractitemmodel_dataChanged", [&](const test_support::DosCall& call) {
    if (std::get<const void*>(call.args[0]) == list)
      runs.emplace_back(fake().index(std::get<const void*>(call.args[1])).row,
                        fake().index(std::get<const void*>(call.args[2])).row);
  });
  module->markMessagesAsRead({"0xm3", "0xm2", "0xm0"});
  // The handler refers to local variables of this test, so it is replaced by an empty one before
  // they go out of scope.
  fake().onCall("dos_qabstractitemmodel_dataChanged", [](const test_support::DosCall&) {});
  // Of rows 0, 1 and 3 only 0 and 3 change. Row 1 was read before and row 2 was not named, so
  // there are two runs of one row each. Announcing row 1 as well would give {0, 1} and {3, 3}.
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 0}, {3, 3}}));
}

TEST_F(Operations, TheRowsSeenFlagsReachTheMessageTextsAndTheUnseenMention) {
  auto mention = message("0xm4", chatId, 40, chatId);
  mention.mentioned = true;
  module->messagesAdded({mention});
  const auto seenIn = [](const std::string& json) {
    return json.find(R"("seen":true)") != std::string::npos;
  };
  // Marking as read moves no rows, so the index taken here is still good for the lookup by index
  // later.
  const auto row = module->model().findIndexOfMessage("0xm4");
  EXPECT_EQ(module->view().firstUnseenMentionMessageId(), "0xm4");
  EXPECT_FALSE(seenIn(module->view().getMessageByIdAsJson("0xm4")));
  module->markMessagesAsRead({"0xm4"});
  EXPECT_EQ(module->view().firstUnseenMentionMessageId(), "");
  // Both lookups, by id and by index, must give the row's current flag and not the one the message
  // arrived with.
  EXPECT_TRUE(seenIn(module->view().getMessageByIdAsJson("0xm4")));
  EXPECT_TRUE(seenIn(module->view().getMessageByIndexAsJson(row)));
  // The reverse works too: the mention is found from the rows' present state, so an unread mark
  // makes it the first unseen one again.
  module->model().markAsUnread("0xm4");
  EXPECT_EQ(module->view().firstUnseenMentionMessageId(), "0xm4");
}

TEST_F(Operations, EditModeSkipsImagesAndStickers) {
  auto image = message("0xm9", chatId, 90, me);
  image.contentType = ContentType::Image;
  image.image = "pic";
  module->messagesAdded({image});
  // The image is the only message from `me`, so there is nothing to edit and it stays out of edit
  // mode.
  module->setEditModeOnAndScrollToLastMessage(me);
  EXPECT_FALSE(module->model().getItemWithMessageId("0xm9")->editMode);
  // For this sender the newest message is 0xm3. The image above it is passed over.
  module->setEditModeOnAndScrollToLastMessage(chatId);
  EXPECT_TRUE(module->model().getItemWithMessageId("0xm3")->editMode);
}

TEST_F(Operations, AContactUpdateAnnouncesTheRowsThatShowTheContact) {
  namespace roles = shared::message_model;
  // Row 0 mentions somebody else; row 1 is the contact's own; row 2 shows neither.
  const std::string other = keyOf('c');
  module->model().getItemWithMessageId("0xm3")->messageContainsMentions = true;
  // The mention is of `other`, not of the updated contact, and row 0 is announced all the same: a
  // row with mentions has its text refreshed whoever is mentioned.
  module->model().getItemWithMessageId("0xm3")->mentionedUsersPks = {other};
  module->model().getItemWithMessageId("0xm3")->senderId = other;
  // With the senders of 0xm3 and 0xm1 changed, only 0xm2 in row 1 is still from chatId.
  module->model().getItemWithMessageId("0xm1")->senderId = other;
  std::vector<std::pair<int, std::vector<int>>> changes;
  const void* list = module->model().vptr();
  fake().onCall("dos_qabstractitemmodel_dataChanged", [&](const test_support::DosCall& call) {
    if (std::get<const void*>(call.args[0]) != list) return;
    // The roles arrive as a pointer and a count, and are copied into a vector while the call is
    // running.
    const auto* changed = static_cast<const int*>(std::get<const void*>(call.args[3]));
    changes.emplace_back(fake().index(std::get<const void*>(call.args[1])).row,
                         std::vector<int>(changed, changed + std::get<int64_t>(call.args[4])));
  });
  module->updateContactDetails(chatId);
  fake().onCall("dos_qabstractitemmodel_dataChanged", [](const test_support::DosCall&) {});
  const std::vector<int> textRoles = {roles::roleTable.number("messageText"),
                                      roles::roleTable.number("unparsedText"),
                                      roles::roleTable.number("messageContainsMentions")};
  // Row 2 has another sender and no mentions, so it gets no announcement.
  ASSERT_EQ(changes.size(), 2u);
  // Row 0 is not from the contact, so only the three roles that depend on mentions are announced,
  // in this order.
  EXPECT_EQ(changes[0], (std::pair<int, std::vector<int>>{0, textRoles}));
  EXPECT_EQ(changes[1].first, 1);
  EXPECT_EQ(changes[1].second.front(), roles::roleTable.number("senderDisplayName"));
  // Pins the size of the role set for a contact's own row. A role added there has to be counted
  // here.
  EXPECT_EQ(changes[1].second.size(), 7u);
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content::messages
