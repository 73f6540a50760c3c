/*
 * Drives the link preview model through its methods and slots, then checks the notices it sends
 * and the values its roles give back. Small builder functions make the previews, the fixture loads
 * them into a fresh model, and take() hands over the notices logged for that model and empties the
 * log, so each result covers what happened since the last take. Urls and previews are matched to
 * rows by url, while contact and community data that comes later is matched by the ids inside the
 * previews. A row whose preview was removed keeps its place and url but accepts no new preview.
 */
#include "modules/shared/link_preview_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"
#include "modules/shared/link_preview_utils.h"

namespace {

using modules::shared::link_preview_model::ItemPtr;
using modules::shared::link_preview_model::LinkPreview;
using modules::shared::link_preview_model::LinkPreviewItem;
using modules::shared::link_preview_model::Model;
using modules::shared::link_preview_model::PreviewType;
using modules::shared::link_preview_model::roleTable;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Sets the type together with the part that belongs to it. The title is read back later to tell
// which preview a row ended up with.
std::shared_ptr<LinkPreview> standard(const std::string& url, const std::string& title) {
  auto preview = std::make_shared<LinkPreview>();
  preview->url = url;
  preview->previewType = PreviewType::StandardPreview;
  preview->standardPreview = services::chat::newStandardLinkPreview();
  preview->standardPreview->hostname = "host";
  preview->standardPreview->title = title;
  return preview;
}

// The public key is what setContactInfo matches on. With an empty key the preview counts as having
// no content and yields no contact id.
std::shared_ptr<LinkPreview> contact(const std::string& url, const std::string& publicKey) {
  auto preview = std::make_shared<LinkPreview>();
  preview->url = url;
  preview->previewType = PreviewType::MirvokContactPreview;
  preview->mirvokContactPreview = services::chat::newMirvokContactLinkPreview();
  preview->mirvokContactPreview->publicKey = publicKey;
  return preview;
}

// Fills in the id alone, so a name or member count found on this preview later must have come from
// setCommunityAndChannelInfo.
std::shared_ptr<LinkPreview> community(const std::string& url, const std::string& communityId) {
  auto preview = std::make_shared<LinkPreview>();
  preview->url = url;
  preview->previewType = PreviewType::MirvokCommunityPreview;
  preview->mirvokCommunityPreview =
      services::chat::toMirvokCommunityLinkPreview({{"communityId", communityId}});
  return preview;
}

std::shared_ptr<LinkPreview> channel(const std::string& url, const std::string& communityId,
                                     const std::string& channelUuid) {
  auto preview = std::make_shared<LinkPreview>();
  preview->url = url;
  preview->previewType = PreviewType::MirvokCommunityChannelPreview;
  // The community id sits in a nested object because a channel preview carries a community part of
  // its own, which the tests follow through a pointer without a null check.
  preview->mirvokCommunityChannelPreview = services::chat::toMirvokCommunityChannelLinkPreview(
      {{"channelUuid", channelUuid}, {"community", {{"communityId", communityId}}}});
  return preview;
}

// The first chat's id is the community id followed by the channel uuid, "c1" + "general", and so
// it answers to a preview with uuid "general". The second chat leaves its community id empty on
// purpose. Community and chat have different colours so that a test can tell which one was copied.
services::community::CommunityDto communityRecord() {
  services::community::CommunityDto dto;
  dto.id = "c1";
  dto.name = "Club";
  dto.color = "#community";
  // Three blank members are enough, since the preview takes over just their number.
  dto.members.resize(3);
  services::chat::ChatDto general;
  general.id = "c1general";
  general.communityId = "c1";
  general.name = "general";
  general.color = "#chat";
  general.emoji = "🙂";
  services::chat::ChatDto loose;
  loose.id = "loose";
  loose.name = "outside";
  dto.chats = {general, loose};
  return dto;
}

class LinkPreviewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    // Clearing comes after the model is made, so that a test starts with an empty log.
    shared_test::clearEvents();
  }
  // Rows as a message item makes them: unfurled, the rest false.
  void rows(std::vector<std::shared_ptr<LinkPreview>> previews) {
    std::vector<ItemPtr> items;
    for (auto& preview : previews) {
      auto item = std::make_shared<LinkPreviewItem>();
      item->unfurled = true;
      item->linkPreview = preview;
      items.push_back(item);
    }
    // Tests take notices right after calling rows() and expect none from this call; if initItems
    // announced anything, their expected lists would no longer hold.
    model->initItems(items);
  }
  std::string at(int row, std::string_view role) {
    return dataText(*model, row, roleTable.number(role));
  }
  // Reads the urls through the role, row by row, so it checks what a view would be shown and not
  // the stored items.
  std::vector<std::string> urls() {
    std::vector<std::string> out;
    for (int row = 0; row < static_cast<int>(model->rowCount()); ++row)
      out.push_back(at(row, "url"));
    return out;
  }
  std::shared_ptr<Model> model;
};

TEST_F(LinkPreviewModelTest, ClassTable) {
  EXPECT_EQ(
      shared_test::classTable(Model::staticClassInfo()),
      (shared_test::ClassTable{
          "Model",
          {"property count: int read getCount notify countChanged"},
          {"signal countChanged()"},
          {"slot getCount(): int", "slot removePreviewData(index: int): void",
           "slot removeAllPreviewData(): void", "slot getLinkPreviewType(url: QString): int"}}));
}

TEST_F(LinkPreviewModelTest, UpdateUrlsFollowsTheText) {
  // The notices are listed in the order sent, and each row number counts rows as they stand at
  // that moment. In the first case "b" leaves row 1, which makes "c" row 1; "c" then moves to 0
  // and "d" goes in at 2. Removal runs from the last row down, and countChanged is sent even when
  // nothing else is.
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> urls;
    Lines notices;
    std::vector<std::string> after;
  } cases[] = {
      {{"a", "b", "c"},
       {"c", "a", "d"},
       {"remove 1 1", "move 1 1 to 0", "insert 2 2", "countChanged"},
       {"c", "a", "d"}},
      {{"a", "b", "c"}, {}, {"remove 2 2", "remove 1 1", "remove 0 0", "countChanged"}, {}},
      {{}, {}, {"countChanged"}, {}},
      {{"a", "b"}, {"a", "b"}, {"countChanged"}, {"a", "b"}},
      // A url listed twice keeps its first place.
      {{}, {"a", "b", "a"}, {"insert 0 0", "insert 1 1", "countChanged"}, {"a", "b"}},
      {{"b", "a"}, {"a", "a", "b"}, {"move 1 1 to 0", "countChanged"}, {"a", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.urls));
    // A new model for each case, so that no row is left over from the one before.
    model = dispatch::make<Model>();
    model->updateUrls(c.before);
    // Throws away the notices caused by filling in the starting urls.
    take(*model);
    model->updateUrls(c.urls);
    EXPECT_EQ(take(*model), c.notices);
    EXPECT_EQ(urls(), c.after);
  }
}

TEST_F(LinkPreviewModelTest, KeptRowsKeepTheirPreviewsAndRemovedOnesAreNeverUnfurled) {
  model->updateUrls({"a", "b", "c"});
  model->setLinkPreviews({{"a", standard("a", "A")}, {"c", standard("c", "C")}});
  // Row 2 is "c". From here on it is immutable, and that mark has to survive the move to row 0
  // below.
  model->removePreviewData(2);
  take(*model);
  model->updateUrls({"c", "a", "d"});
  take(*model);
  EXPECT_EQ(at(0, "immutable"), "true");
  EXPECT_EQ(at(0, "unfurled"), "false");
  EXPECT_EQ(at(1, "unfurled"), "true");
  EXPECT_EQ(at(1, "standardPreview"), "<object>");
  EXPECT_EQ(at(2, "unfurled"), "false");

  // Both urls have rows, but "c" is immutable and is passed over, so the one notice is for "d" in
  // row 2.
  model->setLinkPreviews({{"c", standard("c", "again")}, {"d", standard("d", "D")}});
  EXPECT_EQ(take(*model), Lines{"dataChanged 2 2:"});
  EXPECT_EQ(at(0, "url"), "c");
  EXPECT_EQ(at(0, "previewType"), "0");
  EXPECT_EQ(at(0, "standardPreview"), "<none>");
  EXPECT_EQ(at(0, "empty"), "true");
  const auto unfurled = model->getUnfurledLinkPreviews();
  // Stops the test here if the size is wrong, because the next lines index into the list.
  ASSERT_EQ(unfurled.size(), 2u);
  EXPECT_EQ(unfurled[0]->url, "a");
  EXPECT_EQ(unfurled[1]->standardPreview->title, "D");

  // One index below the rows and one equal to the row count: both are ignored without a notice.
  for (int index : {-1, 3}) model->removePreviewData(index);
  EXPECT_TRUE(take(*model).empty());
}

TEST_F(LinkPreviewModelTest, UnfurledRowsWithoutContentAreNotSent) {
  auto bare = std::make_shared<LinkPreview>();
  bare->url = "x";
  // All three rows are marked unfurled, yet only "y" is returned: "x" has no preview type set and
  // "z" has an empty key.
  rows({bare, standard("y", "Y"), contact("z", "")});
  const auto unfurled = model->getUnfurledLinkPreviews();
  ASSERT_EQ(unfurled.size(), 1u);
  EXPECT_EQ(unfurled[0]->url, "y");
  EXPECT_TRUE(model->getContactIdsOfPreviews().empty());  // an empty key counts for nothing
}

TEST_F(LinkPreviewModelTest, RemoveAllPreviewData) {
  // On an empty model there is no range to announce, so nothing is sent.
  model->removeAllPreviewData();
  EXPECT_TRUE(take(*model).empty());
  rows({standard("a", "A"), standard("b", "B"), standard("c", "C")});
  // Called by slot name, as QML would. The three rows are reported as one range, and they stay in
  // the model with their urls.
  dispatch_test::callSlot(*model, "removeAllPreviewData");
  EXPECT_EQ(take(*model), Lines{"dataChanged 0 2:"});
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(at(row, "unfurled"), "false");
    EXPECT_EQ(at(row, "immutable"), "true");
  }
  EXPECT_EQ(urls(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LinkPreviewModelTest, LocalDataIsMarkedOnce) {
  rows({contact("u1", "pk1"), contact("u2", "pk2"), standard("w", "W")});
  EXPECT_EQ(model->getContactIdsOfPreviews(), (std::set<std::string>{"pk1", "pk2"}));
  // The second, identical call finds the row already loading and stays silent.
  model->startLoadingLocalData(1, *model->items()[1]);
  model->startLoadingLocalData(1, *model->items()[1]);
  EXPECT_EQ(take(*model), Lines{"dataChanged 1 1: 261"});

  services::contacts::ContactDetails first;
  first.dto.id = "pk1";
  first.defaultDisplayName = "One";
  services::contacts::ContactDetails second;
  second.dto.id = "pk2";
  // The repeated call for "pk1" changes nothing and sends nothing. Row 1 reports one role more
  // than row 0 because it was loading, and the arriving data ends that too.
  model->setContactInfo(first);
  model->setContactInfo(first);
  model->setContactInfo(second);
  EXPECT_EQ(take(*model), (Lines{"dataChanged 0 0: 260", "dataChanged 1 1: 260 261"}));
  EXPECT_EQ(at(0, "isLocalData"), "true");
  EXPECT_EQ(at(1, "loadingLocalData"), "false");
  EXPECT_EQ(model->items()[0]->linkPreview->mirvokContactPreview->displayName, "One");
  EXPECT_EQ(
      dispatch_test::callSlot(*model, "getLinkPreviewType", dispatch_test::params("u2")).toInt64(),
      2);
  EXPECT_EQ(
      dispatch_test::callSlot(*model, "getLinkPreviewType", dispatch_test::params("no")).toInt64(),
      0);
}

TEST_F(LinkPreviewModelTest, CommunityAndChannelPreviews) {
  // Rows 0, 1 and 2 find their data in the record. Row 3 belongs to another community, and row 4
  // names a channel the record does not have, so neither is announced.
  rows({community("k", "c1"), channel("g", "c1", "general"), channel("o", "c1", ""),
        community("other", "c2"), channel("gone", "c1", "missing")});
  const auto dto = communityRecord();
  model->setCommunityAndChannelInfo(dto);
  // The channel whose chat has no community id matches only the preview with no uuid.
  EXPECT_EQ(take(*model),
            (Lines{"dataChanged 0 0: 260", "dataChanged 1 1: 260", "dataChanged 2 2: 260"}));
  const auto& club = *model->items()[0]->linkPreview->mirvokCommunityPreview;
  EXPECT_EQ(club.displayName, "Club");
  EXPECT_EQ(club.membersCount, 3);
  const auto& general = *model->items()[1]->linkPreview->mirvokCommunityChannelPreview;
  EXPECT_EQ(general.displayName, "general");
  EXPECT_EQ(general.emoji, "🙂");
  EXPECT_EQ(general.color, "#community");  // the community's colour, not the chat's
  EXPECT_EQ(general.community->displayName, "Club");
  EXPECT_EQ(model->items()[2]->linkPreview->mirvokCommunityChannelPreview->displayName, "outside");
  // A channel the community no longer has: its community part is updated all the same.
  const auto& gone = *model->items()[4]->linkPreview->mirvokCommunityChannelPreview;
  EXPECT_EQ(gone.displayName, "");
  EXPECT_EQ(gone.community->displayName, "Club");
  EXPECT_EQ(at(4, "isLocalData"), "false");
  EXPECT_EQ(at(1, "mirvokCommunityChannelCommunityPreview"), "<object>");
  EXPECT_EQ(at(1, "mirvokCommunityChannelCommunityPreviewBanner"), "<object>");
  EXPECT_EQ(at(1, "mirvokCommunityPreview"), "<none>");
  EXPECT_EQ(dataText(*model, 0, 275), "<none>");
}

}  // namespace
