// The Discord import selection models over the recording fake bridge: their QML faces, the file
// list's selection summary through the states of a file, the notices of every operation (also
// for a path or id no row has), the channels' removal by file with its renumbering, and the
// selection rules the view applies to categories and channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/main/communities/discord_categories_model.h"
#include "modules/main/communities/discord_channels_model.h"
#include "modules/main/communities/discord_file_list_model.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace {

using namespace modules::main::communities;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Fresh models for each test. SetUp asks for the fake bridge before it makes a model and clears
// the event record last, so the Lines a test takes hold what the test caused and not what building
// the models did.
class DiscordSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    files = dispatch::make<DiscordFileListModel>();
    categories = dispatch::make<DiscordCategoriesModel>();
    channels = dispatch::make<DiscordChannelsModel>();
    shared_test::clearEvents();
  }
  std::shared_ptr<DiscordFileListModel> files;
  std::shared_ptr<DiscordCategoriesModel> categories;
  std::shared_ptr<DiscordChannelsModel> channels;

  // A file that is selected but not yet examined: empty error text, code 0, selected true,
  // validated false. The values go in by position, in the same order as roles 257 to 261, so
  // reordering the fields of DiscordFileItem changes what this makes.
  DiscordFileItem picked(const std::string& path) { return {path, "", 0, true, false}; }
  // Five channels: rows 1 and 3 come from file "b"; categories k (rows 0, 1), j (row 2), none.
  void fiveChannels() {
    channels->addItem(initDiscordChannelItem("c0", "k", "zero", "", "a", true));
    channels->addItem(initDiscordChannelItem("c1", "k", "one", "", "b", true));
    channels->addItem(initDiscordChannelItem("c2", "j", "two", "", "a", true));
    channels->addItem(initDiscordChannelItem("c3", "", "three", "", "b", true));
    // This channel is the only one that starts unmarked and the only one from file "c". Once files
    // "a" and "b" are gone it is the row that remains, so hasSelectedItems can become false while
    // the model still has a row.
    channels->addItem(initDiscordChannelItem("c4", "", "four", "", "c", false));
    // Drains the insertions, so the tests compare only what happens after the setup.
    take(*channels);
  }
  std::vector<std::string> channelIds() {
    std::vector<std::string> ids;
    for (const auto& item : channels->items()) ids.push_back(item.id);
    return ids;
  }
};

TEST_F(DiscordSelectionTest, ClassTables) {
  EXPECT_EQ(shared_test::classTable(DiscordFileListModel::staticClassInfo()),
            (shared_test::ClassTable{
                "DiscordFileListModel",
                {"property selectedFilesValid: bool read getSelectedFilesValid notify "
                 "selectedFilesValidChanged",
                 "property count: int read getCount notify countChanged",
                 "property selectedCount: int read getSelectedCount notify selectedCountChanged"},
                {"signal selectedFilesValidChanged()", "signal countChanged()",
                 "signal selectedCountChanged()"},
                {"slot getSelectedFilesValid(): bool", "slot getCount(): int",
                 "slot getSelectedCount(): int"}}));
  EXPECT_EQ(shared_test::classTable(DiscordCategoriesModel::staticClassInfo()),
            (shared_test::ClassTable{"DiscordCategoriesModel",
                                     {"property count: int read getCount notify countChanged"},
                                     {"signal countChanged()"},
                                     {"slot getCount(): int"}}));
  EXPECT_EQ(
      shared_test::classTable(DiscordChannelsModel::staticClassInfo()),
      (shared_test::ClassTable{"DiscordChannelsModel",
                               {"property count: int read getCount notify countChanged",
                                "property hasSelectedItems: bool read getHasSelectedItems notify "
                                "hasSelectedItemsChanged"},
                               {"signal countChanged()", "signal hasSelectedItemsChanged()"},
                               {"slot getCount(): int", "slot getHasSelectedItems(): bool"}}));
  // The tests below write roles as plain numbers, and the same flag has another number in each
  // model: selected is 262 for a channel, 259 for a category and 260 for a file.
  const auto names = shared_test::fake().roleNames(channels->vptr());
  EXPECT_EQ(names, (std::map<int, std::string>{{257, "id"},
                                               {258, "categoryId"},
                                               {259, "name"},
                                               {260, "description"},
                                               {261, "filePath"},
                                               {262, "selected"}}));
}

TEST_F(DiscordSelectionTest, TheFileSummaryFollowsAFileThroughItsStates) {
  EXPECT_EQ(files->getCount(), 0);
  EXPECT_EQ(files->getSelectedCount(), 0);
  // With no file in the list none is left to examine, so the empty list counts as valid.
  EXPECT_TRUE(files->getSelectedFilesValid());

  files->setItems({picked("file:///a.json"), picked("/b.json")});
  EXPECT_EQ(take(*files),
            (Lines{"reset", "countChanged", "selectedCountChanged", "selectedFilesValidChanged"}));
  EXPECT_EQ(files->getSelectedCount(), 2);
  EXPECT_FALSE(files->getSelectedFilesValid());

  // Rejecting a file writes four roles at once: the text, the code, selected to false and
  // validated to true. The selected count drops from 2 to 1, but "/a.json" is still unexamined, so
  // validity stays false and its signal is not sent.
  files->updateErrorState("/b.json", "no messages", 3);
  EXPECT_EQ(take(*files), (Lines{"dataChanged 1 1: 258 259 260 261", "selectedCountChanged"}));
  EXPECT_EQ(files->getSelectedCount(), 1);
  EXPECT_FALSE(files->getSelectedFilesValid());
  EXPECT_EQ(dataText(*files, 1, 258), "no messages");
  EXPECT_EQ(dataText(*files, 1, 259), "3");
  EXPECT_EQ(dataText(*files, 1, 260), "false");
  EXPECT_EQ(dataText(*files, 1, 261), "true");

  // Row 1 was already validated by its rejection and is announced all the same.
  files->setAllValidated();
  EXPECT_EQ(take(*files),
            (Lines{"dataChanged 0 0: 261", "dataChanged 1 1: 261", "selectedFilesValidChanged"}));
  EXPECT_TRUE(files->getSelectedFilesValid());
  EXPECT_EQ(files->getSelectedCount(), 1);  // validating keeps the selection
  EXPECT_EQ(dataText(*files, 0, 260), "true");

  files->clearItems();
  EXPECT_EQ(take(*files),
            (Lines{"reset", "countChanged", "selectedCountChanged", "selectedFilesValidChanged"}));
  // With no rows there is no dataChanged, yet the validity signal is sent although the value was
  // true before and stays true.
  files->setAllValidated();
  EXPECT_EQ(take(*files), (Lines{"selectedFilesValidChanged"}));
}

// Rejecting or removing the only unexamined file makes the files valid; QML hears of it.
TEST_F(DiscordSelectionTest, TheSummaryAnnouncesWhatARowTakesWithIt) {
  files->setItems({picked("/a"), picked("/b")});
  files->setAllValidated();
  // The braces copy row 0, which is already validated, before the list is replaced. "/b" comes
  // back fresh and is the only unexamined file, so validity is false again.
  files->setItems({files->items()[0], picked("/b")});
  take(*files);
  files->updateErrorState("/b", "bad", 2);
  EXPECT_EQ(take(*files), (Lines{"dataChanged 1 1: 258 259 260 261", "selectedCountChanged",
                                 "selectedFilesValidChanged"}));
  EXPECT_TRUE(files->getSelectedFilesValid());

  files->setItems({files->items()[0], picked("/b")});
  take(*files);
  files->removeItem("/b");
  EXPECT_EQ(take(*files), (Lines{"remove 1 1", "countChanged", "selectedCountChanged",
                                 "selectedFilesValidChanged"}));
  // "/a" was validated, so validity is true before and after its removal, and only the two counts
  // are announced.
  files->removeItem("/a");
  EXPECT_EQ(take(*files), (Lines{"remove 0 0", "countChanged", "selectedCountChanged"}));
}

// The keys miss for different reasons: "/A" and "C1" differ only in case, "K" is the category's
// name and not its id, and "" is the categoryId of c3 and c4, which unselectItem does not look at.
// For channels, removeItem takes a file path, and "z" is no channel's file.
TEST_F(DiscordSelectionTest, APathOrIdNoRowHasChangesNothing) {
  files->setItems({picked("/a")});
  categories->addItem("k", "K", true);
  fiveChannels();
  take(*files);
  take(*categories);
  files->updateErrorState("/A", "x", 1);
  files->removeItem("");
  categories->removeItem("K");
  categories->selectItem("nope");
  categories->unselectItem("");
  channels->removeItem("z");
  channels->selectItem("C1");
  channels->unselectItem("");
  EXPECT_EQ(take(*files), Lines{});
  EXPECT_EQ(take(*categories), Lines{});
  EXPECT_EQ(take(*channels), Lines{});
  EXPECT_EQ(files->items()[0].errorCode, 0);
  EXPECT_EQ(channels->getCount(), 5);
}

TEST_F(DiscordSelectionTest, OutOfRangeReadsAreEmpty) {
  files->setItems({picked("/a")});
  categories->addItem("k", "K", true);
  fiveChannels();
  struct Case {
    const dispatch::QObjectBase& model;
    int row;
    int role;
  };
  // These reads sit just outside the tables: role 256 below the first, roles 262, 260 and 263
  // above the last of files, categories and channels, and rows one past the end or -1. The three
  // reads after the loop take the last role of each model and find a real value there.
  const Case cases[] = {
      {*files, 0, 256},      {*files, 0, 262},    {*files, 1, 257},    {*categories, 0, 260},
      {*categories, 1, 257}, {*channels, 0, 263}, {*channels, 5, 257}, {*channels, -1, 257},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dataText(c.model, c.row, c.role), "<none>") << c.row << " " << c.role;
  }
  EXPECT_EQ(dataText(*files, 0, 261), "false");
  EXPECT_EQ(dataText(*categories, 0, 259), "true");
  EXPECT_EQ(dataText(*channels, 4, 262), "false");
}

TEST_F(DiscordSelectionTest, ChannelsOfAFileGoOneAtATimeRenumbered) {
  fiveChannels();
  channels->removeItem("b");
  // When c1 leaves row 1, c3 moves from row 3 to row 2 and is reported there. c0 and c2 are still
  // marked, so hasSelectedItems does not change and is not announced.
  EXPECT_EQ(take(*channels), (Lines{"remove 1 1", "countChanged", "remove 2 2", "countChanged"}));
  EXPECT_EQ(channelIds(), (std::vector<std::string>{"c0", "c2", "c4"}));

  // The last marked channel leaving with its file is announced once after the removals.
  channels->removeItem("a");
  // Removing c0 moves c2 up from row 1 to row 0, hence the same line twice. Only the unmarked c4
  // is left.
  EXPECT_EQ(take(*channels), (Lines{"remove 0 0", "countChanged", "remove 0 0", "countChanged",
                                    "hasSelectedItemsChanged"}));
  EXPECT_FALSE(channels->getHasSelectedItems());
}

// Unlike a removal, a marking call sends hasSelectedItemsChanged whether or not the value changed,
// once, after a dataChanged for each row it matched.
TEST_F(DiscordSelectionTest, ChannelMarksAreAnnouncedAlsoWhenUnchanged) {
  fiveChannels();
  channels->selectItem("c1");  // already selected
  EXPECT_EQ(take(*channels), (Lines{"dataChanged 1 1: 262", "hasSelectedItemsChanged"}));

  channels->unselectItemsByCategoryId("k");
  EXPECT_EQ(take(*channels),
            (Lines{"dataChanged 0 0: 262", "dataChanged 1 1: 262", "hasSelectedItemsChanged"}));
  channels->selectItemsByCategoryId("none");
  EXPECT_EQ(take(*channels), (Lines{"hasSelectedItemsChanged"}));
  channels->selectItemsByCategoryId("");  // the channels outside a category
  EXPECT_EQ(take(*channels),
            (Lines{"dataChanged 3 3: 262", "dataChanged 4 4: 262", "hasSelectedItemsChanged"}));

  // Selecting one channel writes all rows, the chosen one to true and the others to false, so all
  // five are announced. c2 was marked already and c0 and c1 were not, so only rows 3 and 4 really
  // change.
  channels->selectOneItem("c2");
  Lines every;
  for (int row = 0; row < 5; ++row) {
    every.push_back("dataChanged " + std::to_string(row) + " " + std::to_string(row) + ": 262");
  }
  every.push_back("hasSelectedItemsChanged");
  EXPECT_EQ(take(*channels), every);
  ASSERT_EQ(channels->getSelectedItems().size(), 1u);
  EXPECT_EQ(channels->getSelectedItems()[0].id, "c2");

  channels->clearItems();
  EXPECT_EQ(take(*channels), (Lines{"reset", "countChanged", "hasSelectedItemsChanged"}));
  channels->selectOneItem("c2");
  EXPECT_EQ(take(*channels), (Lines{"hasSelectedItemsChanged"}));
}

TEST_F(DiscordSelectionTest, CategoryMarks) {
  categories->addItem("k", "K", true);
  categories->addItem("j", "J", false);
  EXPECT_EQ(take(*categories), (Lines{"insert 0 0", "countChanged", "insert 1 1", "countChanged"}));
  categories->unselectItem("j");
  EXPECT_EQ(take(*categories), (Lines{"dataChanged 1 1: 259"}));
  // An id that no category has still clears the others: "k" goes from true to false and nothing is
  // left selected.
  categories->selectOneItem("unknown");
  EXPECT_EQ(take(*categories), (Lines{"dataChanged 0 0: 259", "dataChanged 1 1: 259"}));
  EXPECT_EQ(dataText(*categories, 0, 259), "false");
  EXPECT_EQ(dataText(*categories, 1, 259), "false");
  categories->removeItem("k");
  EXPECT_EQ(take(*categories), (Lines{"remove 0 0", "countChanged"}));
  // The lookup follows the removal: "j" was in row 1 and is now found in row 0.
  EXPECT_EQ(categories->findIndexById("j"), 0);
  categories->clearItems();
  EXPECT_EQ(take(*categories), (Lines{"reset", "countChanged"}));
}

TEST_F(DiscordSelectionTest, GetItemAndTheFirstMatch) {
  fiveChannels();
  // addItem does not refuse an id it already has, so this second "c1" becomes row 5. Lookups by id
  // stop at the first match, row 1, and never reach it.
  channels->addItem(initDiscordChannelItem("c1", "j", "again", "", "d", false));
  EXPECT_EQ(channels->findIndexById("c1"), 1);
  EXPECT_EQ(channels->getItem("c1").name, "one");
  // An unknown id gives an item with empty texts and selected false instead of an error, so a
  // caller has to look at the id to tell a miss from a hit.
  const DiscordChannelItem none = channels->getItem("C1");
  EXPECT_TRUE(none.id.empty() && none.categoryId.empty() && none.name.empty() &&
              none.description.empty() && none.filePath.empty());
  EXPECT_FALSE(none.selected);
  channels->unselectItem("c1");
  EXPECT_FALSE(channels->items()[1].selected);
  EXPECT_FALSE(channels->items()[5].selected);
  // Four of the first five channels start marked. Row 1 has been unmarked and the added row 5
  // never was marked, which leaves c0, c2 and c3.
  EXPECT_EQ(channels->getSelectedItems().size(), 3u);
}

}  // namespace
