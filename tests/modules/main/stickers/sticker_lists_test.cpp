// The sticker lists: a hash at most once with the newest on top, the first sticker of a pack
// removed, the pack rows found by id, flags changed on every row of a pack with one notice for
// the first, the stickers of a pack found, and the price in whole tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/role_tables.h"
#include "modules/main/stickers/sticker_list.h"
#include "modules/main/stickers/sticker_pack_list.h"
#include "modules/shared/bridge_events.h"

namespace modules::main::stickers {
namespace {

using shared_test::changedLine;
using shared_test::take;
using Lines = std::vector<std::string>;

// Keeps the order of the rows, so comparing the result with a list of hashes checks the order as
// well.
Lines hashes(const StickerList& list) {
  Lines out;
  for (const auto& s : list.stickers()) out.push_back(s.hash);
  return out;
}

// A pack with a single sticker whose hash is "h" followed by the id: pack("P") holds "hP".
StickerPackItem pack(const std::string& id) {
  return initStickerPackItem(id, "name " + id, "author", core::types::UInt256(5), "p",
                             {initStickerItem("h" + id, id, "u")}, "t");
}

class StickerLists : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    recent = dispatch::make<StickerList>();
    packs = dispatch::make<StickerPackList>();
    // Drops whatever was recorded while the two lists were made, so take() reports just what a
    // test does.
    shared_test::clearEvents();
  }
  void TearDown() override {
    packs->release();
    recent->release();
    // Checked after both releases, so that an error the bridge records while the lists are let go
    // also fails the test.
    EXPECT_EQ(shared_test::fake().errors(), Lines{});
  }
  void addPack(const std::string& id, bool installed, bool bought, bool pending) {
    packs->addStickerPackToList(pack(id), dispatch::make<StickerList>(pack(id).stickers), installed,
                                bought, pending);
  }

  std::shared_ptr<StickerList> recent;
  std::shared_ptr<StickerPackList> packs;
};

TEST_F(StickerLists, AHashIsShownOnceAndOnlyTheFirstStickerOfAPackLeaves) {
  // The second "b" finds its hash already listed and changes nothing: it neither moves to the top
  // nor adds a row, hence three inserts for four calls.
  for (const char* hash : {"a", "b", "c", "b"}) recent->addStickerToList({hash, "P", "u"});
  EXPECT_EQ(hashes(*recent), (Lines{"c", "b", "a"}));
  EXPECT_EQ(take(*recent), (Lines{"insert 0 0", "insert 0 0", "insert 0 0"}));
  // All three stickers belong to "P", yet one call takes away just row 0, "c".
  recent->removeStickerFromList("P");
  EXPECT_EQ(hashes(*recent), (Lines{"b", "a"}));
  EXPECT_EQ(take(*recent), (Lines{"remove 0 0"}));
  recent->removeStickerFromList("Q");
  EXPECT_TRUE(take(*recent).empty());
  recent->clear();
  EXPECT_EQ(take(*recent), (Lines{"reset"}));
}

TEST_F(StickerLists, RowsOfOnePackAreFoundAndChangedTogether) {
  addPack("P", false, false, false);
  addPack("Q", false, false, false);
  addPack("P", true, true, false);  // the newest, now row 0
  // Rows are now the installed P, then Q, then the first P at row 2. The insert notices are
  // dropped here.
  take(*packs);
  EXPECT_EQ(packs->findIndexById("P", false), 0);
  EXPECT_EQ(packs->findIndexById("P", true), 0);
  // Q has a row, but with true the search passes over rows that are not installed.
  EXPECT_EQ(packs->findIndexById("Q", true), -1);
  EXPECT_EQ(packs->findIndexById("R", false), -1);

  packs->updateStickerPackInList("P", false, true);
  EXPECT_FALSE(packs->installedAt(0));
  EXPECT_TRUE(packs->boughtAt(0));  // a false installed leaves bought
  EXPECT_TRUE(packs->pendingAt(2));
  EXPECT_EQ(packs->findIndexById("P", true), -1);
  // Both rows of the pack changed, and both are announced.
  EXPECT_EQ(
      take(*packs),
      (Lines{
          changedLine(0, 0, {"installed", "bought", "pending"}, dispatch::roles::stickerPacks),
          changedLine(2, 2, {"installed", "bought", "pending"}, dispatch::roles::stickerPacks)}));
  // Setting installed sets bought too: row 2 was added as not bought and gets the flag here.
  packs->updateStickerPackInList("P", true, false);
  EXPECT_TRUE(packs->boughtAt(2));
  EXPECT_EQ(packs->findIndexById("P", true), 0);
  take(*packs);
  packs->updateStickerPackInList("R", true, true);
  EXPECT_TRUE(take(*packs).empty());
}

TEST_F(StickerLists, TheStickersOfAPackAreFoundByIdAndForgottenWhenNoneIs) {
  addPack("P", false, false, false);
  EXPECT_EQ(shared_test::objectOf(packs->getFoundStickers()), nullptr);
  packs->findStickersById("P");
  // Compares object addresses: the search hands out the very list the row holds, not a copy of it.
  EXPECT_EQ(shared_test::objectOf(packs->getFoundStickers()), packs->stickersAt(0).vptr());
  packs->findStickersById("R");
  EXPECT_EQ(shared_test::objectOf(packs->getFoundStickers()), nullptr);
}

TEST(StickerPrice, IsWrittenInWholeTokensWithEveryDecimal) {
  // A token has 18 decimals: 10^19 units are 10 tokens, and 1 unit fills the last place. The first
  // price is given as text because it exceeds a signed 64-bit number.
  const std::pair<core::types::UInt256, const char*> cases[] = {
      {core::types::fromDecimal("10000000000000000000"), "10.000000000000000000"},
      {core::types::UInt256(1), "0.000000000000000001"},
      {core::types::UInt256(0), "0.000000000000000000"},
  };
  for (const auto& [price, text] : cases) EXPECT_EQ(priceText(price), text);
}

}  // namespace
}  // namespace modules::main::stickers
