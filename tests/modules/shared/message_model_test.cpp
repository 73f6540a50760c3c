/*
 * Checks the message list model: row order, lookup by id, and the exact notices sent for each
 * change. Tests insert items, call an operation, then compare the lines that take returns with the
 * expected ones, so the order and row numbers of notices are part of the contract. Rows run from
 * newest to oldest, and a row's roles can depend on its neighbours, which is why insertions and
 * removals also refresh the rows around them. take is also called just to discard the notices of
 * the setup, or they would show up in the next comparison. The later tests repeat the lookups with
 * enough rows to fill several chunks.
 */
#include "modules/shared/message_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"

namespace {

using core::types::ContentType;
using modules::shared::message_item::initItem;
using modules::shared::message_item::InitItemArgs;
using modules::shared::message_item::ItemPtr;
using modules::shared::message_model::Model;
using modules::shared::message_model::Replies;
using modules::shared::message_model::roleTable;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Derives the fields from the id and clock, so expected values can be read off a row: id "m7" with
// clock 70 has sender "sender-m7" and timestamp 70 * 1000 = 70000. The item is unseen, and its
// status starts at "sending".
ItemPtr message(const std::string& id, std::int64_t clock, const std::string& responseTo = "") {
  InitItemArgs a;
  a.id = id;
  a.clock = clock;
  a.timestamp = clock * 1000;
  a.senderId = "sender-" + id;
  a.senderDisplayName = "Name " + id;
  a.messageText = "<p>" + id + "</p>";
  a.unparsedText = id;
  a.responseToMessageWithId = responseTo;
  a.contentType = ContentType::Message;
  a.outgoingStatus = "sending";
  return initItem(std::move(a));
}

// Gives the expected line for one row with the named roles turned into their numbers. Lines
// written out by hand as "dataChanged 4 4:" list no roles; they are the refreshes of rows beside
// an insertion or removal.
std::string changed(int row, std::vector<std::string_view> roles) {
  return shared_test::changedLine(row, row, roles, roleTable);
}

class MessageModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    // Making the model may record events too; clearing them lets a test start from an empty
    // record.
    shared_test::clearEvents();
  }
  // Rows with clocks 80, 70, .. 10 (ids m8 .. m1), nothing recorded.
  void eightRows() {
    std::vector<ItemPtr> items;
    // Items go in oldest first and the model turns them round, so message m followed by i sits at
    // row 8 - i: m8 at row 0, m5 at row 3, m1 at row 7.
    for (int i = 1; i <= 8; ++i) items.push_back(message("m" + std::to_string(i), i * 10));
    model->insertItems(items);
    take(*model);
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& item : model->items()) out.push_back(item->id);
    return out;
  }
  // Reads a cell through the role's number, as a view would, and returns it as text, so numbers
  // and flags are compared as "-1" or "false".
  std::string at(int row, std::string_view role) {
    return dataText(*model, row, roleTable.number(role));
  }
  std::shared_ptr<Model> model;
};

TEST_F(MessageModelTest, ClassTable) {
  EXPECT_EQ(shared_test::classTable(Model::staticClassInfo()),
            (shared_test::ClassTable{
                "Model",
                {"property count: int read getCount notify countChanged",
                 "property newMessagesCount: int read getNewMessagesCount notify countChanged"},
                {"signal countChanged()"},
                {"slot getCount(): int", "slot getNewMessagesCount(): int"}}));
  const auto names = shared_test::fake().roleNames(model->vptr());
  // 66 roles with 322 as the highest number fit exactly into 257 to 322; the neighbour test checks
  // that 256 and 323 answer nothing.
  EXPECT_EQ(names.size(), 66u);
  EXPECT_EQ(names.rbegin()->first, 322);
}

// The newest clock comes first, and on equal clocks the greater id does, so "b" stands above "a"
// and "ab" above "a". The byte 0xc3 must count as greater than "z"; compared as signed characters
// it would be negative and the order would flip.
TEST_F(MessageModelTest, RowsAreOrderedByClockThenId) {
  struct Case {
    std::vector<std::pair<std::string, std::int64_t>> items;
    std::vector<std::string> order;
  } cases[] = {
      {{{"a", 1}, {"b", 1}}, {"b", "a"}},
      {{{"a", 1}, {"ab", 1}}, {"ab", "a"}},
      {{{"x", 1}, {"y", 3}, {"z", 2}}, {"y", "z", "x"}},
      {{{"\xc3\xa9", 1}, {"z", 1}}, {"\xc3\xa9", "z"}},  // bytes compare unsigned
  };
  for (const auto& c : cases) {
    model = dispatch::make<Model>();
    std::vector<ItemPtr> items;
    for (const auto& [id, clock] : c.items) items.push_back(message(id, clock));
    model->insertItems(items);
    EXPECT_EQ(ids(), c.order);
    // Items put into an empty model arrive as a single block whatever order they were passed in,
    // and there are no neighbours to refresh.
    EXPECT_EQ(take(*model),
              (Lines{"insert 0 " + std::to_string(c.items.size() - 1), "countChanged"}));
  }
}

TEST_F(MessageModelTest, InsertsEachRunAsOneBlock) {
  eightRows();
  // The cases build on one another, so the row numbers include what earlier cases added. After the
  // first two there are 12 rows; "top" and "top2" then take rows 0 and 1, which moves the row with
  // clock 70 to 3 and puts "mid", with clock 65, at row 4.
  struct Case {
    std::vector<std::pair<std::string, std::int64_t>> items;
    Lines notices;
  } cases[] = {
      // Between rows 4 and 5.
      {{{"n1", 39}, {"n2", 31}, {"n3", 35}},
       {"insert 5 7", "dataChanged 4 4:", "dataChanged 8 8:", "countChanged"}},
      // Below the last row: only the row above is refreshed.
      {{{"old", 1}}, {"insert 11 11", "dataChanged 10 10:", "countChanged"}},
      // Two runs, top first; the second counts the rows the first added.
      {{{"top", 90}, {"mid", 65}, {"top2", 85}},
       {"insert 0 1", "dataChanged 2 2:", "countChanged", "insert 4 4",
        "dataChanged 3 3:", "dataChanged 5 5:", "countChanged"}},
      // Present ids change nothing; a new id twice is taken once.
      {{{"m1", 10}, {"top", 90}}, {}},
      {{{"twin", 5}, {"twin", 95}},
       {"insert 14 14", "dataChanged 13 13:", "dataChanged 15 15:", "countChanged"}},
  };
  for (const auto& c : cases) {
    std::vector<ItemPtr> items;
    for (const auto& [id, clock] : c.items) items.push_back(message(id, clock));
    model->insertItems(items);
    EXPECT_EQ(take(*model), c.notices) << c.items[0].first;
  }
  // The first "twin" in the list is the one kept: its clock of 5 puts it between m1 at row 13 and
  // "old", now at row 15.
  EXPECT_EQ(model->findIndexOfMessage("twin"), 14);
  EXPECT_EQ(model->items()[14]->clock, 5);
  for (std::size_t row = 1; row < model->rowCount(); ++row) {
    EXPECT_GE(model->items()[row - 1]->clock, model->items()[row]->clock);
  }
}

TEST_F(MessageModelTest, ArrivingMessagesFillTheRepliesWaitingForThem) {
  eightRows();
  auto reply = message("reply", 75, "target");
  auto quoted = message("quoted", 74, "target");
  // A reply that already knows its quoted author is left alone: it gets no notice below, and its
  // value stays "already".
  quoted->quotedMessageFrom = "already";
  model->insertItems({reply, quoted});
  take(*model);
  model->insertItems({message("target", 5)});
  // The waiting reply is announced before the insertion, with the row it has at that moment. The
  // target itself has clock 5 and lands last, at row 10.
  EXPECT_EQ(take(*model),
            (Lines{changed(1, {"quotedMessageFrom", "quotedMessageAuthorDisplayName",
                               "quotedMessageAuthorThumbnailImage", "quotedMessageText",
                               "quotedMessageParsedText", "quotedMessageContentType"}),
                   "insert 10 10", "dataChanged 9 9:", "countChanged"}));
  EXPECT_EQ(at(1, "quotedMessageFrom"), "sender-target");
  EXPECT_EQ(at(1, "quotedMessageAuthorDisplayName"), "Name target");
  EXPECT_EQ(at(1, "quotedMessageText"), "target");
  EXPECT_EQ(at(1, "quotedMessageParsedText"), "<p>target</p>");
  EXPECT_EQ(at(2, "quotedMessageFrom"), "already");
}

TEST_F(MessageModelTest, TheNewMessagesMarker) {
  eightRows();
  EXPECT_EQ(dispatch_test::callSlot(*model, "getNewMessagesCount").toInt64(), 0);
  // The marker goes in directly below the first unseen message, at row 4, and the count of new
  // messages is the number of rows above it: m8, m7, m6 and m5 make 4.
  model->firstUnseenMessageId = "m5";  // row 3
  model->resetNewMessagesMarker();
  // The rows that meet the marker show it as their neighbour.
  EXPECT_EQ(take(*model),
            (Lines{"insert 4 4", "dataChanged 3 3:", "dataChanged 5 5:", "countChanged"}));
  EXPECT_EQ(dispatch_test::callSlot(*model, "getNewMessagesCount").toInt64(), 4);
  // The marker is a row of its own with a special content type and no id. It has the timestamp of
  // m5, 50 * 1000, which keeps it in place in the order.
  EXPECT_EQ(at(4, "contentType"), "-3");
  EXPECT_EQ(at(4, "id"), "");
  EXPECT_EQ(at(4, "timestamp"), "50000");
  // A message newer than the marker lands above it.
  model->insertItems({message("late", 55)});
  // "late" takes row 3, between m6 and m5, so m5 moves to row 4 and the marker to row 5, with five
  // rows above it.
  EXPECT_EQ(model->getNewMessagesCount(), 5);
  take(*model);

  // The first unseen message takes the marker with it; of the two rows that met where it was,
  // the marker is gone too, so the row above is refreshed where it is now (the row below the
  // marker already was, when the marker went).
  model->removeItem("m5");
  // Both removals name row 4: once m5 has left it, the marker slides up from row 5 into the same
  // place. Each of the two removals then sends its own refreshes and countChanged, the marker's
  // first.
  EXPECT_EQ(take(*model), (Lines{"remove 4 4", "remove 4 4", "dataChanged 3 3:", "dataChanged 4 4:",
                                 "countChanged", "dataChanged 3 3:", "countChanged"}));
  EXPECT_EQ(model->getNewMessagesCount(), 0);

  // With "late" in and m5 gone, m2 is at row 6, so the marker is expected at row 7.
  model->firstUnseenMessageId = "m2";
  model->resetNewMessagesMarker();
  model->firstUnseenMessageId = "unknown";
  model->resetNewMessagesMarker();  // only the old marker goes
  EXPECT_EQ(take(*model),
            (Lines{"insert 7 7", "dataChanged 6 6:", "dataChanged 8 8:", "countChanged",
                   "remove 7 7", "dataChanged 6 6:", "dataChanged 7 7:", "countChanged"}));

  model->markAsUnread("m3");
  EXPECT_EQ(model->firstUnseenMessageId, "m3");
  EXPECT_EQ(take(*model), (Lines{"insert 6 6", "dataChanged 5 5:", "dataChanged 7 7:",
                                 "countChanged"}));  // m3 was not seen
  model->markSeen({model->items()[0]->id});
  EXPECT_EQ(take(*model), (Lines{changed(0, {"seen"})}));
  model->markAsUnread(model->items()[0]->id);
  // Moving the marker takes the old one out before the new one goes in below row 0. The seen
  // notice comes last, and it appears this time because the row had just been marked seen.
  EXPECT_EQ(
      take(*model),
      (Lines{"remove 6 6", "dataChanged 5 5:", "dataChanged 6 6:", "countChanged", "insert 1 1",
             "dataChanged 0 0:", "dataChanged 2 2:", "countChanged", changed(0, {"seen"})}));
}

TEST_F(MessageModelTest, NeighbourRolesAndJoinedLists) {
  eightRows();
  // Changed through the shared item without telling the model; the role reads the list when asked
  // and joins it with a space.
  model->items()[1]->links = {"a", "b"};
  const int last = static_cast<int>(model->rowCount()) - 1;
  // "next" means the row above, the newer message, and "prev" the row below. At the ends the
  // neighbour's values fall back to 0, empty or false. prevMsgIndex is plainly row + 1, so the
  // last row names a row that does not exist, while nextMsgIndex of row 0 is -1.
  struct Case {
    int row;
    std::string_view role;
    std::string value;
  } cases[] = {
      {0, "nextMsgIndex", "-1"},
      {0, "nextMsgTimestamp", "0"},
      {0, "prevMsgIndex", "1"},
      {0, "prevMsgSenderId", "sender-m7"},
      {0, "prevMsgTimestamp", "70000"},
      {1, "nextMsgTimestamp", "80000"},
      {last, "prevMsgIndex", std::to_string(last + 1)},
      {last, "prevMsgSenderId", ""},
      {last, "prevMsgTimestamp", "0"},
      {last, "prevMsgDeleted", "false"},
      {1, "links", "a b"},
      {0, "links", ""},
      {0, "reactions", "<object>"},
      {0, "linkPreviewModel", "<object>"},
      {0, "paymentRequestModel", "<object>"},
      {0, "transactionParameters",
       R"({"id":"","fromAddress":"","address":"","contract":"","value":"",)"
       R"("transactionHash":"","commandState":0,"signature":""})"},
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.row, c.role), c.value) << c.row << c.role;
  EXPECT_EQ(dataText(*model, 0, 323), "<none>");
  EXPECT_EQ(dataText(*model, 0, 256), "<none>");
  EXPECT_EQ(dataText(*model, last + 1, 257), "<none>");
}

TEST_F(MessageModelTest, OperationsOnOneRow) {
  eightRows();
  // The cases run in order on one model, and some rely on the one before: "sent" is ignored
  // because the status is already "delivered", and the second pin is ignored because m7 is already
  // pinned. Switching edit mode on is different, as it announces itself even when nothing changes.
  struct Case {
    std::string name;
    std::function<void()> run;
    Lines notices;
  } cases[] = {
      {"delivered",
       [&] { model->setOutgoingStatus("m8", "delivered"); },
       {changed(0, {"outgoingStatus"})}},
      {"never downgraded", [&] { model->setOutgoingStatus("m8", "sent"); }, {}},
      {"edit on twice",
       [&] {
         model->setEditModeOn("m8");
         model->setEditModeOn("m8");
       },
       {changed(0, {"editMode"}), changed(0, {"editMode"})}},
      {"resend", [&] { model->setResendError("m7", "oops"); }, {changed(1, {"resendError"})}},
      {"pin",
       [&] { model->pinUnpinMessage("m7", true, "me"); },
       {changed(1, {"pinned", "pinnedBy"})}},
      {"pin again", [&] { model->pinUnpinMessage("m7", true, "other"); }, {}},
      {"react", [&] { model->addReactionToMessage("m7", "👍", true, "me", "Me", "r1"); }, {}},
      {"unreact",
       [&] { model->removeReactionFromMessage("m7", "👍", "r1", true); },
       {changed(1, {"reactions"})}},
      {"unknown id",
       [&] {
         model->setOutgoingStatus("none", "sent");
         model->pinUnpinMessage("", true, "me");
         model->setEditModeOff("none");
       },
       {}},
      {"seen run", [&] { model->notifyRowsChanged(2, 4); }, {"dataChanged 2 4: 275"}},
      {"empty run",
       [&] {
         // A negative first row, or a last row before the first, counts as an empty run and is not
         // announced.
         model->notifyRowsChanged(-1, 2);
         model->notifyRowsChanged(3, 2);
       },
       {}},
  };
  for (const auto& c : cases) {
    c.run();
    EXPECT_EQ(take(*model), c.notices) << c.name;
  }
  EXPECT_EQ(at(0, "outgoingStatus"), "delivered");
  // The ignored second pin must not replace the name of who pinned first.
  EXPECT_EQ(at(1, "pinnedBy"), "me");
  EXPECT_EQ(model->items()[1]->reactionsModel->rowCount(), 0u);
}

TEST_F(MessageModelTest, DeletionsAndEditsReachTheReplies) {
  eightRows();
  // By clock, r1 lands at row 1, r2 at row 3 and r3 at row 4, which moves m5 to row 6 and m4 to
  // row 7. r1 and r2 answer m5, and r3 answers m4, so r3 must stay out of the notices about m5.
  model->insertItems({message("r1", 75, "m5"), message("r2", 65, "m5"), message("r3", 64, "m4")});
  take(*model);
  const auto quoteDeleted = std::vector<std::string_view>{
      "quotedMessageText", "quotedMessageParsedText", "quotedMessageDeleted"};

  model->updateEditedMessage("m5", "<p>new</p>", "new", {}, ContentType::Message, true, false,
                             {"l"}, {});
  // The edited row is announced first, then its replies from top to bottom, with just the roles
  // that copy the quoted text and type.
  EXPECT_EQ(
      take(*model),
      (Lines{
          changed(6, {"messageText", "unparsedText", "mentioned", "messageContainsMentions",
                      "isEdited", "links", "mentionedUsersPks"}),
          changed(1, {"quotedMessageText", "quotedMessageParsedText", "quotedMessageContentType"}),
          changed(3,
                  {"quotedMessageText", "quotedMessageParsedText", "quotedMessageContentType"})}));
  EXPECT_EQ(at(3, "quotedMessageText"), "new");

  services::contacts::ContactDetails by;
  by.dto.displayName = "Mod";
  model->markMessageDeleted("m5", "0xmod", by);
  EXPECT_EQ(take(*model),
            (Lines{changed(6, {"messageText", "unparsedText", "deleted", "deletedBy",
                               "deletedByContactDisplayName", "deletedByContactIcon"}),
                   changed(5, {"prevMsgDeleted"}),  // the row above shows it
                   changed(1, quoteDeleted), changed(3, quoteDeleted)}));
  EXPECT_EQ(at(6, "deletedByContactDisplayName"), "Mod");
  // Deleting a message this way keeps its row but empties its text.
  EXPECT_EQ(at(6, "messageText"), "");

  // An unpinned or replaced message leaves its replies as they are.
  model->removeItem("m4", Replies::Keep);
  EXPECT_EQ(take(*model),
            (Lines{"remove 7 7", "dataChanged 6 6:", "dataChanged 7 7:", "countChanged"}));
  // r3 answers the removed m4, yet with Replies::Keep it still shows its quote as not deleted.
  EXPECT_EQ(at(4, "quotedMessageDeleted"), "false");
  model->removeItem("m3");
  EXPECT_EQ(take(*model), (Lines{"remove 7 7", "dataChanged 6 6:", "dataChanged 7 7:",
                                 "countChanged"}));  // nobody replies to m3
  // Removing the last row refreshes the row that is now last.
  model->removeItem(model->items().back()->id);
  EXPECT_EQ(take(*model), (Lines{"remove 8 8", "dataChanged 7 7:", "countChanged"}));
}

// Seen flags belong to the rows: they move with insertions and removals, the role reads them,
// and each marking announces its runs of rows, top to bottom.
TEST_F(MessageModelTest, SeenMarksAreAnnouncedInRuns) {
  // Rows m8 .. m1 with m6, m5 and m2 seen; an album (row of img1 listing img2) between m6 and
  // m5 comes in unseen.
  std::vector<ItemPtr> items;
  // The seen field of an item gives the flag its row starts with on insertion.
  for (int i = 1; i <= 8; ++i) {
    auto item = message("m" + std::to_string(i), i * 10);
    item->seen = i == 6 || i == 5 || i == 2;
    items.push_back(item);
  }
  InitItemArgs a;
  a.id = "img1";
  a.clock = 55;
  a.albumId = "al";
  a.albumMessageIds = {"img1", "img2"};
  items.push_back(initItem(std::move(a)));
  // Rows: m8 m7 m6 img1 m5 m4 m3 m2 m1.
  struct Case {
    std::string name;
    std::vector<std::string> ids;  // empty: mark every row
    Lines announced;
    std::string seenAfter;  // row by row
  };
  const std::vector<Case> cases = {
      {"every row",
       {},
       {"dataChanged 0 1: 275", "dataChanged 3 3: 275", "dataChanged 5 6: 275",
        "dataChanged 8 8: 275"},
       "111111111"},
      {"ids in any order, twice, unknown and empty",
       {"m1", "m7", "nothing", "m8", "", "m7", "m3"},
       {"dataChanged 0 1: 275", "dataChanged 6 6: 275", "dataChanged 8 8: 275"},
       "111010111"},
      {"a seen row ends the run",
       {"m7", "m6", "img1", "m5", "m4"},
       {"dataChanged 1 1: 275", "dataChanged 3 3: 275", "dataChanged 5 5: 275"},
       "011111010"},
      {"an album member's id is not the row's", {"img2"}, {}, "001010010"},
      {"only unknown ids", {"unknown"}, {}, "001010010"},
  };
  // The same items are inserted again for each case. This works because marking changes the flags
  // of the rows and not the items: after "every row", the next case again starts with just m6, m5
  // and m2 seen.
  for (const auto& c : cases) {
    model->clear();
    model->insertItems(items);
    take(*model);
    if (c.ids.empty()) {
      model->markAllSeen();
    } else {
      model->markSeen(c.ids);
    }
    // Rows already seen are not announced and split the runs: with 2, 4 and 7 seen, marking every
    // row yields 0 to 1, 3, 5 to 6 and 8. The number 275 is that of the seen role.
    EXPECT_EQ(take(*model), c.announced) << c.name;
    std::string flags;
    for (std::size_t row = 0; row < model->rowCount(); ++row) {
      flags += model->isSeen(row) ? '1' : '0';
      EXPECT_EQ(at(static_cast<int>(row), "seen"), model->isSeen(row) ? "true" : "false");
    }
    EXPECT_EQ(flags, c.seenAfter) << c.name;
  }
  // The flags move with the rows: m7 goes, an unseen m9 comes on top.
  model->removeItem("m7");
  model->insertItems({message("m9", 90)});
  std::string flags;
  for (std::size_t row = 0; row < model->rowCount(); ++row) flags += model->isSeen(row) ? '1' : '0';
  // The text equals the one before the change, but the rows differ: dropping m7 leaves "01010010",
  // and the unseen m9 adds a "0" in front. Flags left behind by the move would give another
  // pattern.
  EXPECT_EQ(flags, "001010010");
}

TEST_F(MessageModelTest, Albums) {
  eightRows();
  InitItemArgs a;
  a.id = "img1";
  a.clock = 55;
  a.albumId = "al";
  a.albumMessageImages = {"i1"};
  a.albumMessageIds = {"img1"};
  model->insertItems({initItem(std::move(a))});
  take(*model);
  EXPECT_FALSE(model->updateAlbumIfExists("other", "i2", "img2"));
  EXPECT_TRUE(model->updateAlbumIfExists("al", "i2", "img2"));
  // Adding the same image again still returns true, since the album exists, but it adds nothing
  // and sends no second notice.
  EXPECT_TRUE(model->updateAlbumIfExists("al", "i2", "img2"));
  EXPECT_EQ(take(*model), Lines{changed(3, {"albumMessageImages"})});
  EXPECT_EQ(at(3, "albumMessageImages"), "i1 i2");
  // The added id leads to the album's row, and the item found there keeps its own id, "img1".
  EXPECT_EQ(model->findIndexOfMessage("img2"), 3);
  EXPECT_EQ(model->getItemWithMessageId("img2")->id, "img1");
  EXPECT_EQ(model->getItemWithMessageId("nothing"), nullptr);
  EXPECT_EQ(model->findIndexOfMessage(""), -1);
  model->removeItem("img2");  // a member's id takes the whole album row
  EXPECT_EQ(model->findIndexOfMessage("img1"), -1);
  EXPECT_EQ(model->rowCount(), 8u);

  model->clear();
  EXPECT_EQ(take(*model).back(), "countChanged");
  EXPECT_EQ(model->rowCount(), 0u);
  model->insertItems({message("m1", 10)});  // ids of a cleared model are new again
  EXPECT_EQ(model->rowCount(), 1u);
}

}  // namespace

namespace {

TEST_F(MessageModelTest, AnIdChangedInPlaceLeavesNoStaleEntry) {
  eightRows();
  auto item = model->getItemWithMessageId("m3");
  // The model files a row under the id it was inserted with, so "renamed" is never found, and
  // removal has to clear the entry for "m3" and not look up the item's present id.
  item->id = "renamed";     // an owner's change, unknown to the model
  model->removeItem("m3");  // still found by the id it came with
  // Lets go of the test's own reference, so the lookups that follow do not depend on it keeping
  // the item alive.
  item.reset();
  EXPECT_EQ(model->rowCount(), 7u);
  EXPECT_EQ(model->findIndexOfMessage("m3"), -1);
  EXPECT_EQ(model->findIndexOfMessage("renamed"), -1);
  model->insertItems({message("m3", 30)});  // the id is free again
  EXPECT_EQ(model->findIndexOfMessage("m3"), 5);
}

}  // namespace

namespace {

// Rows well past a few hundred sit in several chunks: rows taken out and put back anywhere (the
// first, the last, chunk edges, the middle) keep the order, the lookups and the row numbers
// each notice names.
TEST_F(MessageModelTest, ManyRowsStayInOrderAsRowsComeAndGo) {
  constexpr int kCount = 3000;
  std::vector<ItemPtr> items;
  for (int i = 0; i < kCount; ++i) items.push_back(message("m" + std::to_string(i), i + 1));
  model->insertItems(items);  // oldest first: one block
  // With clock i + 1, message i ends at row 2999 - i. The input is in exactly the reverse order,
  // yet it makes one insertion.
  EXPECT_EQ(take(*model), (Lines{"insert 0 2999", "countChanged"}));
  std::vector<std::string> expected;
  for (int i = kCount - 1; i >= 0; --i) expected.push_back("m" + std::to_string(i));
  ASSERT_EQ(ids(), expected);

  // Each number refers to the rows left at that point: after row 0 goes, 2999 rows remain and 2998
  // is the last of them. The second 0 takes the row that has become the first since.
  const int rows[] = {0, 2998, 511, 512, 1023, 1024, 1500, 7, 2000, 0, 1536, 100};
  for (const int row : rows) {
    const std::string id = expected[static_cast<std::size_t>(row)];
    model->removeItem(id, Replies::Keep);
    expected.erase(expected.begin() + row);
    const Lines notices = take(*model);
    ASSERT_FALSE(notices.empty()) << id;
    // Only the first notice is compared; the refreshes after it depend on whether the row had
    // neighbours on both sides.
    EXPECT_EQ(notices.front(), "remove " + std::to_string(row) + " " + std::to_string(row)) << id;
    EXPECT_EQ(model->findIndexOfMessage(id), -1) << id;
  }
  ASSERT_EQ(ids(), expected);
  for (const int row : {0, 999, 1777, static_cast<int>(expected.size()) - 1})
    EXPECT_EQ(model->findIndexOfMessage(expected[static_cast<std::size_t>(row)]), row);

  // Put back, each lands where its clock says.
  std::vector<ItemPtr> back;
  // Finds the twelve removed messages by their missing ids and rebuilds them with their old
  // clocks, so the full original order can be expected again.
  for (int i = 0; i < kCount; ++i) {
    const std::string id = "m" + std::to_string(i);
    if (model->findIndexOfMessage(id) < 0) back.push_back(message(id, i + 1));
  }
  model->insertItems(back);
  take(*model);
  expected.clear();
  for (int i = kCount - 1; i >= 0; --i) expected.push_back("m" + std::to_string(i));
  EXPECT_EQ(ids(), expected);
  for (int row = 0; row < kCount; row += 97)
    EXPECT_EQ(model->findIndexOfMessage(expected[static_cast<std::size_t>(row)]), row);
  EXPECT_EQ(model->items().back()->id, "m0");
  EXPECT_EQ(model->items().front()->id, "m2999");
}

}  // namespace

namespace {

// New messages come one at a time at the top: the first chunk fills and splits again and
// again, and ids whose rows left are filed anew.
TEST_F(MessageModelTest, MessagesArrivingOneByOneAtTheTopKeepTheirRows) {
  constexpr int kCount = 700;
  eightRows();
  // The clocks start at 1001, above the 80 of m8, so each arrival takes row 0 and the former top
  // row is refreshed at row 1.
  for (int i = 1; i <= kCount; ++i) {
    model->insertItems({message("t" + std::to_string(i), 1000 + i)});
    EXPECT_EQ(take(*model), (Lines{"insert 0 0", "dataChanged 1 1:", "countChanged"})) << i;
  }
  ASSERT_EQ(model->rowCount(), static_cast<std::size_t>(kCount + 8));
  // The latest arrival is on top, so message i is at row 700 - i: t700 at row 0, t1 at row 699 and
  // m8 right after it at row 700.
  for (int i = 1; i <= kCount; i += 37)
    EXPECT_EQ(model->findIndexOfMessage("t" + std::to_string(i)), kCount - i) << i;
  EXPECT_EQ(model->findIndexOfMessage("m8"), kCount);
  // Gone and back: the id is found at its row again, the old entry's place reused.
  for (const char* id : {"t700", "t350", "m1"}) {
    // Held across the removal because its clock is needed afterwards: a new item with the same id
    // and clock must return to the same row. The three ids cover the top, the middle and the last
    // row.
    const ItemPtr item = model->getItemWithMessageId(id);
    ASSERT_TRUE(item) << id;
    const int row = model->findIndexOfMessage(id);
    model->removeItem(id, Replies::Keep);
    EXPECT_EQ(model->findIndexOfMessage(id), -1) << id;
    model->insertItems({message(id, item->clock)});
    EXPECT_EQ(model->findIndexOfMessage(id), row) << id;
  }
}

}  // namespace
